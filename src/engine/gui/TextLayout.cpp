#include "engine/gui/TextLayout.h"

#include <SDL_ttf.h>

#include <algorithm>

namespace sw {

namespace {

std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (;;) {
        const std::size_t nl = text.find('\n', start);
        std::string line = text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
        line.erase(std::remove(line.begin(), line.end(), '\r'), line.end());
        lines.push_back(std::move(line));
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    return lines;
}

// SDL_ttf puts the baseline at the font's ascent unless a glyph reaches above it, in which case
// the picture grows upwards; only then do the glyphs' own tops tell how far.
int baselineOf(TTF_Font* font, const std::string& text, int pictureHeight) {
    const int ascent = TTF_FontAscent(font), height = TTF_FontHeight(font);
    if (pictureHeight <= height) return ascent;
    int above = 0;
    for (char32_t c : FontChain::decodeUtf8(text)) {
        int top = 0;
        if (TTF_GlyphMetrics32(font, static_cast<Uint32>(c), nullptr, nullptr, nullptr, &top, nullptr) == 0)
            above = std::max(above, top - ascent);
    }
    return ascent + std::clamp(above, 0, pictureHeight - height);
}

}  // namespace

TextLayout::TextLayout(const std::string& text, int pixelSize) {
    FontChain& chain = FontChain::instance();
    int ascent = 0, descent = 0, lineSkip = 0;
    for (const std::string& lineText : splitLines(text)) {
        Line line;
        for (FontChain::Run& run : chain.runs(lineText, pixelSize)) {
            TTF_Font* font = chain.shapingFont(run, pixelSize);
            SDL_Surface* s =
                font ? TTF_RenderUTF8_Blended(font, run.text.c_str(), SDL_Color{255, 255, 255, 255})
                     : nullptr;
            int w = 0, h = 0;
            if (!s && font && TTF_SizeUTF8(font, run.text.c_str(), &w, &h) == 0 && w == 0)
                continue;  // only zero-width characters (joiners, marks on nothing): nothing to draw
            if (!s) {
                m_ok = false;
                m_lines.push_back(std::move(line));  // its runs' pictures are freed with the rest
                return;
            }
            PlacedRun placed;
            placed.x = line.width;
            placed.width = s->w;
            placed.baseline = baselineOf(font, run.text, s->h);
            placed.surface = s;
            placed.run = std::move(run);
            ascent = std::max(ascent, placed.baseline);
            descent = std::max(descent, s->h - placed.baseline);
            lineSkip = std::max(lineSkip, TTF_FontLineSkip(font));
            line.width += s->w;
            line.runs.push_back(std::move(placed));
        }
        m_width = std::max(m_width, line.width);
        m_lines.push_back(std::move(line));
    }
    m_baseline = ascent;
    m_lineHeight = std::max(lineSkip, ascent + descent);
}

TextLayout::~TextLayout() {
    for (Line& line : m_lines)
        for (PlacedRun& run : line.runs)
            if (run.surface) SDL_FreeSurface(run.surface);
}

SDL_Surface* TextLayout::render(TextAlign align) const {
    if (!m_ok || m_width <= 0 || height() <= 0) return nullptr;
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, m_width, height(), 32, SDL_PIXELFORMAT_ARGB8888);
    if (!out) return nullptr;
    SDL_FillRect(out, nullptr, SDL_MapRGBA(out->format, 255, 255, 255, 0));
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        const Line& line = m_lines[i];
        const int x0 = align == TextAlign::Left    ? 0
                       : align == TextAlign::Right ? m_width - line.width
                                                   : (m_width - line.width) / 2;
        const int top = static_cast<int>(i) * m_lineHeight + m_baseline;
        for (const PlacedRun& run : line.runs) {
            SDL_Rect dst{x0 + run.x, top - run.baseline, run.surface->w, run.surface->h};
            // Blended, so a glyph that overhangs its run's edge adds to its neighbour's ink.
            SDL_SetSurfaceBlendMode(run.surface, SDL_BLENDMODE_BLEND);
            SDL_BlitSurface(run.surface, nullptr, out, &dst);
        }
    }
    return out;
}

}  // namespace sw
