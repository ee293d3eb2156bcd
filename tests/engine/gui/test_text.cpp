#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <vector>

#include "engine/core/Screen.h"
#include "engine/gui/FontChain.h"
#include "engine/gui/Gui.h"
#include "engine/render/Screenshot.h"

using namespace sw;

namespace {

struct LanguageCase {
    const char* language;
    const char* text;
    FontChain::Face face;
    Script script;
};

const std::vector<LanguageCase>& languages() {
    static const std::vector<LanguageCase> c{
        {"English", "Get ready! Level 12", FontChain::Sans, Script::Latin},
        {"Russian", "Приготовьтесь! Уровень 12", FontChain::Sans, Script::Cyrillic},
        {"Japanese", "準備はいいですか？レベル１２", FontChain::Cjk, Script::Cjk},
        {"Chinese", "准备好了吗？第十二关", FontChain::Cjk, Script::Cjk},
        {"Arabic", "استعد للانطلاق", FontChain::Arabic, Script::Arabic},
    };
    return c;
}

// Alpha of a text surface as rows of bytes.
std::vector<std::vector<int>> alphaOf(SDL_Surface* s) {
    std::vector<std::vector<int>> a(s->h, std::vector<int>(s->w));
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x) {
            Uint8 r, g, b, al;
            SDL_GetRGBA(static_cast<const Uint32*>(s->pixels)[y * s->pitch / 4 + x], s->format, &r, &g, &b,
                        &al);
            a[y][x] = al;
        }
    return a;
}

long inkOf(SDL_Surface* s) {
    long n = 0;
    for (const auto& row : alphaOf(s))
        for (int v : row) n += v;
    return n;
}

// How badly `part` matches `whole` when laid at column x0 (best over a small slack).
long mismatchAt(const std::vector<std::vector<int>>& whole, const std::vector<std::vector<int>>& part,
                int x0) {
    long best = std::numeric_limits<long>::max();
    for (int shift = -3; shift <= 3; ++shift) {
        long d = 0;
        for (std::size_t y = 0; y < part.size() && y < whole.size(); ++y)
            for (std::size_t x = 0; x < part[y].size(); ++x) {
                const int wx = x0 + shift + static_cast<int>(x);
                const int w = wx >= 0 && wx < static_cast<int>(whole[y].size()) ? whole[y][wx] : 0;
                d += std::abs(w - part[y][x]);
            }
        best = std::min(best, d);
    }
    return best;
}

TEST(Text, EveryLanguageFindsAFontWithAllItsGlyphs) {
    for (const auto& lang : languages()) {
        const auto runs = FontChain::instance().runs(lang.text, 32);
        ASSERT_FALSE(runs.empty()) << lang.language;
        EXPECT_EQ(runs.front().face, lang.face) << lang.language;
        EXPECT_EQ(FontChain::scriptOf(FontChain::decodeUtf8(lang.text)), lang.script) << lang.language;
        for (const auto& run : runs) {
            TTF_Font* font = FontChain::instance().font(run.face, 32);
            ASSERT_NE(font, nullptr) << lang.language;
            for (char32_t c : FontChain::decodeUtf8(run.text))
                EXPECT_TRUE(TTF_GlyphIsProvided32(font, static_cast<Uint32>(c)))
                    << lang.language << ": no glyph for U+" << std::hex << static_cast<unsigned>(c);
        }
        TextStyle st;
        st.fontSize = 32;
        SDL_Surface* s = Gui::renderText(lang.text, st);
        ASSERT_NE(s, nullptr) << lang.language;
        EXPECT_GT(inkOf(s), 255L * 100) << lang.language << ": the glyphs left ink";
        const Vec2 size = Gui::measure(lang.text, st);
        EXPECT_EQ(size.x, static_cast<float>(s->w)) << lang.language;
        EXPECT_GE(size.y, 32.f) << lang.language;
    }
}

// Arabic reads from the right: the first word of the sentence must sit at its right end.
TEST(Text, ArabicIsLaidOutRightToLeft) {
    const std::string first = "مرحبا", second = "بالعالم";
    TextStyle st;
    st.fontSize = 40;
    SDL_Surface* whole = Gui::renderText(first + " " + second, st);
    SDL_Surface* head = Gui::renderText(first, st);
    ASSERT_NE(whole, nullptr);
    ASSERT_NE(head, nullptr);
    ASSERT_GT(whole->w, head->w + 10);
    const auto w = alphaOf(whole), h = alphaOf(head);
    const long atRight = mismatchAt(w, h, whole->w - head->w);
    const long atLeft = mismatchAt(w, h, 0);
    EXPECT_LT(atRight * 3, atLeft) << "right " << atRight << " left " << atLeft;

    // The same check on an English pair finds its first word on the left, so the test can tell.
    SDL_Surface* en = Gui::renderText("Hello world", st);
    SDL_Surface* enHead = Gui::renderText("Hello", st);
    const auto ew = alphaOf(en), eh = alphaOf(enHead);
    EXPECT_LT(mismatchAt(ew, eh, 0) * 3, mismatchAt(ew, eh, en->w - enHead->w));
}

TEST(Text, LinesBreakOnlyAtNewlines) {
    TextStyle st;
    st.fontSize = 24;
    const Vec2 one = Gui::measure("Throttle", st);
    const Vec2 two = Gui::measure("Throttle\nand brake", st);
    const Vec2 three = Gui::measure("a\n\nThrottle", st);
    const Vec2 longLine = Gui::measure("Throttle and brake and lean back and lean forward and jump", st);
    EXPECT_EQ(two.y, 2 * one.y);
    EXPECT_EQ(three.y, 3 * one.y) << "an empty line still takes its height";
    EXPECT_EQ(three.x, one.x) << "the widest line sets the width";
    EXPECT_EQ(longLine.y, one.y) << "a long line is never wrapped";
    EXPECT_GT(longLine.x, 4 * one.x);
}

