// Checks of the shipped string table: complete, translated, and written in each language's script.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <pugixml.hpp>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "game/core/GUIBoxContainerScript.h"
#include "game/core/HouseAdvertCard.h"
#include "game/core/Lang.h"
#include "game/overlays/WatchRideIcon.h"

using namespace sw;

namespace {

const std::vector<std::string> kLanguages = {"English",   "French",  "German",  "Italian", "Japanese",
                                             "Portugese", "Russian", "Spanish", "Chinese", "Arabic"};

const std::vector<std::string> kDialogIds = {
    "yesnoyes",
    "yesnono",
    "yesnoforquit",
    "yesnoforrateapp",
    "yesnoforprivacy",
    "gdprtopparagraph1line1",
    "gdprtopparagraph1line2",
    "gdprmidparagraph1line1",
    "gdprbtmparagraph1line1",
    "gdprbtmparagraph1line2",
    "gdprbtmparagraph1line3",
    "gdpragreebuttontext",
    "gdprlinkbuttontext",
    "gdprdenybuttontext",
};

// Every id the game asks for: the box types' ids, the dialogs' ids, the test advert's label and
// the boards' watch label.
std::set<std::string> usedIds() {
    std::set<std::string> ids(kDialogIds.begin(), kDialogIds.end());
    ids.insert(HouseAdvertCard::TEST_LABEL_STRING);
    ids.insert(WatchRideIcon::LABEL_STRING_ID);
    for (const char* id : GUIBoxContainerScript::BOX_CONTENTS_STRING_IDS) ids.insert(id);
    return ids;
}

std::map<std::string, std::string> load(const std::string& language) {
    Lang lang("Strings/lang", language);
    return {lang.Strings.begin(), lang.Strings.end()};
}

// Decodes UTF-8; a malformed sequence becomes U+FFFD, which no language allows.
std::vector<char32_t> codePoints(const std::string& s) {
    std::vector<char32_t> out;
    for (std::size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        int extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
        if (extra < 0 || i + extra >= s.size() + (extra == 0 ? 1 : 0)) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        char32_t cp = extra == 0 ? b : b & (0x3F >> extra);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            const auto c = static_cast<unsigned char>(s[i + k]);
            if ((c >> 6) != 2) ok = false;
            cp = (cp << 6) | (c & 0x3F);
        }
        out.push_back(ok ? cp : char32_t{0xFFFD});
        i += ok ? extra + 1 : 1;
    }
    return out;
}

bool in(char32_t c, char32_t lo, char32_t hi) {
    return c >= lo && c <= hi;
}
bool isAsciiLetter(char32_t c) {
    return in(c, 'a', 'z') || in(c, 'A', 'Z');
}

// Digits, spaces and punctuation that any language may use.
bool isCommon(char32_t c) {
    if (c == ' ' || c == 0x00A0 || c == 0x202F) return true;
    if (c < 0x80) return !isAsciiLetter(c) && c >= 0x20 && c != 0x7F;
    return in(c, 0x2010, 0x2026);  // dashes, quotation marks, ellipsis
}

bool isCjkIdeograph(char32_t c) {
    return in(c, 0x4E00, 0x9FFF);
}
bool isCjkPunctuation(char32_t c) {
    return in(c, 0x3000, 0x303F) || in(c, 0xFF01, 0xFF5E);
}
bool isKana(char32_t c) {
    return in(c, 0x3040, 0x30FF);
}
bool isRussianLetter(char32_t c) {
    return in(c, 0x0410, 0x044F) || c == 0x0401 || c == 0x0451;
}
bool isArabic(char32_t c) {
    return in(c, 0x0600, 0x06FF);
}

// The letters beyond A-Z each Latin-script language writes with.
const std::map<std::string, std::u32string> kLatinExtras = {
    {"English", U""},
    {"French", U"àâæçéèêëîïôœùûüÿÀÂÆÇÉÈÊËÎÏÔŒÙÛÜŸ«»"},
    {"German", U"äöüßÄÖÜ"},
    {"Italian", U"àèéìíîòóùúÀÈÉÌÍÎÒÓÙÚ"},
    {"Spanish", U"áéíóúüñÁÉÍÓÚÜÑ¿¡"},
    {"Portugese", U"áâãàçéêíóôõúüÁÂÃÀÇÉÊÍÓÔÕÚ"},
};

// A letter of the language's own script (Latin ones are checked against their extras instead).
bool isNativeLetter(const std::string& language, char32_t c) {
    if (language == "Russian") return isRussianLetter(c);
    if (language == "Arabic") return isArabic(c);
    if (language == "Japanese") return isKana(c) || isCjkIdeograph(c);
    if (language == "Chinese") return isCjkIdeograph(c);
    return false;
}

bool isNativePunctuation(const std::string& language, char32_t c) {
    if (language == "Japanese" || language == "Chinese") return isCjkPunctuation(c);
    return false;
}

