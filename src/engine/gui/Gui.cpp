#include "engine/gui/Gui.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/Screen.h"
#include "engine/gui/TextLayout.h"

namespace sw {

namespace {

constexpr std::size_t kCacheLimit = 256;

struct CachedText {
    SDL_Surface* surface = nullptr;  // the lines composed, white glyphs with alpha
    SDL_Texture* texture = nullptr;
    SDL_Renderer* textureOwner = nullptr;
    std::uint64_t lastUsed = 0;
};

struct GuiState {
    SDL_Renderer* renderer = nullptr;
    bool inPass = false;
    std::uint64_t clock = 0;
    std::unordered_map<std::string, CachedText> cache;

    // At exit the surfaces are plain memory and go with the cache. The textures are not touched:
    // each belongs to a renderer that frees them itself (releaseRenderer or SDL's own shutdown).
    ~GuiState() {
        for (auto& [k, e] : cache)
            if (e.surface) SDL_FreeSurface(e.surface);
    }
};

GuiState& state() {
    static GuiState s;
    return s;
}

void freeEntry(CachedText& e) {
    if (e.texture) SDL_DestroyTexture(e.texture);
    if (e.surface) SDL_FreeSurface(e.surface);
    e = {};
}

// Text colour is applied when drawing (as a texture modulation), so one cached picture serves
// every colour; the key therefore holds only what changes the glyphs' shapes and layout.
std::string cacheKey(const std::string& text, int px, TextAlign align) {
    return std::to_string(px) + '|' + std::to_string(static_cast<int>(align)) + '|' + text;
}

// Lays the lines out in white, each aligned within the widest.
SDL_Surface* composeText(const std::string& text, int px, TextAlign align) {
    return TextLayout(text, px).render(align);
}

void evictOld() {
    GuiState& st = state();
    if (st.cache.size() <= kCacheLimit) return;
    std::vector<std::pair<std::uint64_t, std::string>> ages;
    for (auto& [k, e] : st.cache) ages.emplace_back(e.lastUsed, k);
    std::sort(ages.begin(), ages.end());
    for (std::size_t i = 0; i < ages.size() - kCacheLimit / 2; ++i) {
        freeEntry(st.cache[ages[i].second]);
        st.cache.erase(ages[i].second);
    }
}

CachedText* cached(const std::string& text, const TextStyle& style) {
    if (text.empty()) return nullptr;
    const int px = style.pixelSize(Screen::height());
    GuiState& st = state();
    const std::string key = cacheKey(text, px, style.align);
    auto it = st.cache.find(key);
    if (it == st.cache.end()) {
        SDL_Surface* s = composeText(text, px, style.align);
        if (!s) return nullptr;
        evictOld();
        it = st.cache.emplace(key, CachedText{s, nullptr, nullptr, 0}).first;
    }
    it->second.lastUsed = ++st.clock;
    return &it->second;
}

}  // namespace

Vec2 Gui::measure(const std::string& text, const TextStyle& style) {
    const Padding& p = style.padding;
    Vec2 content;
    if (CachedText* c = cached(text, style))
        content = {static_cast<float>(c->surface->w), static_cast<float>(c->surface->h)};
    return {content.x + static_cast<float>(p.left + p.right),
            content.y + static_cast<float>(p.top + p.bottom)};
}

SDL_Surface* Gui::renderText(const std::string& text, const TextStyle& style) {
    CachedText* c = cached(text, style);
    return c ? c->surface : nullptr;
}

void Gui::drawBox(const GuiRect& rect, const std::string& text, const TextStyle& style) {
    GuiState& st = state();
    if (!st.inPass || !st.renderer) return;
    SDL_Renderer* r = st.renderer;
    if (style.background.a > 0.f) {
        const SDL_Color bg = style.background.toSdl();
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(r, bg.r, bg.g, bg.b, bg.a);
        const SDL_FRect box{rect.x, rect.y, rect.width, rect.height};
        SDL_RenderFillRectF(r, &box);
    }
    CachedText* c = cached(text, style);
    if (!c) return;
    if (!c->texture || c->textureOwner != r) {
        if (c->texture) SDL_DestroyTexture(c->texture);
        c->texture = SDL_CreateTextureFromSurface(r, c->surface);
        c->textureOwner = r;
        if (!c->texture) return;
        SDL_SetTextureBlendMode(c->texture, SDL_BLENDMODE_BLEND);
    }
    const SDL_Color col = style.textColor.toSdl();
    SDL_SetTextureColorMod(c->texture, col.r, col.g, col.b);
    SDL_SetTextureAlphaMod(c->texture, col.a);
    const Padding& p = style.padding;
    const float innerX = rect.x + p.left, innerY = rect.y + p.top;
    const float innerW = rect.width - p.left - p.right, innerH = rect.height - p.top - p.bottom;
    const float w = static_cast<float>(c->surface->w), h = static_cast<float>(c->surface->h);
    const float x = style.align == TextAlign::Left    ? innerX
                    : style.align == TextAlign::Right ? innerX + innerW - w
                                                      : innerX + (innerW - w) * 0.5f;
    const float y = style.vAlign == TextVAlign::Top      ? innerY
                    : style.vAlign == TextVAlign::Bottom ? innerY + innerH - h
                                                         : innerY + (innerH - h) * 0.5f;
    // Whole pixels keep the glyphs crisp.
    const SDL_Rect dst{static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)), c->surface->w,
                       c->surface->h};
    SDL_RenderCopy(r, c->texture, nullptr, &dst);
}

void Gui::beginPass(SDL_Renderer* renderer) {
    state().renderer = renderer;
    state().inPass = true;
}

void Gui::endPass() {
    state().inPass = false;
}

bool Gui::inPass() {
    return state().inPass;
}

int Gui::cacheSize() {
    return static_cast<int>(state().cache.size());
}

void Gui::releaseRenderer(SDL_Renderer* renderer) {
    GuiState& st = state();
    for (auto& [k, e] : st.cache)
        if (e.textureOwner == renderer) {
            if (e.texture) SDL_DestroyTexture(e.texture);
            e.texture = nullptr;
            e.textureOwner = nullptr;
        }
    if (st.renderer == renderer) st.renderer = nullptr;
}

void Gui::clearCache() {
    for (auto& [k, e] : state().cache) freeEntry(e);
    state().cache.clear();
}

}  // namespace sw
