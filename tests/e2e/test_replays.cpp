/*
 * Plays level 0 headless, then hands the ride file it kept back to the game with --replay. A ride
 * leaves lastride.txt, bestride00.txt and savedat.dat in its data folder, and the replay is judged
 * by its exit status, its output and what became of the file. A ride that ends as stored stays in
 * place, one that fails gets .bad added to its name, and a file under a foreign name is refused
 * but not touched.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

#include "app/StoredRide.h"
#include "e2e/RunBinary.h"

using namespace sw;

namespace {

const std::string kSolution = std::string(SPARKWHEEL_SOURCE_ASSETS) + "/levels/LevelMap00.solution.txt";

// One headless ride of level 0 with the input script at scriptPath, keeping its data in dir.
RunResult rideLevel0(const std::filesystem::path& dir, const std::string& scriptPath) {
    // The 4000 frames must outlast both the stored solution and an idle rider's fuse, since the
    // tests need the ride to reach its end.
    return runSparkwheel("--headless --mute --level 0 --frames 4000 --input \"" + scriptPath +
                         "\" --data-dir \"" + dir.string() + "\" --log \"" + (dir / "ride.log").string() +
                         "\"");
}

RunResult replay(const std::filesystem::path& dir, const std::filesystem::path& file) {
    // No level or input script is passed, so what to play has to come from the file itself. The
    // log has its own name and leaves ride.log intact.
    return runSparkwheel("--headless --mute --replay \"" + file.string() + "\" --log \"" +
                         (dir / "replay.log").string() + "\"");
}

// A file that does not parse marks the test as failed but still returns a default ride, so the
// caller runs on unless it asserts on a field.
StoredRide storedRide(const std::filesystem::path& file) {
    std::string error;
    auto r = StoredRide::parse(readWholeFile(file), error);
    EXPECT_TRUE(r) << error;
    return r ? *r : StoredRide{};
}

}  // namespace

TEST(Replays, AFinishedRideReplaysToTheSameEnd) {
    const auto dir = freshTempDir("replay-same");
    const std::string nothing = (dir / "nothing.txt").string();
    std::ofstream(nothing) << "# no input: the fuse burns out\n";
    const struct {
        const char* name;
        std::string script;
        bool completed;
    } cases[] = {
        {"level complete", kSolution, true},
        {"game over", nothing, false},
    };
    for (const auto& c : cases) {
        // Each case gets its own folder, so the completed ride cannot stand as the best ride when
        // the game over case compares the two files.
        const auto data = dir / (c.completed ? "complete" : "over");
        std::filesystem::create_directories(data);
        const RunResult live = rideLevel0(data, c.script);
        ASSERT_EQ(live.exitCode, 0) << c.name << ": " << live.output;
        // The live run's own end line is the reference.
        std::smatch m;
        const std::string liveLog = readWholeFile(data / "ride.log");
        // Stays 0 for the game over case, which therefore also requires the kept ride to have a
        // score of 0.
        std::int64_t liveScore = 0;
        if (c.completed) {
            ASSERT_TRUE(std::regex_search(liveLog, m, std::regex(R"(level complete: level 0, score (\d+))")))
                << c.name;
            liveScore = std::stoll(m[1]);
        } else {
            ASSERT_NE(liveLog.find("game over: level 0"), std::string::npos) << c.name;
        }
        const StoredRide kept = storedRide(data / "lastride.txt");
        EXPECT_EQ(kept.completed, c.completed) << c.name;
        EXPECT_EQ(kept.score, liveScore) << c.name;
        EXPECT_EQ(kept.level, 0) << c.name;
        EXPECT_EQ(readWholeFile(data / "bestride00.txt"), readWholeFile(data / "lastride.txt")) << c.name;

        const std::string before = readWholeFile(data / "savedat.dat");
        const RunResult r = replay(data, data / "lastride.txt");
        ASSERT_EQ(r.exitCode, 0) << c.name << ": " << r.output;
        // The end frame comes from the kept file and the score from the live log. With an end
        // frame of 2977, the idle ride would expect "replay: level 0 game over at frame 2977,
        // score 0".
        const std::string expected = std::string("replay: level 0 ") +
                                     (c.completed ? "complete" : "game over") + " at frame " +
                                     std::to_string(kept.endFrame) + ", score " + std::to_string(liveScore);
        EXPECT_NE(r.output.find(expected), std::string::npos) << c.name << ": " << r.output;
        EXPECT_TRUE(std::filesystem::exists(data / "lastride.txt")) << c.name;
        EXPECT_FALSE(std::filesystem::exists(data / "lastride.txt.bad")) << c.name;
        // Watching a ride leaves the player's saves alone.
        EXPECT_EQ(readWholeFile(data / "savedat.dat"), before) << c.name;
    }
    std::filesystem::remove_all(dir);
}

TEST(Replays, AChangedCutOffOrStaleRideIsRefusedAndKeptAsBad) {
    const auto dir = freshTempDir("replay-refused");
    ASSERT_EQ(rideLevel0(dir, kSolution).exitCode, 0);
    const std::string good = readWholeFile(dir / "lastride.txt");
    const StoredRide ride = storedRide(dir / "lastride.txt");
    // The variants below need a completed ride: with no input the rider ends in game over, so only
    // then does emptying the script change the outcome. It also stops the test if parsing fell
    // back to a default ride.
    ASSERT_TRUE(ride.completed);

    StoredRide stale = ride;
    // Flipping the lowest bit gives a different fingerprint whatever the value was. This and the
    // next two variants are changed as fields and written out by toText, so they get past the
    // checksum and must be refused for a later reason.
    stale.fingerprint ^= 1;
    StoredRide otherScore = ride;
    otherScore.score += 1;
    StoredRide noInput = ride;
    noInput.script = InputScript{};
    std::string edited = good;
    // Replaces the eight characters of the label with the label plus a 9, so a score of 1200 reads
    // 91200 while the stored checksum stays as it was. If the label were missing, replace would
    // throw out_of_range.
    edited.replace(edited.find("# score "), 8, "# score 9");

    const struct {
        const char* name;
        std::string text;
        const char* why;
    } cases[] = {
        {"edited", edited, "checksum does not match"},
        {"cut off", good.substr(0, good.size() * 2 / 3), "cut off"},
        {"stale", stale.toText(), "stale"},
        {"another score", otherScore.toText(), "did not reproduce"},
        {"other input", noInput.toText(), "did not reproduce"},
    };
    for (const auto& c : cases) {
        const auto file = dir / "lastride.txt";
        // The refusal in the previous round moved lastride.txt to this name. Removing it makes
        // sure the comparison at the end of the round sees this round's file, and lastride.txt has
        // to be written anew each time.
        std::filesystem::remove(dir / "lastride.txt.bad");
        std::ofstream(file, std::ios::binary) << c.text;
        const RunResult r = replay(dir, file);
        EXPECT_EQ(r.exitCode, 1) << c.name << ": " << r.output;
        EXPECT_NE(r.output.find(c.why), std::string::npos) << c.name << ": " << r.output;
        // The result line belongs to a ride that reproduced its end, so a refused one must not
        // print it.
        EXPECT_EQ(r.output.find("replay: level"), std::string::npos) << c.name;
        const std::string log = readWholeFile(dir / "replay.log");
        EXPECT_NE(log.find("[Replay] refused the ride"), std::string::npos) << c.name << ": " << log;
        EXPECT_FALSE(std::filesystem::exists(file)) << c.name;
        EXPECT_EQ(readWholeFile(dir / "lastride.txt.bad"), c.text) << c.name;
    }
    std::filesystem::remove_all(dir);
}

// A file that is no ride, named on the command line under a name of the player's own, is refused
// and left exactly where it is, never renamed.
TEST(Replays, AFileNotNamedAsAKeptRideIsRefusedAndLeftAlone) {
    const auto dir = freshTempDir("replay-not-ours");
    // Near misses of the kept names: one has an extra suffix, another has a single digit where the
    // game writes bestride00.txt. The last is also empty, so even a file without content must
    // stay.
    const struct {
        const char* name;
        const char* text;
    } cases[] = {
        {"notes.txt", "my notes\n"}, {"lastride.txt.old", "# sparkwheel ride\n"}, {"bestride1.txt", ""}};
    for (const auto& c : cases) {
        const auto file = dir / c.name;
        std::ofstream(file, std::ios::binary) << c.text;
        const RunResult r = replay(dir, file);
        EXPECT_EQ(r.exitCode, 1) << c.name << ": " << r.output;
        EXPECT_NE(r.output.find("left where it is"), std::string::npos) << c.name << ": " << r.output;
        EXPECT_EQ(readWholeFile(file), c.text) << c.name;
        EXPECT_FALSE(std::filesystem::exists(dir / (std::string(c.name) + ".bad"))) << c.name;
    }
    std::filesystem::remove_all(dir);
}
