#include <SDL_gamecontroller.h>
#include <SDL_scancode.h>
#include <gtest/gtest.h>

#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"

using namespace sw;
using T = InputEvent::Type;

namespace {

class InputTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Input::reset();
        Screen::setSize(1280, 720);
    }
    void frame(std::vector<InputEvent> ev = {}) { Input::beginFrame(ev, Time::kFixedStep); }
    static InputEvent key(T t, SDL_Scancode sc) { return {t, sc}; }
};

TEST_F(InputTest, KeyboardAxisRampsAtThreePerSecondSnapsThroughZeroAndFallsBack) {
    frame({key(T::KeyDown, SDL_SCANCODE_RIGHT)});
    EXPECT_NEAR(Input::getAxis("Horizontal"), 0.05f, 1e-6);
    for (int i = 0; i < 9; ++i) frame();
    EXPECT_NEAR(Input::getAxis("Horizontal"), 0.5f, 1e-5);
    for (int i = 0; i < 30; ++i) frame();
    EXPECT_FLOAT_EQ(Input::getAxis("Horizontal"), 1.f);
    frame({key(T::KeyUp, SDL_SCANCODE_RIGHT), key(T::KeyDown, SDL_SCANCODE_A)});
    EXPECT_NEAR(Input::getAxis("Horizontal"), -0.05f, 1e-6) << "reversing snaps through zero";
    frame({key(T::KeyUp, SDL_SCANCODE_A)});
    frame();
    EXPECT_FLOAT_EQ(Input::getAxis("Horizontal"), 0.f);
    frame({key(T::KeyDown, SDL_SCANCODE_W)});
    EXPECT_GT(Input::getAxis("Vertical"), 0.f) << "up is positive";
}

TEST_F(InputTest, StickBeatsSmallerKeyValueWithDeadZoneAndUpIsPositive) {
    frame({{T::PadAdded, 0, 7},
           {T::PadAxis, SDL_CONTROLLER_AXIS_LEFTY, 7, 0, 0, -1.f},
           {T::PadAxis, SDL_CONTROLLER_AXIS_LEFTX, 7, 0, 0, 0.1f}});
    EXPECT_FLOAT_EQ(Input::getAxis("Vertical"), 1.f);
    EXPECT_FLOAT_EQ(Input::getAxis("Horizontal"), 0.f) << "inside the dead zone";
    frame({{T::PadButtonDown, SDL_CONTROLLER_BUTTON_A, 7}});
    EXPECT_TRUE(Input::getButtonDown("Jump"));
    EXPECT_TRUE(Input::getButton("Jump"));
    frame();
    EXPECT_FALSE(Input::getButtonDown("Jump"));
    EXPECT_TRUE(Input::getButton("Jump"));
    frame({{T::PadRemoved, 0, 7}});
    EXPECT_FALSE(Input::getButton("Jump")) << "an unplugged pad holds nothing";
    EXPECT_EQ(Input::padCount(), 0);
}

TEST_F(InputTest, ButtonsAndBackKeyAreDownForOneFrameOnly) {
    struct Case {
        SDL_Scancode sc;
        const char* button;
    } cases[] = {{SDL_SCANCODE_SPACE, "Jump"},
                 {SDL_SCANCODE_LCTRL, "Fire1"},
                 {SDL_SCANCODE_RALT, "Fire2"},
                 {SDL_SCANCODE_LSHIFT, "Fire3"}};
    for (const Case& c : cases) {
        frame({key(T::KeyDown, c.sc)});
        EXPECT_TRUE(Input::getButtonDown(c.button)) << c.button;
        frame();
        EXPECT_FALSE(Input::getButtonDown(c.button)) << c.button;
        EXPECT_TRUE(Input::getButton(c.button)) << c.button;
        frame({key(T::KeyUp, c.sc)});
        EXPECT_TRUE(Input::getButtonUp(c.button)) << c.button;
        EXPECT_FALSE(Input::getButton(c.button)) << c.button;
    }
    frame({key(T::KeyDown, SDL_SCANCODE_ESCAPE)});
    EXPECT_TRUE(Input::backKeyDown());
    EXPECT_FALSE(Input::menuKeyDown());
    frame();
    EXPECT_FALSE(Input::backKeyDown());
    frame({key(T::KeyDown, SDL_SCANCODE_MENU)});
    EXPECT_TRUE(Input::menuKeyDown());
}

