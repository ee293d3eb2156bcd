#pragma once
#include "engine/core/Behaviour.h"

namespace sw {

/// "AdvertPreview": a bare scene that shows an interstitial the moment one is loaded, again after
/// each one closes, for reviewing the house card and testing the advert path end to end. It goes
/// through the same calls a level start makes, forced on so no count-down is waited for.
class AdvertPreview final : public Behaviour {
  public:
    static constexpr const char* SCENE_NAME = "AdvertPreview";
    static void registerScene();

    void start() override;
    void update() override;
};

}  // namespace sw
