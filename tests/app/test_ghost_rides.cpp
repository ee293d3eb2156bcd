#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <regex>

#include "app/RideStore.h"
#include "app/Runner.h"
#include "app/StoredRide.h"
#include "e2e/LevelSolutionPath.h"
#include "e2e/RunBinary.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/DataDirectory.h"
#include "engine/render/SpriteRenderer.h"
#include "game/GameContent.h"
#include "game/bike/BikeMaster.h"
#include "game/bike/Frame.h"
#include "game/bike/WheelFront.h"
#include "game/bike/WheelRear.h"
#include "game/core/PersistentLocalScript.h"
#include "game/ghost/GhostRider.h"
#include "game/ghost/GhostSetting.h"
#include "game/ghost/GhostSingletons.h"
#include "game/ghost/GhostWorld.h"
#include "game/level/GameControl.h"
#include "game/objects/Collectable.h"
#include "game/objects/CollectableController.h"
#include "game/objects/ElectricArcScript.h"
#include "game/objects/MovingObjectScript.h"
#include "game/rider/Head.h"
#include "game/rider/Rider.h"

using namespace sw;

namespace {

std::string solution(int level) {
    return levelSolutionPath(level).string();
}

Options rideOptions(int level, const std::string& script, const std::filesystem::path& dir) {
    Options o;
    o.headless = true;
    o.mute = true;
    o.level = level;
    o.frames = 6000;
    o.dataDir = dir.string();
    o.inputFile = script;
    return o;
}

// Rides the level to its end (or the frame limit) and returns the frame it ended on.
long rideToTheEnd(Runner& r, long limit, const std::function<void(long)>& eachFrame = {}) {
    for (long f = 1; f <= limit; ++f) {
        r.stepFrame({});
        if (eachFrame) eachFrame(f);
        const GameControl* gc = GameControl::Instance;
        if (gc && (gc->levelIsCompleted || gc->gameIsOver)) return f;
    }
    return limit;
}

class GhostRides : public ::testing::Test {
  protected:
    void SetUp() override {
        registerGameContent();
        dir = freshTempDir("ghost");
        GhostSetting::forget();
    }
    void TearDown() override {
        GhostSetting::forget();
        DataDirectory::setOverride("");
        std::filesystem::remove_all(dir);
    }
    void setGhost(bool on) {
        DataDirectory::setOverride(dir.string());
        GhostSetting::setEnabled(on);
    }
    // A first ride of the level, kept as the level's best.
    long keepABestRide(int level, const std::string& script) {
        Runner first(rideOptions(level, script, dir));
        EXPECT_EQ(first.prepare(), 0);
        const long end = rideToTheEnd(first, 6000);
        EXPECT_TRUE(std::filesystem::exists(dir / (level < 10 ? "bestride0" : "bestride") +=
                                            std::to_string(level) + ".txt"));
        return end;
    }
    std::filesystem::path dir;
};

// The live bike and the ghost, fed the same input, in the same place on every frame. The ghost
// is judged against the live run of the same script, which itself repeats the kept ride exactly.
struct InStep {
    long compared = 0;
    long firstMismatch = -1;
    float worst = 0.f;
};

InStep rideAlongside(Runner& r, long limit) {
    InStep out;
    rideToTheEnd(r, limit, [&](long f) {
        const GhostRider* g = GhostRider::Instance;
        if (!g || !g->world() || !Frame::Instance || g->world()->framesRidden() < 1) return;
        const GhostWorld& w = *g->world();
        const float d[] = {w.framePosition().x - Frame::Instance->getXp(),
                           w.framePosition().y - Frame::Instance->getYp(),
                           w.frontWheelPosition().x - WheelFront::Instance->getXp(),
                           w.frontWheelPosition().y - WheelFront::Instance->getYp(),
                           w.rearWheelPosition().x - WheelRear::Instance->getXp(),
                           w.rearWheelPosition().y - WheelRear::Instance->getYp(),
                           w.frameRotation() - Frame::Instance->GetRotationAboutZAxis()};
        for (float v : d) {
            out.worst = std::max(out.worst, std::fabs(v));
            if (v != 0.f && out.firstMismatch < 0) out.firstMismatch = f;
        }
        ++out.compared;
    });
    return out;
}

}  // namespace

