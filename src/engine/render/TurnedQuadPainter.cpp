#include "engine/render/TurnedQuadPainter.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"

namespace sw {

namespace {

int shiftOf(Uint32 mask) {
    int s = 0;
    while (mask && !(mask & 1u)) mask >>= 1, ++s;
    return s;
}

bool byteMask(Uint32 mask) {
    return mask && (mask >> shiftOf(mask)) == 0xffu && shiftOf(mask) % 8 == 0;
}

}  // namespace

TurnedQuadPainter::TurnedQuadPainter(SDL_Renderer* renderer, Uint32 outputFormat) : m_renderer(renderer) {
    int bpp = 0;
    Uint32 r = 0, g = 0, b = 0, a = 0;
    if (!renderer || !SDL_PixelFormatEnumToMasks(outputFormat, &bpp, &r, &g, &b, &a) || bpp != 32 ||
        !byteMask(r) || !byteMask(g) || !byteMask(b))
        return;
    // The output's channels where they are, alpha in the byte left over: SDL then blends with its
    // fast 32-bit path instead of converting every pixel.
    const Uint32 alpha = ~(r | g | b);
    if (!byteMask(alpha)) return;
    const Uint32 format = SDL_MasksToPixelFormatEnum(32, r, g, b, alpha);
    if (format == SDL_PIXELFORMAT_UNKNOWN) return;
    m_scratchFormat = format;
    m_rShift = shiftOf(r), m_gShift = shiftOf(g), m_bShift = shiftOf(b), m_aShift = shiftOf(alpha);
}

TurnedQuadPainter::~TurnedQuadPainter() {
    if (m_scratch) SDL_DestroyTexture(m_scratch);
}

const TurnedQuadPainter::Texels* TurnedQuadPainter::texelsFor(SDL_Texture* texture, int x0, int y0, int x1,
                                                              int y1) {
    for (const auto& t : m_texels)
        if (t->texture == texture && t->x0 == x0 && t->y0 == y0 && t->x1 == x1 && t->y1 == y1) return t.get();
    const std::size_t bytes = static_cast<std::size_t>(x1 - x0) * static_cast<std::size_t>(y1 - y0) * 4;
    if (bytes > kTexelBudget) return nullptr;
    if (m_texelBytes + bytes > kTexelBudget) {
        // Queued quads point into the copies: those stay until the queue is painted.
        if (!m_queue.empty()) return nullptr;
        m_texels.clear();
        m_texelBytes = 0;
    }
    Uint32 format = SDL_PIXELFORMAT_UNKNOWN;
    int access = 0;
    if (SDL_QueryTexture(texture, &format, &access, nullptr, nullptr) != 0 ||
        access != SDL_TEXTUREACCESS_STREAMING)
        return nullptr;
    // A software texture locks onto its own pixels, so they can be read as well as written; SDL
    // first draws whatever it still holds queued from it.
    const SDL_Rect rect{x0, y0, x1 - x0, y1 - y0};
    void* src = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture, &rect, &src, &pitch) != 0) return nullptr;
    auto t = std::make_unique<Texels>();
    t->texture = texture;
    t->x0 = x0, t->y0 = y0, t->x1 = x1, t->y1 = y1;
    t->pixels.resize(static_cast<std::size_t>(rect.w) * rect.h);
    const bool ok = SDL_ConvertPixels(rect.w, rect.h, format, src, pitch, m_scratchFormat, t->pixels.data(),
                                      rect.w * 4) == 0;
    SDL_UnlockTexture(texture);
    if (!ok) return nullptr;
    m_texelBytes += bytes;
    m_texels.push_back(std::move(t));
    return m_texels.back().get();
}

