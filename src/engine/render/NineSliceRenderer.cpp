#include "engine/render/NineSliceRenderer.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace sw {

float NineSliceRenderer::drawnBorder() const {
    return std::max(0.f, std::min({border, size.x * 0.5f, size.y * 0.5f}));
}

Bounds NineSliceRenderer::bounds() const {
    const Transform& t = transform();
    Bounds b{{1e30f, 1e30f}, {-1e30f, -1e30f}};
    for (Vec2 c : {Vec2{-0.5f, -0.5f}, Vec2{0.5f, -0.5f}, Vec2{0.5f, 0.5f}, Vec2{-0.5f, 0.5f}}) {
        const Vec2 p = t.transformPoint(Vec3(c.x * size.x, c.y * size.y, 0.f)).xy();
        b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y)};
        b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y)};
    }
    return b;
}

void NineSliceRenderer::coverScreenRect(const CameraView& view, float x, float y, float width, float height,
                                        float borderPx) {
    const float ppu = view.pixelsPerUnit();
    if (ppu <= 0.f) return;
    const Vec2 c = view.screenToWorld({x + width * 0.5f, y + height * 0.5f});
    transform().setPosition({c.x, c.y, 0.f});
    size = {width / ppu, height / ppu};
    border = borderPx / ppu;
}

void NineSliceRenderer::draw(DrawContext& ctx) {
    const Affine2 m = ctx.screenMatrix(transform());
    const float bd = drawnBorder();
    // Local x and y of the four grid lines each way, left to right and bottom to top.
    const float xs[4] = {-size.x * 0.5f, -size.x * 0.5f + bd, size.x * 0.5f - bd, size.x * 0.5f};
    const float ys[4] = {-size.y * 0.5f, -size.y * 0.5f + bd, size.y * 0.5f - bd, size.y * 0.5f};
    Vec2 lo = m.apply({xs[0], ys[0]}), hi = m.apply({xs[3], ys[3]});
    const Vec2 c1 = m.apply({xs[0], ys[3]}), c2 = m.apply({xs[3], ys[0]});
    const float x0 = std::min({lo.x, hi.x, c1.x, c2.x}), x1 = std::max({lo.x, hi.x, c1.x, c2.x});
    const float y0 = std::min({lo.y, hi.y, c1.y, c2.y}), y1 = std::max({lo.y, hi.y, c1.y, c2.y});
    if (!ctx.onScreen(x0, y0, x1, y1)) {
        ctx.countCulled();
        return;
    }
    SDL_Texture* tex = nullptr;
    float uv[4];
    if (!ctx.spriteTexture(*sprite, tex, uv)) return;
    // The cuts as fractions of the picture, kept inside it.
    const float fx = sprite->size.x > 0.f ? std::clamp(inset / sprite->size.x, 0.f, 0.5f) : 0.f;
    const float fy = sprite->size.y > 0.f ? std::clamp(inset / sprite->size.y, 0.f, 0.5f) : 0.f;
    const float du = uv[2] - uv[0], dv = uv[3] - uv[1];
    const float us[4] = {uv[0], uv[0] + du * fx, uv[2] - du * fx, uv[2]};
    // Texture v runs down the page while local y runs up: the bottom row takes the last v.
    const float vs[4] = {uv[3], uv[3] - dv * fy, uv[1] + dv * fy, uv[1]};
    const SDL_Color col = color.toSdl();
    for (int row = 0; row < 3; ++row)
        for (int c = 0; c < 3; ++c) {
            if (xs[c + 1] <= xs[c] || ys[row + 1] <= ys[row]) continue;
            const Vec2 local[4] = {
                {xs[c], ys[row]}, {xs[c + 1], ys[row]}, {xs[c + 1], ys[row + 1]}, {xs[c], ys[row + 1]}};
            const float tu[4] = {us[c], us[c + 1], us[c + 1], us[c]};
            const float tv[4] = {vs[row], vs[row], vs[row + 1], vs[row + 1]};
            SDL_Vertex v[4];
            for (int k = 0; k < 4; ++k) {
                const Vec2 s = m.apply(local[k]);
                v[k].position = {s.x, s.y};
                v[k].color = col;
                v[k].tex_coord = {tu[k], tv[k]};
            }
            ctx.addQuad(tex, v);
        }
}

}  // namespace sw
