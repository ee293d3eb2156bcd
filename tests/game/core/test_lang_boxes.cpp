// Text-box containers: where each box type lands on the screen and what a container holds.
#include <gtest/gtest.h>

#include <cstdlib>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Prefabs.h"
#include "engine/core/SceneManager.h"
#include "game/core/GUIBoxContainerScript.h"

using namespace sw;
using G = GUIBoxContainerScript;

namespace {

// One call of placeBox and the rectangle it must give. The percentages are offsets from the middle
// of the screen, and the measured size is that of the text before the box is enlarged around it.
struct PlacementCase {
    const char* what;
    int flags, xPercent, yPercent;
    float measuredW, measuredH;
    int screenW, screenH;
    GUIBoxRect expected;
};

TEST(GUIBoxPlacementTest, BoxesSitOnTheirAnchorByTheirFlags) {
    // The anchor is at (50 + xPercent)% of the width and (50 - yPercent)% of the height, so a
    // positive y moves up. The flags say which part of the box lies on it: left/top puts its
    // top-left corner there, right and bottom the opposite edges. For right/centre the anchor is
    // (410, 150) and the box 120 x 60, so x = 410 - 120 = 290 and y = 150 - 30 = 120. An axis
    // without a flag ignores its percentage and gives 0.
    const std::vector<PlacementCase> cases = {
        // Get ready on a tall phone screen: a 240 x 60 box centred at (500, 1160).
        {"centre/centre", G::H_CTR + G::V_CTR, 0, -8, 200, 50, 1000, 2000, {380, 1130, 240, 60}},
        {"left/top", G::H_LFT + G::V_TOP, -2, 7, 100, 10, 1000, 1000, {480, 430, 120, 12}},
        {"right/centre", G::H_RGT + G::V_CTR, -9, 35, 100, 50, 1000, 1000, {290, 120, 120, 60}},
        {"centre/bottom", G::H_CTR + G::V_BTM, 0, 45, 100, 50, 1000, 1000, {440, -10, 120, 60}},
        {"left/centre, wide screen", G::H_LFT + G::V_CTR, 10, -15, 300, 40, 1920, 1080, {1152, 678, 360, 48}},
        {"no flags: top-left corner", 0, 30, 30, 100, 50, 1000, 1000, {0, 0, 120, 60}},
        {"vertical flag only", G::V_TOP, 30, 30, 100, 50, 1000, 1000, {0, 200, 120, 60}},
        {"horizontal flag only", G::H_RGT, 30, 30, 100, 50, 1000, 1000, {680, 0, 120, 60}},
        // The centre flags are tested first, then left before right and top before bottom.
        {"all flags: centred", 63, 0, 0, 100, 50, 1000, 1000, {440, 470, 120, 60}},
        {"left and right: left", G::H_LFT + G::H_RGT + G::V_TOP + G::V_BTM, 0, 0, 100, 50, 1000, 1000, {500, 500, 120, 60}},
        // 1.2 times the measured size, rounded down to whole pixels.
        {"fractional size", G::H_LFT + G::V_TOP, -50, 50, 10.9f, 3.3f, 800, 600, {0, 0, 13, 3}},
        {"odd width centres on a half pixel", G::H_CTR + G::V_CTR, 0, 0, 16, 5, 100, 100, {40.5f, 47, 19, 6}},
        {"nothing measured", G::H_CTR + G::V_CTR, 0, 0, 0, 0, 640, 480, {320, 240, 0, 0}},
    };
    for (const PlacementCase& c : cases) {
        const GUIBoxRect r = G::placeBox(c.flags, c.xPercent, c.yPercent, c.measuredW, c.measuredH, c.screenW, c.screenH);
        EXPECT_FLOAT_EQ(r.x, c.expected.x) << c.what;
        EXPECT_FLOAT_EQ(r.y, c.expected.y) << c.what;
        EXPECT_FLOAT_EQ(r.width, c.expected.width) << c.what;
        EXPECT_FLOAT_EQ(r.height, c.expected.height) << c.what;
    }
}

TEST(GUIBoxPlacementTest, EveryTypeHasOneHorizontalAndOneVerticalFlagAndAnOnScreenAnchor) {
    for (int t = 0; t < G::BOX_TYPE_COUNT; ++t) {
        // BOX_ANCHORS is a flat array with three numbers per type: flags, x percent, y percent.
        const int flags = G::BOX_ANCHORS[t * 3];
        // Masking leaves just the horizontal bits, so a type with two of them, or none, equals no
        // single flag and fails below.
        const int h = flags & (G::H_CTR | G::H_LFT | G::H_RGT);
        const int v = flags & (G::V_CTR | G::V_TOP | G::V_BTM);
        EXPECT_TRUE(h == G::H_CTR || h == G::H_LFT || h == G::H_RGT) << t;
        EXPECT_TRUE(v == G::V_CTR || v == G::V_TOP || v == G::V_BTM) << t;
        EXPECT_EQ(flags & ~63, 0) << t;
        // Offsets count from the middle, so 50 either way reaches the screen's edge and anything
        // more would put the anchor outside.
        EXPECT_LE(std::abs(G::BOX_ANCHORS[t * 3 + 1]), 50) << t;
        EXPECT_LE(std::abs(G::BOX_ANCHORS[t * 3 + 2]), 50) << t;
    }
    // The two rider boxes and the two music boxes face each other across the centre line.
    for (int left : {G::SETTINGS_RIDER_MALE, G::SETTINGS_MUSIC_ON}) {
        // The pairs rely on the enum order: the partner of a box is the very next type. With
        // offsets of -10 and 10 on a screen 1000 wide, the first box ends at x 400 and the second
        // begins at 600.
        EXPECT_EQ(G::BOX_ANCHORS[left * 3], G::H_RGT + G::V_CTR);
        EXPECT_EQ(G::BOX_ANCHORS[(left + 1) * 3], G::H_LFT + G::V_CTR);
        EXPECT_EQ(G::BOX_ANCHORS[left * 3 + 1], -G::BOX_ANCHORS[(left + 1) * 3 + 1]);
        EXPECT_EQ(G::BOX_ANCHORS[left * 3 + 2], G::BOX_ANCHORS[(left + 1) * 3 + 2]);
    }
}

TEST(GUIBoxPlacementTest, EachBoxTypeHasItsAnchor) {
    struct Anchor {
        int flags, x, y;
    };
    // Each flag is a separate bit, so adding a horizontal and a vertical one gives the same value
    // as combining them with |.
    constexpr int CB = G::H_CTR + G::V_BTM, CT = G::H_CTR + G::V_TOP, RC = G::H_RGT + G::V_CTR,
                  LC = G::H_LFT + G::V_CTR, LT = G::H_LFT + G::V_TOP, CC = G::H_CTR + G::V_CTR;
    // clang-format off
    const Anchor expected[] = {
        // keys, touch, mouse, joystick: rear wheelie, front wheelie, decelerate, accelerate, jump
        {CB, 0, 45}, {CT, 0, 23}, {RC, -9, 35}, {LC, 9, 35}, {LT, -2, 7},
        {CB, 0, 30}, {CT, 0, 12}, {RC, -9, 20}, {LC, 9, 20}, {LT, -2, -3},
        {CB, 0, 30}, {CT, 0, 8},  {RC, -9, 20}, {LC, 9, 20}, {LT, -2, -8},
        {CB, 0, 30}, {CT, 0, 8},  {RC, -9, 20}, {LC, 9, 20}, {LT, -2, -8},
        // rider male, female, music on, off
        {RC, -10, -15}, {LC, 10, -15}, {RC, -10, 10}, {LC, 10, 10},
        // the twelve languages
        {CC, 0, 40}, {CC, 0, 40}, {CC, 0, 40}, {CC, 0, 40}, {CC, 0, 40}, {CC, 0, 40},
        {CC, 0, 40}, {CC, 0, 40}, {CC, 0, 40}, {CC, 0, 40}, {CC, 0, 40}, {CC, 0, 40},
        // choose level, get ready, locked
        {CC, 0, -8}, {CC, 0, -8}, {CC, 0, -8},
    };
    // clang-format on
    static_assert(std::size(expected) == G::LEVELSEL_LOCKED + 1);
    // The rows are in enum order, with the type as index, so a type inserted in the middle needs
    // its row at the same place. The static_assert catches a wrong number of rows, not a wrong
    // order.
    for (int t = 0; t <= G::LEVELSEL_LOCKED; ++t) {
        EXPECT_EQ(G::BOX_ANCHORS[t * 3], expected[t].flags) << t;
        EXPECT_EQ(G::BOX_ANCHORS[t * 3 + 1], expected[t].x) << t;
        EXPECT_EQ(G::BOX_ANCHORS[t * 3 + 2], expected[t].y) << t;
    }
}

// Every test gets a new fixture object, and so a scene of its own, which is constructed before
// SetUp registers the container's template.
class GUIBoxContainerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::clear();
        G::registerTemplate();
    }
    // Gives null both when the template cannot be instantiated and when the object lacks the
    // component, so the tests assert on the result before using it.
    G* makeContainer() {
        GameObject* obj = Prefabs::instantiate(G::TEMPLATE_PATH);
        return obj ? obj->getComponent<G>() : nullptr;
    }
    SceneManager scene;
};

