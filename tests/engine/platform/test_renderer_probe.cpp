#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/platform/RendererProbe.h"

using namespace sw;
namespace fs = std::filesystem;

namespace {

TEST(RendererProbeNames, SoftwareRasterisersAreToldFromGpus) {
    const struct {
        const char* name;
        bool software;
    } cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Software Rasterizer", true},
        {"zink (Vulkan: llvmpipe (LLVM 15.0.6, 256 bits))", true},
        {"D3D12 (Microsoft Basic Render Driver)", true},
        {"Apple Software Renderer", true},
        {"GDI Generic", true},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"AMD Radeon RX 580 Series (polaris10, LLVM 15.0.6, DRM 3.49, 6.1.0-13-amd64)", false},
        {"NVIDIA GeForce GTX 1060 6GB/PCIe/SSE2", false},
        {"virgl (Apple M1)", false},
        {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(RendererProbe::isSoftwareRasteriser(c.name), c.software) << c.name;
}

// Children played by shell scripts standing in for the game run with the probe's argument.
class RendererProbeChild : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("sparkwheel-probe-" + std::to_string(getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string script(const std::string& body) {
        const fs::path p = dir / "child.sh";
        std::ofstream(p) << "#!/bin/sh\n" << body << "\n";
        fs::permissions(p, fs::perms::owner_all);
        return p.string();
    }
    // The pid a script wrote to dir/pid.
    pid_t childPid() {
        pid_t pid = 0;
        std::ifstream(dir / "pid") >> pid;
        return pid;
    }
    fs::path dir;
};

TEST_F(RendererProbeChild, TakesTheFirstLineOfWhatTheChildPrints) {
    RendererProbe probe;
    ASSERT_TRUE(
        probe.start(script("echo 'llvmpipe (LLVM 15.0.6, 256 bits)'; echo second line; echo oops >&2")));
    EXPECT_EQ(probe.finish(10000).value_or("none"), "llvmpipe (LLVM 15.0.6, 256 bits)");
    EXPECT_FALSE(probe.started());
    EXPECT_FALSE(probe.finish(10000).has_value()) << "a probe answers once";
}

TEST_F(RendererProbeChild, TheChildIsAskedWithThePrintArgument) {
    RendererProbe probe;
    ASSERT_TRUE(probe.start(script("echo \"$1 $#\"")));
    EXPECT_EQ(probe.finish(10000).value_or("none"), std::string(RendererProbe::kPrintArgument) + " 1");
}

TEST_F(RendererProbeChild, NoAnswerFromAChildThatFailsOrSaysNothing) {
    for (const char* body : {"echo llvmpipe; exit 1", "exit 0", "echo; exit 0", "kill -9 $$"}) {
        RendererProbe probe;
        ASSERT_TRUE(probe.start(script(body))) << body;
        EXPECT_FALSE(probe.finish(10000).has_value()) << body;
    }
}

TEST_F(RendererProbeChild, AProgramThatCannotStartGivesNoAnswer) {
    RendererProbe probe;
    EXPECT_FALSE(probe.start((dir / "no-such-program").string()));
    EXPECT_FALSE(probe.finish(100).has_value());
}

TEST_F(RendererProbeChild, AHangingChildIsKilledAtTheTimeout) {
    RendererProbe probe;
    ASSERT_TRUE(probe.start(script("echo $$ > \"" + (dir / "pid").string() + "\"; exec sleep 60")));
    EXPECT_FALSE(probe.finish(300).has_value());
    const pid_t pid = childPid();
    ASSERT_GT(pid, 0);
    // Killed and reaped: no such process is left, not even a zombie.
    EXPECT_EQ(kill(pid, 0), -1);
    EXPECT_EQ(errno, ESRCH);
}

TEST_F(RendererProbeChild, AChildNeverAskedIsKilledWithTheProbe) {
    pid_t pid = 0;
    {
        RendererProbe probe;
        ASSERT_TRUE(probe.start(script("echo $$ > \"" + (dir / "pid").string() + ".tmp\"; mv \"" +
                                       (dir / "pid").string() + ".tmp\" \"" + (dir / "pid").string() +
                                       "\"; exec sleep 60")));
        for (int i = 0; i < 1000 && !fs::exists(dir / "pid"); ++i) usleep(10000);
        pid = childPid();
    }
    ASSERT_GT(pid, 0);
    EXPECT_EQ(kill(pid, 0), -1);
    EXPECT_EQ(errno, ESRCH);
}

}  // namespace