TEST_F(GhostRides, AGhostRidesInStepWithALiveRunOfTheSameInput) {
    for (int level : {1, 2, 16}) {
        SCOPED_TRACE("level " + std::to_string(level));
        const long end = keepABestRide(level, solution(level));
        setGhost(true);
        Runner second(rideOptions(level, solution(level), dir));
        ASSERT_EQ(second.prepare(), 0);
        const InStep s = rideAlongside(second, 6000);
        EXPECT_GT(s.compared, end - 5) << "the ghost rode the whole ride";
        EXPECT_EQ(s.firstMismatch, -1) << "worst difference " << s.worst;
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        GhostSetting::forget();
    }
}

namespace {
// Where the live bike is on every frame, and what the ride collected and scored.
struct LiveTrace {
    std::vector<std::array<float, 3>> poses;
    std::int64_t score = 0;
    std::vector<BikeTimeline::Event> bikeEvents;
};

LiveTrace liveTrace(Runner& r, long limit) {
    LiveTrace t;
    rideToTheEnd(r, limit, [&](long) {
        if (Frame::Instance)
            t.poses.push_back({Frame::Instance->getXp(), Frame::Instance->getYp(),
                               Frame::Instance->GetRotationAboutZAxis()});
        if (BikeMaster::Instance) t.bikeEvents = BikeMaster::Instance->timeline.events();
    });
    if (PersistentLocalScript::Instance) t.score = PersistentLocalScript::Instance->GetCurrentScore();
    return t;
}
}  // namespace

TEST_F(GhostRides, TheLiveRideIsTheSameWithTheGhostOnOrOff) {
    // Level 16 has parts, batteries, clocks, arcs and creatures: anything the ghost touched would show.
    keepABestRide(16, solution(16));
    LiveTrace a, b;
    {
        setGhost(false);
        Runner off(rideOptions(16, solution(16), dir));
        ASSERT_EQ(off.prepare(), 0);
        a = liveTrace(off, 6000);
        ASSERT_NE(GhostRider::Instance, nullptr);
        EXPECT_EQ(GhostRider::Instance->world(), nullptr) << "setting off: no ghost";
    }
    {
        setGhost(true);
        Runner on(rideOptions(16, solution(16), dir));
        ASSERT_EQ(on.prepare(), 0);
        b = liveTrace(on, 6000);
        ASSERT_NE(GhostRider::Instance, nullptr);
        ASSERT_NE(GhostRider::Instance->world(), nullptr) << "setting on: a ghost";
        EXPECT_GT(GhostRider::Instance->world()->framesRidden(), 100);
    }
    ASSERT_GT(a.poses.size(), 100u);
    EXPECT_EQ(a.poses, b.poses);
    EXPECT_EQ(a.score, b.score);
    EXPECT_GT(a.score, 0);
    EXPECT_EQ(a.bikeEvents, b.bikeEvents) << "every pick-up still the live bike's, on the same frame";
    EXPECT_FALSE(a.bikeEvents.empty());
}

