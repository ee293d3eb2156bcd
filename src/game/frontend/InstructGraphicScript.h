#pragma once
#include "game/frontend/MenuElement.h"

namespace sw {

/// The large picture of the instructions screen that the five control hints are written over.
/// It fades and grows in during the change to the screen and fades out again when leaving.
class InstructGraphicScript final : public MenuElement {
  public:
    static const PresetArray INSTRUCT_MID_TRANSFORM_DATA_VP;

    void awake() override;
    /// Measures the picture and puts it on the screen-0 preset.
    void setForStart();
    const PresetArray& GetPresetArray() const override { return INSTRUCT_MID_TRANSFORM_DATA_VP; }

  protected:
    std::int32_t scaleCurve() const override;
    void SetTransform() override;
};

}  // namespace sw
