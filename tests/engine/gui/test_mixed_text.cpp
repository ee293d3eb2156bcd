#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "engine/gui/FontChain.h"
#include "engine/gui/Gui.h"
#include "engine/gui/TextLayout.h"
#include "engine/render/Screenshot.h"

using namespace sw;

namespace {

constexpr FontChain::Face S = FontChain::Sans, A = FontChain::Arabic, C = FontChain::Cjk;

struct ExpectedRun {
    std::string text;
    FontChain::Face face;
    bool rightToLeft;
};

const std::string kArabicD = "السهم لليمين أو D: التسارع";
const std::string kArabicBeforeD = "السهم لليمين أو";

std::string describe(const std::vector<FontChain::Run>& runs) {
    std::string out;
    for (const auto& r : runs)
        out += "[" + r.text + "|" + std::to_string(r.face) + (r.rightToLeft() ? "|rtl" : "|ltr") + "] ";
    return out;
}

TEST(MixedText, LinesSplitIntoRunsOfOneFontInScreenOrder) {
    const struct {
        std::string text;
        std::vector<ExpectedRun> runs;  // left to right on the screen
    } cases[] = {
        {"Right arrow or D: accelerate", {{"Right arrow or D: accelerate", S, false}}},
        {"Кнопка A: прыжок", {{"Кнопка A: прыжок", S, false}}},
        // The key label sits left of the words before it; its colon reads on with the Arabic.
        {kArabicD, {{": التسارع", A, true}, {"D", S, false}, {"السهم لليمين أو ", A, true}}},
        {"العصا 12", {{"12", A, false}, {"العصا ", A, true}}},
        {"Press مرحبا now", {{"Press ", S, false}, {"مرحبا", A, true}, {" now", S, false}}},
        // The CJK font has no Latin: the D goes to Noto Sans, the space and full-width colon stay.
        {"右方向键或 D：加速", {{"右方向键或 ", C, false}, {"D", S, false}, {"：加速", C, false}}},
        {"如果您选择“否”，仍会",
         {{"如果您选择", C, false},
          {"“", S, false},
          {"否", C, false},
          {"”", S, false},
          {"，仍会", C, false}}},
        {"Aボタン：ジャンプ", {{"A", S, false}, {"ボタン：ジャンプ", C, false}}},
    };
    for (const auto& c : cases) {
        const auto runs = FontChain::instance().runs(c.text, 32);
        ASSERT_EQ(runs.size(), c.runs.size()) << c.text << ": " << describe(runs);
        for (std::size_t i = 0; i < runs.size(); ++i) {
            EXPECT_EQ(runs[i].text, c.runs[i].text) << c.text << " run " << i;
            EXPECT_EQ(runs[i].face, c.runs[i].face) << c.text << " run " << i;
            EXPECT_EQ(runs[i].rightToLeft(), c.runs[i].rightToLeft) << c.text << " run " << i;
        }
    }
    EXPECT_EQ(FontChain::instance().runs("Кнопка A", 32).front().script, Script::Cyrillic);
    EXPECT_TRUE(FontChain::instance().runs("", 32).empty());
}

// Every string the game has, in every language, finds a glyph for every character in the font
// chosen for it, and is measured at the size it is drawn.
TEST(MixedText, EveryStringOfTheGameHasAllItsGlyphs) {
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file(SPARKWHEEL_SOURCE_ASSETS "/strings/lang.xml"));
    constexpr int px = 28;
    int languages = 0, strings = 0;
    for (pugi::xml_node lang : doc.child("lang").children()) {
        ++languages;
        for (pugi::xml_node s : lang.children("string")) {
            ++strings;
            const std::string text = s.text().get();
            const std::string where = std::string(lang.name()) + "/" + s.attribute("name").value();
            TextLayout layout(text, px);
            ASSERT_TRUE(layout.ok()) << where;
            for (const auto& line : layout.lines())
                for (const auto& placed : line.runs) {
                    TTF_Font* font = FontChain::instance().font(placed.run.face, px);
                    for (char32_t c : FontChain::decodeUtf8(placed.run.text))
                        EXPECT_TRUE(TTF_GlyphIsProvided32(font, static_cast<Uint32>(c)))
                            << where << ": no glyph for U+" << std::hex << static_cast<unsigned>(c)
                            << " in face " << placed.run.face;
                }
            TextStyle st;
            st.fontSize = px;
            const Vec2 size = Gui::measure(text, st);
            SDL_Surface* pic = Gui::renderText(text, st);
            ASSERT_NE(pic, nullptr) << where;
            EXPECT_EQ(size, Vec2(static_cast<float>(layout.width()), static_cast<float>(layout.height())))
                << where;
            EXPECT_EQ(size, Vec2(static_cast<float>(pic->w), static_cast<float>(pic->h))) << where;
        }
    }
    EXPECT_EQ(languages, 10);
    EXPECT_GT(strings, 500);
}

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