TEST_F(GhostRides, TheGhostTakesItsOwnPickUpsHoldsNoHazardsAndGoesOnPastThem) {
    keepABestRide(16, solution(16));
    setGhost(true);
    Runner r(rideOptions(16, solution(16), dir));
    ASSERT_EQ(r.prepare(), 0);
    // The first frame builds the ghost's own world.
    r.stepFrame({});
    ASSERT_TRUE(GhostRider::Instance && GhostRider::Instance->world());
    const GhostWorld& w = *GhostRider::Instance->world();
    int collectables = 0, hazards = 0, bikes = 0;
    const CollectableController* ghostItems = nullptr;
    for (GameObject* o : w.scene().objects()) {
        if (o->getComponent<Collectable>()) ++collectables;
        if (o->getComponent<ElectricArcScript>() || o->getComponent<MovingObjectScript>()) ++hazards;
        if (o->getComponent<Frame>()) ++bikes;
        if (auto* c = o->getComponent<CollectableController>()) ghostItems = c;
    }
    EXPECT_EQ(collectables, CollectableController::POOL_SIZE) << "the level's pick-ups, a pool of its own";
    EXPECT_EQ(hazards, 0);
    EXPECT_EQ(bikes, 1);
    ASSERT_NE(ghostItems, nullptr);
    // It rides the kept ride to its end on level 16's arcs and creatures rows without blowing up,
    // its pick-ups shown, moved and taken as the live ones are (the trophy stands by the gems).
    const auto* liveItems =
        GameControl::Instance && GameControl::Instance->CollectableObjects
            ? GameControl::Instance->CollectableObjects->getComponent<CollectableController>()
            : nullptr;
    ASSERT_NE(liveItems, nullptr);
    long itemsApart = 0, trophyFrames = 0;
    rideToTheEnd(r, 6000, [&](long) {
        for (std::size_t i = 0; i < CollectableController::POOL_SIZE; ++i) {
            const Collectable* a = liveItems->Collectables[i];
            const Collectable* b = ghostItems->Collectables[i];
            const bool shown = liveItems->collectableLive[i];
            // Where each item stands and how large it is are what the physics sees (a gem's
            // picture changes at random, its size does not).
            if (shown != ghostItems->collectableLive[i] ||
                (shown && (a->transform().position() != b->transform().position() ||
                           a->transform().lossyScale() != b->transform().lossyScale())))
                ++itemsApart;
            if (shown && Collectable::isTrophy(a->getCollectableType())) ++trophyFrames;
        }
    });
    EXPECT_EQ(itemsApart, 0);
    EXPECT_GT(trophyFrames, 0) << "the ride shows a trophy";
    while (!w.finished()) r.stepFrame({});
    EXPECT_TRUE(w.finished());
    const Frame* ghostFrame = nullptr;
    for (GameObject* o : w.scene().objects())
        if (auto* f = o->getComponent<Frame>()) ghostFrame = f;
    ASSERT_NE(ghostFrame, nullptr);
    EXPECT_FALSE(ghostFrame->hasFrameExploded());
    EXPECT_TRUE(ghostFrame->isAtEnd()) << "the kept ride finished the level, so does its ghost";
    // The same input took the same items in the live ride and in the ghost's own world.
    EXPECT_GT(std::count(liveItems->mapItemCollected.begin(), liveItems->mapItemCollected.end(), true), 5);
    EXPECT_EQ(ghostItems->mapItemCollected, liveItems->mapItemCollected);
    // Once over it fades out and is drawn no more.
    for (int i = 0; i < 40; ++i) r.stepFrame({});
    EXPECT_EQ(GhostRider::Instance->alpha(), 0.f);
}

TEST_F(GhostRides, TheSettingIsOffByDefaultAndKeptInItsOwnFile) {
    DataDirectory::setOverride(dir.string());
    EXPECT_FALSE(GhostSetting::enabled());
    EXPECT_FALSE(std::filesystem::exists(dir / "ghost.txt")) << "reading writes nothing";
    EXPECT_TRUE(GhostSetting::setEnabled(true));
    EXPECT_EQ(readWholeFile(dir / "ghost.txt"), "ghost = on\n");
    GhostSetting::forget();  // as a restart
    EXPECT_TRUE(GhostSetting::enabled());
    EXPECT_TRUE(GhostSetting::setEnabled(false));
    GhostSetting::forget();
    EXPECT_FALSE(GhostSetting::enabled());
}

