/*
 * Runs the game headless from a written input script for 120 steps, records one string per step
 * and compares whole runs for equality. One helper traces the input and random values a behaviour
 * sees inside the scene; the other traces the pose of each scene object, with optional drawing
 * after each step. Each run builds its own Runner, so two calls share only the script file and
 * process-wide state. The script must be written and closed before a helper is called.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "app/Runner.h"
#include "e2e/RunBinary.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screenshot.h"
#include "engine/render/SpriteAtlas.h"
#include "game/GameContent.h"

using namespace sw;

namespace {

// Folds everything the player's input and the random numbers do into one trace per frame.
class InputProbe final : public Behaviour {
public:
    std::vector<std::string> trace;
    void update() override {
        // The random draw comes from the shared generator, so an extra draw elsewhere in one run
        // shifts the values that follow and shows up as a differing trace.
        std::string s = std::to_string(Input::getAxis("Horizontal")) + "," + std::to_string(Input::getAxis("Vertical")) +
                        "," + std::to_string(Input::getButton("Jump")) + "," +
                        std::to_string(Input::getMouseButton(0)) + "," + std::to_string(Input::touchCount()) + "," +
                        std::to_string(Random::value());
        trace.push_back(std::move(s));
    }
};

std::vector<std::string> scriptedRun(const std::string& scriptPath) {
    registerGameContent();
    Options o;
    o.headless = true;
    o.seed = 77;
    o.inputFile = scriptPath;
    Runner runner(o);
    EXPECT_EQ(runner.prepare(), 0);
    auto* probe = runner.scene().createObject("probe")->addComponent<InputProbe>();
    for (int i = 0; i < 120; ++i) runner.stepFrame({});
    // Copies the trace out while runner, whose scene holds the probe, is still alive; a reference
    // would dangle after the return.
    return probe->trace;
}

TEST(Runner, TheSameScriptAndSeedGiveTheSameRunFrameForFrame) {
    const auto dir = freshTempDir("runner");
    {
        // The inner scope closes the stream, so the text is on disk before the first run reads it.
        std::ofstream s(dir / "in.txt");
        s << "3 key hold 50 Right\n10 key hold 5 Space\n30 key hold 20 Up\n40 mouse down left 5 5\n"
             "44 mouse up left 5 5\n60 touch down 2 10 10\n70 touch up 2 10 10\n80 pad add 1\n81 pad axis 1 lefty -1\n";
    }
    const auto a = scriptedRun((dir / "in.txt").string());
    const auto b = scriptedRun((dir / "in.txt").string());
    ASSERT_EQ(a.size(), 120u);
    EXPECT_EQ(a, b);
    EXPECT_NE(a[2], a[20]) << "the script reached the game";
    // The second find starts just past the first comma, so the substring holds the first two
    // fields, the horizontal and vertical axes. Right and Up were released long before index 100,
    // leaving the stick's -1 to read as vertical 1.
    EXPECT_EQ(a[100].substr(0, a[100].find(',', a[100].find(',') + 1)), "0.000000,1.000000")
        << "the pad's stick pushed up and the key ramp fell back to zero";
    std::filesystem::remove_all(dir);
}

// Every object's pose after each of 120 steps of a ride on level 2, drawn between the steps at
// blend (or not drawn when blend < 0).
std::vector<std::string> ridePoses(const std::string& scriptPath, float blend) {
    registerGameContent();
    Options o;
    o.headless = true;
    o.level = 2;
    o.windowWidth = 320;
    o.windowHeight = 180;
    o.inputFile = scriptPath;
    Runner runner(o);
    EXPECT_EQ(runner.prepare(), 0);
    // Declared before rs, which draws through its renderer, so it is also destroyed after it.
    OffscreenCanvas canvas(320, 180);
    RenderSystem rs(canvas.renderer(), SpriteAtlas::main());
    std::vector<std::string> poses;
    for (int i = 0; i < 120; ++i) {
        runner.stepFrame({});
        if (blend >= 0.f) rs.render(runner.scene(), blend);
        std::string s;
        for (GameObject* g : runner.scene().objects()) {
            const Vec3 p = g->transform().position();
            // Objects are joined in scene order, so an added, missing or reordered object also
            // makes the strings differ.
            s += std::to_string(p.x) + "," + std::to_string(p.y) + "," +
                 std::to_string(g->transform().rotation()) + ";";
        }
        poses.push_back(std::move(s));
    }
    return poses;
}

TEST(Runner, DrawingBetweenStepsNeverChangesTheRide) {
    const auto dir = freshTempDir("runner-blend");
    // The unnamed stream closes at the end of this statement, before the rides open the file.
    std::ofstream(dir / "in.txt") << "1 key hold 180 Right\n60 key hold 5 Space\n";
    const auto undrawn = ridePoses((dir / "in.txt").string(), -1.f);
    const auto between = ridePoses((dir / "in.txt").string(), 0.37f);
    const auto now = ridePoses((dir / "in.txt").string(), 1.f);
    ASSERT_EQ(undrawn.size(), 120u);
    EXPECT_NE(undrawn[10], undrawn[110]) << "the ride moved";
    EXPECT_EQ(undrawn, between) << "drawn positions between steps feed nothing back";
    EXPECT_EQ(undrawn, now);
    std::filesystem::remove_all(dir);
}

}  // namespace