bool TurnedQuadPainter::add(SDL_Texture* texture, const SDL_Vertex corners[4], int width, int height) {
    if (!usable() || !texture || width <= 0 || height <= 0) return false;
    const SDL_Vertex* c = corners;
    for (int i = 1; i < 4; ++i)
        if (c[i].color.r != c[0].color.r || c[i].color.g != c[0].color.g || c[i].color.b != c[0].color.b ||
            c[i].color.a != c[0].color.a)
            return false;
    int tw = 0, th = 0;
    if (SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th) != 0 || tw <= 0 || th <= 0) return false;
    // Only a parallelogram maps its picture with one affine map, as the two triangles of a sprite's
    // quad do; anything else is left to the triangles.
    const auto off = [](float a0, float a1, float a2, float a3) { return std::fabs(a0 + a2 - a1 - a3); };
    if (off(c[0].position.x, c[1].position.x, c[2].position.x, c[3].position.x) > 0.05f ||
        off(c[0].position.y, c[1].position.y, c[2].position.y, c[3].position.y) > 0.05f ||
        off(c[0].tex_coord.x, c[1].tex_coord.x, c[2].tex_coord.x, c[3].tex_coord.x) * tw > 0.05f ||
        off(c[0].tex_coord.y, c[1].tex_coord.y, c[2].tex_coord.y, c[3].tex_coord.y) * th > 0.05f)
        return false;
    for (int i = 0; i < 4; ++i)
        if (!std::isfinite(c[i].position.x) || !std::isfinite(c[i].position.y) ||
            !std::isfinite(c[i].tex_coord.x) || !std::isfinite(c[i].tex_coord.y))
            return false;
    // The triangle filler drops each corner's fraction of a pixel; doing the same keeps a quad on
    // the pixels it has always covered.
    float px[4], py[4];
    for (int i = 0; i < 4; ++i) {
        px[i] = std::trunc(c[i].position.x);
        py[i] = std::trunc(c[i].position.y);
    }
    Quad q;
    for (int i = 0; i < 4; ++i) q.cx[i] = static_cast<int>(px[i]), q.cy[i] = static_cast<int>(py[i]);
    q.ox = px[0], q.oy = py[0];
    q.ex = px[1] - px[0], q.ey = py[1] - py[0];
    q.fx = px[3] - px[0], q.fy = py[3] - py[0];
    if (std::fabs(q.ex * q.fy - q.ey * q.fx) < 0.5f) return true;  // no area: nothing to draw
    const float minX = std::min({px[0], px[1], px[2], px[3]}), maxX = std::max({px[0], px[1], px[2], px[3]});
    const float minY = std::min({py[0], py[1], py[2], py[3]}), maxY = std::max({py[0], py[1], py[2], py[3]});
    const int bx0 = std::max(0, static_cast<int>(minX)), by0 = std::max(0, static_cast<int>(minY));
    const int bx1 = std::min(width, static_cast<int>(maxX)), by1 = std::min(height, static_cast<int>(maxY));
    if (bx1 <= bx0 || by1 <= by0) return true;  // off the target
    if (bx1 - bx0 > kScratchSide || by1 - by0 > kScratchSide) return false;
    q.box = {bx0, by0, bx1 - bx0, by1 - by0};

    float tx[4], ty[4];
    for (int i = 0; i < 4; ++i) tx[i] = c[i].tex_coord.x * tw, ty[i] = c[i].tex_coord.y * th;
    // The texels the corners name: the sprite's rectangle on its page, never a texel beyond it.
    int x0 = static_cast<int>(std::lround(std::min({tx[0], tx[1], tx[2], tx[3]})));
    int x1 = static_cast<int>(std::lround(std::max({tx[0], tx[1], tx[2], tx[3]})));
    int y0 = static_cast<int>(std::lround(std::min({ty[0], ty[1], ty[2], ty[3]})));
    int y1 = static_cast<int>(std::lround(std::max({ty[0], ty[1], ty[2], ty[3]})));
    x0 = std::clamp(x0, 0, tw - 1), y0 = std::clamp(y0, 0, th - 1);
    x1 = std::clamp(std::max(x1, x0 + 1), x0 + 1, tw), y1 = std::clamp(std::max(y1, y0 + 1), y0 + 1, th);
    if (!m_scratch) {
        m_scratch = SDL_CreateTexture(m_renderer, m_scratchFormat, SDL_TEXTUREACCESS_STREAMING, kScratchSide,
                                      kScratchSide);
        if (!m_scratch) {
            m_scratchFormat = SDL_PIXELFORMAT_UNKNOWN;  // no scratch, no painting: triangles from now on
            return false;
        }
        SDL_SetTextureBlendMode(m_scratch, SDL_BLENDMODE_BLEND);
    }
    q.texels = texelsFor(texture, x0, y0, x1, y1);
    if (!q.texels) return false;
    q.u0 = tx[0] - x0, q.v0 = ty[0] - y0;
    q.du1 = tx[1] - tx[0], q.dv1 = ty[1] - ty[0];
    q.du3 = tx[3] - tx[0], q.dv3 = ty[3] - ty[0];
    q.colour = c[0].color;
    m_queue.push_back(q);
    return true;
}

