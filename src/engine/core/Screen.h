#pragma once

namespace sw {

/// The drawable size in pixels that the game reads (the window's drawable size, or the
/// headless canvas). Set by the platform layer; 1280 × 720 until then.
class Screen final {
public:
    static int width() { return s_width; }
    static int height() { return s_height; }
    static void setSize(int w, int h) {
        s_width = w > 0 ? w : 1;
        s_height = h > 0 ? h : 1;
    }

private:
    static inline int s_width = 1280;
    static inline int s_height = 720;
};

}  // namespace sw
