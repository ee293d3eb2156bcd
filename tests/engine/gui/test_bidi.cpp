#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/gui/Bidi.h"
#include "engine/gui/FontChain.h"

using namespace sw;

namespace {

// Levels written one digit per character, so a case reads like the text above it.
std::string levelsOf(const std::string& text) {
    const auto cps = FontChain::decodeUtf8(text);
    std::string out;
    for (int l : Bidi::levels(cps, Bidi::paragraphLevel(cps))) out += static_cast<char>('0' + l);
    return out;
}

TEST(Bidi, ALineReadsRightToLeftWhenItsFirstLetterIsArabic) {
    const struct {
        const char* text;
        int level;
    } cases[] = {
        {"Right arrow or D", 0},
        {"السهم لليمين أو D", 1},
        {"12: مرحبا", 1},
        {"D: التسارع", 0},
        {"“否”", 0},
        {"", 0},
        {"12 - 3", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Bidi::paragraphLevel(FontChain::decodeUtf8(c.text)), c.level) << c.text;
}

TEST(Bidi, NeutralsDigitsAndLatinTakeTheirLevelsFromTheirNeighbours) {
    const struct {
        const char* text;
        const char* levels;
        const char* why;
    } cases[] = {
        {"Level 12", "00000000", "digits after Latin read with it"},
        {"أو D: بب", "11121111", "a Latin label inside Arabic; its colon reads with the Arabic after it"},
        {"أو W A S D بب", "1112222222111", "spaces between Latin letters stay Latin"},
        {"بب 1.5", "111222", "a number with its point inside Arabic"},
        {"ab بب cd", "00011000", "Arabic inside an English line"},
        {"ab بب!", "000110", "a mark between Arabic and the end goes with the line (left to right)"},
        {"بب!", "111", "and with the line when it reads right to left"},
        {"بب D ", "11121", "spaces at the end return to the line's level"},
        {"بِب", "111", "a combining mark keeps its letter's level"},
    };
    for (const auto& c : cases) EXPECT_EQ(levelsOf(c.text), c.levels) << c.text << ": " << c.why;
}

TEST(Bidi, VisualOrderReversesEachStretchFromTheHighestLevelDown) {
    const struct {
        std::vector<int> levels;
        std::vector<int> order;
    } cases[] = {
        {{0, 0, 0}, {0, 1, 2}},
        {{1, 1, 1}, {2, 1, 0}},
        {{0, 1, 1, 0}, {0, 2, 1, 3}},
        {{1, 2, 2, 1}, {3, 1, 2, 0}},  // a Latin pair inside Arabic keeps its own order
        {{1, 2, 1, 2, 2}, {3, 4, 2, 1, 0}},
        {{}, {}},
    };
    for (const auto& c : cases) EXPECT_EQ(Bidi::visualOrder(c.levels), c.order);
}

// The characters of a line from left to right on screen, the way the text layout places them.
std::string visualOf(const std::string& text) {
    const auto cps = FontChain::decodeUtf8(text);
    std::u32string out;
    for (int i : Bidi::visualOrder(Bidi::levels(cps, Bidi::paragraphLevel(cps)))) out.push_back(cps[i]);
    std::string utf8;
    for (char32_t c : out) {
        if (c < 0x80) {
            utf8 += static_cast<char>(c);
        } else if (c < 0x800) {
            utf8 += static_cast<char>(0xC0 | (c >> 6));
            utf8 += static_cast<char>(0x80 | (c & 0x3F));
        } else {  // the cases stay inside the basic plane
            utf8 += static_cast<char>(0xE0 | (c >> 12));
            utf8 += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            utf8 += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return utf8;
}

TEST(Bidi, MixedArabicAndLatinLinesComeOutInScreenOrder) {
    // Each expected line is the logical one with every right-to-left stretch turned round by hand.
    const struct {
        const char* text;
        const char* screen;
        const char* why;
    } cases[] = {
        {"abc ابت def", "abc تبا def", "an Arabic word inside English turns round in place"},
        {"ابت abc", "abc تبا", "an Arabic line puts its Latin word on the left, still readable"},
        {"العدد 123", "123 ددعلا", "a number inside Arabic keeps its digits in order, left of the words"},
        {"بب (ab) تت", "تت )ab( بب", "brackets round Latin inside Arabic stay with the Arabic"},
        {"Level 3", "Level 3", "a plain English line is untouched"},
        {"ثلاثة", "ةثالث", "a plain Arabic word reads from the right"},
    };
    for (const auto& c : cases) EXPECT_EQ(visualOf(c.text), c.screen) << c.text << ": " << c.why;
}

}  // namespace