void TurnedQuadPainter::paint(const Quad& q, Uint32* into, int pitch) const {
    // Inside is on the inner side of all four edges, which are taken in the order that puts the
    // inside on the positive side. A pixel centre exactly on an edge goes to the quad on one side
    // only: the one for which the edge runs down the screen (or leftwards, level): two quads
    // sharing an edge run it in opposite directions, so exactly one takes its pixels. Positions
    // are doubled so pixel centres are whole numbers and the edge sums are exact.
    const std::int64_t area = static_cast<std::int64_t>(q.cx[1] - q.cx[0]) * (q.cy[3] - q.cy[0]) -
                              static_cast<std::int64_t>(q.cy[1] - q.cy[0]) * (q.cx[3] - q.cx[0]);
    const int order[4] = {0, 1, 2, 3}, reversed[4] = {0, 3, 2, 1};
    const int* ord = area > 0 ? order : reversed;
    struct Edge {
        std::int64_t row;    // the edge sum at this row's first pixel centre
        std::int64_t stepX;  // added a pixel right
        std::int64_t stepY;  // added a pixel down
        std::int64_t bias;   // 0 where pixels on the edge are taken, else -1 (sums are whole)
    } edges[4];
    for (int k = 0; k < 4; ++k) {
        const int a = ord[k], b = ord[(k + 1) % 4];
        const std::int64_t ax = 2 * q.cx[a], ay = 2 * q.cy[a], dx = 2 * (q.cx[b] - q.cx[a]),
                           dy = 2 * (q.cy[b] - q.cy[a]);
        // For a point p: dx * (p.y - a.y) - dy * (p.x - a.x), positive inside (y runs down).
        const std::int64_t px0 = 2 * q.box.x + 1, py0 = 2 * q.box.y + 1;
        edges[k].row = dx * (py0 - ay) - dy * (px0 - ax);
        edges[k].stepX = -dy * 2;
        edges[k].stepY = dx * 2;
        edges[k].bias = (dy < 0 || (dy == 0 && dx > 0)) ? 0 : -1;
    }
    // Which texel a pixel centre shows: p = o + s * e + t * f, so s and t follow from p.
    const float det = q.ex * q.fy - q.ey * q.fx;
    const float sx = q.fy / det, sy = -q.fx / det;  // ds per pixel right, per pixel down
    const float tx = -q.ey / det, ty = q.ex / det;
    const Texels& tex = *q.texels;
    const int tw = tex.x1 - tex.x0, th = tex.y1 - tex.y0;
    const bool tint = q.colour.r != 255 || q.colour.g != 255 || q.colour.b != 255 || q.colour.a != 255;
    const Uint32 cr = q.colour.r, cg = q.colour.g, cb = q.colour.b, ca = q.colour.a;
    for (int j = 0; j < q.box.h; ++j) {
        Uint32* row = reinterpret_cast<Uint32*>(reinterpret_cast<Uint8*>(into) +
                                                static_cast<std::ptrdiff_t>(j) * pitch);
        const float dx = q.box.x + 0.5f - q.ox, dy = q.box.y + j + 0.5f - q.oy;
        const float s0 = dx * sx + dy * sy, t0 = dx * tx + dy * ty;
        // The run of pixels inside every edge: w + i * stepX >= 0 for i in [i0, i1).
        std::int64_t i0 = 0, i1 = q.box.w;
        for (const Edge& e : edges) {
            const std::int64_t w = e.row + e.bias;
            if (e.stepX > 0) {
                if (w < 0) i0 = std::max(i0, (-w + e.stepX - 1) / e.stepX);
            } else if (e.stepX < 0) {
                i1 = w < 0 ? 0 : std::min(i1, w / -e.stepX + 1);
            } else if (w < 0) {
                i1 = 0;
            }
        }
        // A row of a box cut to the target can have its run wholly beyond either side.
        i0 = std::min<std::int64_t>(i0, q.box.w);
        i1 = std::clamp<std::int64_t>(i1, i0, q.box.w);
        std::fill(row, row + i0, 0u);
        for (auto i = i0; i < i1; ++i) {
            const float s = s0 + static_cast<float>(i) * sx, t = t0 + static_cast<float>(i) * tx;
            const int u = std::clamp(static_cast<int>(q.u0 + s * q.du1 + t * q.du3), 0, tw - 1);
            const int v = std::clamp(static_cast<int>(q.v0 + s * q.dv1 + t * q.dv3), 0, th - 1);
            Uint32 p = tex.pixels[static_cast<std::size_t>(v) * tw + u];
            if (tint) {
                // Tinted as the triangle filler tints: each channel times the colour's, over 255.
                const Uint32 r = ((p >> m_rShift) & 255u) * cr / 255u,
                             g = ((p >> m_gShift) & 255u) * cg / 255u;
                const Uint32 b = ((p >> m_bShift) & 255u) * cb / 255u,
                             a = ((p >> m_aShift) & 255u) * ca / 255u;
                p = (r << m_rShift) | (g << m_gShift) | (b << m_bShift) | (a << m_aShift);
            }
            row[i] = p;
        }
        std::fill(row + i1, row + q.box.w, 0u);
        for (int k = 0; k < 4; ++k) edges[k].row += edges[k].stepY;
    }
}