TEST_F(GhostRides, ADamagedSettingFileMeansOffAndIsKeptAsBad) {
    DataDirectory::setOverride(dir.string());
    for (const char* text : {"ghost = yes\n", "ghost = on", "", "ghost = on\nghost = off\n", "\x01\x02"}) {
        SCOPED_TRACE(std::string("\"") + text + "\"");
        std::filesystem::remove(dir / "ghost.txt.bad");
        std::ofstream(dir / "ghost.txt", std::ios::binary) << text;
        GhostSetting::forget();
        Log::clear();
        EXPECT_FALSE(GhostSetting::enabled());
        EXPECT_FALSE(std::filesystem::exists(dir / "ghost.txt"));
        EXPECT_EQ(readWholeFile(dir / "ghost.txt.bad"), text);
        EXPECT_TRUE(Log::contains("Ghost Setting File could not be loaded")) << "a log line says so";
    }
    // The next change writes a good file again.
    EXPECT_TRUE(GhostSetting::setEnabled(true));
    GhostSetting::forget();
    EXPECT_TRUE(GhostSetting::enabled());
}

TEST_F(GhostRides, AStaleOrMisplacedBestRideGivesNoGhostAndALogLine) {
    keepABestRide(1, solution(1));
    std::string error;
    DataDirectory::setOverride(dir.string());
    const auto kept = RideStore::load((dir / "bestride01.txt").string(), error);
    ASSERT_TRUE(kept) << error;
    StoredRide stale = *kept;
    stale.fingerprint ^= 1;  // kept with other maps or another build, checksum made good again
    const struct {
        const char* name;
        int level;  // the level ridden, whose best-ride file holds the ride
        StoredRide ride;
        const char* line;
    } cases[] = {
        {"stale", 1, stale,
         "[Ghost] the best ride of level 1 was kept with other level maps or another build: no ghost"},
        // Level 1's ride copied over level 2's best: it would ride level 2's map on level 1's input.
        {"another level's", 2, *kept, "[Ghost] the best ride of level 2 is a ride of level 1: no ghost"},
    };
    for (const auto& c : cases) {
        char name[32];
        std::snprintf(name, sizeof name, "bestride%02d.txt", c.level);
        std::ofstream(dir / name, std::ios::binary) << c.ride.toText();
        setGhost(true);
        Log::clear();
        Runner r(rideOptions(c.level, solution(c.level), dir));
        ASSERT_EQ(r.prepare(), 0) << c.name;
        for (int i = 0; i < 5; ++i) r.stepFrame({});
        ASSERT_NE(GhostRider::Instance, nullptr) << c.name;
        EXPECT_EQ(GhostRider::Instance->world(), nullptr) << c.name;
        EXPECT_TRUE(Log::contains(c.line)) << c.name;
    }
}

TEST(BikeTimelines, AKeptRideCarriesTheBikesRecordAndRefusesABrokenOne) {
    StoredRide r;
    r.level = 4;
    r.completed = true;
    r.endFrame = 900;
    r.bike.begin(120, {1, 2, 0, 3});
    r.bike.add(130, BikeTimeline::GREEN_LIGHTS);
    r.bike.add(400, BikeTimeline::PART, 13.f);
    r.bike.add(400, BikeTimeline::FUSE_TIME, 2.5f);
    r.bike.add(512, BikeTimeline::AERIAL, -1.f);
    std::string error;
    const auto back = StoredRide::parse(r.toText(), error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->bike, r.bike);
    EXPECT_EQ(back->bike.firstFrameOf(BikeTimeline::PART), 400);
    EXPECT_EQ(back->bike.firstFrameOf(BikeTimeline::STOP), -1);

    // Lines that break the record's rules are refused like any other damage.
    struct Bad {
        std::int64_t frame;
        std::int32_t kind;
        float value;
    };
    for (const Bad& bad :
         {Bad{950, BikeTimeline::AERIAL, 1.f}, Bad{512, 9, 1.f}, Bad{100, BikeTimeline::AERIAL, 1.f},
          Bad{600, BikeTimeline::FUSE_TIME, std::nanf("")},
          // A part is an item's type number: a value no 32-bit type can be was once cast to one.
          Bad{600, BikeTimeline::PART, 1e30f}, Bad{600, BikeTimeline::PART, -3e9f},
          Bad{600, BikeTimeline::PART, 2.5f}}) {
        StoredRide copy = r;
        copy.bike.add(bad.frame, bad.kind, bad.value);
        EXPECT_FALSE(StoredRide::parse(copy.toText(), error)) << bad.frame << " " << bad.kind;
        EXPECT_NE(error.find("bad bike line"), std::string::npos) << error;
    }
}

