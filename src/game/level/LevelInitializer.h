#pragma once
#include "engine/core/Behaviour.h"

namespace sw {

/// The level scene's bootstrap: once every object of the scene exists, it reads the selected level
/// and the curtain picture from the persistent object and sets the level controller going.
class LevelInitializer final : public Behaviour {
public:
    static LevelInitializer* Instance;
    ~LevelInitializer() override;
    void awake() override;
    void start() override;
    // Runs after the level controller's own start, so that its fresh counters are not reset
    // after the map has been loaded.
    int executionOrder() const override { return 100; }
};

}  // namespace sw
