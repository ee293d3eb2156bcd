#pragma once

#include "engine/core/Behaviour.h"

namespace sw {

class GameObject;

/// Decides once, as soon as the camera is fitted to the screen, whether the screen is wider than
/// the play column and, if so, covers the strips either side with an edge mask.
class EdgeMaskControlScript final : public Behaviour {
  public:
    static EdgeMaskControlScript* Instance;
    static constexpr const char* EDGE_MASK_TEMPLATE = "Prefabs/InGameObjects/ArrayObjects/EdgeMask";

    GameObject* leftEdgeMask = nullptr;
    GameObject* rightEdgeMask = nullptr;
    bool testForMasksDone = false;

    ~EdgeMaskControlScript() override;
    void awake() override;
    void start() override;
    void update() override;

    void ensureMaskTestDone();
};

}  // namespace sw