int TurnedQuadPainter::flush() {
    if (m_queue.empty()) return 0;
    int copies = 0;
    std::size_t next = 0;
    while (next < m_queue.size()) {
        // Locking waits for SDL to draw what it still holds queued from the scratch picture, so a
        // round paints as many quads as fit before their copies are queued.
        void* pixels = nullptr;
        int pitch = 0;
        if (SDL_LockTexture(m_scratch, nullptr, &pixels, &pitch) != 0) {
            Log::error(std::string("[Render] cannot paint turned pictures: ") + SDL_GetError());
            break;
        }
        std::vector<SDL_Rect> slots;
        int x = 0, y = 0, shelf = 0;
        std::size_t end = next;
        for (; end < m_queue.size(); ++end) {
            const SDL_Rect& box = m_queue[end].box;
            if (x + box.w > kScratchSide) x = 0, y += shelf, shelf = 0;
            if (y + box.h > kScratchSide) break;
            const SDL_Rect slot{x, y, box.w, box.h};
            paint(m_queue[end],
                  reinterpret_cast<Uint32*>(static_cast<Uint8*>(pixels) +
                                            static_cast<std::ptrdiff_t>(y) * pitch + x * 4),
                  pitch);
            slots.push_back(slot);
            x += box.w;
            shelf = std::max(shelf, box.h);
        }
        SDL_UnlockTexture(m_scratch);
        if (end == next) break;  // cannot happen: add takes no quad bigger than the scratch
        for (std::size_t k = next; k < end; ++k) {
            SDL_RenderCopy(m_renderer, m_scratch, &slots[k - next], &m_queue[k].box);
            ++copies;
        }
        next = end;
    }
    m_queue.clear();
    return copies;
}

}  // namespace sw
