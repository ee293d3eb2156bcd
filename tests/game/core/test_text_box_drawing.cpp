// Text boxes as the player sees them: drawn through the GUI in the container's style.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Prefabs.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/gui/Gui.h"
#include "engine/render/Camera.h"
#include "engine/render/NineSliceRenderer.h"
#include "engine/render/Screenshot.h"
#include "engine/render/SpriteAtlas.h"
#include "game/core/GUIBoxContainerScript.h"

using namespace sw;
using G = GUIBoxContainerScript;

namespace {

struct Shown {
    const char* language;
    int type;
};

int luminance(SDL_Color c) {
    return (c.r * 3 + c.g * 6 + c.b) / 10;
}

class TextBoxDrawingTest : public ::testing::Test {
  protected:
    void SetUp() override {
        G::registerTemplate();
        Screen::setSize(1280, 720);
    }
    void TearDown() override { Gui::clearCache(); }

    G* box(const Shown& s) {
        GameObject* obj = Prefabs::instantiate(G::TEMPLATE_PATH);
        G* b = obj->getComponent<G>();
        b->ChangeLanguage(s.language);
        b->requestTextBox(s.type);
        return b;
    }
    GUIBoxRect rectOf(const G& b) const {
        const TextStyle style = b.styleForBox(Screen::width(), Screen::height());
        auto layout = b.layoutRequestedBox([&](const std::string& t) { return Gui::measure(t, style); },
                                           Screen::width(), Screen::height());
        return layout ? layout->rect : GUIBoxRect{};
    }
    SceneManager scene;
};

TEST_F(TextBoxDrawingTest, BoxesInFourScriptsAreDrawnAsReadablePanelsAtTheirPlaces) {
    OffscreenCanvas canvas(1280, 720);
    ASSERT_TRUE(canvas.ok());
    const SDL_Color backdrop{110, 150, 190, 255};
    SDL_SetRenderDrawColor(canvas.renderer(), backdrop.r, backdrop.g, backdrop.b, 255);
    SDL_RenderClear(canvas.renderer());

    // The keyboard page of the instructions, its five boxes in four scripts.
    const std::vector<Shown> shown = {
        {"English", G::INSTRUCT_REAR_WHEELIE_KEYS},  {"Russian", G::INSTRUCT_DECELERATE_KEYS},
        {"Arabic", G::INSTRUCT_ACCELERATE_KEYS},     {"Japanese", G::INSTRUCT_JUMP_KEYS},
        {"English", G::INSTRUCT_FRONT_WHEELIE_KEYS},
    };
    std::vector<G*> boxes;
    for (const Shown& s : shown) boxes.push_back(box(s));

    Gui::beginPass(canvas.renderer());
    for (G* b : boxes) b->onGUI();
    Gui::endPass();

    const auto png = std::filesystem::temp_directory_path() / "sparkwheel-text-boxes.png";
    std::string error;
    EXPECT_TRUE(saveScreenshot(canvas.renderer(), png.string(), error)) << error;

    for (std::size_t i = 0; i < boxes.size(); ++i) {
        SCOPED_TRACE(::testing::Message() << shown[i].language << " box " << shown[i].type);
        const GUIBoxRect r = rectOf(*boxes[i]);
        ASSERT_GT(r.width, 20.f);
        // Inside the screen, whole.
        EXPECT_GE(r.x, 0.f);
        EXPECT_GE(r.y, 0.f);
        EXPECT_LE(r.x + r.width, 1280.f);
        EXPECT_LE(r.y + r.height, 720.f);
        // A dark translucent panel: darker than the backdrop, yet the backdrop shows through.
        const SDL_Color corner = canvas.pixel(static_cast<int>(r.x) + 2, static_cast<int>(r.y) + 2);
        EXPECT_LT(luminance(corner), luminance(backdrop) / 2);
        EXPECT_GT(corner.b, 20) << "translucent, not solid black";
        // Light text on it.
        int light = 0;
        for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.height); ++y)
            for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.width); ++x)
                if (luminance(canvas.pixel(x, y)) > 200) ++light;
        EXPECT_GT(light, 30);
    }
    // Nothing is drawn where no box is: the middle of the screen left of centre.
    const SDL_Color open = canvas.pixel(300, 560);
    EXPECT_EQ(luminance(open), luminance(backdrop));
}

TEST_F(TextBoxDrawingTest, EveryBoxInEveryLanguageStaysOnALaptopAndAPhoneScreen) {
    const char* languages[] = {"English",   "French",  "German",  "Italian", "Japanese",
                               "Portugese", "Russian", "Spanish", "Chinese", "Arabic"};
    const std::pair<int, int> screens[] = {{1280, 720}, {2400, 1080}};
    G* b = box({"English", -1});
    for (const auto& [w, h] : screens) {
        Screen::setSize(w, h);
        for (const char* language : languages) {
            b->ChangeLanguage(language);
            for (int type = 0; type < G::BOX_TYPE_COUNT; ++type) {
                SCOPED_TRACE(::testing::Message() << language << " box " << type << " on " << w << "x" << h);
                b->requestTextBox(type);
                const GUIBoxRect r = rectOf(*b);
                EXPECT_GE(r.x, 0.f);
                EXPECT_LE(r.x + r.width, static_cast<float>(w));
                EXPECT_GE(r.y, 0.f);
                EXPECT_LE(r.y + r.height, static_cast<float>(h));
            }
        }
    }
}

