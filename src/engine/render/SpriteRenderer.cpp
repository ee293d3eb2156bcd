#include "engine/render/SpriteRenderer.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace sw {

void SpriteRenderer::worldCorners(Vec2 out[4]) const {
    Vec2 lo = sprite ? sprite->boundsMin() : Vec2{};
    Vec2 hi = sprite ? sprite->boundsMax() : Vec2{};
    if (flipX) std::swap(lo.x, hi.x), lo.x = -lo.x, hi.x = -hi.x;
    if (flipY) std::swap(lo.y, hi.y), lo.y = -lo.y, hi.y = -hi.y;
    const Vec2 local[4] = {{lo.x, lo.y}, {hi.x, lo.y}, {hi.x, hi.y}, {lo.x, hi.y}};
    const Transform& t = transform();
    for (int i = 0; i < 4; ++i) out[i] = t.transformPoint(Vec3(local[i].x, local[i].y, 0.f)).xy();
}

Bounds SpriteRenderer::bounds() const {
    Vec2 c[4];
    worldCorners(c);
    Bounds b{c[0], c[0]};
    for (const Vec2& p : c) {
        b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y)};
        b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y)};
    }
    return b;
}

void SpriteRenderer::draw(DrawContext& ctx) {
    Vec2 lo = sprite->boundsMin(), hi = sprite->boundsMax();
    if (flipX) std::swap(lo.x, hi.x), lo.x = -lo.x, hi.x = -hi.x;
    if (flipY) std::swap(lo.y, hi.y), lo.y = -lo.y, hi.y = -hi.y;
    const Vec2 local[4] = {{lo.x, lo.y}, {hi.x, lo.y}, {hi.x, hi.y}, {lo.x, hi.y}};
    const Affine2 m = ctx.screenMatrix(transform());
    Vec2 s[4];
    for (int k = 0; k < 4; ++k) s[k] = m.apply(local[k]);
    const float x0 = std::min({s[0].x, s[1].x, s[2].x, s[3].x}),
                x1 = std::max({s[0].x, s[1].x, s[2].x, s[3].x});
    const float y0 = std::min({s[0].y, s[1].y, s[2].y, s[3].y}),
                y1 = std::max({s[0].y, s[1].y, s[2].y, s[3].y});
    if (!ctx.onScreen(x0, y0, x1, y1)) {
        ctx.countCulled();
        return;
    }
    const SDL_Color col = color.toSdl();
    SDL_Texture* tex = nullptr;
    float uv[4];
    const bool opaque = col.a == 255 && ctx.opaqueSpriteTexture(*sprite, tex, uv);
    if (!opaque && !ctx.spriteTexture(*sprite, tex, uv)) return;
    // With flipX the corners were mirrored about the pivot, so the texture's left edge (u0) now sits
    // at the right: swap the u coordinates to keep the picture mirrored and not merely moved.
    float u0 = uv[0], u1 = uv[2], v0 = uv[1], v1 = uv[3];
    if (flipX) std::swap(u0, u1);
    if (flipY) std::swap(v0, v1);
    // Texture v runs down the page, world y runs up: the bottom corners take v1.
    const float tu[4] = {u0, u1, u1, u0};
    const float tv[4] = {v1, v1, v0, v0};
    SDL_Vertex v[4];
    for (int k = 0; k < 4; ++k) {
        v[k].position = {s[k].x, s[k].y};
        v[k].color = col;
        v[k].tex_coord = {tu[k], tv[k]};
    }
    ctx.addQuad(tex, v, opaque);
}

}  // namespace sw
