#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <vector>

#include "engine/core/Random.h"
#include "game/curtains/CurtainBackPartScript.h"

using namespace sw;
using Part = CurtainBackPartScript;

namespace {

struct Box {
    float x0, y0, x1, y1;
};

// A type's box in viewport units (the view is -1..1 both ways) at its covering or leaving place.
Box boxOf(int type, bool on) {
    const auto t = static_cast<std::size_t>(type);
    const float cx = on ? Part::FULLY_ON_VIEWPORT_X_TRANSLATE_FOR_TYPES[t]
                        : Part::FULLY_OFF_VIEWPORT_X_TRANSLATE_FOR_TYPES[t];
    const float cy = on ? Part::FULLY_ON_VIEWPORT_Y_TRANSLATE_FOR_TYPES[t]
                        : Part::FULLY_OFF_VIEWPORT_Y_TRANSLATE_FOR_TYPES[t];
    const float hw = Part::SCREEN_WIDTH_PROPORTION_FOR_TYPES[t];
    const float hh = Part::SCREEN_HEIGHT_PROPORTION_FOR_TYPES[t];
    return {cx - hw, cy - hh, cx + hw, cy + hh};
}

float overlap(const Box& a, const Box& b) {
    const float w = std::min(a.x1, b.x1) - std::max(a.x0, b.x0);
    const float h = std::min(a.y1, b.y1) - std::max(a.y0, b.y0);
    return w > 0 && h > 0 ? w * h : 0.0f;
}

// Every pattern as its list of panel types.
std::vector<std::vector<int>> allPatterns() {
    std::vector<std::vector<int>> out;
    for (int t : Part::FIRST_CURTAIN_OPTIONS_FULLSCREEN) out.push_back({t});
    for (int t : Part::FIRST_CURTAIN_OPTIONS_HALFSCREEN) out.push_back({t, t + 1});
    for (int t : Part::FIRST_CURTAIN_OPTIONS_QUARTERSCREEN) out.push_back({t, t + 1, t + 2, t + 3});
    return out;
}

TEST(CurtainTables, EveryPatternCoversTheViewExactlyOnceAndUsesEveryTypeOnce) {
    const Box view{-1, -1, 1, 1};
    const auto patterns = allPatterns();
    ASSERT_EQ(patterns.size(), 19u);
    std::multiset<int> used;
    for (const auto& pattern : patterns) {
        SCOPED_TRACE("pattern from type " + std::to_string(pattern.front()));
        float area = 0;
        for (std::size_t i = 0; i < pattern.size(); ++i) {
            const Box b = boxOf(pattern[i], true);
            EXPECT_NEAR(overlap(b, view), (b.x1 - b.x0) * (b.y1 - b.y0), 1e-6f)
                << "type " << pattern[i] << " pokes out";
            area += overlap(b, view);
            for (std::size_t j = i + 1; j < pattern.size(); ++j)
                EXPECT_EQ(overlap(b, boxOf(pattern[j], true)), 0.0f)
                    << pattern[i] << " overlaps " << pattern[j];
            used.insert(pattern[i]);
        }
        EXPECT_NEAR(area, 4.0f, 1e-5f);
    }
    EXPECT_EQ(used.size(), 52u);
    for (int t = 0; t < Part::TYPE_COUNT; ++t) EXPECT_EQ(used.count(t), 1u) << "type " << t;
}

TEST(CurtainTables, EveryTypeLeavesTheViewCompletely) {
    const Box view{-1, -1, 1, 1};
    for (int t = 0; t < Part::TYPE_COUNT; ++t)
        EXPECT_EQ(overlap(boxOf(t, false), view), 0.0f) << "type " << t;
}

TEST(CurtainTables, TellingRowsAsDesigned) {
    struct Row {
        int type;
        float w, h, onX, onY, offX, offY;
    };
    using T = Part::CURTAIN_TYPES;
    for (const Row r :
         {Row{T::FULL_SCREEN_MOVE_UP, 1, 1, 0, 0, 0, 2.1f}, Row{T::FULL_SCREEN_MOVE_LF, 1, 1, 0, 0, -2.1f, 0},
          Row{T::HALF_SCREEN_RIGHT_MOVE_OUT, 0.5f, 1, 0.5f, 0, 1.75f, 0},
          Row{T::HALF_SCREEN_BTM_MOVE_LF, 1, 0.5f, 0, -0.5f, -2.1f, -0.5f},
          Row{T::QUARTER_BTM_RIGHT_MOVE_DIAG, 0.5f, 0.5f, 0.5f, -0.5f, 1.75f, -1.75f},
          Row{T::QUARTER_TOP_RIGHT_MOVE_UP, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 1.75f},
          Row{T::QUARTER_STRIP_TOP_TOP_MOVE_UP, 1, 0.25f, 0, 0.75f, 0, 2.5f},
          Row{T::QUARTER_STRIP_BTM_CTR_MOVE_LF, 1, 0.25f, 0, -0.25f, -2.1f, -0.25f},
          // the four left/right strips that leave diagonally
          Row{T::QUARTER_STRIP_LFT_LFT_MOVE_LF, 0.25f, 1, -0.75f, 0, -2.5f, -2.5f},
          Row{T::QUARTER_STRIP_LFT_CTR_MOVE_LF, 0.25f, 1, -0.25f, 0, -1.5f, -1.5f},
          Row{T::QUARTER_STRIP_RGT_CTR_MOVE_RT, 0.25f, 1, 0.25f, 0, 1.5f, 1.5f},
          Row{T::QUARTER_STRIP_RGT_RGT_MOVE_RT, 0.25f, 1, 0.75f, 0, 2.5f, 2.5f},
          Row{T::QUARTER_STRIP_RGT_RGT_MOVE_UP, 0.25f, 1, 0.75f, 0, 0.75f, 2.1f}}) {
        const auto t = static_cast<std::size_t>(r.type);
        SCOPED_TRACE("type " + std::to_string(r.type));
        EXPECT_EQ(Part::SCREEN_WIDTH_PROPORTION_FOR_TYPES[t], r.w);
        EXPECT_EQ(Part::SCREEN_HEIGHT_PROPORTION_FOR_TYPES[t], r.h);
        EXPECT_EQ(Part::FULLY_ON_VIEWPORT_X_TRANSLATE_FOR_TYPES[t], r.onX);
        EXPECT_EQ(Part::FULLY_ON_VIEWPORT_Y_TRANSLATE_FOR_TYPES[t], r.onY);
        EXPECT_EQ(Part::FULLY_OFF_VIEWPORT_X_TRANSLATE_FOR_TYPES[t], r.offX);
        EXPECT_EQ(Part::FULLY_OFF_VIEWPORT_Y_TRANSLATE_FOR_TYPES[t], r.offY);
    }
}

TEST(CurtainTables, RandomIndexStaysInRangeAndReachesEveryIndex) {
    Random::seed(99);
    for (int n : {1, 2, 3, 4, 6, 9}) {
        std::set<int> seen;
        for (int i = 0; i < 2000; ++i) {
            const int k = Part::getRandomIndex(n);
            ASSERT_GE(k, 0);
            ASSERT_LT(k, n);
            seen.insert(k);
        }
        EXPECT_EQ(seen.size(), static_cast<std::size_t>(n)) << "n = " << n;
    }
    EXPECT_EQ(Part::getRandomIndex(0), 0);  // an empty list still reads index 0, never a negative one
    EXPECT_EQ(Part::getRandomIndex(-4), 0);
}

TEST(CurtainTables, RandomFirstTypesComeOnlyFromTheirOwnListsAndCoverThem) {
    Random::seed(7);
    auto draws = [](auto fn) {
        std::map<int, int> seen;
        for (int i = 0; i < 3000; ++i) ++seen[fn()];
        return seen;
    };
    const auto single = draws(Part::getRandomSingleCurtainFirstType);
    const auto half = draws(Part::getRandomHalfCurtainFirstType);
    const auto quarter = draws(Part::getRandomQuarterCurtainFirstType);
    auto keys = [](const std::map<int, int>& m) {
        std::vector<int> k;
        for (const auto& [t, n] : m) k.push_back(t);
        return k;
    };
    EXPECT_EQ(keys(single), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(keys(half), (std::vector<int>{4, 6, 8, 10, 12, 14}));
    EXPECT_EQ(keys(quarter), (std::vector<int>{16, 20, 24, 28, 32, 36, 40, 44, 48}));
    // Each pattern of a group about equally likely.
    for (const auto& [t, n] : quarter) EXPECT_NEAR(n, 3000 / 9, 80) << "type " << t;
}

}  // namespace
