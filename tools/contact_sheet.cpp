// Renders every sprite of the baked atlas with its id onto one PNG, for reviewing the art.
//
//   sw_contact_sheet ATLAS_DIR OUT.png

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>

#include "engine/gui/Gui.h"
#include "engine/render/Screenshot.h"
#include "engine/render/SpriteAtlas.h"

namespace {

constexpr int kColumns = 6;
constexpr int kCell = 220;
constexpr int kLabel = 44;
constexpr int kMargin = 12;

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: sw_contact_sheet ATLAS_DIR OUT.png\n");
        return 2;
    }
    sw::SpriteAtlas atlas;
    std::string error;
    if (!atlas.load(argv[1], error)) {
        std::fprintf(stderr, "sw_contact_sheet: %s\n", error.c_str());
        return 1;
    }
    const auto sprites = atlas.all();
    const int density = atlas.chooseDensity(1e9f);  // the sharpest pages
    const int rows = std::max(1, (static_cast<int>(sprites.size()) + kColumns - 1) / kColumns);
    const int width = kColumns * kCell, height = rows * (kCell + kLabel);
    sw::OffscreenCanvas canvas(width, height);
    if (!canvas.ok()) {
        std::fprintf(stderr, "sw_contact_sheet: no canvas: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Renderer* r = canvas.renderer();
    SDL_SetRenderDrawColor(r, 236, 232, 224, 255);
    SDL_RenderClear(r);

    std::map<int, SDL_Texture*> pages;
    sw::TextStyle label;
    label.fontSize = 15;
    label.textColor = sw::Color::rgb8(43, 35, 53);
    label.align = sw::TextAlign::Center;
    sw::Gui::beginPass(r);
    for (std::size_t i = 0; i < sprites.size(); ++i) {
        const sw::Sprite& s = *sprites[i];
        const int cx = static_cast<int>(i % kColumns) * kCell,
                  cy = static_cast<int>(i / kColumns) * (kCell + kLabel);
        // A chequer behind each picture shows where it is transparent.
        for (int ty = 0; ty < kCell - 2 * kMargin; ty += 16)
            for (int tx = 0; tx < kCell - 2 * kMargin; tx += 16) {
                const bool dark = ((tx + ty) / 16) % 2 == 0;
                SDL_SetRenderDrawColor(r, dark ? 214 : 226, dark ? 210 : 222, dark ? 204 : 216, 255);
                SDL_Rect sq{cx + kMargin + tx, cy + kMargin + ty, std::min(16, kCell - 2 * kMargin - tx),
                            std::min(16, kCell - 2 * kMargin - ty)};
                SDL_RenderFillRect(r, &sq);
            }
        const sw::SpriteFrame& f = s.frames[density];
        SDL_Texture*& tex = pages[f.page];
        if (!tex) {
            if (SDL_Surface* page = atlas.page(density, f.page)) tex = SDL_CreateTextureFromSurface(r, page);
            if (tex) SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
        }
        const float box = static_cast<float>(kCell - 2 * kMargin);
        const float scale = std::min(box / f.rect.w, box / f.rect.h);
        const int w = static_cast<int>(std::lround(f.rect.w * scale)),
                  h = static_cast<int>(std::lround(f.rect.h * scale));
        const SDL_Rect dst{cx + (kCell - w) / 2, cy + (kCell - h) / 2, w, h};
        if (tex) SDL_RenderCopy(r, tex, &f.rect, &dst);
        char size[64];
        std::snprintf(size, sizeof size, "%.3g x %.3g u", s.size.x, s.size.y);
        sw::Gui::drawBox({static_cast<float>(cx), static_cast<float>(cy + kCell - 6),
                          static_cast<float>(kCell), static_cast<float>(kLabel)},
                         s.id + "\n" + size, label);
    }
    sw::Gui::endPass();
    sw::Gui::releaseRenderer(r);
    for (auto& [p, t] : pages)
        if (t) SDL_DestroyTexture(t);
    if (!sw::saveScreenshot(r, argv[2], error)) {
        std::fprintf(stderr, "sw_contact_sheet: %s\n", error.c_str());
        return 1;
    }
    std::printf("sw_contact_sheet: %zu sprites on %s\n", sprites.size(), argv[2]);
    return 0;
}
