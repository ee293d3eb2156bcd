#pragma once
#include <string>

#include "engine/core/Vec.h"
#include "game/core/DialogCanvas.h"

namespace sw {

/// The advertising-consent dialog: three paragraphs and the choice between personalised and
/// non-personalised adverts, or reading the privacy policy first. Laid out for a tall reference
/// resolution that grows on tall screens so the dialog fits their width.
class GDPRContainerScript final : public DialogCanvas {
  public:
    static constexpr const char* TEMPLATE_PATH = "Prefabs/Dialogs/GDPRDialog";
    static constexpr float REFERENCE_WIDTH = 1280.f;
    static constexpr float REFERENCE_HEIGHT = 1000.f;
    std::string topParaText, midParaText, btmParaText, allowText, linkText, denyText;

    /// The reference resolution for a view pViewHeightUnits world units high: grown by a / b when
    /// a = view height x 600 / Ry is more than b = 24 - 0.5.
    static Vec2 fittedReferenceResolution(float pViewHeightUnits, Vec2 pReference);

    void awake() override;
    void start() override;

  private:
    void refresh();
};

}  // namespace sw
