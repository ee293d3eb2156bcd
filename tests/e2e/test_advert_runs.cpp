/*
 * Runs the game binary as a separate headless process and judges adverts by its exit code and log.
 * Most cases go through runPreview(), which writes the settings and optional key script into a
 * temporary folder, starts the advert preview scene there and returns the output. at() then turns
 * log lines into offsets, so a test can check both that something happened and in which order.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "e2e/RunBinary.h"

namespace {

// A headless run of the advert preview scene with a data folder holding the given settings file.
RunResult runPreview(const std::filesystem::path& dir, const std::string& settings, int frames,
                     const std::string& script = "") {
    std::filesystem::create_directories(dir / "data");
    // Empty settings leave the file out altogether, so the run starts with a data folder that has
    // none.
    if (!settings.empty()) std::ofstream(dir / "data" / "settings.txt") << settings;
    std::string args = "--headless --scene AdvertPreview --frames " + std::to_string(frames) +
                       " --data-dir \"" + (dir / "data").string() + "\"";
    if (!script.empty()) {
        std::ofstream(dir / "in.txt") << script;
        args += " --input \"" + (dir / "in.txt").string() + "\"";
    }
    return runSparkwheel(args);
}

// Gives the offset of the first occurrence, so the smaller of two offsets belongs to the line
// printed earlier. A line that is absent gives npos.
std::size_t at(const RunResult& r, const std::string& line) {
    return r.output.find(line);
}

TEST(AdvertRuns, AHeadlessRunShowsNoAdvertUnlessItsDataFolderSwitchesThemOn) {
    const auto dir = freshTempDir("adverts-off");
    // With adverts on, the card shows up around frame 61, so 400 frames are ample for an unwanted
    // one to appear.
    const RunResult r = runPreview(dir, "", 400);
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(at(r, "[Settings] adverts off"), std::string::npos) << r.output;
    EXPECT_EQ(at(r, "[AdsScript] Showing interstitial"), std::string::npos) << r.output;
    EXPECT_EQ(at(r, "Interstitial loaded"), std::string::npos) << "the null service never has one";
}

TEST(AdvertRuns, TheHouseCardFinishesByItselfOrIsSkippedByAKey) {
    const struct {
        const char* name;
        const char* script;
        const char* ending;
    } cases[] = {
        // Up a second after start (frame 61), its five seconds end near frame 361.
        {"finished", "", "Video completed."},
        {"skipped", "150 key down Space\n151 key up Space\n", "WARNING: Video was skipped."},
    };
    // The key at frame 150 falls inside the card's time on screen, frames 61 to 361, and the run's
    // 400 frames leave some 39 after a card that ends by itself.
    for (const auto& c : cases) {
        const auto dir = freshTempDir(std::string("adverts-") + c.name);
        const RunResult r = runPreview(dir, "adverts = on\n", 400, c.script);
        EXPECT_EQ(r.exitCode, 0) << r.output;
        const auto shown = at(r, "[AdsScript] Showing interstitial");
        const auto ended = at(r, c.ending);
        ASSERT_NE(shown, std::string::npos) << r.output;
        ASSERT_NE(ended, std::string::npos) << c.name << "\n" << r.output;
        EXPECT_LT(shown, ended);
        EXPECT_LT(ended, at(r, "[App] finished after 400 frames"));
        // The search starts just behind the ending already found; another ending would bring the
        // word "Video" again.
        EXPECT_EQ(r.output.find("Video", ended + std::string(c.ending).size()), std::string::npos)
            << "one ending per card: " << c.name;
    }
}

TEST(AdvertRuns, ACardWhoseArtIsMissingIsReportedFailedAndTheRunGoesOn) {
    const auto dir = freshTempDir("adverts-no-art");
    // The game's baked atlas without the advert card's sprites (a headless run never reads the
    // pages), handed to the game by $SPARKWHEEL_ART on its own command line.
    const std::filesystem::path from = SPARKWHEEL_BAKED_ART;
    std::filesystem::create_directories(dir / "art");
    {
        // The enclosing block closes both streams, so the copied atlas list is completely written
        // before the game starts.
        std::ifstream in(from / "atlas.txt");
        std::ofstream out(dir / "art" / "atlas.txt");
        // rfind() with position 0 can match only at the start of the line, so this drops the
        // card's own sprite lines and copies the others unchanged.
        for (std::string line; std::getline(in, line);)
            if (line.rfind("sprite advert/", 0) != 0) out << line << '\n';
    }
    std::filesystem::create_directories(dir / "data");
    std::ofstream(dir / "data" / "settings.txt") << "adverts = on\n";
    // The variable is set in front of the binary's name, so it holds for this one process and
    // leaves the test's own environment alone. That is why the command line is put together here
    // instead of by runSparkwheel().
    const RunResult r = runCommand(
        "SPARKWHEEL_ART=\"" + (dir / "art").string() + "\" \"" + SPARKWHEEL_BINARY +
        "\" --headless --scene AdvertPreview --frames 200 --data-dir \"" + (dir / "data").string() + "\"");
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(at(r, "the card's art \"advert/"), std::string::npos) << r.output;
    EXPECT_NE(at(r, "ERROR: Video failed to show."), std::string::npos) << r.output;
    EXPECT_NE(at(r, "[App] finished after 200 frames"), std::string::npos) << r.output;
}

// Each of the three lines is wrong in its own way: a refused address, a line that is no setting
// and an unknown switch value. All three must be reported, so reading has to go on after a bad
// line, and the run still exits with 0.
TEST(AdvertRuns, ADamagedSettingsFileIsLoggedAndTheBuiltInValuesKept) {
    const auto dir = freshTempDir("adverts-damaged");
    const RunResult r = runPreview(
        dir, "store_url = http://shop.example/\n\x01\x02 not a setting\nadverts = sometimes\n", 60);
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(at(r, "store_url \"http://shop.example/\" refused"), std::string::npos) << r.output;
    EXPECT_NE(at(r, "line 2: not a \"key = value\" setting"), std::string::npos) << r.output;
    EXPECT_NE(at(r, "adverts \"sometimes\" is neither on nor off"), std::string::npos) << r.output;
    EXPECT_NE(at(r, "[Settings] adverts off"), std::string::npos) << "headless keeps adverts off";
}

TEST(AdvertRuns, TheFirstLevelStartedFromTheIntroOpensUnderTheHouseCard) {
    const auto dir = freshTempDir("adverts-from-intro");
    std::filesystem::create_directories(dir / "data");
    std::ofstream(dir / "data" / "settings.txt") << "adverts = on\n";
    // Play, then the first level, as a player does from the title.
    std::ofstream(dir / "in.txt") << "100 key hold 2 Left\n110 key hold 2 Return\n200 key hold 2 Return\n";
    // The last key press comes at frame 200 and the card stays for five seconds, 300 frames, so
    // 700 frames leave about 200 for the level to load and the card to appear.
    const RunResult r = runSparkwheel("--headless --frames 700 --data-dir \"" + (dir / "data").string() +
                                      "\" --input \"" + (dir / "in.txt").string() + "\"");
    EXPECT_EQ(r.exitCode, 0) << r.output;
    const auto level = at(r, "[Scene] loaded \"Level01\"");
    const auto shown = at(r, "[AdsScript] Showing interstitial");
    const auto done = at(r, "Video completed.");
    ASSERT_NE(level, std::string::npos) << r.output;
    ASSERT_NE(shown, std::string::npos) << "the count starts at 1: the first level start shows one\n"
                                        << r.output;
    ASSERT_NE(done, std::string::npos) << r.output;
    EXPECT_LT(at(r, "[AdsScript] Interstitial loaded"), level)
        << "it loaded while the player was in the menus";
    // The card belongs to the level start: it comes after the scene has loaded, not over the menu.
    EXPECT_LT(level, shown);
    EXPECT_LT(shown, done);
}

}  // namespace
