#pragma once
#include <cstdint>

#include "engine/core/Behaviour.h"

namespace sw {

class GameObject;

/// The ghost world's counterpart of the level scene's bootstrap: once every object of the ghost's
/// scene exists (and the item controllers have built their pools), it builds the level's map and
/// hands the level number to the camera and the item controllers, in the order and on the frame
/// the level scene does. Box2D's results depend on the order its bodies were made in, so the
/// ghost's world is made in the live world's order. ok() says whether the map could be built.
class GhostLevelLoader final : public Behaviour {
  public:
    std::int32_t level = 0;
    GameObject* collectables = nullptr;

    void start() override;
    // After the item controllers' starts, as the level scene's bootstrap runs.
    int executionOrder() const override { return 100; }

    bool ok() const { return m_ok; }

  private:
    bool m_ok = true;
};

}  // namespace sw
