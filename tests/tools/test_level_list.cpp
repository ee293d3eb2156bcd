// The level tools' command-line level list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../tools/LevelList.h"

using namespace sw;

TEST(LevelList, ListsAndRangesExpandInTheOrderGiven) {
    struct Case {
        std::string text;
        std::vector<int> levels;
    };
    const Case cases[] = {
        {"5", {5}},          {"0-3", {0, 1, 2, 3}}, {"12-16,0,7", {12, 13, 14, 15, 16, 0, 7}},
        {"15-18", {15, 16}},               // past the last level
        {"17", {}},          {"3-1", {}},  // a backwards range is empty
    };
    for (const Case& c : cases) EXPECT_EQ(parseLevelList(c.text), c.levels) << c.text;
}
