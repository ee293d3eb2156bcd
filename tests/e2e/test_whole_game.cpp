// Whole-game sessions through the binary, as a player would have them: a first start on an empty
// saves folder, the settings, the level select, three levels ridden to the flag with their tallies,
// the intro, a quit through the Yes/No dialog, and a second start that finds everything kept and
// goes on to lose a ride and replay it.
//
// Each session is one input script. How long a tally counts or a curtain takes is the game's
// business, so the script is written in steps: a run of the script so far shows (in the log's
// scene lines and the stored rides) the frame the next scene began or the last ride ended, and the
// next inputs are placed from there. The last run of the whole script is the one checked; a run
// repeats exactly, so it meets every scene at the frames the steps found.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "app/StoredRide.h"
#include "e2e/RunBinary.h"
#include "engine/input/InputScript.h"
#include "game/core/GameData.h"
#include "game/core/GameDataPart2.h"
#include "game/core/PersistentLocalScript.h"
#include "game/level/LevelSpecifics.h"

using namespace sw;

namespace {

using P = PersistentLocalScript;

// One saves folder and the input script of the session being written for it.
class Session {
  public:
    explicit Session(std::filesystem::path dir) : m_dir(std::move(dir)) {}

    void tap(long frame, const std::string& key) {
        m_lines.push_back(std::to_string(frame) + " key hold 2 " + key);
    }
    // A confirm every half second from `from` up to (not including) `until`.
    void confirmEvery30(long from, long until) {
        for (long f = from; f < until; f += 30) tap(f, "Return");
    }
    // The level's stored solution, its frame 1 put at the frame after the level scene loaded;
    // from endFrame on the keys it holds are let go and the rest of it is left out.
    void addSolution(int level, long sceneFrame, long endFrame = LONG_MAX / 2) {
        const std::string name = LevelSpecifics::getMapPrefabName(level);
        const std::string path = std::string(SPARKWHEEL_SOURCE_ASSETS) + "/levels/" +
                                 name.substr(name.rfind('/') + 1) + ".solution.txt";
        std::string error;
        const std::optional<InputScript> solution = InputScript::load(path, error);
        ASSERT_TRUE(solution) << path << ": " << error;
        std::set<int> held;
        for (long f = 1; f <= solution->lastFrame(); ++f)
            for (const InputEvent& e : solution->eventsAt(f)) {
                const long at = f + sceneFrame;
                if (at < endFrame) {
                    if (e.type == InputEvent::Type::KeyDown) held.insert(e.code);
                    if (e.type == InputEvent::Type::KeyUp) held.erase(e.code);
                    m_lines.push_back(InputScript::formatLine(at, e));
                } else if (e.type == InputEvent::Type::KeyUp && held.erase(e.code)) {
                    m_lines.push_back(InputScript::formatLine(endFrame, e));
                }
            }
    }
    // Leaves out every line from frame `from` on (the taps that went past what they were for).
    void dropFrom(long from) {
        std::erase_if(m_lines, [&](const std::string& l) { return std::stol(l) >= from; });
    }

    // Runs the script so far for `frames` frames; a fresh saves folder unless keepSaves.
    RunResult run(long frames, bool keepSaves = true) const {
        if (!keepSaves) std::filesystem::remove_all(data());
        {
            std::ofstream s(m_dir / "in.txt");
            for (const std::string& l : m_lines) s << l << '\n';
        }
        return runSparkwheel("--headless --frames " + std::to_string(frames) + " --data-dir \"" +
                             data().string() + "\" --input \"" + (m_dir / "in.txt").string() + "\" --log \"" +
                             (m_dir / "run.log").string() + "\"");
    }
    std::string log() const { return readWholeFile(m_dir / "run.log"); }
    std::filesystem::path data() const { return m_dir / "data"; }

