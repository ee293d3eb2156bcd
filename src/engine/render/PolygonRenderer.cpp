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

void PolygonRenderer::draw(DrawContext& ctx) {
    if (m_dirty || m_builtTexture != texture || !(m_builtSize == textureSize)) rebuildFill();
    SDL_Texture* tex = nullptr;
    float uv[4] = {0, 0, 0, 0};
    if (texture && !ctx.spriteTexture(*texture, tex, uv)) return;
    // Half a texel in from the sprite's edges so filtering never reads past one copy.
    if (tex) {
        int w = 1, h = 1;
        SDL_QueryTexture(tex, nullptr, nullptr, &w, &h);
        const float hu = 0.5f / w, hv = 0.5f / h;
        uv[0] += hu, uv[2] -= hu, uv[1] += hv, uv[3] -= hv;
    }
    const Transform& t = transform();
    const SDL_Color col = color.toSdl();
    std::vector<SDL_Vertex> verts;
    verts.reserve(m_fill.size());
    // SDL's software renderer redraws two triangles that share an edge as one rectangle copy when
    // it thinks they form one, and its test misfires on the fill's fans. Every other triangle
    // carries an alpha one step lower, which no eye sees, so no two neighbours ever match.
    SDL_Color nudged = col;
    if (nudged.a > 0) --nudged.a;
    for (std::size_t i = 0; i < m_fill.size(); ++i) {
        const TexturedPoint& p = m_fill[i];
        const Vec2 s = ctx.view().worldToScreen(t.transformPoint(Vec3(p.pos.x, p.pos.y, 0.f)).xy());
        SDL_Vertex v;
        v.position = {s.x, s.y};
        v.color = (i / 3) % 2 ? nudged : col;
        // Texture v runs down the page while the repeat's y runs up.
        v.tex_coord = {uv[0] + (uv[2] - uv[0]) * p.uv.x, uv[3] - (uv[3] - uv[1]) * p.uv.y};
        verts.push_back(v);
    }
    ctx.addTriangles(tex, verts.data(), static_cast<int>(verts.size()));
    drawStrips(ctx);
}

void PolygonRenderer::drawStrips(DrawContext& ctx) {
    if (!edgeSprite || m_stripEdges.empty()) return;
    SDL_Texture* tex = nullptr;
    float uv[4];
    if (!ctx.spriteTexture(*edgeSprite, tex, uv)) return;
    const float width = edgeWidth > 0.f ? edgeWidth : edgeSprite->size.y;
    // The strip keeps the sprite's proportions: one copy is this long along the edge.
    const float repeat = edgeSprite->size.x * (width / edgeSprite->size.y);
    const float outwardSign = signedArea2(m_points) >= 0.f ? 1.f : -1.f;
    const Transform& t = transform();
    const SDL_Color col = color.toSdl();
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
            const float u1 = uv[0] + (uv[2] - uv[0]) * ((s1 - s0) / repeat);
            const Vec2 p0 = a + dir * s0, p1 = a + dir * s1;
            const Vec2 q[4] = {p0 + in, p1 + in, p1 + out, p0 + out};
            const float qu[4] = {uv[0], u1, u1, uv[0]};
            const float qv[4] = {uv[3], uv[3], uv[1], uv[1]};
            SDL_Vertex v[4];
            for (int k = 0; k < 4; ++k) {
                const Vec2 s = ctx.view().worldToScreen(t.transformPoint(Vec3(q[k].x, q[k].y, 0.f)).xy());
                v[k].position = {s.x, s.y};
                v[k].color = col;
                v[k].tex_coord = {qu[k], qv[k]};
            }
            ctx.addQuad(tex, v);
        }
    }
}

}  // namespace sw
