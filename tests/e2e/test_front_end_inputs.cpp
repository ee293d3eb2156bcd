#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "e2e/RunBinary.h"

// Every front-end screen and dialog, worked through the binary by each kind of input a player
// has: keyboard, mouse, touch and gamepad. Positions are window pixels on the 1280 x 720 headless
// screen: a screen's place (x, y from -1 to 1) is ((x + 1) / 2 x 1280, (1 - y) / 2 x 720). On the
// title the settings button stands at (0.2, -0.3), instructions at (-0.45, -0.3), play at
// (-0.1, -0.3), quit at (-0.8, -0.5), privacy at (0.8, -0.5); on the settings screen the female
// rider at (0.1, -0.2) and the exit at (-0.75, -0.4); the instructions' exit lies left of -0.7.
// The title settles about a second after start, each screen change takes another second.

namespace {

struct Walk {
    const char* name;
    std::vector<std::string> script;
    int frames;
    std::vector<std::string> inOrder;  // log lines that must appear, in this order
    std::vector<std::string> never;    // log lines that must not appear at all
    bool advertPreview = false;
};

// A press at a place, as each pointing device makes one: a mouse moves there, presses and lets go;
// a finger touches there and lifts.
std::vector<std::string> click(int frame, int x, int y) {
    const std::string at = std::to_string(x) + " " + std::to_string(y);
    return {std::to_string(frame) + " mouse move " + at, std::to_string(frame + 2) + " mouse down left " + at,
            std::to_string(frame + 4) + " mouse up left " + at};
}
std::vector<std::string> tap(int frame, int x, int y) {
    const std::string at = std::to_string(x) + " " + std::to_string(y);
    return {std::to_string(frame) + " touch down 1 " + at, std::to_string(frame + 4) + " touch up 1 " + at};
}
std::vector<std::string> key(int frame, const char* name) {
    return {std::to_string(frame) + " key hold 2 " + name};
}
std::vector<std::string> pad(int frame, const char* button) {
    return {std::to_string(frame) + " pad down 0 " + button,
            std::to_string(frame + 3) + " pad up 0 " + button};
}
std::vector<std::string> join(std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> all;
    for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

// Settings (female rider, back), instructions (and back), then play and level 1: every screen.
const std::vector<std::string> kEveryScreen = {
    "Settings Selected", "[PersistentClass] Rider Gender changed - saving data", "Instructions Selected",
    "Play / Level Select Selected", "[Scene] loaded \"Level01\""};

const std::vector<Walk>& walks() {
    static const std::vector<Walk> w = {
        {"keyboard through every screen",
         join({key(100, "Return"), key(230, "Up"), key(240, "Right"), key(250, "Escape"), key(380, "Left"),
               key(390, "Left"), key(400, "Space"), key(530, "Escape"), key(660, "Right"), key(670, "Return"),
               key(800, "Return")}),
         1000,
         kEveryScreen,
         {}},
        {"mouse through every screen",
         join({click(100, 768, 468), click(230, 704, 432), click(250, 160, 504), click(400, 352, 468),
               click(530, 100, 400), click(660, 576, 468), click(800, 352, 141)}),
         1000,
         kEveryScreen,
         {}},
        {"touch through every screen",
         join({tap(100, 768, 468), tap(230, 704, 432), tap(250, 160, 504), tap(400, 352, 468),
               tap(530, 128, 486), tap(660, 576, 468), tap(800, 352, 141)}),
         1000,
         kEveryScreen,
         {}},
        {"gamepad through every screen",
         join({{"5 pad add 0"},
               pad(100, "a"),
               pad(230, "dpup"),
               pad(240, "dpright"),
               pad(250, "b"),
               pad(380, "dpleft"),
               pad(390, "dpleft"),
               pad(400, "a"),
               pad(530, "b"),
               pad(660, "dpright"),
               pad(670, "a"),
               pad(800, "a")}),
         1000,
         kEveryScreen,
         {}},
        // The dialogs: Yes stands left of No, the consent buttons run tailored, policy, general.
        {"mouse quits through the Yes/No dialog",
         join({click(100, 128, 540), click(160, 490, 389)}),
         400,
         {"Quit Selected", "[PersistentClass] User says YES", "[PersistentClass] Quitting application...."},
         {}},
        {"touch chooses tailored adverts in the consent dialog",
         join({tap(100, 1152, 540), tap(160, 408, 520)}),
         300,
         {"[PersistentClass] User is requesting GDPR Dialog",
          "[PersistentClass] User is OK with GDPR Personalized - saving data"},
         {}},
        {"gamepad says no to rating, then general adverts",
         join({{"5 pad add 0"},
               pad(100, "dpright"),
               pad(110, "a"),
               pad(160, "b"),
               pad(200, "dpright"),
               pad(210, "a"),
               pad(260, "a")}),
         400,
         {"Rate App Selected", "[PersistentClass] User says NO",
          "[PersistentClass] User is requesting GDPR Dialog",
          "[PersistentClass] User has opted for GDPR NON Personalized - saving data"},
         {"Linking to App Store"}},
        {"keyboard chooses tailored adverts",
         join({key(100, "Right"), key(104, "Right"), key(110, "Return"), key(160, "Left"), key(170, "Left"),
               key(180, "Return")}),
         300,
         {"[PersistentClass] User is OK with GDPR Personalized - saving data"},
         {}},
        // While a dialog is up nothing under it answers: not a click on the play button, not the
        // arrows and confirm of the title; Escape then says No to the dialog alone.
        {"a dialog takes all the input",
         join({key(100, "Escape"),
               click(160, 576, 468),
               tap(180, 576, 468),
               {"190 pad add 0"},
               pad(200, "dpleft"),
               key(220, "Escape")}),
         300,
         {"Quit Selected", "[PersistentClass] User says NO"},
         {"Play / Level Select Selected", "Instructions Selected", "Quitting application"}},
        // The house card closes on a press from any device (adverts on in its data folder).
        {"mouse skips the advert",
         click(150, 640, 360),
         300,
         {"[AdsScript] Showing interstitial", "WARNING: Video was skipped."},
         {"Video completed."},
         true},
        {"touch skips the advert",
         tap(150, 640, 360),
         300,
         {"[AdsScript] Showing interstitial", "WARNING: Video was skipped."},
         {"Video completed."},
         true},
        {"gamepad skips the advert",
         join({{"5 pad add 0"}, pad(150, "a")}),
         300,
         {"[AdsScript] Showing interstitial", "WARNING: Video was skipped."},
         {"Video completed."},
         true},
    };
    return w;
}

TEST(FrontEndInputs, EveryScreenAndDialogAnswersEveryKindOfInput) {
    int n = 0;
    for (const Walk& walk : walks()) {
        SCOPED_TRACE(walk.name);
        const auto dir = freshTempDir("fe-input-" + std::to_string(n++));
        std::filesystem::create_directories(dir / "data");
        if (walk.advertPreview) std::ofstream(dir / "data" / "settings.txt") << "adverts = on\n";
        {
            std::ofstream s(dir / "in.txt");
            for (const std::string& line : walk.script) s << line << '\n';
        }
        const RunResult r = runSparkwheel(
            std::string("--headless --verbose --mute --window 1280x720 ") +
            (walk.advertPreview ? "--scene AdvertPreview " : "") + "--frames " + std::to_string(walk.frames) +
            " --data-dir \"" + (dir / "data").string() + "\" --input \"" + (dir / "in.txt").string() + "\"");
        EXPECT_EQ(r.exitCode, 0) << r.output;
        std::size_t at = 0;
        for (const std::string& line : walk.inOrder) {
            const std::size_t found = r.output.find(line, at);
            ASSERT_NE(found, std::string::npos) << "missing or out of order: " << line << "\n" << r.output;
            at = found + line.size();
        }
        for (const std::string& line : walk.never)
            EXPECT_EQ(r.output.find(line), std::string::npos) << line << "\n" << r.output;
        std::filesystem::remove_all(dir);
    }
}

}  // namespace

namespace {

// Without the dialogs' art (an atlas that lacks it) the dialogs and messages fall back to plain
// boxes: the quit question is still asked and answered, and nothing is logged as broken.
TEST(FrontEndInputs, WithoutTheDialogArtTheDialogsStillWork) {
    const auto dir = freshTempDir("fe-no-dialog-art");
    std::filesystem::create_directories(dir / "art");
    {
        std::ifstream in(std::filesystem::path(SPARKWHEEL_BAKED_ART) / "atlas.txt");
        std::ofstream out(dir / "art" / "atlas.txt");
        for (std::string line; std::getline(in, line);)
            if (line.rfind("sprite dialogs/", 0) != 0) out << line << '\n';
    }
    std::ofstream(dir / "in.txt") << "100 key hold 2 Escape\n130 key hold 2 Left\n140 key hold 2 Return\n";
    const RunResult r =
        runCommand("SPARKWHEEL_ART=\"" + (dir / "art").string() + "\" \"" + SPARKWHEEL_BINARY +
                   "\" --headless --verbose --frames 400 --data-dir \"" + (dir / "data").string() +
                   "\" --input \"" + (dir / "in.txt").string() + "\"");
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("[PersistentClass] User says YES"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("[PersistentClass] Quitting application...."), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("ERROR"), std::string::npos) << r.output;
    std::filesystem::remove_all(dir);
}

}  // namespace
