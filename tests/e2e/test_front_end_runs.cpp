#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "e2e/RunBinary.h"
#include "game/core/GameData.h"
#include "game/core/GameDataPart2.h"
#include "game/core/PersistentLocalScript.h"

namespace {

using P = sw::PersistentLocalScript;

// One run of the game from its intro with an input script, its saves in its own folder.
struct FrontEndRun {
    std::filesystem::path dir;
    explicit FrontEndRun(const std::string& name) : dir(freshTempDir(name)) {}
    RunResult run(const std::vector<std::string>& script, int frames, const std::string& extra = "") const {
        {
            std::ofstream s(dir / "in.txt");
            for (const std::string& line : script) s << line << '\n';
        }
        return runSparkwheel("--headless --verbose --frames " + std::to_string(frames) + " --data-dir \"" +
                             (dir / "data").string() + "\" --input \"" + (dir / "in.txt").string() + "\" " +
                             extra);
    }
    sw::GameData file1() const {
        sw::GameData d;
        std::string error;
        const std::string bytes = readWholeFile(dir / "data" / "savedat.dat");
        EXPECT_TRUE(sw::GameData::decode(std::vector<std::uint8_t>(bytes.begin(), bytes.end()), d, error))
            << error;
        return d;
    }
    sw::GameDataPart2 file2() const {
        sw::GameDataPart2 d;
        std::string error;
        const std::string bytes = readWholeFile(dir / "data" / "savedatfile2.dat");
        EXPECT_TRUE(
            sw::GameDataPart2::decode(std::vector<std::uint8_t>(bytes.begin(), bytes.end()), d, error))
            << error;
        return d;
    }
};

std::size_t at(const std::string& text, const std::string& what) {
    return text.find(what);
}

// The title settles about a second after start; each screen change takes another second.
TEST(FrontEndRuns, PlayLeadsThroughTheLevelSelectIntoLevelOne) {
    const FrontEndRun r("fe-play");
    const RunResult out =
        r.run({"100 key hold 2 Left", "110 key hold 2 Return", "200 key hold 2 Return"}, 400);
    EXPECT_EQ(out.exitCode, 0) << out.output;
    EXPECT_EQ(out.output.find("ERROR:"), std::string::npos) << out.output;
    const auto intro = at(out.output, "[Scene] loaded \"IntroScreen\"");
    const auto play = at(out.output, "Play / Level Select Selected");
    const auto level = at(out.output, "[Scene] loaded \"Level01\"");
    ASSERT_NE(intro, std::string::npos) << out.output;
    ASSERT_NE(play, std::string::npos) << out.output;
    ASSERT_NE(level, std::string::npos) << out.output;
    EXPECT_LT(intro, play);
    EXPECT_LT(play, level);
    EXPECT_EQ(r.file1().selectedLevelNumber, 1);
}

// A whole visit: the title, level select, a full-throttle ride through level 1, its tally into
// level 2, and back to the intro by the back key, where the new high score is kept.
TEST(FrontEndRuns, AFinishedLevelsScoreComesBackToTheIntroAsTheHighScore) {
    const FrontEndRun r("fe-ride");
    std::vector<std::string> script = {"100 key hold 2 Left", "110 key hold 2 Return",
                                       "200 key hold 2 Return", "320 key hold 2500 Right"};
    // The tally waits for a confirm once it has counted up.
    for (int f = 1000; f <= 3400; f += 60) script.push_back(std::to_string(f) + " key hold 2 Return");
    script.push_back("3900 key hold 2 Escape");
    const RunResult out = r.run(script, 4200);
    ASSERT_EQ(out.exitCode, 0) << out.output;
    EXPECT_EQ(out.output.find("ERROR:"), std::string::npos) << out.output;
    const auto complete = at(out.output, "[Ride] level complete: level 1");
    const auto secondLevel =
        out.output.find("[Scene] loaded \"Level01\"", at(out.output, "[Scene] loaded \"Level01\"") + 1);
    const auto backToIntro = out.output.rfind("[Scene] loaded \"IntroScreen\"");
    ASSERT_NE(complete, std::string::npos) << out.output;
    ASSERT_NE(secondLevel, std::string::npos) << out.output;
    EXPECT_LT(complete, secondLevel);
    EXPECT_LT(secondLevel, backToIntro);
    const sw::GameData saved = r.file1();
    EXPECT_GT(saved.highScore, 0);
    EXPECT_FALSE(saved.levelLocked(2)) << "level 2 was unlocked by going on";
}

TEST(FrontEndRuns, SettingsChangeLanguageAndRiderAndKeepThemOverARestart) {
    const FrontEndRun r("fe-settings");
    std::vector<std::string> script = {"100 key hold 2 Return",  // settings is selected at start
                                       "200 key hold 2 Up", "210 key hold 2 Right",  // rider row: female
                                       "220 key hold 2 Up", "230 key hold 2 Up"};    // music, flags
    // Right along the flags to the last one (Arabic), whatever language the device started in.
    for (int i = 0; i < 12; ++i) script.push_back(std::to_string(240 + 10 * i) + " key hold 2 Right");
    const RunResult first = r.run(script, 420);
    ASSERT_EQ(first.exitCode, 0) << first.output;
    EXPECT_NE(first.output.find("[PersistentClass] Rider Gender changed - saving data"), std::string::npos);
    sw::GameData saved = r.file1();
    EXPECT_EQ(saved.currentRiderGender, P::RIDER_TYPES::FEMALE);
    EXPECT_EQ(saved.currentLanguageSelection, P::LANGUAGES::ARAB);
    EXPECT_TRUE(r.file2().settingsAccessed);
    EXPECT_FALSE(std::filesystem::exists(r.dir / "data" / "ghost.txt"))
        << "the ghost's row, off the way, is left alone";

    // A second start reads them back: the intro's first push finds nothing to change.
    const RunResult second = r.run({}, 120);
    ASSERT_EQ(second.exitCode, 0) << second.output;
    EXPECT_NE(second.output.find("Found Persistent Data File 1"), std::string::npos);
    EXPECT_EQ(second.output.find("Rider Gender changed"), std::string::npos) << second.output;
    EXPECT_EQ(second.output.find("Language selection changed"), std::string::npos) << second.output;
    saved = r.file1();
    EXPECT_EQ(saved.currentRiderGender, P::RIDER_TYPES::FEMALE);
    EXPECT_EQ(saved.currentLanguageSelection, P::LANGUAGES::ARAB);
}

TEST(FrontEndRuns, QuitThroughTheYesNoDialogEndsTheRunCleanly) {
    const FrontEndRun r("fe-quit");
    // Escape on the title asks to quit; No is highlighted, Left moves to Yes, Return answers.
    const RunResult out =
        r.run({"100 key hold 2 Escape", "130 key hold 2 Left", "140 key hold 2 Return"}, 2000);
    EXPECT_EQ(out.exitCode, 0) << out.output;
    // The Return that answered the dialog is not taken again by the title beneath it.
    std::size_t quitChoices = 0;
    for (std::size_t p = out.output.find("Quit Selected"); p != std::string::npos;
         p = out.output.find("Quit Selected", p + 1))
        ++quitChoices;
    EXPECT_EQ(quitChoices, 1u) << out.output;
    EXPECT_NE(out.output.find("[PersistentClass] Asking Yes/No for Quit Game"), std::string::npos);
    EXPECT_NE(out.output.find("[PersistentClass] User says YES"), std::string::npos);
    EXPECT_NE(out.output.find("[PersistentClass] Quitting application...."), std::string::npos);
    EXPECT_EQ(out.output.find("finished after 2000 frames"), std::string::npos)
        << "the run ended on the answer";
    // Both save files are whole after the quit.
    EXPECT_EQ(r.file1().selectedLevelNumber, 1);
    EXPECT_TRUE(r.file2().instructionsAccessed);
}

TEST(FrontEndRuns, NoToTheQuitQuestionKeepsTheGameRunning) {
    const FrontEndRun r("fe-noquit");
    const RunResult out = r.run({"100 key hold 2 Escape", "140 key hold 2 Return"}, 300);
    EXPECT_EQ(out.exitCode, 0) << out.output;
    EXPECT_NE(out.output.find("[PersistentClass] User says NO"), std::string::npos);
    EXPECT_EQ(out.output.find("Quitting application"), std::string::npos);
    EXPECT_NE(out.output.find("finished after 300 frames"), std::string::npos);
}

}  // namespace
