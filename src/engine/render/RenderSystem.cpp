#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/gui/Gui.h"
#include "engine/gui/GuiElement.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteAtlasPage.h"
#include "engine/render/TurnedQuadPainter.h"

namespace sw {

DrawContext::DrawContext(SDL_Renderer* renderer, const CameraView& view, const SpriteAtlas& atlas,
                         TextureSource& textures, float blend)
    : m_renderer(renderer), m_view(view), m_atlas(atlas), m_textures(textures), m_blend(blend) {
    m_density = atlas.chooseDensity(view.pixelsPerUnit());
    SDL_RendererInfo info;
    m_software = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    const float ppu = view.pixelsPerUnit();
    m_worldToScreen = {ppu,
                       0.f,
                       0.f,
                       -ppu,
                       view.screenWidth * 0.5f - view.center.x * ppu,
                       view.screenHeight * 0.5f + view.center.y * ppu};
    m_targetWidth = static_cast<float>(view.screenWidth);
    m_targetHeight = static_cast<float>(view.screenHeight);
    m_batch.reserve(6 * 512);
    m_painter = textures.turnedQuadPainter();
}

void DrawContext::drawInto(const Affine2& worldToScreen, int width, int height) {
    flush();
    // A band keeps its alpha for the screen later, which the painter's blit onto it would not
    // give back exactly as the triangles do.
    m_painter = nullptr;
    m_worldToScreen = worldToScreen;
    m_targetWidth = static_cast<float>(width);
    m_targetHeight = static_cast<float>(height);
}

bool DrawContext::copyScaled(SDL_Texture* texture, const SDL_Vertex& tl, const SDL_Vertex& br, bool opaque) {
    // The software renderer would turn this quad into a scaled copy of the rectangle of texels
    // its corners name, rounded down as it rounds them; the same rectangle kept at the quad's size
    // is copied instead, tinted the same way.
    int tw = 0, th = 0;
    if (SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th) != 0) return false;
    SDL_Rect src;
    src.x = static_cast<int>(tl.tex_coord.x * tw);
    src.y = static_cast<int>(tl.tex_coord.y * th);
    src.w = static_cast<int>(br.tex_coord.x * tw) - src.x;
    src.h = static_cast<int>(br.tex_coord.y * th) - src.y;
    const SDL_Rect dst{static_cast<int>(tl.position.x), static_cast<int>(tl.position.y),
                       static_cast<int>(br.position.x - tl.position.x),
                       static_cast<int>(br.position.y - tl.position.y)};
    const bool plain = src.w == dst.w && src.h == dst.h;
    if (plain && m_hidden.empty()) return false;  // already a plain copy, drawn whole
    SDL_Texture* from = plain ? texture : m_textures.scaledCopy(texture, src, dst.w, dst.h);
    if (!from) return false;
    if (!plain) src = {0, 0, dst.w, dst.h};
    flush();
    // The rows hidden under what comes later are opaque there, so the screen is covered.
    settleClear(opaque && tl.color.a == 255 ? &dst : nullptr);
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    Uint8 r = 255, g = 255, b = 255, a = 255;
    SDL_GetTextureBlendMode(from, &mode);
    SDL_GetTextureColorMod(from, &r, &g, &b);
    SDL_GetTextureAlphaMod(from, &a);
    SDL_SetTextureColorMod(from, tl.color.r, tl.color.g, tl.color.b);
    SDL_SetTextureAlphaMod(from, tl.color.a);
    SDL_SetTextureBlendMode(from, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    // The picture maps row for row onto dst, so a run of visible rows is a run of its rows.
    int y = dst.y;
    const int bottom = dst.y + dst.h;
    for (std::size_t k = 0; y < bottom; ++k) {
        const int hiddenTop = k < m_hidden.size() ? m_hidden[k].first : bottom;
        const int hiddenBottom = k < m_hidden.size() ? m_hidden[k].second : bottom;
        if (hiddenBottom <= y) continue;
        const int end = std::min(bottom, hiddenTop);
        if (end > y) {
            const SDL_Rect part{src.x, src.y + (y - dst.y), src.w, end - y};
            const SDL_Rect to{dst.x, y, dst.w, end - y};
            SDL_RenderCopy(m_renderer, from, &part, &to);
            ++m_drawCalls;
        }
        y = std::max(y, hiddenBottom);
    }
    // A page's own texture is shared: its settings go back (SDL took them when the copies were
    // queued).
    if (plain) {
        SDL_SetTextureBlendMode(from, mode);
        SDL_SetTextureColorMod(from, r, g, b);
        SDL_SetTextureAlphaMod(from, a);
    }
    m_verticesAdded += 6;
    return true;
}

void DrawContext::hideRows(std::vector<std::pair<int, int>> rows) {
    std::sort(rows.begin(), rows.end());
    m_hidden.clear();
    for (const auto& r : rows) {
        if (r.second <= r.first) continue;
        if (!m_hidden.empty() && r.first <= m_hidden.back().second)
            m_hidden.back().second = std::max(m_hidden.back().second, r.second);
        else
            m_hidden.push_back(r);
    }
}

void DrawContext::clearFirst(SDL_Color colour) {
    m_clearWaits = true;
    m_clearColour = colour;
}

void DrawContext::settleClear(const SDL_Rect* cover) {
    if (!m_clearWaits) return;
    m_clearWaits = false;
    if (cover && cover->x <= 0 && cover->y <= 0 && cover->x + cover->w >= m_targetWidth &&
        cover->y + cover->h >= m_targetHeight)
        return;
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(m_renderer, m_clearColour.r, m_clearColour.g, m_clearColour.b, 255);
    SDL_RenderClear(m_renderer);
}

void DrawContext::finish() {
    flush();
    settleClear(nullptr);
}

void DrawContext::addCopy(SDL_Texture* texture, const SDL_Rect& dst) {
    flush();
    if (!texture) return;
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    SDL_GetTextureBlendMode(texture, &mode);
    settleClear(mode == SDL_BLENDMODE_NONE ? &dst : nullptr);
    SDL_RenderCopy(m_renderer, texture, nullptr, &dst);
    ++m_drawCalls;
}

Affine2 DrawContext::drawMatrix(const Transform& t) const {
    return t.drawMatrix(m_blend);
}

Affine2 DrawContext::screenMatrix(const Transform& t) const {
    return m_worldToScreen * t.drawMatrix(m_blend);
}

bool DrawContext::spriteTexture(const Sprite& sprite, SDL_Texture*& texture, float uv[4]) {
    if (m_density >= static_cast<int>(sprite.frames.size())) return false;
    SDL_Rect r;
    texture = m_textures.frameTexture(m_density, sprite.frames[m_density], r);
    if (!texture) return false;
    int w = 0, h = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
    uv[0] = static_cast<float>(r.x) / w;
    uv[1] = static_cast<float>(r.y) / h;
    uv[2] = static_cast<float>(r.x + r.w) / w;
    uv[3] = static_cast<float>(r.y + r.h) / h;
    return true;
}

bool DrawContext::opaqueSpriteTexture(const Sprite& sprite, SDL_Texture*& texture, float uv[4]) {
    if (m_density >= static_cast<int>(sprite.frames.size())) return false;
    // The page comes first: its pixels are what tell whether the sprite is opaque.
    if (!spriteTexture(sprite, texture, uv) || !sprite.frames[m_density].opaque) return false;
    if (SDL_Texture* own = m_textures.opaqueTexture(sprite, m_density)) {
        texture = own;
        uv[0] = uv[1] = 0.f;
        uv[2] = uv[3] = 1.f;
    }
    return true;
}

void DrawContext::addTriangles(SDL_Texture* texture, const SDL_Vertex* vertices, int count, bool opaque) {
    if (count <= 0) return;
    if (m_painter && m_painter->pending()) flushPainted();
    if (texture != m_batchTexture || opaque != m_batchOpaque) {
        flush();
        m_batchTexture = texture;
        m_batchOpaque = opaque;
    }
    m_batch.insert(m_batch.end(), vertices, vertices + count);
    m_verticesAdded += count;
}

void DrawContext::addQuad(SDL_Texture* texture, const SDL_Vertex corners[4], bool opaque) {
    // SDL's software renderer redraws two triangles that make an upright rectangle along its
    // top-left to bottom-right diagonal as a plain copy: much faster, but a copy cannot mirror or
    // turn the picture. So an upright quad whose picture is the right way round is sent in that
    // shape, and one that is mirrored or turned a quarter goes as four triangles round its centre,
    // which SDL leaves alone. Other renderers draw all three shapes alike.
    const SDL_Vertex* c = corners;
    const bool upright = (c[0].position.x == c[1].position.x && c[1].position.y == c[2].position.y &&
                          c[2].position.x == c[3].position.x && c[3].position.y == c[0].position.y) ||
                         (c[0].position.y == c[1].position.y && c[1].position.x == c[2].position.x &&
                          c[2].position.y == c[3].position.y && c[3].position.x == c[0].position.x);
    if (upright) {
        // A copy rounds its position and its width to whole pixels separately, which can leave the
        // last column of a quad that reaches the screen's edge, or the seam between two quads that
        // touch, uncovered. Corners on whole pixels make both roundings exact: shared edges stay
        // shared and a quad covers exactly the pixels its edges enclose.
        SDL_Vertex p[4];
        for (int i = 0; i < 4; ++i) {
            p[i] = c[i];
            p[i].position = {std::round(c[i].position.x), std::round(c[i].position.y)};
        }
        if (p[0].position.x == p[2].position.x || p[0].position.y == p[2].position.y)
            return;  // under a pixel
        int tl = 0, br = 0;
        for (int i = 1; i < 4; ++i) {
            if (p[i].position.x <= p[tl].position.x && p[i].position.y <= p[tl].position.y) tl = i;
            if (p[i].position.x >= p[br].position.x && p[i].position.y >= p[br].position.y) br = i;
        }
        const int tr = (tl + 1) % 4 == br ? (tl + 3) % 4 : (tl + 1) % 4;  // a corner off the diagonal
        const float x0 = p[tl].position.x, y0 = p[tl].position.y, x1 = p[br].position.x,
                    y1 = p[br].position.y;
        const float sw = m_targetWidth, sh = m_targetHeight;
        if (x1 <= 0.f || y1 <= 0.f || x0 >= sw || y0 >= sh) {
            ++m_culled;
            return;
        }
        if (x0 < 0.f || y0 < 0.f || x1 > sw || y1 > sh) {
            // Cut to the screen: SDL's software copy of a rectangle that runs off the screen scales
            // the whole of it into a scratch picture first, which for a sky three screens tall
            // costs more than the rest of the frame. The picture maps linearly over the rectangle,
            // so each cut corner's texture position follows from its place in it.
            const int other = (tl + 2) % 4 == br ? (tr + 2) % 4 : tr;  // the second off-diagonal corner
            const int alongX = p[tr].position.y == y0 ? tr : other;    // (x1, y0)
            const int alongY = alongX == tr ? other : tr;              // (x0, y1)
            const SDL_FPoint t0 = p[tl].tex_coord, tx = p[alongX].tex_coord, ty = p[alongY].tex_coord;
            for (SDL_Vertex& v : p) {
                v.position.x = std::clamp(v.position.x, 0.f, sw);
                v.position.y = std::clamp(v.position.y, 0.f, sh);
                const float fx = (v.position.x - x0) / (x1 - x0), fy = (v.position.y - y0) / (y1 - y0);
                v.tex_coord = {t0.x + (tx.x - t0.x) * fx + (ty.x - t0.x) * fy,
                               t0.y + (tx.y - t0.y) * fx + (ty.y - t0.y) * fy};
            }
        }
        const bool straight = (br - tl + 4) % 4 == 2 && p[tl].tex_coord.x < p[br].tex_coord.x &&
                              p[tl].tex_coord.y < p[br].tex_coord.y &&
                              (p[tr].position.y == p[tl].position.y ? p[tr].tex_coord.y == p[tl].tex_coord.y
                                                                    : p[tr].tex_coord.x == p[tl].tex_coord.x);
        if (straight && m_software && texture && copyScaled(texture, p[tl], p[br], opaque)) return;
        if (straight) {
            const int other = (tl + 2) % 4 == br ? (tr + 2) % 4 : tr;
            const SDL_Vertex v[6] = {p[tl], p[tr], p[br], p[tl], p[br], p[other]};
            addTriangles(texture, v, 6, opaque);
            return;
        }
        if (paintTurned(texture, p)) return;
        SDL_Vertex mid;
        mid.position = {(p[0].position.x + p[2].position.x) * 0.5f,
                        (p[0].position.y + p[2].position.y) * 0.5f};
        mid.color = p[0].color;
        mid.tex_coord = {(p[0].tex_coord.x + p[2].tex_coord.x) * 0.5f,
                         (p[0].tex_coord.y + p[2].tex_coord.y) * 0.5f};
        SDL_Vertex v[12];
        for (int i = 0; i < 4; ++i) {
            v[3 * i] = mid;
            v[3 * i + 1] = p[i];
            v[3 * i + 2] = p[(i + 1) % 4];
        }
        addTriangles(texture, v, 12, opaque);
        return;
    }
    float x0 = c[0].position.x, x1 = x0, y0 = c[0].position.y, y1 = y0;
    for (int i = 1; i < 4; ++i) {
        x0 = std::min(x0, c[i].position.x), x1 = std::max(x1, c[i].position.x);
        y0 = std::min(y0, c[i].position.y), y1 = std::max(y1, c[i].position.y);
    }
    if (!onScreen(x0, y0, x1, y1)) {
        ++m_culled;
        return;
    }
    addTurnedQuad(texture, c, opaque, kMaxQuadSplits);
}

namespace {
SDL_Vertex midVertex(const SDL_Vertex& a, const SDL_Vertex& b) {
    SDL_Vertex m;
    m.position = {(a.position.x + b.position.x) * 0.5f, (a.position.y + b.position.y) * 0.5f};
    m.tex_coord = {(a.tex_coord.x + b.tex_coord.x) * 0.5f, (a.tex_coord.y + b.tex_coord.y) * 0.5f};
    m.color = {static_cast<Uint8>((a.color.r + b.color.r + 1) / 2),
               static_cast<Uint8>((a.color.g + b.color.g + 1) / 2),
               static_cast<Uint8>((a.color.b + b.color.b + 1) / 2),
               static_cast<Uint8>((a.color.a + b.color.a + 1) / 2)};
    return m;
}
}  // namespace

void DrawContext::addTurnedQuad(SDL_Texture* texture, const SDL_Vertex corners[4], bool opaque,
                                int splitsLeft) {
    // SDL's software rasteriser reads outside the texture on big textured triangles (a turned
    // board a thousand pixels across at 2353x1264 crashed it, and the soak runs found smaller
    // ones too), so a turned quad over a few hundred pixels goes as four quarter quads. A sprite's
    // quad is a parallelogram, mapped affinely, so the quarters show exactly the same picture.
    // Splits stop after a few rounds whatever the size.
    if (paintTurned(texture, corners)) return;
    const SDL_Vertex* c = corners;
    float longest = 0.f;
    for (int i = 0; i < 4; ++i)
        longest = std::max(longest, std::hypot(c[(i + 1) % 4].position.x - c[i].position.x,
                                               c[(i + 1) % 4].position.y - c[i].position.y));
    if (splitsLeft > 0 && std::isfinite(longest) && longest > kMaxTurnedQuadSide) {
        const SDL_Vertex m01 = midVertex(c[0], c[1]), m12 = midVertex(c[1], c[2]);
        const SDL_Vertex m23 = midVertex(c[2], c[3]), m30 = midVertex(c[3], c[0]);
        const SDL_Vertex mid = midVertex(m01, m23);
        const SDL_Vertex quarters[4][4] = {
            {c[0], m01, mid, m30}, {m01, c[1], m12, mid}, {mid, m12, c[2], m23}, {m30, mid, m23, c[3]}};
        for (const auto& q : quarters) addTurnedQuad(texture, q, opaque, splitsLeft - 1);
        return;
    }
    const SDL_Vertex v[6] = {c[0], c[1], c[2], c[0], c[2], c[3]};
    addTriangles(texture, v, 6, opaque);
}

bool DrawContext::paintTurned(SDL_Texture* texture, const SDL_Vertex corners[4]) {
    if (!m_painter || !texture) return false;
    if (!m_batch.empty()) flushTriangles();
    if (!m_painter->add(texture, corners, static_cast<int>(m_targetWidth), static_cast<int>(m_targetHeight)))
        return false;
    m_verticesAdded += 6;
    return true;
}

void DrawContext::flushPainted() {
    if (!m_painter || !m_painter->pending()) return;
    settleClear(nullptr);
    m_drawCalls += m_painter->flush();
}

void DrawContext::flush() {
    flushTriangles();
    flushPainted();
}

void DrawContext::flushTriangles() {
    if (m_batch.empty()) return;
    settleClear(nullptr);
    // Opaque pixels over whatever is below need no blending, which every renderer does faster.
    // The renderer takes the texture's blend mode when the call is queued, so it is put back at once.
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    if (m_batchOpaque && m_batchTexture) {
        SDL_GetTextureBlendMode(m_batchTexture, &mode);
        SDL_SetTextureBlendMode(m_batchTexture, SDL_BLENDMODE_NONE);
    }
    SDL_RenderGeometry(m_renderer, m_batchTexture, m_batch.data(), static_cast<int>(m_batch.size()), nullptr,
                       0);
    if (m_batchOpaque && m_batchTexture) SDL_SetTextureBlendMode(m_batchTexture, mode);
    ++m_drawCalls;
    m_batch.clear();
}

namespace {

// The software renderer copies a picture fast only into the same pixel format: a window's surface
// (when it has one) or the in-memory canvas, which is RGB888.
Uint32 outputFormatOf(SDL_Renderer* renderer) {
    if (SDL_Window* w = renderer ? SDL_RenderGetWindow(renderer) : nullptr)
        if (const Uint32 f = SDL_GetWindowPixelFormat(w); f != SDL_PIXELFORMAT_UNKNOWN) return f;
    return SDL_PIXELFORMAT_RGB888;
}

}  // namespace

RenderSystem::RenderSystem(SDL_Renderer* renderer, SpriteAtlas& atlas)
    : m_renderer(renderer),
      m_atlas(atlas),
      m_outputFormat(outputFormatOf(renderer)),
      m_scaled(renderer),
      m_painter(renderer, m_outputFormat) {
    SDL_RendererInfo info;
    m_software = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    if (SDL_GetRendererInfo(renderer, &info) == 0) {
        m_maxTextureWidth = info.max_texture_width;
        m_maxTextureHeight = info.max_texture_height;
        // Pages go up in the renderer's own first format with alpha: a software GL draws from
        // that one on its fast paths, and SDL's software blitters are quickest from it.
        for (Uint32 i = 0; i < info.num_texture_formats; ++i)
            if (SDL_ISPIXELFORMAT_ALPHA(info.texture_formats[i]) &&
                !SDL_ISPIXELFORMAT_FOURCC(info.texture_formats[i])) {
                m_pageFormat = info.texture_formats[i];
                break;
            }
    }
}

void RenderSystem::setMaxTextureSize(int width, int height) {
    m_maxTextureWidth = width;
    m_maxTextureHeight = height;
}

SDL_Texture* RenderSystem::scaledCopy(SDL_Texture* texture, const SDL_Rect& src, int width, int height) {
    return m_software && m_staticCaching ? m_scaled.scaled(texture, src, width, height) : nullptr;
}

TurnedQuadPainter* RenderSystem::turnedQuadPainter() {
    return m_software && m_turnedPainting && m_painter.usable() ? &m_painter : nullptr;
}

void RenderSystem::setStaticCaching(bool on) {
    m_staticCaching = on;
    if (on) return;
    for (auto& c : m_staticCaches) c->clear();
    m_scaled.clear();
}

RenderSystem::~RenderSystem() {
    m_staticCaches.clear();  // their textures go before the renderer's other ones
    m_scaled.clear();
    Gui::releaseRenderer(m_renderer);
    for (auto& [key, page] : m_textures) {
        if (page.whole) SDL_DestroyTexture(page.whole);
        for (SDL_Texture* t : page.cells)
            if (t) SDL_DestroyTexture(t);
    }
    for (auto& [key, tex] : m_opaque)
        if (tex) SDL_DestroyTexture(tex);
}

const RenderSystem::PageTextures& RenderSystem::pageTextures(int densityIndex, int page) {
    const auto key = std::make_pair(densityIndex, page);
    if (auto it = m_textures.find(key); it != m_textures.end()) return it->second;
    PageTextures& out = m_textures[key];
    // The page comes out of the atlas a band of rows at a time, straight into the textures, so its
    // decoded pixels are never held beside them. The software renderer's textures are its own
    // pictures in memory, which streaming access lets the opaque sprites be copied back out of.
    const int access = m_software ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC;
    constexpr int kBand = 128;  // rows; a cell's side is a whole number of bands
    static_assert(atlaspage::kCellSize % kBand == 0);
    int pageWidth = 0;
    const auto begin = [&](int w, int h) {
        pageWidth = w;
        const auto make = [&](int tw, int th) {
            SDL_Texture* t = SDL_CreateTexture(m_renderer, m_pageFormat, access, tw, th);
            if (t) {
                SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
                SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
            } else {
                Log::error("[Render] cannot make a " + std::to_string(tw) + "x" + std::to_string(th) +
                           " texture for atlas page " + std::to_string(page) + " at " +
                           std::to_string(m_atlas.densities()[densityIndex]) +
                           " pixels a unit: " + SDL_GetError());
            }
            return t;
        };
        const bool fits = (m_maxTextureWidth <= 0 || w <= m_maxTextureWidth) &&
                          (m_maxTextureHeight <= 0 || h <= m_maxTextureHeight);
        if (fits) {
            out.whole = make(w, h);
            return out.whole != nullptr;
        }
        // No sprite crosses a cell's edge, so each cell is a texture of its own.
        const int cell = atlaspage::kCellSize;
        out.cols = (w + cell - 1) / cell;
        const int rows = (h + cell - 1) / cell;
        for (int cy = 0; cy < rows; ++cy)
            for (int cx = 0; cx < out.cols; ++cx)
                out.cells.push_back(make(std::min(cell, w - cx * cell), std::min(cell, h - cy * cell)));
        return true;  // a cell that could not be made leaves only its own sprites undrawn
    };
    std::vector<Uint32> converted;
    const auto upload = [&](SDL_Texture*& t, int x, int y, int w, int rows, const std::uint32_t* band) {
        if (!t) return;
        const auto* src = reinterpret_cast<const Uint8*>(band + x);
        const int pitch = pageWidth * 4;
        const SDL_Rect to{0, y, w, rows};
        bool ok;
        if (m_pageFormat == SDL_PIXELFORMAT_RGBA32) {
            ok = SDL_UpdateTexture(t, &to, src, pitch) == 0;
        } else {
            converted.resize(static_cast<std::size_t>(w) * rows);
            ok = SDL_ConvertPixels(w, rows, SDL_PIXELFORMAT_RGBA32, src, pitch, m_pageFormat,
                                   converted.data(), w * 4) == 0 &&
                 SDL_UpdateTexture(t, &to, converted.data(), w * 4) == 0;
        }
        if (!ok) {
            SDL_DestroyTexture(t);
            t = nullptr;
        }
    };
    const auto band = [&](int y, int rows, const std::uint32_t* rgba) {
        if (out.whole) {
            upload(out.whole, 0, y, pageWidth, rows, rgba);
            return true;
        }
        const int cell = atlaspage::kCellSize;
        const int cy = y / cell;
        for (int cx = 0; cx < out.cols; ++cx) {
            const std::size_t i = static_cast<std::size_t>(cy * out.cols + cx);
            if (i < out.cells.size())
                upload(out.cells[i], cx * cell, y - cy * cell, std::min(cell, pageWidth - cx * cell), rows,
                       rgba);
        }
        return true;
    };
    const bool streamed = m_atlas.streamPage(densityIndex, page, kBand, begin, band);
    // A page someone else had read whole is let go too: the textures hold it now, and the atlas
    // reads it again if another renderer ever asks for it.
    m_atlas.releasePage(densityIndex, page);
    if (!streamed) {
        // A page that could not be read whole draws nothing rather than half a picture.
        if (out.whole) SDL_DestroyTexture(out.whole);
        for (SDL_Texture* t : out.cells)
            if (t) SDL_DestroyTexture(t);
        out = {};
        return out;
    }
    if (m_software) makeOpaqueTextures(densityIndex, page);
    return out;
}

SDL_Texture* RenderSystem::pageTexture(int densityIndex, int page) {
    const PageTextures& t = pageTextures(densityIndex, page);
    return t.whole ? t.whole : (t.cells.empty() ? nullptr : t.cells.front());
}

SDL_Texture* RenderSystem::frameTexture(int densityIndex, const SpriteFrame& frame, SDL_Rect& rect) {
    const PageTextures& t = pageTextures(densityIndex, frame.page);
    rect = frame.rect;
    if (t.whole || t.cells.empty()) return t.whole;
    const int cell = atlaspage::kCellSize;
    const int cx = frame.rect.x / cell, cy = frame.rect.y / cell;
    const std::size_t i = static_cast<std::size_t>(cy * t.cols + cx);
    if (cx >= t.cols || i >= t.cells.size()) return nullptr;
    rect.x -= cx * cell;
    rect.y -= cy * cell;
    return t.cells[i];
}

void RenderSystem::makeOpaqueTextures(int densityIndex, int page) {
    for (const Sprite* sprite : m_atlas.all()) {
        if (densityIndex >= static_cast<int>(sprite->frames.size())) continue;
        const SpriteFrame& f = sprite->frames[densityIndex];
        if (f.page != page || !f.opaque || f.rect.w <= 0 || f.rect.h <= 0) continue;
        SDL_Rect from;
        SDL_Texture* pageTex = frameTexture(densityIndex, f, from);
        if (!pageTex) continue;
        // Streaming, so SDL does not run-length code it: a coded picture is decoded again for
        // every triangle drawn from it.
        SDL_Texture* tex =
            SDL_CreateTexture(m_renderer, m_outputFormat, SDL_TEXTUREACCESS_STREAMING, f.rect.w, f.rect.h);
        if (!tex) continue;
        // A software texture locks onto its own pixels, so they can be read as well as written.
        void* src = nullptr;
        void* dst = nullptr;
        int srcPitch = 0, dstPitch = 0;
        bool ok = SDL_LockTexture(pageTex, &from, &src, &srcPitch) == 0;
        if (ok) {
            ok = SDL_LockTexture(tex, nullptr, &dst, &dstPitch) == 0;
            if (ok) {
                ok = SDL_ConvertPixels(f.rect.w, f.rect.h, m_pageFormat, src, srcPitch, m_outputFormat, dst,
                                       dstPitch) == 0;
                SDL_UnlockTexture(tex);
            }
            SDL_UnlockTexture(pageTex);
        }
        if (!ok) {
            SDL_DestroyTexture(tex);
            continue;
        }
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_NONE);
        SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
        m_opaque[{sprite, densityIndex}] = tex;
    }
}