TEST_F(InputTest, PointerPositionsAreFlippedToBottomLeftOrigin) {
    frame({{T::MouseDown, 1, 0, 100, 20}});
    EXPECT_EQ(Input::mousePosition(), (Vec2{100, 700}));
    EXPECT_TRUE(Input::getMouseButtonDown(1));
    EXPECT_TRUE(Input::getMouseButton(1));
    frame({{T::MouseUp, 1, 0, 100, 20}});
    EXPECT_FALSE(Input::getMouseButton(1));
}

TEST_F(InputTest, TouchesKeepTheirOrderAndAnEndedTouchShowsForOneFrame) {
    frame({{T::TouchDown, 0, 5, 10, 10}, {T::TouchDown, 0, 9, 900, 10}});
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_TRUE(Input::touchSupported());
    EXPECT_EQ(Input::getTouch(0).fingerId, 5);
    EXPECT_EQ(Input::getTouch(1).phase, Input::TouchPhase::Began);
    frame({{T::TouchMove, 0, 9, 950, 20}});
    EXPECT_EQ(Input::getTouch(0).phase, Input::TouchPhase::Stationary);
    EXPECT_EQ(Input::getTouch(1).phase, Input::TouchPhase::Moved);
    EXPECT_EQ(Input::getTouch(1).position, (Vec2{950, 700}));
    frame({{T::TouchUp, 0, 5, 10, 10}});
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::getTouch(0).phase, Input::TouchPhase::Ended);
    frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::getTouch(0).fingerId, 9);
    EXPECT_EQ(Input::getTouch(5).fingerId, 0) << "out-of-range index reads as an empty touch";
}

TEST(InputScriptFormat, ParsesEveryEventKindAndWritesItBackTheSame) {
    const std::string text =
        "# a comment\n"
        "1 key down Right\n"
        "2 key up Left Ctrl   # trailing comment\n"
        "3 mouse move 10.5 20\n"
        "4 mouse down right 1 2\n"
        "5 touch down 3 100 200\n"
        "5 touch up 3 100 200\n"
        "6 pad add 0\n"
        "6 pad axis 0 leftx -0.75\n"
        "7 pad down 0 a\n"
        "8 screen 1920 1080\n";
    std::string err;
    auto script = InputScript::parse(text, err);
    ASSERT_TRUE(script) << err;
    EXPECT_EQ(script->eventsAt(2).at(0).code, SDL_SCANCODE_LCTRL);
    EXPECT_EQ(script->eventsAt(5).size(), 2u);
    EXPECT_FLOAT_EQ(script->eventsAt(6).at(1).value, -0.75f);
    EXPECT_EQ(script->lastFrame(), 8);
    auto again = InputScript::parse(script->toText(), err);
    ASSERT_TRUE(again) << err;
    for (long f = 1; f <= 8; ++f) EXPECT_EQ(again->eventsAt(f), script->eventsAt(f)) << "frame " << f;
}

TEST(InputScriptFormat, HoldExpandsToDownAndUp) {
    std::string err;
    auto s = InputScript::parse("10 key hold 30 Space\n", err);
    ASSERT_TRUE(s) << err;
    EXPECT_EQ(s->eventsAt(10).at(0).type, T::KeyDown);
    EXPECT_EQ(s->eventsAt(40).at(0).type, T::KeyUp);
}

