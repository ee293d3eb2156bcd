#pragma once
#include <SDL.h>

#include <string>
#include <vector>

#include "engine/gui/FontChain.h"
#include "engine/gui/TextStyle.h"

namespace sw {

/// Text laid out for drawing: one line per '\n', each line cut into runs of one font and one
/// direction (see FontChain::runs) placed side by side in their order on the screen, every run
/// standing on the line's common baseline. Gui measures and draws exactly this picture.
class TextLayout final {
  public:
    struct PlacedRun {
        FontChain::Run run;
        int x = 0;                       // left edge within its line, in pixels
        int width = 0;                   // in pixels
        int baseline = 0;                // the baseline's row within the run's own picture
        SDL_Surface* surface = nullptr;  // the run in white with alpha, owned by the layout
    };
    struct Line {
        std::vector<PlacedRun> runs;
        int width = 0;
    };

    TextLayout(const std::string& text, int pixelSize);
    ~TextLayout();
    TextLayout(const TextLayout&) = delete;
    TextLayout& operator=(const TextLayout&) = delete;

    /// False when a font could not be opened or a run could not be rendered.
    bool ok() const { return m_ok; }
    const std::vector<Line>& lines() const { return m_lines; }
    /// The widest line.
    int width() const { return m_width; }
    /// From one line's top to the next.
    int lineHeight() const { return m_lineHeight; }
    /// The baseline's row within every line.
    int baseline() const { return m_baseline; }
    int height() const { return m_lineHeight * static_cast<int>(m_lines.size()); }

    /// The lines in white with alpha (ARGB8888), each aligned within the widest; the caller frees
    /// it. nullptr when there is nothing to see or the layout failed.
    SDL_Surface* render(TextAlign align) const;

  private:
    std::vector<Line> m_lines;
    bool m_ok = true;
    int m_width = 0, m_lineHeight = 0, m_baseline = 0;
};

}  // namespace sw