TEST_F(GUIBoxContainerTest, ANewContainerIsEnabledShowsNothingAndSpeaksEnglish) {
    G* box = makeContainer();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isContainerEnabled());
    // -1 stands for no request; the layout call below then returns no value even though the
    // container is enabled.
    EXPECT_EQ(box->getCurrentRequestedNum(), -1);
    EXPECT_EQ(box->getCurrentLanguage(), "English");
    EXPECT_EQ(box->GetStringFromResources("getready"), "Get ready!");
    EXPECT_FALSE(box->layoutRequestedBox(
                        [](const std::string&) {
                            return Vec2{10, 10};
                        },
                        800, 600)
                     .has_value());
}

TEST_F(GUIBoxContainerTest, ChangingLanguageReloadsTheStringsAndAnUnknownOneReadsUnknownString) {
    G* box = makeContainer();
    ASSERT_NE(box, nullptr);
    box->ChangeLanguage("German");
    EXPECT_EQ(box->getCurrentLanguage(), "German");
    EXPECT_EQ(box->GetStringFromResources("getready"), "Mach dich bereit!");
    // The name has to be spelled as the table's element is, "Portugese"; any other spelling would
    // count as an unknown language.
    box->ChangeLanguage("Portugese");
    EXPECT_EQ(box->GetStringFromResources("yesnono"), "Não");
    box->ChangeLanguage("Klingon");
    // The unknown name is still recorded as the current language, although its table is empty and
    // lookups fail.
    EXPECT_EQ(box->getCurrentLanguage(), "Klingon");
    EXPECT_EQ(Log::count("The specified language does not exist: Klingon"), 1);
    EXPECT_EQ(box->GetStringFromResources("getready"), "Unknown String");
}

