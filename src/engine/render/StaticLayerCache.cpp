#include "engine/render/StaticLayerCache.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/render/Drawable.h"

namespace sw {

namespace {

int floorDiv(int a, int b) {
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

}  // namespace

StaticLayerCache::StaticLayerCache(SDL_Renderer* renderer)
    : m_renderer(renderer), m_targets(renderer && SDL_RenderTargetSupported(renderer)) {}

StaticLayerCache::~StaticLayerCache() {
    clear();
    if (m_scratch) SDL_DestroyTexture(m_scratch);
}

void StaticLayerCache::release(Band& band) {
    for (Piece& p : band.pieces)
        if (p.texture) SDL_DestroyTexture(p.texture);
    band.pieces.clear();
}

void StaticLayerCache::clear() {
    for (Band& b : m_bands) release(b);
    m_bands.clear();
    m_placed.clear();
}

std::size_t StaticLayerCache::bytes() const {
    std::size_t n = 0;
    for (const Band& b : m_bands)
        for (const Piece& p : b.pieces)
            n += static_cast<std::size_t>(p.width) * static_cast<std::size_t>(p.height) * 4;
    return n;
}

bool StaticLayerCache::matches(const DrawContext& ctx, std::span<const DrawEntry* const> run, float blend) {
    const Affine2& m = ctx.worldToScreen();
    m_now.clear();
    for (const DrawEntry* e : run)
        m_now.push_back({e->drawable, e->sequence, e->object->transform().drawMatrix(blend)});
    // The bands hold the run at one scale and one sideways place; only an up-and-down slide of
    // the view keeps them.
    return m_now == m_placed && m.a == m_base.a && m.b == m_base.b && m.c == m_base.c && m.d == m_base.d &&
           m.tx == m_base.tx && static_cast<int>(ctx.targetWidth()) == m_width &&
           ctx.densityIndex() == m_density;
}

void StaticLayerCache::opaqueRows(const DrawContext& ctx, std::span<const DrawEntry* const> run, float blend,
                                  std::vector<std::pair<int, int>>& rows) {
    const int height = static_cast<int>(ctx.targetHeight());
    if (!m_targets || m_width <= 0 || height <= 0 || m_bands.empty() || !matches(ctx, run, blend)) return;
    const float slide = ctx.worldToScreen().ty - m_phase;
    if (!std::isfinite(slide) || std::fabs(slide) > 1e8f) return;
    const int offset = static_cast<int>(std::lround(slide));
    for (const Band& b : m_bands)
        for (const Piece& p : b.pieces) {
            if (!p.opaque || p.left != 0 || p.width != m_width) continue;
            const int top = std::max(0, offset + b.index * kBandHeight + p.top);
            const int bottom = std::min(height, offset + b.index * kBandHeight + p.top + p.height);
            if (top < bottom) rows.emplace_back(top, bottom);
        }
}

void StaticLayerCache::draw(DrawContext& ctx, std::span<const DrawEntry* const> run, const SpriteAtlas& atlas,
                            TextureSource& textures, float blend) {
    const Affine2& m = ctx.worldToScreen();
    const int width = static_cast<int>(ctx.targetWidth()), height = static_cast<int>(ctx.targetHeight());
    if (!m_targets || width <= 0 || height <= 0) {
        for (const DrawEntry* e : run) e->drawable->draw(ctx);
        return;
    }
    if (!matches(ctx, run, blend)) {
        clear();
        m_placed.swap(m_now);
        m_base = m;
        m_phase = m.ty - std::floor(m.ty);
        m_width = width;
        m_density = ctx.densityIndex();
    }
    // Row r of the bands' picture shows on screen row r + offset.
    const float slide = m.ty - m_phase;
    if (!std::isfinite(slide) || std::fabs(slide) > 1e8f) {
        for (const DrawEntry* e : run) e->drawable->draw(ctx);
        return;
    }
    const int offset = static_cast<int>(std::lround(slide));
    const int first = floorDiv(-offset, kBandHeight), last = floorDiv(height - 1 - offset, kBandHeight);
    // A little of what lies just off screen is kept, so a slide back and forth draws nothing anew.
    const int margin = (height / 2 + kBandHeight - 1) / kBandHeight;
    std::erase_if(m_bands, [&](Band& b) {
        const bool far = b.index < first - margin || b.index > last + margin;
        if (far) release(b);
        return far;
    });
    for (int k = first; k <= last; ++k) {
        auto it = std::find_if(m_bands.begin(), m_bands.end(), [k](const Band& b) { return b.index == k; });
        if (it == m_bands.end()) {
            Band band;
            band.index = k;
            if (!drawBand(band, ctx, run, atlas, textures, blend)) {
                // Nothing could be kept (out of texture memory): this frame draws the run itself.
                for (const DrawEntry* e : run) e->drawable->draw(ctx);
                return;
            }
            m_bands.push_back(band);
            it = m_bands.end() - 1;
        }
        for (const Piece& p : it->pieces)
            ctx.addCopy(p.texture, {p.left, offset + k * kBandHeight + p.top, p.width, p.height});
    }
}

bool StaticLayerCache::drawBand(Band& band, DrawContext& ctx, std::span<const DrawEntry* const> run,
                                const SpriteAtlas& atlas, TextureSource& textures, float blend) {
    ctx.flush();
    ++m_bandsDrawn;
    if (!m_scratch || m_scratchWidth != m_width) {
        if (m_scratch) SDL_DestroyTexture(m_scratch);
        m_scratch = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, m_width,
                                      kBandHeight);
        m_scratchWidth = m_scratch ? m_width : 0;
        if (!m_scratch) return false;
    }
    SDL_Texture* const screen = SDL_GetRenderTarget(m_renderer);
    if (SDL_SetRenderTarget(m_renderer, m_scratch) != 0) return false;
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 0);
    SDL_RenderClear(m_renderer);
    bool drewAny = false;
    {
        DrawContext into(m_renderer, ctx.view(), atlas, textures, blend);
        Affine2 m = m_base;
        m.ty = m_phase - static_cast<float>(band.index * kBandHeight);
        into.drawInto(m, m_width, kBandHeight);
        for (const DrawEntry* e : run) e->drawable->draw(into);
        into.flush();
        drewAny = into.verticesAdded() > 0;
    }
    m_pixels.resize(static_cast<std::size_t>(m_width) * kBandHeight);
    const bool read = drewAny && SDL_RenderReadPixels(m_renderer, nullptr, SDL_PIXELFORMAT_ARGB8888,
                                                      m_pixels.data(), m_width * 4) == 0;
    SDL_SetRenderTarget(m_renderer, screen);
    if (!drewAny) return true;  // an empty band: nothing to copy
    if (!read) return false;