    // The frames on which each load of the scene happened, in order.
    std::vector<long> loadsOf(const std::string& scene) const {
        std::vector<long> frames;
        const std::regex line("\\[Scene\\] loaded \"" + scene + "\" at frame ([0-9]+)");
        const std::string text = log();
        for (auto it = std::sregex_iterator(text.begin(), text.end(), line); it != std::sregex_iterator();
             ++it)
            frames.push_back(std::stol((*it)[1]));
        return frames;
    }
    // A ride the game kept in the saves folder, read back with the game's own reader.
    StoredRide ride(const std::string& file) const {
        std::string error;
        const std::optional<StoredRide> r = StoredRide::parse(readWholeFile(data() / file), error);
        EXPECT_TRUE(r) << file << ": " << error;
        return r.value_or(StoredRide{});
    }
    std::string saveBytes() const { return readWholeFile(data() / "savedat.dat"); }
    GameData file1() const {
        GameData d;
        std::string error;
        const std::string bytes = saveBytes();
        EXPECT_TRUE(GameData::decode(std::vector<std::uint8_t>(bytes.begin(), bytes.end()), d, error))
            << error;
        return d;
    }

  private:
    std::filesystem::path m_dir;
    std::vector<std::string> m_lines;
};

// Where `what` stands in text at or after `from`, failing the test when it is not there.
std::size_t findAfter(const std::string& text, const std::string& what, std::size_t from) {
    const std::size_t at = text.find(what, from);
    EXPECT_NE(at, std::string::npos) << "missing after offset " << from << ": " << what;
    return at == std::string::npos ? text.size() : at;
}

// Each of lines in text in this order, from `from` on; returns where the last one stands.
std::size_t expectInOrder(const std::string& text, const std::vector<std::string>& lines,
                          std::size_t from = 0) {
    for (const std::string& line : lines) from = findAfter(text, line, from);
    return from;
}

std::string bestRideName(int level) {
    return std::string("bestride") + (level < 10 ? "0" : "") + std::to_string(level) + ".txt";
}

// The score a completed level leaves: the running score at the flag plus 100 for every whole
// second of fuse left.
std::int64_t tallied(const StoredRide& r) {
    return r.score + 100 * static_cast<std::int64_t>(std::floor(r.timeLeft));
}

TEST(WholeGame, FirstStartThreeLevelsAndTheirTalliesThenARestartKeepsEverything) {
    const std::filesystem::path dir = freshTempDir("whole-game");
    Session s(dir);

    // --- first session: the settings (female rider, the first flag), then play ---
    s.tap(100, "Return");  // the settings button is the one chosen at start
    s.tap(200, "Up");
    s.tap(210, "Right");  // rider row: female
    s.tap(220, "Up");
    s.tap(230, "Up");  // the flag row; left along it to the first flag, wherever the device started
    for (int i = 0; i < 12; ++i) s.tap(240 + 10 * i, "Left");
    s.tap(400, "Escape");  // back to the title
    s.tap(500, "Left");    // settings -> play
    s.tap(510, "Return");
    s.tap(600, "Return");  // the level select starts on level 1
    ASSERT_EQ(s.run(800, false).exitCode, 0);
    ASSERT_EQ(s.loadsOf("Level01").size(), 1u) << s.log();
    long levelStart = s.loadsOf("Level01")[0];

    std::vector<StoredRide> rides;
    std::vector<long> levelLoads = {levelStart};
    for (int level = 1; level <= 3; ++level) {
        // Ride it with its solution and confirm the tally until the next level loads (a ride is
        // over within the fuse, some 3000 frames, the tally within a few hundred more).
        Session trial = s;
        trial.addSolution(level, levelStart);
        trial.confirmEvery30(levelStart + 200, levelStart + 4500);
        ASSERT_EQ(trial.run(levelStart + 4500, false).exitCode, 0);
        const StoredRide r = trial.ride(bestRideName(level));
        ASSERT_TRUE(r.completed) << "level " << level << " was not finished\n" << trial.log();
        ASSERT_EQ(r.level, level);
        ASSERT_GT(trial.loadsOf("Level01").size(), static_cast<std::size_t>(level)) << trial.log();
        const long next = trial.loadsOf("Level01")[level];
        s.addSolution(level, levelStart, r.endFrame + 1);
        s.confirmEvery30(levelStart + 200, next);
        levelStart = next;
        levelLoads.push_back(next);
    }
    // Level 4 is open; the back key leads to the intro, where the quit is asked with Escape.
    s.tap(levelStart + 200, "Escape");
    ASSERT_EQ(s.run(levelStart + 700, false).exitCode, 0);
    ASSERT_EQ(s.loadsOf("IntroScreen").size(), 2u) << s.log();
    const long intro = s.loadsOf("IntroScreen")[1];
    s.tap(intro + 150, "Escape");
    s.tap(intro + 180, "Left");  // No -> Yes
    s.tap(intro + 190, "Return");

    const long limit = intro + 2000;
    const RunResult first = s.run(limit, false);
    ASSERT_EQ(first.exitCode, 0) << first.output;
    const std::string log = s.log();
    EXPECT_EQ(s.loadsOf("Level01"), levelLoads) << "the whole script meets each level where its steps did";
    EXPECT_EQ(s.loadsOf("IntroScreen"), (std::vector<long>{0, intro}));
    EXPECT_EQ(log.find("ERROR:"), std::string::npos) << log;
    EXPECT_EQ(log.find("finished after " + std::to_string(limit) + " frames"), std::string::npos)
        << "the run ended on the Yes, not at the frame limit";
    EXPECT_EQ(first.output.find("[Scene]"), std::string::npos)
        << "the terminal shows warnings and errors only";

    // The session in order: a first start, the settings, three rides each tallied into the next.
    EXPECT_EQ(log.find("Found Persistent Data File 1"), std::string::npos)
        << "the saves folder started empty";
    std::size_t at = expectInOrder(
        log, {"[PersistentClass] Attempt to LoadData",
              "[PersistentClass] No Persistent Data File 1 - setting to default values", "Settings Selected",
              "[PersistentClass] Rider Gender changed - saving data",
              "[PersistentClass] Language selection changed - saving data", "Play / Level Select Selected"});
    for (int level = 1; level <= 3; ++level) {
        const StoredRide r = s.ride(bestRideName(level));
        EXPECT_TRUE(r.completed);
        rides.push_back(r);
        const std::string next = (level + 1 < 10 ? "0" : "") + std::to_string(level + 1);
        at = findAfter(log, "[Scene] loaded \"Level01\"", at);
        at = findAfter(
            log,
            "[Ride] level complete: level " + std::to_string(level) + ", score " + std::to_string(r.score),
            at);
        at = findAfter(log, "[PersistentClass] Level " + next + " unlocked - saving data", at);
    }
    expectInOrder(log,
                  {"[Scene] loaded \"Level01\"", "[Scene] loaded \"IntroScreen\"",
                   "[PersistentClass] Asking Yes/No for Quit Game", "[PersistentClass] User says YES",
                   "[PersistentClass] Quitting application"},
                  at);
    EXPECT_EQ(log.find("[Ride] game over"), std::string::npos) << log;

    // The running score rides from level to level with each tally's time bonus in it, and the
    // last tally's total is the high score.
    ASSERT_EQ(rides.size(), 3u);
    EXPECT_GT(rides[1].score, tallied(rides[0]));
    EXPECT_GT(rides[2].score, tallied(rides[1]));
    const std::int64_t highScore = tallied(rides[2]);

    const GameData saved = s.file1();
    EXPECT_EQ(saved.highScore, highScore);
    EXPECT_EQ(saved.currentRiderGender, P::RIDER_TYPES::FEMALE);
    EXPECT_EQ(saved.currentLanguageSelection, P::LANGUAGES::BRASIL);
    EXPECT_EQ(saved.selectedLevelNumber, 4);
    for (int i = 0; i < GameData::LEVEL_COUNT; ++i) {
        EXPECT_EQ(saved.levelLocked(i + 1), i >= 4) << "level " << i + 1;
        if (i >= 3) {
            EXPECT_EQ(saved.trophyGained(i + 1), 0) << "level " << i + 1;
        }
    }
    // A trophy is recorded for each level whose tally logged one.
    for (int level = 1; level <= 3; ++level) {
        const std::string line =
            "[PersistentClass] Level 0" + std::to_string(level) + " trophy setting changed";
        EXPECT_EQ(saved.trophyGained(level) != 0, log.find(line) != std::string::npos) << "level " << level;
    }

    // --- second session: the same saves folder ---
    const std::string before = s.saveBytes();
    Session again(dir);
    again.tap(100, "Left");  // settings -> play
    again.tap(110, "Return");
    again.tap(200, "Return");  // the level select starts on the level reached last time
    ASSERT_EQ(again.run(400).exitCode, 0);
    ASSERT_EQ(again.loadsOf("Level01").size(), 1u) << again.log();
    const long level4 = again.loadsOf("Level01")[0];
    // Nothing is pressed: the fuse burns out, and a confirm on the board takes the replay.
    Session trial = again;
    trial.confirmEvery30(level4 + 3000, level4 + 3800);
    ASSERT_EQ(trial.run(level4 + 3800).exitCode, 0);
    ASSERT_EQ(trial.loadsOf("Level01").size(), 2u) << trial.log();
    const long replay = trial.loadsOf("Level01")[1];
    again.confirmEvery30(level4 + 3000, replay);
    again.tap(replay + 200, "Escape");
    ASSERT_EQ(again.run(replay + 700).exitCode, 0);
    ASSERT_EQ(again.loadsOf("IntroScreen").size(), 2u) << again.log();
    const long backAtIntro = again.loadsOf("IntroScreen")[1];
    again.tap(backAtIntro + 150, "Escape");
    again.tap(backAtIntro + 180, "Left");
    again.tap(backAtIntro + 190, "Return");
    // The calibrating runs above wrote to the folder too: start the checked run from the saves
    // the first session left.
    std::filesystem::remove_all(s.data() / "lastride.txt");
    {
        std::ofstream out(s.data() / "savedat.dat", std::ios::binary | std::ios::trunc);
        out << before;
    }
    const RunResult second = again.run(backAtIntro + 2000);
    EXPECT_EQ(again.log().find("finished after " + std::to_string(backAtIntro + 2000) + " frames"),
              std::string::npos);
    ASSERT_EQ(second.exitCode, 0) << second.output;
    const std::string log2 = again.log();
    EXPECT_EQ(log2.find("ERROR:"), std::string::npos) << log2;
    expectInOrder(log2, {"[PersistentClass] Found Persistent Data File 1", "[Scene] loaded \"Level01\"",
                         "[Ride] game over: level 4, fuse", "[Scene] loaded \"Level01\"",
                         "[Scene] loaded \"IntroScreen\"", "[PersistentClass] User says YES"});
    // The saved settings were read back, not chosen again.
    EXPECT_EQ(log2.find("Rider Gender changed"), std::string::npos) << log2;
    EXPECT_EQ(log2.find("Language selection changed"), std::string::npos) << log2;
    EXPECT_EQ(log2.find("High Score changed"), std::string::npos) << log2;
    EXPECT_EQ(log2.find("unlocked - saving data"), std::string::npos) << log2;
    const StoredRide lost = again.ride("lastride.txt");
    EXPECT_EQ(lost.level, 4) << "the level select started on the level the first session opened";
    EXPECT_FALSE(lost.completed);
    // Losing and replaying a level changes nothing kept: the file is as the first session left it.
    EXPECT_EQ(again.saveBytes(), before);
}

}  // namespace
