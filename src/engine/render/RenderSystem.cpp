#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Behaviour.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/gui/Gui.h"
#include "engine/gui/GuiElement.h"
#include "engine/render/SpriteAtlas.h"

namespace sw {

DrawContext::DrawContext(SDL_Renderer* renderer, const CameraView& view, const SpriteAtlas& atlas,
                         TextureSource& textures)
    : m_renderer(renderer), m_view(view), m_atlas(atlas), m_textures(textures) {
    m_density = atlas.chooseDensity(view.pixelsPerUnit());
    m_batch.reserve(6 * 512);
}

bool DrawContext::spriteTexture(const Sprite& sprite, SDL_Texture*& texture, float uv[4]) {
    if (m_density >= static_cast<int>(sprite.frames.size())) return false;
    const SpriteFrame& f = sprite.frames[m_density];
    texture = m_textures.pageTexture(m_density, f.page);
    if (!texture) return false;
    int w = 0, h = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
    uv[0] = static_cast<float>(f.rect.x) / w;
    uv[1] = static_cast<float>(f.rect.y) / h;
    uv[2] = static_cast<float>(f.rect.x + f.rect.w) / w;
    uv[3] = static_cast<float>(f.rect.y + f.rect.h) / h;
    return true;
}

void DrawContext::addTriangles(SDL_Texture* texture, const SDL_Vertex* vertices, int count) {
    if (count <= 0) return;
    if (texture != m_batchTexture) {
        flush();
        m_batchTexture = texture;
    }
    m_batch.insert(m_batch.end(), vertices, vertices + count);
}

void DrawContext::addQuad(SDL_Texture* texture, const SDL_Vertex corners[4]) {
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
        const bool straight = (br - tl + 4) % 4 == 2 && p[tl].tex_coord.x < p[br].tex_coord.x &&
                              p[tl].tex_coord.y < p[br].tex_coord.y &&
                              (p[tr].position.y == p[tl].position.y ? p[tr].tex_coord.y == p[tl].tex_coord.y
                                                                    : p[tr].tex_coord.x == p[tl].tex_coord.x);
        if (straight) {
            const int other = (tl + 2) % 4 == br ? (tr + 2) % 4 : tr;
            const SDL_Vertex v[6] = {p[tl], p[tr], p[br], p[tl], p[br], p[other]};
            addTriangles(texture, v, 6);
            return;
        }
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
        addTriangles(texture, v, 12);
        return;
    }
    addTurnedQuad(texture, c, kMaxQuadSplits);
}

namespace {
SDL_Vertex midVertex(const SDL_Vertex& a, const SDL_Vertex& b) {
    SDL_Vertex m;
    m.position = {(a.position.x + b.position.x) * 0.5f, (a.position.y + b.position.y) * 0.5f};
    m.tex_coord = {(a.tex_coord.x + b.tex_coord.x) * 0.5f, (a.tex_coord.y + b.tex_coord.y) * 0.5f};
    m.color = {static_cast<Uint8>((a.color.r + b.color.r + 1) / 2), static_cast<Uint8>((a.color.g + b.color.g + 1) / 2),
               static_cast<Uint8>((a.color.b + b.color.b + 1) / 2), static_cast<Uint8>((a.color.a + b.color.a + 1) / 2)};
    return m;
}
}  // namespace

void DrawContext::addTurnedQuad(SDL_Texture* texture, const SDL_Vertex corners[4], int splitsLeft) {
    // SDL's software rasteriser reads outside the texture on textured triangles around a thousand
    // pixels across and more (a turned board at 2353x1264 crashed it), so a big turned quad goes
    // as four quarter quads. A sprite's quad is a parallelogram, mapped affinely, so the quarters
    // show exactly the same picture. Splits stop after a few rounds whatever the size.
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
        for (const auto& q : quarters) addTurnedQuad(texture, q, splitsLeft - 1);
        return;
    }
    const SDL_Vertex v[6] = {c[0], c[1], c[2], c[0], c[2], c[3]};
    addTriangles(texture, v, 6);
}

void DrawContext::flush() {
    if (m_batch.empty()) return;
    SDL_RenderGeometry(m_renderer, m_batchTexture, m_batch.data(), static_cast<int>(m_batch.size()), nullptr,
                       0);
    ++m_drawCalls;
    m_batch.clear();
}

RenderSystem::RenderSystem(SDL_Renderer* renderer, SpriteAtlas& atlas)
    : m_renderer(renderer), m_atlas(atlas) {}

RenderSystem::~RenderSystem() {
    Gui::releaseRenderer(m_renderer);
    for (auto& [key, tex] : m_textures)
        if (tex) SDL_DestroyTexture(tex);
}

SDL_Texture* RenderSystem::pageTexture(int densityIndex, int page) {
    const auto key = std::make_pair(densityIndex, page);
    if (auto it = m_textures.find(key); it != m_textures.end()) return it->second;
    SDL_Texture* tex = nullptr;
    if (SDL_Surface* s = m_atlas.page(densityIndex, page)) {
        tex = SDL_CreateTextureFromSurface(m_renderer, s);
        if (tex) {
            SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
        }
    }
    m_textures[key] = tex;
    return tex;
}

void RenderSystem::render(SceneManager& scene) {
    if (const Camera* cam = Camera::main()) {
        render(scene, cam->view(), cam->backgroundColor);
        return;
    }
    CameraView v;
    v.screenWidth = Screen::width();
    v.screenHeight = Screen::height();
    render(scene, v, Color::rgb8(110, 170, 220));
}

void RenderSystem::render(SceneManager& scene, const CameraView& view, Color background) {
    const SDL_Color bg = background.toSdl();
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(m_renderer, bg.r, bg.g, bg.b, 255);
    SDL_RenderClear(m_renderer);

    // Objects come in creation order, so a stable sort leaves ties in creation order.
    std::vector<Drawable*> drawables;
    std::vector<GuiElement*> guiElements;
    for (GameObject* obj : scene.objects()) {
        if (!obj->activeInHierarchy()) continue;
        for (const auto& c : obj->components()) {
            if (auto* d = dynamic_cast<Drawable*>(c.get()); d && d->drawEnabled()) {
                auto* b = dynamic_cast<Behaviour*>(c.get());
                if (!b || b->enabled()) drawables.push_back(d);
            }
            if (auto* g = dynamic_cast<GuiElement*>(c.get())) {
                auto* b = dynamic_cast<Behaviour*>(c.get());
                if (!b || b->enabled()) guiElements.push_back(g);
            }
        }
    }
    std::stable_sort(drawables.begin(), drawables.end(), [](const Drawable* a, const Drawable* b) {
        if (a->sortingLayerIndex() != b->sortingLayerIndex())
            return a->sortingLayerIndex() < b->sortingLayerIndex();
        return a->sortingOrder() < b->sortingOrder();
    });
    {
        DrawContext ctx(m_renderer, view, m_atlas, *this);
        for (Drawable* d : drawables) d->draw(ctx);
        ctx.flush();
        m_stats.drawables = static_cast<int>(drawables.size());
        m_stats.drawCalls = ctx.drawCalls();
        m_stats.densityIndex = ctx.densityIndex();
    }
    if (!guiElements.empty()) {
        Gui::beginPass(m_renderer);
        for (GuiElement* g : guiElements) g->onGUI();
        Gui::endPass();
    }
}

}  // namespace sw
