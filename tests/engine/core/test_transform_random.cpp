#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"

using namespace sw;

namespace {

TEST(Transform, ChildFollowsRotatedScaledParentAndKeepsWorldPoseWhenReparented) {
    SceneManager scene;
    GameObject* parent = scene.createObject("p");
    parent->transform().setLocalPosition({10, 5, 0});
    parent->transform().setLocalRotation(90);
    parent->transform().setLocalScale({2, 2, 1});
    GameObject* child = scene.createObject("c", &parent->transform());
    child->transform().setLocalPosition({1, 0, 0});
    const Vec3 w = child->transform().position();
    EXPECT_NEAR(w.x, 10.f, 1e-5);
    EXPECT_NEAR(w.y, 7.f, 1e-5);
    EXPECT_FLOAT_EQ(child->transform().rotation(), 90.f);
    parent->transform().setLocalPosition({0, 0, 0});
    EXPECT_NEAR(child->transform().position().y, 2.f, 1e-5) << "the child moves with its parent";

    child->transform().setParent(nullptr, true);
    EXPECT_NEAR(child->transform().position().y, 2.f, 1e-5);
    EXPECT_FLOAT_EQ(child->transform().lossyScale().x, 2.f);
    child->transform().setPosition({3, 4, 0});
    child->transform().setParent(&parent->transform(), true);
    EXPECT_NEAR(child->transform().position().x, 3.f, 1e-5);
    EXPECT_NEAR(child->transform().position().y, 4.f, 1e-5);
}

TEST(RandomNumbers, SameSeedSameSequenceAndRangesIncludeBothEnds) {
    Random::seed(42);
    std::vector<float> a;
    for (int i = 0; i < 100; ++i) a.push_back(Random::range(-3.f, 3.f));
    Random::seed(42);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(Random::range(-3.f, 3.f), a[static_cast<std::size_t>(i)]);

    std::set<int> seen;
    float lo = 1, hi = 0;
    for (int i = 0; i < 20000; ++i) {
        const int k = Random::rangeInt(1, 3);
        ASSERT_GE(k, 1);
        ASSERT_LE(k, 3);
        seen.insert(k);
        const float v = Random::value();
        lo = std::min(lo, v);
        hi = std::max(hi, v);
        const float r = Random::range(0.1f, 0.3f);
        ASSERT_GE(r, 0.1f);
        ASSERT_LE(r, 0.3f);
    }
    EXPECT_EQ(seen.size(), 3u);
    EXPECT_LT(lo, 0.001f);
    EXPECT_GT(hi, 0.999f);
}

TEST(ResourceLookup, FindsFoldersInLowerCaseAndNamesAMissingFile) {
    const std::string saved = Resources::root();
    Resources::setRoot(SPARKWHEEL_TEST_DATA "/assets");
    EXPECT_EQ(Resources::loadText("Strings/hello").value_or(""), "<hello/>\n");
    EXPECT_FALSE(Resources::resolve("Strings/NoSuchThing").has_value());
    try {
        Resources::requireText("Strings/NoSuchThing");
        FAIL() << "a missing asset must throw";
    } catch (const AssetError& e) {
        EXPECT_NE(std::string(e.what()).find("Strings/NoSuchThing"), std::string::npos);
    }
    EXPECT_THROW(Resources::requireFile("art/none.png"), AssetError);
    Resources::setRoot(saved);
}

TEST(ResourceLookup, AFileGrownHugeIsNotReadAndTheLogSaysSo) {
    // A damaged map or string table padded out to a gigabyte was once read whole into memory.
    const std::string saved = Resources::root();
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("sw-huge-asset-" + std::to_string(::getpid()));
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "strings");
    std::ofstream(root / "strings" / "lang.xml") << "<strings/>\n";
    std::filesystem::resize_file(root / "strings" / "lang.xml", std::uintmax_t{1} << 30);
    Resources::setRoot(root.string());
    Log::clear();
    EXPECT_FALSE(Resources::loadText("Strings/lang").has_value());
    EXPECT_TRUE(Log::contains("lang.xml\" is 1073741824 bytes, far more than a game file: not read"));
    Resources::setRoot(saved);
    std::filesystem::remove_all(root);
}

}  // namespace

// The generator's state taken and put back gives the same numbers again, the seed included.
TEST(RandomState, PutBackItDrawsTheSameNumbersAgain) {
    sw::Random::seed(77);
    for (int i = 0; i < 5; ++i) sw::Random::next();
    const sw::Random::State saved = sw::Random::state();
    std::vector<std::uint32_t> first;
    for (int i = 0; i < 8; ++i) first.push_back(sw::Random::next());
    sw::Random::seed(3);
    sw::Random::setState(saved);
    EXPECT_EQ(sw::Random::currentSeed(), 77u);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(sw::Random::next(), first[static_cast<std::size_t>(i)]) << i;
}
