#pragma once
#include "game/frontend/MenuElement.h"

namespace sw {

/// The game's title graphic: large on the title screen, shrunk into a top corner on the others.
/// Always shows its first sprite.
class TitleScript final : public MenuElement {
  public:
    static const PresetArray STAGE_BASE_TRANSFORM_DATA_VP;
    std::int32_t currentAnimFrame = 0;

    void awake() override;
    const PresetArray& GetPresetArray() const override { return STAGE_BASE_TRANSFORM_DATA_VP; }

  protected:
    void SetTransform() override;

  private:
    /// Where the title is drawn across: its place, moved in just enough to keep the whole
    /// graphic on screen.
    float onScreenX(float x, float scale) const;
};

}  // namespace sw