// A neighbour that would make a Latin key label part of a word. Japanese and Chinese run words
// together, so there a label may touch kana or ideographs.
bool gluesToWord(const std::string& language, char32_t c) {
    return isAsciiLetter(c) ||
           ((language == "Russian" || language == "Arabic") && isNativeLetter(language, c));
}

// Characters of `text` that do not belong to `language`. Languages not written in Latin letters
// may still name keys by their Latin labels (W, A, S, D, the pad's A), as whole words only.
std::vector<std::string> foreignCharacters(const std::string& language, const std::string& text) {
    std::vector<std::string> bad;
    const std::vector<char32_t> cps = codePoints(text);
    const auto latin = kLatinExtras.find(language);
    for (std::size_t i = 0; i < cps.size(); ++i) {
        const char32_t c = cps[i];
        if (isCommon(c)) continue;
        if (latin != kLatinExtras.end()) {
            if (isAsciiLetter(c) || latin->second.find(c) != std::u32string::npos) continue;
        } else {
            if (isNativeLetter(language, c) || isNativePunctuation(language, c)) continue;
            if (std::u32string(U"WASD").find(c) != std::u32string::npos) {
                const bool alone = (i == 0 || !gluesToWord(language, cps[i - 1])) &&
                                   (i + 1 == cps.size() || !gluesToWord(language, cps[i + 1]));
                if (alone) continue;
            }
        }
        char buf[16];
        std::snprintf(buf, sizeof buf, "U+%04X", static_cast<unsigned>(c));
        bad.emplace_back(buf);
    }
    return bad;
}

class LangTableTest : public ::testing::Test {
  protected:
    void SetUp() override { Log::clear(); }
};

TEST_F(LangTableTest, EveryLanguageHoldsExactlyTheIdsTheGameUsesAndNoneIsEmpty) {
    const std::set<std::string> ids = usedIds();
    // 20 instructions, 16 settings, 3 level select, the could-not-save notice, 5 yes/no, 9 consent,
    // 1 advert label, 1 watch label
    ASSERT_EQ(ids.size(), 56u);
    for (const std::string& language : kLanguages) {
        Lang lang("Strings/lang", language);
        std::set<std::string> present;
        for (const auto& [id, text] : lang.Strings) present.insert(id);
        EXPECT_EQ(present, ids) << language;
        for (const std::string& id : ids) {
            EXPECT_NE(lang.getString(id), "Unknown String") << language << " " << id;
            EXPECT_FALSE(lang.getString(id).find_first_not_of(" \u00a0") == std::string::npos)
                << language << " " << id << " is blank";
        }
    }
    // Loading every language must not have tripped over duplicates, nameless entries or bad XML.
    EXPECT_EQ(Log::count("ERROR"), 0);
    EXPECT_EQ(Log::count("WARNING"), 0);
}

TEST_F(LangTableTest, EachLanguageElementOccursOnceAndTheTableHasNoOthers) {
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(Resources::requireText("Strings/lang").c_str()));
    std::vector<std::string> elements;
    for (pugi::xml_node n : doc.document_element().children())
        if (n.type() == pugi::node_element) elements.emplace_back(n.name());
    std::vector<std::string> sorted = elements, expected = kLanguages;
    std::sort(sorted.begin(), sorted.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(sorted, expected);
}

TEST_F(LangTableTest, NoLanguageIsACopyOfEnglishOrOfAnotherLanguage) {
    std::map<std::string, std::map<std::string, std::string>> tables;
    for (const std::string& language : kLanguages) tables[language] = load(language);
    for (std::size_t a = 0; a < kLanguages.size(); ++a)
        for (std::size_t b = a + 1; b < kLanguages.size(); ++b) {
            int same = 0;
            for (const auto& [id, text] : tables[kLanguages[a]])
                if (tables[kLanguages[b]][id] == text) ++same;
            // A short word may coincide ("No" in Spanish and Italian); whole screens may not.
            const int limit = kLanguages[a] == "English" ? 2 : 4;
            EXPECT_LE(same, limit) << kLanguages[a] << " and " << kLanguages[b] << " share " << same
                                   << " strings";
        }
}

TEST_F(LangTableTest, EveryStringIsWrittenInItsLanguagesScript) {
    for (const std::string& language : kLanguages) {
        int withKana = 0;
        for (const auto& [id, text] : load(language)) {
            const std::vector<std::string> bad = foreignCharacters(language, text);
            EXPECT_TRUE(bad.empty()) << language << " " << id << ": " << testing::PrintToString(bad)
                                     << " in \"" << text << "\"";
            if (kLatinExtras.count(language) == 0) {
                const std::vector<char32_t> cps = codePoints(text);
                EXPECT_TRUE(std::any_of(cps.begin(), cps.end(),
                                        [&](char32_t c) { return isNativeLetter(language, c); }))
                    << language << " " << id << " has no letter of its script: \"" << text << "\"";
                withKana += std::any_of(cps.begin(), cps.end(), isKana);
            }
        }
        // Japanese is told from Chinese by its kana: nearly every Japanese string has some.
        if (language == "Japanese") {
            EXPECT_GE(withKana, 40);
        }
    }
}