TEST(Text, MeasureAddsPaddingAndFollowsTheScreenHeight) {
    TextStyle st;
    st.fontSize = 20;
    const Vec2 bare = Gui::measure("Ready", st);
    st.padding = {5, 7, 3, 1};
    const Vec2 padded = Gui::measure("Ready", st);
    EXPECT_EQ(padded.x, bare.x + 12);
    EXPECT_EQ(padded.y, bare.y + 4);
    EXPECT_EQ(Gui::measure("", st), Vec2(12.f, 4.f)) << "empty text is just the padding";

    TextStyle rel;
    rel.fontSizeRelative = 0.05f;
    EXPECT_EQ(rel.pixelSize(1000), 50);
    EXPECT_EQ(rel.pixelSize(2160), 108);
    Screen::setSize(1000, 500);
    const Vec2 small = Gui::measure("Ready", rel);
    Screen::setSize(2000, 1000);
    const Vec2 big = Gui::measure("Ready", rel);
    Screen::setSize(1280, 720);
    EXPECT_GT(big.x, small.x * 1.8f) << "twice the screen, twice the text";
}

TEST(Text, ABoxDrawnEveryFrameIsRenderedOnce) {
    TextStyle st;
    st.fontSize = 18;
    st.background = Color::rgb8(0, 0, 128, 200);
    OffscreenCanvas canvas(200, 80);
    const int before = Gui::cacheSize();
    Gui::beginPass(canvas.renderer());
    for (int frame = 0; frame < 50; ++frame) Gui::drawBox({10, 10, 150, 40}, "Cached box", st);
    st.textColor = Color(1.f, 0.f, 0.f);
    Gui::drawBox({10, 10, 150, 40}, "Cached box", st);
    Gui::endPass();
    EXPECT_EQ(Gui::cacheSize(), before + 1) << "one picture for every frame and every colour";
    Gui::releaseRenderer(canvas.renderer());
}

TEST(Text, BoxesDrawPanelAndTextOnlyInsideAGuiPass) {
    OffscreenCanvas canvas(240, 100);
    SDL_SetRenderDrawColor(canvas.renderer(), 0, 0, 0, 255);
    SDL_RenderClear(canvas.renderer());
    TextStyle st;
    st.fontSize = 30;
    st.textColor = Color(1.f, 1.f, 0.f);
    st.background = Color::rgb8(200, 0, 0);
    st.padding = {10, 10, 4, 4};
    st.align = TextAlign::Left;
    Gui::drawBox({0, 0, 240, 100}, "Outside", st);
    EXPECT_EQ(canvas.pixel(5, 5).r, 0) << "no pass, no drawing";

    Gui::beginPass(canvas.renderer());
    const Vec2 size = Gui::measure("Left", st);
    Gui::drawBox({20, 20, 200, size.y}, "Left", st);
    Gui::endPass();
    EXPECT_EQ(canvas.pixel(21, 21).r, 200) << "the panel";
    EXPECT_EQ(canvas.pixel(10, 10).r, 0) << "nothing outside the box";
    int yellowLeft = 0, yellowRight = 0;
    for (int y = 20; y < 20 + static_cast<int>(size.y); ++y)
        for (int x = 20; x < 220; ++x) {
            const SDL_Color c = canvas.pixel(x, y);
            if (c.r > 220 && c.g > 220 && c.b < 60) (x < 120 ? yellowLeft : yellowRight)++;
        }
    EXPECT_GT(yellowLeft, 50) << "left-aligned text in the text colour";
    EXPECT_EQ(yellowRight, 0);
    Gui::releaseRenderer(canvas.renderer());
}

}  // namespace

namespace {

// Every language in boxes on one picture; with SPARKWHEEL_TEST_OUTPUT set it is kept for a look.
TEST(Text, EveryLanguageDrawsInsideItsMeasuredBox) {
    OffscreenCanvas canvas(520, 380);
    SDL_SetRenderDrawColor(canvas.renderer(), 110, 170, 220, 255);
    SDL_RenderClear(canvas.renderer());
    TextStyle st;
    st.fontSize = 30;
    st.background = Color::rgb8(43, 35, 53, 220);
    st.padding = {12, 12, 4, 6};
    Gui::beginPass(canvas.renderer());
    float y = 10.f;
    for (const auto& lang : languages()) {
        const Vec2 size = Gui::measure(lang.text, st);
        Gui::drawBox({10.f, y, size.x, size.y}, lang.text, st);
        // Right of the box the sky must be untouched: the text stayed inside what was measured.
        const SDL_Color beyond =
            canvas.pixel(static_cast<int>(10.f + size.x) + 1, static_cast<int>(y + size.y / 2));
        EXPECT_EQ(beyond.b, 220) << lang.language;
        y += size.y + 14.f;
    }
    Gui::endPass();
    if (const char* keep = std::getenv("SPARKWHEEL_TEST_OUTPUT")) {
        std::string error;
        EXPECT_TRUE(saveScreenshot(canvas.renderer(), std::string(keep) + "/text_languages.png", error))
            << error;
    }
    Gui::releaseRenderer(canvas.renderer());
}

}  // namespace