TEST(InputScriptFormat, NumbersAtTheirLimitsAreAccepted) {
    std::string err;
    auto s = InputScript::parse(
        "10000000000 key down Space\n1 key hold 9999999999 Left\n2 touch down 2147483647 -1000000 1000000\n"
        "2 touch up -2147483648 0 0\n3 pad axis 2147483647 leftx -1\n3 screen 16384 1\n",
        err);
    ASSERT_TRUE(s) << err;
    EXPECT_EQ(s->lastFrame(), 10000000000L);
    EXPECT_EQ(s->eventsAt(2).at(0).id, 2147483647);
    EXPECT_EQ(s->eventsAt(2).at(1).id, -2147483647 - 1);
    EXPECT_FLOAT_EQ(s->eventsAt(2).at(0).x, -1e6f);
    EXPECT_FLOAT_EQ(s->eventsAt(3).at(0).value, -1.f);
}

TEST(InputScriptFormat, MalformedLinesAreRejectedWithTheirLineNumber) {
    const char* bad[] = {"0 key down Right", "x key down Right", "3 key down NoSuchKey",
                         "3 mouse down left 1", "3 touch down a 1 2", "3 pad axis 0 sideways 1", "3 wiggle",
                         "3 screen 0 10", "3 key hold 0 Space", "3",
                         // Numbers that are not finite, or would overflow where they are used.
                         "3 touch down 1 900 inf", "3 touch move 1 nan 10", "3 mouse move -inf 4",
                         "3 mouse down left 1e39 2", "3 mouse up left 1 2000000", "3 pad axis 0 leftx nan",
                         "3 pad axis 0 leftx 1.5", "3 pad axis 0 lefty -inf",
                         "3 key hold 9223372036854775807 Space", "9223372036854775807 key down Space",
                         "10000000001 key down Space", "3 screen 1e11 10", "3 screen 100000000000 720",
                         "3 screen 1280 16385", "3 pad add 4294967296", "3 pad down 2147483648 a",
                         "3 touch down 9999999999 1 2", "3 touch up -2147483649 1 2"};
    for (const char* line : bad) {
        std::string err;
        EXPECT_FALSE(InputScript::parse(std::string("# ok\n") + line + "\n", err)) << line;
        EXPECT_EQ(err.rfind("line 2:", 0), 0u) << line << " -> " << err;
    }
}

TEST_F(InputTest, PressesAndTheLastDeviceUsedAreTold) {
    using D = Input::Device;
    auto ev = [](T t, int code, float value = 0.f) {
        InputEvent e{t, code};
        e.value = value;
        return e;
    };
    EXPECT_EQ(Input::lastDevice(), D::None);
    const struct {
        const char* what;
        std::vector<InputEvent> events;
        bool press;
        D device;
    } cases[] = {
        {"a key goes down", {key(T::KeyDown, SDL_SCANCODE_Q)}, true, D::Keyboard},
        {"the key comes up", {key(T::KeyUp, SDL_SCANCODE_Q)}, false, D::Keyboard},
        {"the mouse moves", {ev(T::MouseMove, 0)}, false, D::Mouse},
        {"a mouse button", {ev(T::MouseDown, 2)}, true, D::Mouse},
        {"nothing happens", {}, false, D::Mouse},
        {"a finger lands", {ev(T::TouchDown, 0)}, true, D::Touch},
        {"the finger slides", {ev(T::TouchMove, 0)}, false, D::Touch},
        {"a stick rests in its dead zone",
         {ev(T::PadAxis, SDL_CONTROLLER_AXIS_LEFTX, 0.1f)},
         false,
         D::Touch},
        {"the stick is pushed", {ev(T::PadAxis, SDL_CONTROLLER_AXIS_LEFTX, -0.8f)}, false, D::Gamepad},
        {"a key again", {key(T::KeyDown, SDL_SCANCODE_SPACE)}, true, D::Keyboard},
        {"a pad button", {ev(T::PadButtonDown, SDL_CONTROLLER_BUTTON_B)}, true, D::Gamepad},
        {"the key held from before", {}, false, D::Gamepad},
    };
    for (const auto& c : cases) {
        frame(c.events);
        EXPECT_EQ(Input::anyPressThisFrame(), c.press) << c.what;
        EXPECT_EQ(Input::lastDevice(), c.device) << c.what;
    }
    Input::reset();
    EXPECT_EQ(Input::lastDevice(), D::None);
}