TEST_F(LangTableTest, TheCheckerRejectsForeignLettersAndMixedScripts) {
    // The script check itself must catch what it is there for.
    EXPECT_FALSE(foreignCharacters("Russian", "Кнопка A: прыжок").size());
    EXPECT_FALSE(foreignCharacters("Japanese", "Aボタン：ジャンプ").size());
    EXPECT_TRUE(foreignCharacters("Russian", "Press A to jump").size());  // English left in
    EXPECT_TRUE(foreignCharacters("Russian", "Aвто").size());             // Latin A inside a word
    EXPECT_TRUE(foreignCharacters("Chinese", "跳跃ジャンプ").size());     // kana in Chinese
    EXPECT_TRUE(foreignCharacters("German", "Größe ñ").size());           // Spanish letter in German
    EXPECT_TRUE(foreignCharacters("English", "caf\xc3\xa9").size());      // é in English
    EXPECT_TRUE(foreignCharacters("Arabic", "\xd0\x94").size());          // Cyrillic in Arabic
    EXPECT_TRUE(foreignCharacters("French", std::string("bad \xff byte")).size());
}

TEST_F(LangTableTest, JoinedConsentLinesReadAsOneParagraph) {
    const std::vector<std::vector<std::string>> paragraphs = {
        {"gdprtopparagraph1line1", "gdprtopparagraph1line2"},
        {"gdprmidparagraph1line1"},
        {"gdprbtmparagraph1line1", "gdprbtmparagraph1line2", "gdprbtmparagraph1line3"},
    };
    for (const std::string& language : kLanguages) {
        const bool spaced = language != "Japanese" && language != "Chinese";
        auto table = load(language);
        for (const auto& lines : paragraphs)
            for (std::size_t i = 0; i < lines.size(); ++i) {
                const std::string& text = table[lines[i]];
                ASSERT_FALSE(text.empty());
                const bool last = i + 1 == lines.size();
                EXPECT_NE(text.front(), ' ') << language << " " << lines[i];
                // Lines are shown joined with nothing between them, so a space-separated language
                // needs exactly one space at the end of every line that goes on.
                EXPECT_EQ(text.back() == ' ', spaced && !last) << language << " " << lines[i];
                if (text.size() > 1 && text.back() == ' ') {
                    EXPECT_NE(text[text.size() - 2], ' ') << language << " " << lines[i];
                }
            }
    }
}

TEST_F(LangTableTest, EachSettingsConfirmationNamesALanguageAndOnlyTheTwoSharedPairsRepeat) {
    // Language number n (flag order) is shown as box 24 + n; its id is "settings" plus the
    // language identifier the game hands to the table, in lower case.
    const std::vector<std::string> codes = {"Portugese", "Chinese",  "French",    "German",
                                            "Italian",   "Japanese", "Portugese", "Russian",
                                            "Spanish",   "English",  "English",   "Arabic"};
    for (std::size_t n = 0; n < codes.size(); ++n) {
        std::string id = "settings" + codes[n];
        std::transform(id.begin(), id.end(), id.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        EXPECT_EQ(
            GUIBoxContainerScript::BOX_CONTENTS_STRING_IDS[GUIBoxContainerScript::SETTINGS_PORTUGESE_BRASIL +
                                                           n],
            id)
            << n;
    }
    using G = GUIBoxContainerScript;
    EXPECT_STREQ(G::BOX_CONTENTS_STRING_IDS[G::SETTINGS_PORTUGESE_BRASIL],
                 G::BOX_CONTENTS_STRING_IDS[G::SETTINGS_PORTUGESE_PORTUGAL]);
    EXPECT_STREQ(G::BOX_CONTENTS_STRING_IDS[G::SETTINGS_ENGLISH_UK],
                 G::BOX_CONTENTS_STRING_IDS[G::SETTINGS_ENGLISH_US]);
    std::set<std::string> distinct(std::begin(G::BOX_CONTENTS_STRING_IDS),
                                   std::end(G::BOX_CONTENTS_STRING_IDS));
    EXPECT_EQ(distinct.size(), static_cast<std::size_t>(G::BOX_TYPE_COUNT - 2));

    // Within one language the ten confirmations must all differ, or two flags would confirm alike.
    for (const std::string& language : kLanguages) {
        auto table = load(language);
        std::set<std::string> texts;
        for (const char* code : {"portugese", "chinese", "french", "german", "italian", "japanese", "russian",
                                 "spanish", "english", "arabic"})
            texts.insert(table["settings" + std::string(code)]);
        EXPECT_EQ(texts.size(), 10u) << language;
    }
}

}  // namespace