long inkOf(const std::vector<std::vector<int>>& a) {
    long n = 0;
    for (const auto& row : a)
        for (int v : row) n += v;
    return n;
}

// Where `part` lies best in `whole` with its top at row y0: the column and how badly it matches.
std::pair<int, long> bestMatch(const std::vector<std::vector<int>>& whole,
                               const std::vector<std::vector<int>>& part, int y0) {
    const int ww = static_cast<int>(whole[0].size()), pw = static_cast<int>(part[0].size());
    std::pair<int, long> best{-1, LONG_MAX};
    for (int x0 = 0; x0 + pw <= ww; ++x0) {
        long d = 0;
        for (std::size_t y = 0; y < part.size(); ++y) {
            const int wy = y0 + static_cast<int>(y);
            for (int x = 0; x < pw; ++x)
                d += std::abs((wy >= 0 && wy < static_cast<int>(whole.size()) ? whole[wy][x0 + x] : 0) -
                              part[y][x]);
        }
        if (d < best.second) best = {x0, d};
    }
    return best;
}

// Arabic reads from the right: the words before the key label sit at the right end, and the "D"
// is drawn to their left, where its run was placed.
TEST(MixedText, TheKeyLabelInAnArabicLineIsDrawnLeftOfTheWordsBeforeIt) {
    constexpr int px = 40;
    TextLayout line(kArabicD, px);
    ASSERT_TRUE(line.ok());
    ASSERT_EQ(line.lines().size(), 1u);
    const TextLayout::PlacedRun* d = nullptr;
    const TextLayout::PlacedRun* before = nullptr;
    for (const auto& r : line.lines()[0].runs) {
        if (r.run.text == "D") d = &r;
        if (r.run.text.find("أو") != std::string::npos) before = &r;
    }
    ASSERT_NE(d, nullptr);
    ASSERT_NE(before, nullptr);
    EXPECT_LE(d->x + d->width, before->x);
    EXPECT_EQ(before->x + before->width, line.width()) << "the first words end the line on the right";

    // The pixels agree: "D" alone and the Arabic words alone are found where the runs say.
    TextStyle st;
    st.fontSize = px;
    st.align = TextAlign::Left;
    SDL_Surface* whole = Gui::renderText(kArabicD, st);
    ASSERT_NE(whole, nullptr);
    const auto w = alphaOf(whole);
    TextLayout dAlone("D", px), headAlone(kArabicBeforeD, px);
    SDL_Surface* dPic = dAlone.render(TextAlign::Left);
    SDL_Surface* headPic = headAlone.render(TextAlign::Left);
    ASSERT_NE(dPic, nullptr);
    ASSERT_NE(headPic, nullptr);
    const auto dA = alphaOf(dPic), headA = alphaOf(headPic);
    const auto [dX, dMiss] = bestMatch(w, dA, line.baseline() - dAlone.baseline());
    const auto [headX, headMiss] = bestMatch(w, headA, line.baseline() - headAlone.baseline());
    EXPECT_LT(dMiss * 4, inkOf(dA)) << "the D is drawn";
    EXPECT_LT(headMiss * 4, inkOf(headA)) << "the Arabic words are drawn";
    EXPECT_NEAR(dX, d->x, 2);
    EXPECT_NEAR(headX, whole->w - headPic->w, 2);
    EXPECT_LT(dX + dPic->w, headX + 3);
    SDL_FreeSurface(dPic);
    SDL_FreeSurface(headPic);
}

