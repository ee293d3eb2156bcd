/*
 * Exercises the text form of a recorded ride, the store that keeps the last ride and each level's
 * best one, and the fingerprint taken from the level maps. rideOf() makes one fixed level 3 ride,
 * and each test changes just the fields it is about before it goes through toText() and parse(),
 * or through keep() and load(). The store tests share a fixture that points the process-wide data
 * directory at a temporary folder, so files have to be looked up through the store's own paths
 * while that override is set.
 */
#include <SDL.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "app/RideStore.h"
#include "app/StoredRide.h"
#include "e2e/RunBinary.h"
#include "engine/core/Resources.h"
#include "engine/platform/DataDirectory.h"

using namespace sw;

namespace {

InputEvent keyEvent(bool down, int scancode) {
    InputEvent e;
    e.type = down ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp;
    e.code = scancode;
    return e;
}

// Apart from score and time left the rides are identical, fingerprint included, so two of them
// kept one after the other compete for level 3's best place on those two values alone. The frame
// count of 900 lies after the last scripted event, at frame 400.
StoredRide rideOf(std::int64_t score, float timeLeft) {
    StoredRide r;
    r.seed = 5;
    r.startLevel = 3;
    r.level = 3;
    r.completed = true;
    r.endFrame = 900;
    r.score = score;
    r.timeLeft = timeLeft;
    r.fingerprint = 0x1234abcd5678ef00ull;
    r.script.add(10, keyEvent(true, SDL_SCANCODE_RIGHT));
    r.script.add(400, keyEvent(false, SDL_SCANCODE_RIGHT));
    return r;
}

// A well-formed ride (its checksum right) that claims to end at the given frame.
StoredRide endingAt(long frame) {
    StoredRide r = rideOf(100, 1.f);
    r.endFrame = frame;
    return r;
}

class RideStoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = freshTempDir("ridestore");
        DataDirectory::setOverride(dir.string());
    }
    void TearDown() override {
        // The override is process-wide state, so it must not outlast the folder it names.
        DataDirectory::setOverride("");
        std::filesystem::remove_all(dir);
    }
    // Drops the reason for a failed load: a ride that cannot be loaded comes back as an empty
    // optional, which callers must check before reading from it.
    std::optional<StoredRide> best(int level) {
        std::string error;
        return RideStore::load(RideStore::bestRidePath(level), error);
    }
    std::filesystem::path dir;
};

}  // namespace

TEST(StoredRide, TextReadsBackToTheSameRide) {
    StoredRide r = rideOf(4120, 37.183296f);
    // These fields are moved away from what rideOf() sets, so a parser that filled in fixed values
    // would be noticed.
    r.completed = false;
    r.startLevel = -1;
    r.windowWidth = 1920;
    r.windowHeight = 1080;
    std::string error;
    const auto back = StoredRide::parse(r.toText(), error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->seed, 5u);
    EXPECT_EQ(back->startLevel, -1);
    EXPECT_EQ(back->windowWidth, 1920);
    EXPECT_EQ(back->windowHeight, 1080);
    EXPECT_EQ(back->fingerprint, 0x1234abcd5678ef00ull);
    EXPECT_EQ(back->level, 3);
    EXPECT_FALSE(back->completed);
    EXPECT_EQ(back->endFrame, 900);
    EXPECT_EQ(back->score, 4120);
    EXPECT_EQ(back->timeLeft, 37.183296f);  // to the bit: a replay is judged on it
    EXPECT_EQ(back->script.toText(), r.script.toText());
}

