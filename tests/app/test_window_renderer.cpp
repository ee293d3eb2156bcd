/*
 * Checks which OpenGL renderer names count as software rendering.
 */
#include <gtest/gtest.h>

#include "app/WindowRenderer.h"

using sw::WindowRenderer;

TEST(WindowRenderer, OnlyOpenGlThatRunsOnTheProcessorIsPassedOver) {
    // Matching ignores case, as LLVMPIPE shows, and "LLVM" alone must not decide: the Radeon name
    // contains it too, yet that is a graphics card.
    const struct {
        const char* glRenderer;
        bool software;
    } cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Mesa X11 (swrast)", true},
        {"Software Rasterizer", true},
        {"LLVMPIPE (LLVM 11)", true},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"NVIDIA GeForce GTX 1060 6GB/PCIe/SSE2", false},
        {"AMD Radeon RX 580 Series (polaris10, LLVM 15.0.6, DRM 3.49, 6.1.0-9-amd64)", false},
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WindowRenderer::isSoftwareRasteriser(c.glRenderer), c.software) << c.glRenderer;
}