// A snapshot puts back the keys, the pointer and the ramped axes exactly as they stood.
TEST_F(InputTest, ASnapshotPutsBackWhatWasHeldAndHowFarTheAxesHadRamped) {
    frame({key(T::KeyDown, SDL_SCANCODE_RIGHT), {T::MouseDown, 0, 0, 100.f, 200.f}});
    for (int i = 0; i < 5; ++i) frame();
    const auto saved = Input::snapshot();
    const float h = Input::getAxis("Horizontal");
    EXPECT_NEAR(h, 0.3f, 1e-5);  // six frames at 3 a second
    frame({key(T::KeyUp, SDL_SCANCODE_RIGHT), {T::MouseUp, 0, 0, 300.f, 400.f}});
    for (int i = 0; i < 20; ++i) frame();
    EXPECT_FALSE(Input::getKey(SDL_SCANCODE_RIGHT));
    Input::restore(*saved);
    EXPECT_TRUE(Input::getKey(SDL_SCANCODE_RIGHT));
    EXPECT_TRUE(Input::getMouseButton(0));
    EXPECT_FLOAT_EQ(Input::getAxis("Horizontal"), h);
    EXPECT_FLOAT_EQ(Input::mousePosition().x, 100.f);
    EXPECT_FLOAT_EQ(Input::mousePosition().y, 720.f - 200.f);
}

// The release events let go of every kind of hold, and nothing more is pending once they are in.
TEST_F(InputTest, ReleasingEverythingLeavesNothingHeld) {
    InputEvent pad{T::PadAdded, 0, 3};
    InputEvent padA{T::PadButtonDown, SDL_CONTROLLER_BUTTON_A, 3};
    InputEvent stick{T::PadAxis, SDL_CONTROLLER_AXIS_LEFTX, 3, 0.f, 0.f, 0.8f};
    frame({key(T::KeyDown, SDL_SCANCODE_SPACE),
           key(T::KeyDown, SDL_SCANCODE_LEFT),
           {T::MouseDown, 2, 0, 50.f, 60.f},
           {T::TouchDown, 0, 7, 640.f, 100.f},
           pad,
           padA,
           stick});
    ASSERT_TRUE(Input::getButton("Jump"));
    ASSERT_EQ(Input::touchCount(), 1);
    const std::vector<InputEvent> release = Input::releaseEverything();
    EXPECT_EQ(release.size(), 6u);  // two keys, a mouse button, a touch, a pad button, a stick
    frame(release);
    EXPECT_FALSE(Input::getKey(SDL_SCANCODE_SPACE));
    EXPECT_FALSE(Input::getKey(SDL_SCANCODE_LEFT));
    EXPECT_FALSE(Input::getMouseButton(2));
    EXPECT_FALSE(Input::getButton("Jump"));
    EXPECT_FALSE(Input::padButton(SDL_CONTROLLER_BUTTON_A));
    EXPECT_EQ(Input::touchCount(), 1);  // listed once more as it lifts
    EXPECT_EQ(Input::getTouch(0).phase, Input::TouchPhase::Ended);
    EXPECT_FLOAT_EQ(Input::mousePosition().y, 720.f - 60.f);  // released where it was held
    frame();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_FLOAT_EQ(Input::getAxis("Horizontal"), 0.f);
    EXPECT_TRUE(Input::releaseEverything().empty());
}

}  // namespace