TEST(StoredRide, BrokenTextIsRefusedWithTheReason) {
    const std::string good = rideOf(100, 1.f).toText();
    // The text to replace must occur in the good ride: otherwise find() gives npos and replace()
    // throws std::out_of_range. The checksum in the text is left as it was, which is what the two
    // edited cases rely on.
    const auto replaced = [&](const std::string& from, const std::string& to) {
        std::string t = good;
        t.replace(t.find(from), from.size(), to);
        return t;
    };
    const struct {
        const char* name;
        std::string text;
        const char* why;
    } cases[] = {
        {"empty", "", "cut off"},
        {"cut in half", good.substr(0, good.size() / 2), "cut off"},
        {"last line cut", good.substr(0, good.size() - 3), "cut off"},
        {"score edited", replaced("# score 100", "# score 900"), "checksum"},
        {"input edited", replaced("400 key up", "401 key up"), "checksum"},
        {"too large", std::string(StoredRide::kMaxBytes + 1, '#'), "larger than"},
        // Six hours at 60 frames a second is 1296000 frames; a ride said to last longer would
        // hold a headless replay for as long as it claims.
        {"endless", endingAt(1296001).toText(), "bad frame count \"1296001\""},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(StoredRide::parse(c.text, error)) << c.name;
        EXPECT_NE(error.find(c.why), std::string::npos) << c.name << ": " << error;
    }
}

// Score decides first and time left only breaks a tie: 1500 points with 10 seconds left beat 1000
// points with 30. On a full tie the ride already stored stays.
TEST_F(RideStoreTest, TheBestRideIsReplacedOnlyByABetterOne) {
    const struct {
        const char* name;
        std::int64_t firstScore;
        float firstTime;
        std::int64_t secondScore;
        float secondTime;
        bool secondBecomesBest;
    } cases[] = {
        {"higher score", 1000, 30.f, 1500, 10.f, true},
        {"lower score", 1500, 10.f, 1000, 30.f, false},
        {"same score, more time left", 1000, 10.f, 1000, 12.5f, true},
        {"same score, less time left", 1000, 12.5f, 1000, 10.f, false},
        {"the same ride again", 1000, 10.f, 1000, 10.f, false},
    };
    for (const auto& c : cases) {
        // Takes the previous case's rides away together with the folder itself, so keep() also has
        // to succeed when the data folder does not exist yet.
        std::filesystem::remove_all(dir);
        StoredRide first = rideOf(c.firstScore, c.firstTime);
        StoredRide second = rideOf(c.secondScore, c.secondTime);
        second.endFrame = 950;  // tells the two apart when score and time are equal
        ASSERT_TRUE(RideStore::keep(first)) << c.name;
        // Succeeds even when the second ride is not the better one, because it is still stored as
        // the last ride.
        ASSERT_TRUE(RideStore::keep(second)) << c.name;
        const auto b = best(3);
        ASSERT_TRUE(b) << c.name;
        EXPECT_EQ(b->endFrame, c.secondBecomesBest ? 950 : 900) << c.name;
        // The last ride is always the latest one.
        std::string error;
        const auto last = RideStore::load(RideStore::lastRidePath(), error);
        ASSERT_TRUE(last) << c.name << ": " << error;
        EXPECT_EQ(last->endFrame, 950) << c.name;
    }
}

TEST_F(RideStoreTest, ABestRideOfOtherMapsOrAnotherLevelGivesWayToAnyRide) {
    StoredRide otherMaps = rideOf(5000, 50.f);
    // Flips the lowest bit, so the fingerprint ends in ef01 instead of ef00; a difference of one
    // bit is enough for the 5000-point ride to lose to one of 10 points.
    otherMaps.fingerprint ^= 1;
    StoredRide otherLevel = rideOf(5000, 50.f);
    otherLevel.level = 4;
    const struct {
        const char* name;
        StoredRide kept;
    } cases[] = {{"other maps", otherMaps}, {"another level's ride under this level's name", otherLevel}};
    for (const auto& c : cases) {
        std::filesystem::remove_all(dir);
        // An output stream creates a file but not its folder, and the folder was removed just
        // above.
        std::filesystem::create_directories(dir);
        // Written directly instead of through keep(), so that the file under level 3's name can
        // hold a ride that says level 4. The temporary stream closes at the end of the statement,
        // before keep() looks at the file.
        std::ofstream(RideStore::bestRidePath(3), std::ios::binary) << c.kept.toText();
        ASSERT_TRUE(RideStore::keep(rideOf(10, 1.f))) << c.name;
        const auto b = best(3);
        ASSERT_TRUE(b) << c.name;
        EXPECT_EQ(b->score, 10) << c.name;
        EXPECT_EQ(b->level, 3) << c.name;
    }
}

