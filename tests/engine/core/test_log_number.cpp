#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"

namespace sw {
namespace {

// Log lines write numbers the short way a player or a log reader expects: no padding zeros, and
// the shortest digits that name the float exactly.
TEST(LogNumber, WritesTheShortestExactText) {
    struct Case {
        float value;
        const char* text;
    };
    for (const Case c : {Case{2.0f, "2"}, Case{0.0f, "0"}, Case{1.5f, "1.5"}, Case{5.25f, "5.25"},
                         Case{-0.1f, "-0.1"}, Case{117.0f, "117"}, Case{12.75f, "12.75"}, Case{-3.0f, "-3"}})
        EXPECT_EQ(Log::number(c.value), c.text) << c.value;
}

}  // namespace
}  // namespace sw
