#include "engine/render/PolygonRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Triangulate.h"

namespace sw {

void PolygonRenderer::setPoints(std::vector<Vec2> points) {
    m_points = std::move(points);
    m_triangles = triangulate(m_points);
    m_dirty = true;
}

void PolygonRenderer::rebuildFill() {
    m_fill.clear();
    m_builtTexture = texture;
    m_builtSize = textureSize;
    m_dirty = false;
    m_localMin = m_localMax = m_points.empty() ? Vec2{} : m_points[0];
    for (const Vec2& p : m_points) {
        m_localMin = {std::min(m_localMin.x, p.x), std::min(m_localMin.y, p.y)};
        m_localMax = {std::max(m_localMax.x, p.x), std::max(m_localMax.y, p.y)};
    }
    Vec2 tile = textureSize;
    if (texture && (tile.x <= 0.f || tile.y <= 0.f)) tile = texture->size;
    for (std::size_t t = 0; t + 2 < m_triangles.size(); t += 3) {
        const std::vector<Vec2> tri{m_points[m_triangles[t]], m_points[m_triangles[t + 1]],
                                    m_points[m_triangles[t + 2]]};
        if (!texture) {
            for (const Vec2& p : tri) m_fill.push_back({p, {0.f, 0.f}});
            continue;
        }
        // The page cannot wrap a texture, so the triangle is cut along the repeat grid and every
        // piece maps into one copy of the sprite.
        float x0 = tri[0].x, x1 = x0, y0 = tri[0].y, y1 = y0;
        for (const Vec2& p : tri)
            x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
        const int cx0 = static_cast<int>(std::floor(x0 / tile.x)),
                  cx1 = static_cast<int>(std::ceil(x1 / tile.x));
        const int cy0 = static_cast<int>(std::floor(y0 / tile.y)),
                  cy1 = static_cast<int>(std::ceil(y1 / tile.y));
        for (int cy = cy0; cy < cy1; ++cy)
            for (int cx = cx0; cx < cx1; ++cx) {
                const Vec2 lo{cx * tile.x, cy * tile.y}, hi{(cx + 1) * tile.x, (cy + 1) * tile.y};
                const std::vector<Vec2> piece = clipToBox(tri, lo, hi);
                for (std::size_t i = 1; i + 1 < piece.size(); ++i)
                    for (const Vec2& p : {piece[0], piece[i], piece[i + 1]})
                        m_fill.push_back({p, {(p.x - lo.x) / tile.x, (p.y - lo.y) / tile.y}});
            }
    }
}

void PolygonRenderer::rebuildStrips() {
    m_strips.clear();
    m_builtEdge = edgeSprite;
    m_builtEdgeWidth = edgeWidth;
    m_builtEdgeOutside = edgeOutside;
    if (!edgeSprite || m_stripEdges.empty()) return;
    const float width = edgeWidth > 0.f ? edgeWidth : edgeSprite->size.y;
    // The strip keeps the sprite's proportions: one copy is this long along the edge.
    const float repeat = edgeSprite->size.x * (width / edgeSprite->size.y);
    const float outwardSign = signedArea2(m_points) >= 0.f ? 1.f : -1.f;
    const int n = static_cast<int>(m_points.size());
    for (int e : m_stripEdges) {
        if (e < 0 || e >= n) continue;
        const Vec2 a = m_points[e], b = m_points[(e + 1) % n];
        const Vec2 d = b - a;
        const float len = d.length();
        if (len <= 0.f) continue;
        const Vec2 dir = d * (1.f / len);
        const Vec2 normal = Vec2{dir.y, -dir.x} * outwardSign;  // out of the polygon
        const Vec2 out = normal * (width * edgeOutside), in = normal * (-width * (1.f - edgeOutside));
        // Each strip runs a little past its corners so neighbouring edges overlap instead of
        // leaving a notch where the ground bends.
        const float overhang = std::min(width * 0.25f, len * 0.5f);
        for (float s0 = -overhang; s0 < len + overhang - 1e-5f; s0 += repeat) {
            const float s1 = std::min(len + overhang, s0 + repeat);
            const Vec2 p0 = a + dir * s0, p1 = a + dir * s1;
            m_strips.push_back({{p0 + in, p1 + in, p1 + out, p0 + out}, (s1 - s0) / repeat});
            for (const Vec2& q : m_strips.back().corners) {
                m_localMin = {std::min(m_localMin.x, q.x), std::min(m_localMin.y, q.y)};
                m_localMax = {std::max(m_localMax.x, q.x), std::max(m_localMax.y, q.y)};
            }
        }
    }
}

void PolygonRenderer::buildScreenVertices(DrawContext& ctx, const Affine2& m, SDL_Texture* /*fillTex*/,
                                          const float fillUv[4], SDL_Texture* stripTex,
                                          const float stripUv[4]) {
    const SDL_Color col = color.toSdl();
    m_fillVerts.clear();
    m_fillVerts.reserve(m_fill.size());
    for (std::size_t i = 0; i + 2 < m_fill.size(); i += 3) {
        SDL_Vertex v[3];
        float x0 = 0, x1 = 0, y0 = 0, y1 = 0;
        for (int k = 0; k < 3; ++k) {
            const TexturedPoint& p = m_fill[i + k];
            const Vec2 s = m.apply(p.pos);
            v[k].position = {s.x, s.y};
            v[k].color = col;
            // Texture v runs down the page while the repeat's y runs up.
            v[k].tex_coord = {fillUv[0] + (fillUv[2] - fillUv[0]) * p.uv.x,
                              fillUv[3] - (fillUv[3] - fillUv[1]) * p.uv.y};
            if (k == 0 || s.x < x0) x0 = s.x;
            if (k == 0 || s.x > x1) x1 = s.x;
            if (k == 0 || s.y < y0) y0 = s.y;
            if (k == 0 || s.y > y1) y1 = s.y;
        }
        if (!ctx.onScreen(x0, y0, x1, y1)) {
            ctx.countCulled();
            continue;
        }
        // SDL's software renderer redraws two triangles that share an edge as one rectangle copy
        // when it thinks they form one, and its test misfires on the fill's fans. It only pairs
        // triangles whose shared corners match exactly, so every other triangle's texture
        // coordinates are moved by a millionth of the page, which no eye sees; the colour stays
        // full white, so SDL still takes its fast copy for an opaque fill.
        if ((m_fillVerts.size() / 3) % 2)
            for (SDL_Vertex& q : v) q.tex_coord.x += 1e-6f;
        m_fillVerts.insert(m_fillVerts.end(), v, v + 3);
    }
    m_stripVerts.clear();
    if (!stripTex) return;
    m_stripVerts.reserve(m_strips.size() * 4);
    const float qv[4] = {stripUv[3], stripUv[3], stripUv[1], stripUv[1]};
    for (const StripQuad& q : m_strips) {
        const float u1 = stripUv[0] + (stripUv[2] - stripUv[0]) * q.length;
        const float qu[4] = {stripUv[0], u1, u1, stripUv[0]};
        SDL_Vertex v[4];
        float x0 = 0, x1 = 0, y0 = 0, y1 = 0;
        for (int k = 0; k < 4; ++k) {
            const Vec2 s = m.apply(q.corners[k]);
            v[k].position = {s.x, s.y};
            v[k].color = col;
            v[k].tex_coord = {qu[k], qv[k]};
            if (k == 0 || s.x < x0) x0 = s.x;
            if (k == 0 || s.x > x1) x1 = s.x;
            if (k == 0 || s.y < y0) y0 = s.y;
            if (k == 0 || s.y > y1) y1 = s.y;
        }
        if (!ctx.onScreen(x0, y0, x1, y1)) {
            ctx.countCulled();
            continue;
        }
        m_stripVerts.insert(m_stripVerts.end(), v, v + 4);
    }
}

void PolygonRenderer::draw(DrawContext& ctx) {
    if (m_dirty || m_builtTexture != texture || !(m_builtSize == textureSize)) {
        rebuildFill();
        rebuildStrips();
        m_cache.valid = false;
    }
    if (m_builtEdge != edgeSprite || m_builtEdgeWidth != edgeWidth || m_builtEdgeOutside != edgeOutside) {
        rebuildStrips();
        m_cache.valid = false;
    }
    const Affine2 m = ctx.screenMatrix(transform());
    {
        // The whole polygon off screen costs four corners.
        float x0 = 0, x1 = 0, y0 = 0, y1 = 0;
        const Vec2 corners[4] = {
            m_localMin, {m_localMax.x, m_localMin.y}, m_localMax, {m_localMin.x, m_localMax.y}};
        for (int k = 0; k < 4; ++k) {
            const Vec2 s = m.apply(corners[k]);
            if (k == 0 || s.x < x0) x0 = s.x;
            if (k == 0 || s.x > x1) x1 = s.x;
            if (k == 0 || s.y < y0) y0 = s.y;
            if (k == 0 || s.y > y1) y1 = s.y;
        }
        if (!ctx.onScreen(x0, y0, x1, y1)) {
            ctx.countCulled();
            return;
        }
    }
    const SDL_Color col = color.toSdl();
    SDL_Texture* fillTex = nullptr;
    float fillUv[4] = {0, 0, 0, 0};
    bool fillOpaque = false;
    if (texture) {
        fillOpaque = col.a == 255 && ctx.opaqueSpriteTexture(*texture, fillTex, fillUv);
        if (!fillOpaque && !ctx.spriteTexture(*texture, fillTex, fillUv)) return;
        // Half a texel in from the sprite's edges so filtering never reads past one copy.
        int w = 1, h = 1;
        SDL_QueryTexture(fillTex, nullptr, nullptr, &w, &h);
        const float hu = 0.5f / w, hv = 0.5f / h;
        fillUv[0] += hu, fillUv[2] -= hu, fillUv[1] += hv, fillUv[3] -= hv;
    }
    SDL_Texture* stripTex = nullptr;
    float stripUv[4] = {0, 0, 0, 0};
    if (!m_strips.empty() && !ctx.spriteTexture(*edgeSprite, stripTex, stripUv)) stripTex = nullptr;

    const ScreenCache& c = m_cache;
    const bool reuse =
        c.valid && c.matrix == m && c.screenW == ctx.targetWidth() && c.screenH == ctx.targetHeight() &&
        c.fillTex == fillTex && c.stripTex == stripTex && std::equal(fillUv, fillUv + 4, c.fillUv) &&
        std::equal(stripUv, stripUv + 4, c.stripUv) && c.color.r == col.r && c.color.g == col.g &&
        c.color.b == col.b && c.color.a == col.a && c.fillOpaque == fillOpaque;
    if (!reuse) {
        buildScreenVertices(ctx, m, fillTex, fillUv, stripTex, stripUv);
        m_cache.valid = true;
        m_cache.matrix = m;
        m_cache.screenW = ctx.targetWidth();
        m_cache.screenH = ctx.targetHeight();
        m_cache.fillTex = fillTex;
        m_cache.stripTex = stripTex;
        std::copy(fillUv, fillUv + 4, m_cache.fillUv);
        std::copy(stripUv, stripUv + 4, m_cache.stripUv);
        m_cache.color = col;
        m_cache.fillOpaque = fillOpaque;
    }
    ctx.addTriangles(fillTex, m_fillVerts.data(), static_cast<int>(m_fillVerts.size()), fillOpaque);
    for (std::size_t i = 0; i + 3 < m_stripVerts.size(); i += 4) ctx.addQuad(stripTex, &m_stripVerts[i]);
}

}  // namespace sw
