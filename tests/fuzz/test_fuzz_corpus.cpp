// Every kept fuzz input (the seeds and each input that ever crashed a reader) goes through its
// reader in every build, GCC's included, so a fixed crash cannot come back unnoticed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <vector>

#include "engine/core/Log.h"
#include "fuzz/FuzzEntries.h"

namespace fs = std::filesystem;

namespace {

std::vector<std::uint8_t> readBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class FuzzCorpus : public ::testing::TestWithParam<FuzzEntries::Target> {};

TEST_P(FuzzCorpus, EveryKeptInputKeepsTheReadersPromises) {
    const FuzzEntries::Target& target = GetParam();
    const fs::path dir = fs::path(SPARKWHEEL_FUZZ_CORPUS) / target.name;
    ASSERT_TRUE(fs::is_directory(dir)) << dir;
    int seeds = 0;
    for (const auto& file : fs::directory_iterator(dir)) {
        const std::string name = file.path().filename().string();
        seeds += name.rfind("seed-", 0) == 0;
        const std::vector<std::uint8_t> bytes = readBytes(file.path());
        EXPECT_TRUE(target.run(bytes.data(), bytes.size())) << file.path();
        sw::Log::clear();
    }
    // A corpus with no valid input would leave the fuzzer guessing the format from nothing.
    EXPECT_GT(seeds, 0) << dir;
}

INSTANTIATE_TEST_SUITE_P(Readers, FuzzCorpus, ::testing::ValuesIn(FuzzEntries::all()),
                         [](const auto& info) { return info.param.name; });

TEST(FuzzEntriesTest, EveryTargetHasItsOwnCorpusFolderAndNoStrayFolderIsLeft) {
    std::set<std::string> names;
    for (const auto& t : FuzzEntries::all()) {
        EXPECT_TRUE(names.insert(t.name).second) << t.name;
        EXPECT_EQ(FuzzEntries::find(t.name), t.run);
    }
    EXPECT_EQ(FuzzEntries::find("no such reader"), nullptr);
    for (const auto& folder : fs::directory_iterator(SPARKWHEEL_FUZZ_CORPUS))
        EXPECT_TRUE(names.count(folder.path().filename().string())) << folder.path();
}

// Bytes of no format at all are refused with a reason, never taken for a broken promise.
TEST(FuzzEntriesTest, GarbageIsRefusedCleanlyByEveryReader) {
    static constexpr char kGarbage[] = "\x01\xff not any format \x00 at all";
    const std::string garbage(kGarbage, sizeof kGarbage - 1);  // the NUL inside included
    for (const auto& t : FuzzEntries::all())
        EXPECT_TRUE(t.run(reinterpret_cast<const std::uint8_t*>(garbage.data()), garbage.size())) << t.name;
}

}  // namespace