struct InkBox {
    int left = INT_MAX, top = INT_MAX, right = -1, bottom = -1;
};

// Mixed strings in measured boxes: the ink stays inside and spans the box from side to side, so
// measuring and drawing agree. With SPARKWHEEL_TEST_OUTPUT set the picture is kept for a look.
TEST(MixedText, MixedLinesDrawAcrossExactlyTheirMeasuredBoxes) {
    const std::vector<std::string> texts{
        kArabicD,
        "الزر A: القفز. اضغط مرة أخرى في الهواء لأداء شقلبة",
        "العصا اليسرى 12: رفع العجلة",
        "右方向键或 D：加速",
        "如果您选择“否”，仍会看到广告，但不会是个性化广告",
        "Aボタン：ジャンプ。空中でもう一度押すと宙返り",
        "Press مرحبا now\nand Кнопка A",
    };
    OffscreenCanvas canvas(900, 520);
    SDL_SetRenderDrawColor(canvas.renderer(), 110, 170, 220, 255);
    SDL_RenderClear(canvas.renderer());
    TextStyle st;
    st.fontSize = 26;
    st.textColor = Color(1.f, 1.f, 0.f);
    st.background = Color::rgb8(43, 35, 53);
    Gui::clearCache();
    Gui::beginPass(canvas.renderer());
    float y = 6.f;
    for (const std::string& text : texts) {
        const Vec2 size = Gui::measure(text, st);
        const GuiRect box{10.f, y, size.x, size.y};
        for (int frame = 0; frame < 3; ++frame) Gui::drawBox(box, text, st);
        InkBox ink;
        for (int py = 0; py < canvas.surface()->h; ++py)
            for (int px = 0; px < canvas.surface()->w; ++px) {
                const SDL_Color c = canvas.pixel(px, py);
                if (c.r > 200 && c.g > 200 && c.b < 120 && py >= y - 4 && py < y + size.y + 4) {
                    ink.left = std::min(ink.left, px);
                    ink.right = std::max(ink.right, px);
                    ink.top = std::min(ink.top, py);
                    ink.bottom = std::max(ink.bottom, py);
                }
            }
        const int x0 = 10, x1 = 10 + static_cast<int>(size.x) - 1;
        EXPECT_GE(ink.left, x0) << text;
        EXPECT_LE(ink.right, x1) << text;
        EXPECT_GE(ink.top, static_cast<int>(y)) << text;
        EXPECT_LT(ink.bottom, static_cast<int>(y + size.y)) << text;
        EXPECT_LE(ink.left - x0, st.fontSize / 4) << text << ": no empty space at the left";
        EXPECT_LE(x1 - ink.right, st.fontSize / 4) << text << ": no empty space at the right";
        y += size.y + 8.f;
    }
    Gui::endPass();
    EXPECT_EQ(Gui::cacheSize(), static_cast<int>(texts.size()))
        << "each box is rendered once however often it is drawn";
    if (const char* keep = std::getenv("SPARKWHEEL_TEST_OUTPUT")) {
        std::string error;
        EXPECT_TRUE(saveScreenshot(canvas.renderer(), std::string(keep) + "/text_mixed.png", error)) << error;
    }
    Gui::releaseRenderer(canvas.renderer());
}

}  // namespace

namespace {

// A joiner or a direction mark that lands in a run of its own draws nothing, and the rest of the
// line is still drawn (SDL_ttf refuses to render a run of zero width).
TEST(MixedText, ARunOfOnlyInvisibleCharactersLeavesTheRestOfTheLine) {
    TextStyle st;
    st.fontSize = 30;
    const struct {
        const char* text;
        const char* visible;
    } cases[] = {
        {"\u200D中文", "中文"},
        {"\u200Eمرحبا", "مرحبا"},
    };
    for (const auto& c : cases) {
        SDL_Surface* pic = Gui::renderText(c.text, st);
        ASSERT_NE(pic, nullptr) << c.visible;
        EXPECT_EQ(Gui::measure(c.text, st), Gui::measure(c.visible, st)) << c.visible;
    }
}

}  // namespace
