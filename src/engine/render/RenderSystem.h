#pragma once
#include <SDL.h>

#include <map>
#include <utility>

#include "engine/render/Camera.h"
#include "engine/render/Drawable.h"

namespace sw {

class SceneManager;
class SpriteAtlas;

/// Figures of the last drawn frame.
struct RenderStats {
    int drawables = 0;
    int drawCalls = 0;
    int densityIndex = 0;
};

/// Draws a scene through one SDL renderer: every active drawable, sorted by layer, order and
/// creation, batched by texture into SDL_RenderGeometry calls, then the GUI pass (text boxes).
/// Drawing reads the scene and never changes it.
class RenderSystem final : public TextureSource {
  public:
    RenderSystem(SDL_Renderer* renderer, SpriteAtlas& atlas);
    ~RenderSystem() override;
    RenderSystem(const RenderSystem&) = delete;
    RenderSystem& operator=(const RenderSystem&) = delete;

    /// Clears to the camera's background and draws the scene as the scene's main camera sees it
    /// (a default view of 10 units high at the origin when the scene has no camera).
    void render(SceneManager& scene);
    /// As render, with an explicit view.
    void render(SceneManager& scene, const CameraView& view, Color background);

    SDL_Renderer* renderer() const { return m_renderer; }
    const RenderStats& stats() const { return m_stats; }

    SDL_Texture* pageTexture(int densityIndex, int page) override;

  private:
    SDL_Renderer* m_renderer;
    SpriteAtlas& m_atlas;
    std::map<std::pair<int, int>, SDL_Texture*> m_textures;
    RenderStats m_stats;
};

}  // namespace sw
