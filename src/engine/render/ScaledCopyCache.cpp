#include "engine/render/ScaledCopyCache.h"

#include <algorithm>

namespace sw {

ScaledCopyCache::ScaledCopyCache(SDL_Renderer* renderer)
    : m_renderer(renderer), m_targets(renderer && SDL_RenderTargetSupported(renderer)) {}

ScaledCopyCache::~ScaledCopyCache() {
    clear();
}

void ScaledCopyCache::clear() {
    for (Entry& e : m_entries) SDL_DestroyTexture(e.scaled);
    m_entries.clear();
    m_bytes = 0;
    m_askedLastFrame.clear();
    m_askedThisFrame.clear();
}

void ScaledCopyCache::beginFrame(std::size_t budgetBytes) {
    ++m_frame;
    m_budget = budgetBytes;
    m_askedLastFrame.swap(m_askedThisFrame);
    m_askedThisFrame.clear();
    std::erase_if(m_entries, [this](const Entry& e) {
        const bool old = e.lastUsed + kFramesKept < m_frame;
        if (old) {
            SDL_DestroyTexture(e.scaled);
            m_bytes -= e.bytes;
        }
        return old;
    });
    dropOldestBeyond(m_budget);
}

void ScaledCopyCache::dropOldestBeyond(std::size_t budget) {
    while (m_bytes > budget && !m_entries.empty()) {
        auto oldest =
            std::min_element(m_entries.begin(), m_entries.end(),
                             [](const Entry& a, const Entry& b) { return a.lastUsed < b.lastUsed; });
        SDL_DestroyTexture(oldest->scaled);
        m_bytes -= oldest->bytes;
        m_entries.erase(oldest);
    }
}

SDL_Texture* ScaledCopyCache::scaled(SDL_Texture* texture, const SDL_Rect& src, int width, int height) {
    if (!m_targets || !texture || width <= 0 || height <= 0 || src.w <= 0 || src.h <= 0) return nullptr;
    const Key key{texture, src.x, src.y, src.w, src.h, width, height};
    for (Entry& e : m_entries)
        if (e.key == key) {
            e.lastUsed = m_frame;
            return e.scaled;
        }
    const std::size_t bytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
    if (bytes > m_budget) return nullptr;
    const bool askedBefore =
        std::find(m_askedLastFrame.begin(), m_askedLastFrame.end(), key) != m_askedLastFrame.end();
    if (!askedBefore) {
        m_askedThisFrame.push_back(key);
        return nullptr;
    }
    SDL_Texture* made = make(key);
    if (!made) return nullptr;
    m_entries.push_back({key, made, m_frame, bytes});
    m_bytes += bytes;
    // What is drawn this frame stays; older pictures make room.
    dropOldestBeyond(m_budget);
    return made;
}

SDL_Texture* ScaledCopyCache::make(const Key& key) {
    Uint32 format = SDL_PIXELFORMAT_ARGB8888;
    if (SDL_QueryTexture(key.texture, &format, nullptr, nullptr, nullptr) != 0) return nullptr;
    SDL_Texture* out = SDL_CreateTexture(m_renderer, format, SDL_TEXTUREACCESS_TARGET, key.width, key.height);
    if (!out) return nullptr;
    SDL_Texture* const screen = SDL_GetRenderTarget(m_renderer);
    if (SDL_SetRenderTarget(m_renderer, out) != 0) {
        SDL_DestroyTexture(out);
        return nullptr;
    }
    // The picture's own pixels, alpha and all: blending and tint come when it is drawn.
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    Uint8 r = 255, g = 255, b = 255, a = 255;
    SDL_GetTextureBlendMode(key.texture, &mode);
    SDL_GetTextureColorMod(key.texture, &r, &g, &b);
    SDL_GetTextureAlphaMod(key.texture, &a);
    SDL_SetTextureBlendMode(key.texture, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(key.texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(key.texture, 255);
    const SDL_Rect src{key.x, key.y, key.w, key.h};
    const bool ok = SDL_RenderCopy(m_renderer, key.texture, &src, nullptr) == 0;
    SDL_SetTextureBlendMode(key.texture, mode);
    SDL_SetTextureColorMod(key.texture, r, g, b);
    SDL_SetTextureAlphaMod(key.texture, a);
    SDL_SetRenderTarget(m_renderer, screen);
    if (!ok) {
        SDL_DestroyTexture(out);
        return nullptr;
    }
    ++m_made;
    return out;
}

}  // namespace sw