    // Blending over the cleared band left colours multiplied by their cover; they are put back,
    // so the band blends onto the screen as the drawables themselves would.
    enum class Row { Empty, Opaque, Mixed };
    std::vector<Row> rows(kBandHeight, Row::Empty);
    for (int y = 0; y < kBandHeight; ++y) {
        Uint32* row = &m_pixels[static_cast<std::size_t>(y) * m_width];
        bool any = false, clear = false;
        for (int x = 0; x < m_width; ++x) {
            const Uint32 p = row[x];
            const Uint32 a = p >> 24;
            if (a == 255) {
                any = true;
                continue;
            }
            clear = true;
            if (a == 0) continue;
            any = true;
            const auto up = [a](Uint32 c) { return std::min<Uint32>(255, (c * 255 + a / 2) / a); };
            row[x] = (a << 24) | (up((p >> 16) & 255) << 16) | (up((p >> 8) & 255) << 8) | up(p & 255);
        }
        rows[y] = !any ? Row::Empty : clear ? Row::Mixed : Row::Opaque;
    }
    const auto keep = [&](int top, int height, int left, int width, bool opaque) {
        Piece p;
        p.top = top;
        p.height = height;
        p.left = left;
        p.width = width;
        p.opaque = opaque;
        p.texture =
            SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, width, height);
        if (!p.texture ||
            SDL_UpdateTexture(p.texture, nullptr, &m_pixels[static_cast<std::size_t>(top) * m_width + left],
                              m_width * 4) != 0) {
            if (p.texture) SDL_DestroyTexture(p.texture);
            return false;
        }
        SDL_SetTextureBlendMode(p.texture, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(p.texture, SDL_ScaleModeNearest);
        band.pieces.push_back(p);
        return true;
    };
    enum class Tile { Empty, Opaque, Mixed };
    std::vector<Tile> tiles;
    for (int y = 0; y < kBandHeight;) {
        const Row kind = rows[y];
        int end = y + 1;
        while (end < kBandHeight && rows[end] == kind) ++end;
        if (kind == Row::Opaque && !keep(y, end - y, 0, m_width, true)) {
            release(band);
            return false;
        }
        for (int top = y; kind == Row::Mixed && top < end; top += kStripRows) {
            const int height = std::min(kStripRows, end - top);
            const int count = (m_width + kTileColumns - 1) / kTileColumns;
            tiles.assign(static_cast<std::size_t>(count), Tile::Empty);
            for (int t = 0; t < count; ++t) {
                bool any = false, all = true;
                const int x0 = t * kTileColumns, x1 = std::min(m_width, x0 + kTileColumns);
                for (int r = top; r < top + height; ++r) {
                    const Uint32* row = &m_pixels[static_cast<std::size_t>(r) * m_width];
                    for (int x = x0; x < x1; ++x) {
                        const Uint32 a = row[x] >> 24;
                        any = any || a != 0;
                        all = all && a == 255;
                    }
                }
                tiles[t] = !any ? Tile::Empty : all ? Tile::Opaque : Tile::Mixed;
            }
            for (int t = 0; t < count;) {
                int last = t + 1;
                while (last < count && tiles[last] == tiles[t]) ++last;
                const int x0 = t * kTileColumns, x1 = std::min(m_width, last * kTileColumns);
                if (tiles[t] != Tile::Empty && !keep(top, height, x0, x1 - x0, tiles[t] == Tile::Opaque)) {
                    release(band);
                    return false;
                }
                t = last;
            }
        }
        y = end;
    }
    return true;
}

}  // namespace sw