TEST_F(RideStoreTest, ABrokenBestRideIsKeptAsBadAndReplaced) {
    const std::string bestPath = RideStore::bestRidePath(3);
    std::ofstream(bestPath) << "# sparkwheel ride 1\n# seed 1\n";
    ASSERT_TRUE(RideStore::keep(rideOf(10, 1.f)));
    // The damaged file's bytes must survive unchanged under the new name.
    EXPECT_EQ(readWholeFile(bestPath + ".bad"), "# sparkwheel ride 1\n# seed 1\n");
    const auto b = best(3);
    ASSERT_TRUE(b);
    EXPECT_EQ(b->score, 10);
}

TEST_F(RideStoreTest, ARideLargerThanTheBoundIsNotKept) {
    StoredRide huge = rideOf(10, 1.f);
    // Past the last event, at frame 40000, yet well below the limit of 1296000 frames, so the size
    // is the only bound this ride breaks.
    huge.endFrame = 100000;
    // Odd frames press and even frames release, giving 40000 alternating events.
    for (long f = 1; f <= 40000; ++f) huge.script.add(f, keyEvent(f % 2 == 1, SDL_SCANCODE_SPACE));
    ASSERT_GT(huge.toText().size(), StoredRide::kMaxBytes);
    EXPECT_FALSE(RideStore::keep(huge));
    EXPECT_FALSE(std::filesystem::exists(RideStore::lastRidePath()));
    EXPECT_FALSE(std::filesystem::exists(RideStore::bestRidePath(3)));
}

TEST(StoredRideFingerprint, AMapThatIsNoFileIsNeverWaitedOnAndChangesTheFingerprint) {
    // A named pipe among the maps once held the end of every ride, waiting for a writer.
    const std::filesystem::path root = freshTempDir("fingerprint-maps");
    std::filesystem::create_directories(root / "levels");
    std::ofstream(root / "levels" / "LevelMap01.tmx") << "<map/>\n";
    std::ofstream(root / "levels" / "LevelMap02.tmx") << "<map/>\n";
    const std::string saved = Resources::root();
    Resources::setRoot(root.string());
    const std::uint64_t whole = StoredRide::currentFingerprint();
    // mkfifo() fails on a path that already exists, so the regular file has to go first.
    std::filesystem::remove(root / "levels" / "LevelMap02.tmx");
    ASSERT_EQ(::mkfifo((root / "levels" / "LevelMap02.tmx").c_str(), 0644), 0);
    const std::uint64_t withPipe = StoredRide::currentFingerprint();
    std::filesystem::remove(root / "levels" / "LevelMap02.tmx");
    std::filesystem::create_directory(root / "levels" / "LevelMap02.tmx");
    const std::uint64_t withFolder = StoredRide::currentFingerprint();
    Resources::setRoot(saved);
    EXPECT_NE(withPipe, whole);
    EXPECT_NE(withFolder, whole);
    std::filesystem::remove_all(root);
}

// The limit is inclusive: 6 * 3600 * 60 = 1296000 frames still parse, and one more is refused.
TEST(StoredRide, TheLongestRideKeptIsSixHoursOfFrames) {
    std::string error;
    EXPECT_TRUE(StoredRide::parse(endingAt(1296000).toText(), error)) << error;
}

TEST_F(RideStoreTest, ARideLongerThanSixHoursIsNotKept) {
    // The refused ride goes first, while the store is empty, so a last-ride file found afterwards
    // could only have come from it.
    EXPECT_FALSE(RideStore::keep(endingAt(1296001)));
    EXPECT_FALSE(std::filesystem::exists(RideStore::lastRidePath()));
    EXPECT_TRUE(RideStore::keep(endingAt(1296000)));
}