TEST_F(TextBoxDrawingTest, LongLinesBreakBetweenWordsOrBetweenCharactersOfScriptsWithoutSpaces) {
    // A measurer that counts characters, ten pixels each.
    const G::TextMeasurer measure = [](const std::string& text) {
        float widest = 0.f, line = 0.f;
        for (std::size_t i = 0; i < text.size(); ++i) {
            const unsigned char c = static_cast<unsigned char>(text[i]);
            if (c == '\n') {
                line = 0.f;
                continue;
            }
            if ((c & 0xC0) != 0x80) line += 10.f;
            widest = std::max(widest, line);
        }
        return Vec2{widest, 10.f};
    };
    EXPECT_EQ(G::wrapToWidth("tilt the bike back with up", 120.f, measure), "tilt the\nbike back\nwith up");
    EXPECT_EQ(G::wrapToWidth("short", 120.f, measure), "short");
    EXPECT_EQ(G::wrapToWidth("unbreakablewordhere ok", 50.f, measure), "unbreakablewordhere\nok");
    EXPECT_EQ(G::wrapToWidth("one\ntwo three four", 90.f, measure), "one\ntwo three\nfour");
    // Japanese breaks between characters, but never before the full stop, never before a small
    // kana and never inside a katakana word ("jump" here) while the word fits a line.
    const struct {
        const char* text;
        float width;
        const char* want;
    } japanese[] = {
        {"\u3042\u3044\u3046\u3048", 20.f, "\u3042\u3044\n\u3046\u3048"},
        {"\u30b8\u30e3\u30f3\u30d7\u3002\u7a7a\u4e2d", 55.f, "\u30b8\u30e3\u30f3\u30d7\u3002\n\u7a7a\u4e2d"},
        // Too long for the line on its own, the word breaks after all, still not before a small kana.
        {"\u30b8\u30e3\u30f3\u30d7\u3002\u7a7a\u4e2d", 40.f, "\u30b8\u30e3\u30f3\n\u30d7\u3002\u7a7a\u4e2d"},
        {"\u30b8\u30e3\u30f3\u30d7", 20.f, "\u30b8\u30e3\n\u30f3\u30d7"},
        {"\u7a7a\u30b8\u30e3\u30f3\u30d7", 40.f, "\u7a7a\n\u30b8\u30e3\u30f3\u30d7"},
        {"\u3061\u3087\u3063\u3068", 20.f, "\u3061\u3087\u3063\n\u3068"},
    };
    for (const auto& j : japanese) EXPECT_EQ(G::wrapToWidth(j.text, j.width, measure), j.want) << j.width;
    // A caller that shrinks its text instead keeps the word whole, as it would a Latin one.
    EXPECT_EQ(G::wrapToWidth("\u7a7a\u30b8\u30e3\u30f3\u30d7", 20.f, measure, true),
              "\u7a7a\n\u30b8\u30e3\u30f3\u30d7");
}

TEST_F(TextBoxDrawingTest, TheTextScalesWithTheScreenAndStaysWithinANarrowOne) {
    G* b = box({"English", G::INSTRUCT_REAR_WHEELIE_KEYS});
    const int at720 = b->styleForScreen(1280, 720).fontSize;
    const int at2160 = b->styleForScreen(3840, 2160).fontSize;
    EXPECT_GE(at720, 16) << "readable on a laptop";
    EXPECT_NEAR(at2160, 3 * at720, 2) << "the same share of a 4K screen";
    // A phone held upright: the width decides, so the longest lines still fit.
    const int portrait = b->styleForScreen(1080, 2340).fontSize;
    EXPECT_LT(portrait, b->styleForScreen(2340, 1080).fontSize);
    const TextStyle upright = b->styleForScreen(1080, 2340);
    Screen::setSize(1080, 2340);
    EXPECT_LT(Gui::measure(b->GetStringFromResources("rearwheeliekeys"), upright).x * 1.2f, 1080.f);
    EXPECT_GT(upright.padding.left, 0);
}

TEST_F(TextBoxDrawingTest, NothingIsDrawnOutsideAGuiPassOrWithoutARequest) {
    OffscreenCanvas canvas(320, 200);
    Screen::setSize(320, 200);
    SDL_SetRenderDrawColor(canvas.renderer(), 10, 200, 10, 255);
    SDL_RenderClear(canvas.renderer());
    G* b = box({"English", -1});
    Gui::beginPass(canvas.renderer());
    b->onGUI();
    Gui::endPass();
    b->requestTextBox(G::LEVELSEL_GETREADY);
    b->onGUI();  // outside a pass: nothing
    for (int y = 0; y < 200; y += 7)
        for (int x = 0; x < 320; x += 7) ASSERT_EQ(canvas.pixel(x, y).g, 200) << x << "," << y;
}

}  // namespace