TEST_F(GUIBoxContainerTest, RequestingABoxReenablesADisabledContainer) {
    G* box = makeContainer();
    ASSERT_NE(box, nullptr);
    box->disableContainer();
    EXPECT_FALSE(box->isContainerEnabled());
    EXPECT_FALSE(box->gameObject().activeSelf());
    // A request undoes both effects of disableContainer: the enabled state and the inactive
    // object.
    box->requestTextBox(G::LEVELSEL_LOCKED);
    EXPECT_TRUE(box->isContainerEnabled());
    EXPECT_TRUE(box->gameObject().activeSelf());
    EXPECT_EQ(box->getCurrentRequestedNum(), G::LEVELSEL_LOCKED);
}

TEST_F(GUIBoxContainerTest, TheRequestedTypeIsLaidOutWithItsStringAndTypesOutsideTheTablesDrawNothing) {
    G* box = makeContainer();
    ASSERT_NE(box, nullptr);
    std::vector<std::string> measured;
    // Stands in for real font metrics: it returns a fixed size and records each string it is asked
    // to measure. It holds measured by reference, so that vector has to outlive it.
    const G::TextMeasurer measure = [&](const std::string& text) {
        measured.push_back(text);
        return Vec2{200, 50};
    };
    box->requestTextBox(G::LEVELSEL_GETREADY);
    auto layout = box->layoutRequestedBox(measure, 1000, 2000);
    ASSERT_TRUE(layout.has_value());
    EXPECT_EQ(layout->text, "Get ready!");
    // Checked before the next layout, which would add the French string to the same list. One
    // entry also shows that the text was measured just once.
    EXPECT_EQ(measured, std::vector<std::string>{"Get ready!"});
    // 200 x 50 grows by 1.2 to 240 x 60 around the anchor (500, 1160), the result that the first
    // placement case expects from placeBox directly.
    EXPECT_FLOAT_EQ(layout->rect.x, 380);
    EXPECT_FLOAT_EQ(layout->rect.y, 1130);
    EXPECT_FLOAT_EQ(layout->rect.width, 240);
    EXPECT_FLOAT_EQ(layout->rect.height, 60);

    box->ChangeLanguage("French");
    box->requestTextBox(G::SETTINGS_FRENCH);
    layout = box->layoutRequestedBox(measure, 1000, 2000);
    ASSERT_TRUE(layout.has_value());
    // French sets a no-break space before the colon, and it has to survive from the table to the
    // layout.
    EXPECT_EQ(layout->text, "Langue\u00a0: français");

    // Covers both sides of the valid range: -1 and BOX_TYPE_COUNT are the nearest values outside
    // it, the other two lie far beyond.
    for (int type : {-1, -40, G::BOX_TYPE_COUNT, 1000}) {
        box->requestTextBox(type);
        EXPECT_FALSE(box->layoutRequestedBox(measure, 1000, 2000).has_value()) << type;
    }
}

TEST_F(GUIBoxContainerTest, DestroyingAContainerRemovesItsObjectAtTheEndOfTheFrame) {
    G* box = makeContainer();
    ASSERT_NE(box, nullptr);
    // Taken before the destroy call, because box may not be used to reach its object once the
    // frame has ended.
    GameObject* obj = &box->gameObject();
    box->destroyContainer();
    EXPECT_TRUE(obj->isDestroyed());
    scene.step();
    // After the step obj may point to freed memory, so it is only compared as an address and never
    // dereferenced.
    for (GameObject* o : scene.objects()) EXPECT_NE(o, obj);
}

}  // namespace