TEST(GhostSingletons, EveryGameInstanceIsHeldApartForTheGhost) {
    // A game class whose Instance the ghost does not hold apart would be shared with the live
    // game while the ghost steps: count the declarations in the game's headers.
    const std::filesystem::path src =
        std::filesystem::path(SPARKWHEEL_SOURCE_ASSETS).parent_path() / "src" / "game";
    const std::regex instance(R"(static\s+\w+\s*\*\s*Instance\s*;)");
    int declared = 0;
    for (const auto& e : std::filesystem::recursive_directory_iterator(src)) {
        if (e.path().extension() != ".h") continue;
        const std::string text = readWholeFile(e.path());
        declared += static_cast<int>(
            std::distance(std::sregex_iterator(text.begin(), text.end(), instance), std::sregex_iterator()));
    }
    EXPECT_EQ(declared, GhostSingletons::COUNT);
}

TEST_F(GhostRides, ARideBegunOnTheIntroGivesAGhostFromTheLevelsFirstFrame) {
    // Through the title and level select into level 1 with the keys, then full throttle: the
    // ghost begins where the level did in that run, with the keys held then still held.
    {
        std::ofstream s(dir / "session.txt");
        s << "100 key hold 2 Left\n110 key hold 2 Return\n200 key hold 2 Return\n320 key hold 2500 Right\n";
    }
    const std::string script = (dir / "session.txt").string();
    long firstEnd = 0;
    {
        Options o = rideOptions(-1, script, dir);
        Runner first(o);
        ASSERT_EQ(first.prepare(), 0);
        firstEnd = rideToTheEnd(first, 4000);
        ASSERT_TRUE(first.lastRideEnd());
        EXPECT_TRUE(first.lastRideEnd()->completed);
        EXPECT_GT(first.lastRideEnd()->bike.startFrame(), 200) << "the level began after the menus";
    }
    setGhost(true);
    Runner second(rideOptions(-1, script, dir));
    ASSERT_EQ(second.prepare(), 0);
    const InStep s = rideAlongside(second, 4000);
    EXPECT_GT(s.compared, 300);
    EXPECT_EQ(s.firstMismatch, -1) << "worst difference " << s.worst;
    EXPECT_LT(s.compared, firstEnd) << "the ghost rode from the level's start, not the run's";
}