namespace {

// The instruction hints around the picture's middle stay inside the middle three fifths of the
// screen, clear of the heading and the title graphic at its sides, in every script and shape of
// window; a hint that would run wider breaks into more lines.
TEST_F(TextBoxDrawingTest, TheInstructionHintsStayWithinThePicture) {
    const int hints[] = {G::INSTRUCT_FRONT_WHEELIE_TOUCH, G::INSTRUCT_DECELERATE_TOUCH,
                         G::INSTRUCT_ACCELERATE_TOUCH, G::INSTRUCT_JUMP_TOUCH};
    for (const char* language : {"English", "Arabic", "Japanese", "German"})
        for (auto [w, h] : {std::pair{1280, 720}, std::pair{800, 600}, std::pair{1920, 1080}})
            for (int type : hints) {
                SCOPED_TRACE(std::string(language) + " " + std::to_string(w) + " type " +
                             std::to_string(type));
                G* b = box({language, type});
                const TextStyle style = b->styleForBox(w, h);
                Screen::setSize(w, h);
                const auto layout = b->layoutRequestedBox(
                    [&style](const std::string& t) { return Gui::measure(t, style); }, w, h);
                ASSERT_TRUE(layout.has_value());
                EXPECT_GE(layout->rect.x, 0.2f * static_cast<float>(w));
                EXPECT_LE(layout->rect.x + layout->rect.width, 0.8f * static_cast<float>(w));
            }
}

// Two hints sit just above things in the picture: the accelerate hint above the motion pad (its
// ring's top 0.364 of the screen's height down) and the jump hint above the touch button (its
// outline's top 0.654 down). The plate's visible border lies 0.007 of the height inside the box's
// lower edge (its soft shadow below), so the box may end that much lower. In a script with tall
// lines the hints get a smaller font and stay clear.
TEST_F(TextBoxDrawingTest, TallScriptsKeepTheHintsClearOfThePadAndTheTouchButton) {
    const struct {
        int type;
        float bottomAtMost;
    } hints[] = {{G::INSTRUCT_ACCELERATE_TOUCH, 0.364f + 0.007f}, {G::INSTRUCT_JUMP_TOUCH, 0.654f + 0.007f}};
    for (const char* language : {"English", "Arabic", "Japanese", "German"})
        for (auto [w, h] : {std::pair{1280, 720}, std::pair{800, 600}, std::pair{1920, 1080}})
            for (const auto& hint : hints) {
                SCOPED_TRACE(std::string(language) + " " + std::to_string(w) + " type " +
                             std::to_string(hint.type));
                G* b = box({language, hint.type});
                const TextStyle style = b->styleForBox(w, h);
                Screen::setSize(w, h);
                const auto layout = b->layoutRequestedBox(
                    [&style](const std::string& t) { return Gui::measure(t, style); }, w, h);
                ASSERT_TRUE(layout.has_value());
                EXPECT_LE(layout->rect.y + layout->rect.height, hint.bottomAtMost * static_cast<float>(h));
                // Never below the smallest size a hint may take.
                EXPECT_GE(style.fontSize,
                          std::lround(G::MIN_HINT_FONT_SCALE * b->styleForScreen(w, h).fontSize));
            }
}

}  // namespace

namespace {

// With the game's art a box stands on the message plate, stretched over the box's own rectangle,
// and the plate goes when the box does.
TEST_F(TextBoxDrawingTest, ABoxStandsOnItsPlateWhichFollowsIt) {
    SpriteAtlas::loadMainOrThrow();
    G* b = box({"English", G::LEVELSEL_LOCKED});
    GameObject* plate = b->platePiece();
    ASSERT_NE(plate, nullptr);
    EXPECT_FALSE(plate->activeSelf()) << "nothing placed before the first frame";
    scene.step();
    ASSERT_TRUE(plate->activeSelf());
    // No camera: the view is the screen's own, ten units high round the origin.
    CameraView view;
    view.screenWidth = 1280;
    view.screenHeight = 720;
    const Bounds w = plate->getComponent<NineSliceRenderer>()->bounds();
    const Vec2 tl = view.worldToScreen({w.min.x, w.max.y}), br = view.worldToScreen({w.max.x, w.min.y});
    const GUIBoxRect r = rectOf(*b);
    EXPECT_NEAR(tl.x, r.x, 0.5f);
    EXPECT_NEAR(tl.y, r.y, 0.5f);
    EXPECT_NEAR(br.x - tl.x, r.width, 0.5f);
    EXPECT_NEAR(br.y - tl.y, r.height, 0.5f);
    b->requestTextBox(-1);
    scene.step();
    EXPECT_FALSE(plate->activeSelf());
}

}  // namespace