SDL_Texture* RenderSystem::opaqueTexture(const Sprite& sprite, int densityIndex) {
    if (!m_software) return nullptr;
    auto it = m_opaque.find({&sprite, densityIndex});
    return it == m_opaque.end() ? nullptr : it->second;
}

void RenderSystem::render(SceneManager& scene, float blend) {
    if (const Camera* cam = Camera::main()) {
        CameraView v = cam->view();
        // The camera glides with everything else, or the world would judder against the screen.
        const Affine2 m = cam->transform().drawMatrix(blend);
        if (blend < 1.f) v.center = {m.tx, m.ty};
        render(scene, v, cam->backgroundColor, blend);
        return;
    }
    CameraView v;
    v.screenWidth = Screen::width();
    v.screenHeight = Screen::height();
    render(scene, v, Color::rgb8(110, 170, 220), blend);
}

void RenderSystem::render(SceneManager& scene, const CameraView& view, Color background, float blend) {
    // Two screens of scaled pictures at most: the sky and what is on screen.
    m_scaled.beginFrame(static_cast<std::size_t>(view.screenWidth) *
                        static_cast<std::size_t>(view.screenHeight) * 8);
    std::vector<const DrawEntry*> guiElements;
    m_drawn.clear();
    for (const DrawEntry& e : scene.drawEntries()) {
        if (e.object->isDestroyed() || !e.object->activeInHierarchy()) continue;
        if (e.behaviour && !e.behaviour->enabled()) continue;
        if (e.drawable && e.drawable->drawEnabled()) m_drawn.push_back(&e);
        if (e.gui) guiElements.push_back(&e);
    }
    // The GUI draws in the objects' creation order, then the components'.
    std::sort(guiElements.begin(), guiElements.end(), [](const DrawEntry* a, const DrawEntry* b) {
        return a->objectSequence != b->objectSequence ? a->objectSequence < b->objectSequence
                                                      : a->sequence < b->sequence;
    });
    // Ties in layer and order go by the objects' creation, then the components'.
    std::sort(m_drawn.begin(), m_drawn.end(), [](const DrawEntry* a, const DrawEntry* b) {
        const Drawable* da = a->drawable;
        const Drawable* db = b->drawable;
        if (da->sortingLayerIndex() != db->sortingLayerIndex())
            return da->sortingLayerIndex() < db->sortingLayerIndex();
        if (da->sortingOrder() != db->sortingOrder()) return da->sortingOrder() < db->sortingOrder();
        if (a->objectSequence != b->objectSequence) return a->objectSequence < b->objectSequence;
        return a->sequence < b->sequence;
    });
    {
        DrawContext ctx(m_renderer, view, m_atlas, *this, blend);
        ctx.clearFirst(background.toSdl());
        // A run of drawables that promise a still picture is drawn from its cache; the runs are
        // told apart by their place in the drawing order.
        std::size_t runs = 0;
        m_stats.staticBands = 0;
        m_stats.staticBytes = 0;
        m_stats.hiddenRows = 0;
        // What is drawn before the first run is hidden where its kept bands are opaque across the
        // screen (the ground under the sky): those rows of it are left out.
        if (m_staticCaching && m_software && !m_staticCaches.empty()) {
            std::size_t i = 0;
            while (i < m_drawn.size() && !m_drawn[i]->drawable->staticPicture()) ++i;
            std::size_t j = i;
            while (j < m_drawn.size() && m_drawn[j]->drawable->staticPicture()) ++j;
            if (i > 0 && i < j) {
                std::vector<std::pair<int, int>> rows;
                m_staticCaches.front()->opaqueRows(
                    ctx, std::span<const DrawEntry* const>(m_drawn).subspan(i, j - i), blend, rows);
                ctx.hideRows(std::move(rows));
                m_stats.hiddenRows = ctx.hiddenRowCount();
            }
        }
        for (std::size_t i = 0; i < m_drawn.size();) {
            if (!m_staticCaching || !m_drawn[i]->drawable->staticPicture()) {
                m_drawn[i++]->drawable->draw(ctx);
                continue;
            }
            std::size_t j = i;
            while (j < m_drawn.size() && m_drawn[j]->drawable->staticPicture()) ++j;
            if (runs == m_staticCaches.size())
                m_staticCaches.push_back(std::make_unique<StaticLayerCache>(m_renderer));
            StaticLayerCache& cache = *m_staticCaches[runs++];
            ctx.showAllRows();
            cache.draw(ctx, std::span<const DrawEntry* const>(m_drawn).subspan(i, j - i), m_atlas, *this,
                       blend);
            m_stats.staticBands += cache.bandsKept();
            m_stats.staticBytes += cache.bytes();
            i = j;
        }
        // A run that is gone (another scene) lets its pictures go.
        for (std::size_t k = runs; k < m_staticCaches.size(); ++k) m_staticCaches[k]->clear();
        ctx.finish();
        m_stats.scaledCopies = m_scaled.kept();
        m_stats.scaledBytes = m_scaled.bytes();
        m_stats.turnedTexelBytes = m_painter.texelBytes();
        m_stats.culled = ctx.culled();
        m_stats.drawables = static_cast<int>(m_drawn.size());
        m_stats.drawCalls = ctx.drawCalls();
        m_stats.densityIndex = ctx.densityIndex();
    }
    if (!guiElements.empty()) {
        Gui::beginPass(m_renderer);
        for (const DrawEntry* g : guiElements) g->gui->onGUI();
        Gui::endPass();
    }
}

}  // namespace sw