TEST_F(GhostRides, AGhostThatStraysFromItsKeptPosesStopsRidingThere) {
    keepABestRide(1, solution(1));
    DataDirectory::setOverride(dir.string());
    std::optional<GhostRide> ride = RideStore::ghostRide(1);
    ASSERT_TRUE(ride);
    // The kept poses, every half second, are what the ghost checks itself against.
    int poses = 0;
    for (const BikeTimeline::Event& e : ride->bike.events()) poses += e.kind == BikeTimeline::POSE_X;
    EXPECT_GT(poses, 10);

    // The same ride with one pose moved a tenth of a unit: the ghost is found off it there.
    BikeTimeline moved;
    moved.begin(ride->bike.startFrame(), ride->bike.startGrades());
    std::int64_t movedAt = 0;
    for (BikeTimeline::Event e : ride->bike.events()) {
        if (e.kind == BikeTimeline::POSE_X && e.frame >= 601 && movedAt == 0) {
            movedAt = e.frame;
            e.value += 0.1f;
        }
        moved.add(e.frame, e.kind, e.value);
    }
    ASSERT_GT(movedAt, 0);
    GhostRide strayed = *ride;
    strayed.bike = moved;
    {
        GhostWorld exact(std::move(*ride));
        ASSERT_TRUE(exact.ok());
        while (exact.step()) {
        }
        EXPECT_TRUE(exact.finished());
        EXPECT_FALSE(exact.lost()) << "the kept ride itself rides within " << GhostWorld::TOLERANCE;
    }
    GhostWorld ghost(std::move(strayed));
    ASSERT_TRUE(ghost.ok());
    while (ghost.step()) {
    }
    EXPECT_TRUE(ghost.lost());
    EXPECT_EQ(ghost.lostAtFrame(), movedAt);
    EXPECT_NEAR(ghost.lostBy(), 0.1f, 1e-3f);
    EXPECT_FALSE(ghost.step()) << "a lost ghost rides no more";
}

namespace {
template <class T>
const T* ghostsOwn(const GhostWorld& w) {
    for (GameObject* o : w.scene().objects())
        if (const T* c = o->getComponent<T>()) return c;
    return nullptr;
}
}  // namespace

TEST_F(GhostRides, TheGhostWearsTheRiderChosenInTheSettingsAndRidesTheSame) {
    keepABestRide(1, solution(1));
    setGhost(true);
    // The male and the female rider have eight faces and four poses each, the female's after
    // the male's: a face of 8..15 and a body of 4..7 are hers.
    std::vector<std::vector<float>> paths;
    for (bool female : {false, true}) {
        SCOPED_TRACE(female ? "female" : "male");
        {
            // Chosen before the ride, as on the settings screen: the save file keeps it.
            Runner chooser(rideOptions(1, solution(1), dir));
            ASSERT_EQ(chooser.prepare(), 0);
            ASSERT_NE(PersistentLocalScript::Instance, nullptr);
            PersistentLocalScript::Instance->SetCurrentRiderGender(female ? 1 : 0);
        }
        Runner r(rideOptions(1, solution(1), dir));
        ASSERT_EQ(r.prepare(), 0);
        std::vector<float> path;
        for (int f = 0; f < 400; ++f) {
            r.stepFrame({});
            if (const GhostRider* g = GhostRider::Instance; g && g->world())
                path.push_back(g->world()->framePosition().x);
        }
        ASSERT_TRUE(GhostRider::Instance && GhostRider::Instance->world());
        const GhostWorld& w = *GhostRider::Instance->world();
        const Head* head = ghostsOwn<Head>(w);
        const Rider* body = ghostsOwn<Rider>(w);
        ASSERT_TRUE(head && body);
        ASSERT_NE(head, Head::Instance) << "the ghost's own head, not the live one";
        const int face = head->getCurrentFrame();
        EXPECT_EQ(face >= 8 && face < 16, female) << "face " << face;
        EXPECT_EQ(body->getCurActualFrame() >= 4, female) << "pose " << body->getCurActualFrame();
        // What is drawn is that face's picture.
        ASSERT_LT(face, static_cast<int>(head->HeadAnimFrames.size()));
        const auto* drawn = head->gameObject().getComponent<SpriteRenderer>();
        ASSERT_NE(drawn, nullptr);
        EXPECT_EQ(drawn->sprite, head->HeadAnimFrames[static_cast<std::size_t>(face)]);
        // The live rider is the same character.
        ASSERT_NE(Head::Instance, nullptr);
        EXPECT_EQ(Head::Instance->getCurrentFrame() >= 8, female);
        paths.push_back(path);
    }
    ASSERT_GT(paths[0].size(), 300u);
    EXPECT_EQ(paths[0], paths[1]) << "the rider is a picture: the ghost rides the same either way";
}
