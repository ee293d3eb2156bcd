#pragma once
#include <SDL.h>

#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/Drawable.h"
#include "engine/render/ScaledCopyCache.h"
#include "engine/render/StaticLayerCache.h"
#include "engine/render/TurnedQuadPainter.h"

namespace sw {

class SceneManager;
class SpriteAtlas;
struct DrawEntry;

/// Figures of the last drawn frame.
struct RenderStats {
    int drawables = 0;  // drawn, after the ones wholly off screen were skipped
    int culled = 0;     // drawables (and parts of ground) skipped as wholly off screen
    int drawCalls = 0;
    int densityIndex = 0;
    int staticBands = 0;          // bands of static pictures held (see StaticLayerCache)
    std::size_t staticBytes = 0;  // their pixels
    int scaledCopies = 0;         // pictures kept at their drawn size (software renderer)
    std::size_t scaledBytes = 0;
    std::size_t turnedTexelBytes = 0;
    int hiddenRows = 0;  // screen rows left out of copies drawn under the ground's opaque bands  // texels
                         // read for painting turned quads (software renderer)
};

/// Draws a scene through one SDL renderer: every active drawable, sorted by layer, order and
/// creation, batched by texture into SDL_RenderGeometry calls, then the GUI pass (text boxes).
/// Drawing reads the scene and never changes it. A page goes from its file into textures a band
/// of rows at a time: its decoded pixels are never held whole beside the renderer's copy.
class RenderSystem final : public TextureSource {
  public:
    RenderSystem(SDL_Renderer* renderer, SpriteAtlas& atlas);
    ~RenderSystem() override;
    RenderSystem(const RenderSystem&) = delete;
    RenderSystem& operator=(const RenderSystem&) = delete;

    /// Clears to the camera's background and draws the scene as the scene's main camera sees it
    /// (a default view of 10 units high at the origin when the scene has no camera). blend places
    /// moving things between the last two steps (1: where they are now).
    void render(SceneManager& scene, float blend = 1.f);
    /// As render, with an explicit view.
    void render(SceneManager& scene, const CameraView& view, Color background, float blend = 1.f);

    SDL_Renderer* renderer() const { return m_renderer; }
    const RenderStats& stats() const { return m_stats; }

    SDL_Texture* pageTexture(int densityIndex, int page) override;
    SDL_Texture* frameTexture(int densityIndex, const SpriteFrame& frame, SDL_Rect& rect) override;
    /// Textures larger than this are not made (0: no limit); a page bigger than that is uploaded
    /// a cell at a time. Read from the renderer; tests set it to try the cell path.
    void setMaxTextureSize(int width, int height);
    SDL_Texture* opaqueTexture(const Sprite& sprite, int densityIndex) override;
    SDL_Texture* scaledCopy(SDL_Texture* texture, const SDL_Rect& src, int width, int height) override;
    TurnedQuadPainter* turnedQuadPainter() override;
    /// Whether turned quads are painted by TurnedQuadPainter on the software renderer (on by
    /// default); off fills them as triangles, for comparing the two.
    void setTurnedPainting(bool on) { m_turnedPainting = on; }
    /// Whether runs of static drawables are drawn from cached bands (on by default); off draws
    /// every drawable every frame, for comparing the two.
    void setStaticCaching(bool on);

  private:
    struct PageTextures {
        SDL_Texture* whole = nullptr;     // the page in one texture, where the renderer takes it
        std::vector<SDL_Texture*> cells;  // else one texture a cell, row by row
        int cols = 0;
    };
    const PageTextures& pageTextures(int densityIndex, int page);
    /// Copies the opaque sprites of a page, out of its (software) textures, into textures of the
    /// output's pixel format.
    void makeOpaqueTextures(int densityIndex, int page);

    SDL_Renderer* m_renderer;
    SpriteAtlas& m_atlas;
    bool m_software = false;
    Uint32 m_outputFormat;
    Uint32 m_pageFormat = SDL_PIXELFORMAT_ARGB8888;
    int m_maxTextureWidth = 0, m_maxTextureHeight = 0;
    std::map<std::pair<int, int>, PageTextures> m_textures;
    std::map<std::pair<const Sprite*, int>, SDL_Texture*> m_opaque;
    bool m_staticCaching = true;
    ScaledCopyCache m_scaled;
    TurnedQuadPainter m_painter;
    bool m_turnedPainting = true;
    std::vector<std::unique_ptr<StaticLayerCache>> m_staticCaches;  // one a run, in drawing order
    std::vector<const DrawEntry*> m_drawn;  // this frame's drawables, reused to spare allocations
    RenderStats m_stats;
};

}  // namespace sw
