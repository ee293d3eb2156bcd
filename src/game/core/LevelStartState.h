#pragma once
#include <cstdint>
#include <memory>
#include <optional>

#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "game/core/AdsScript.h"
#include "game/core/PersistentLocalScript.h"

namespace sw {

/// Everything that decides how a level plays from its first frame on, taken at the moment the
/// level scene is about to be built: the clock, the random generator, the input as it stood, the
/// screen's size (pointer positions and on-screen controls are read against it), and what the
/// persistent object and the advert controller carry into the level. Put back at the
/// same moment of a later scene load, the level plays again exactly as it did when fed the same
/// input frame by frame. Putting it back saves nothing.
class LevelStartState final {
  public:
    /// Takes the state now (between the old scene's destruction and the new one's build).
    static LevelStartState capture();
    /// Puts it back, at the same moment of a later scene load.
    void restore() const;
    /// The frame during which the level scene was built: its first frame is the next one.
    std::int64_t frame() const { return m_frame; }

  private:
    std::int64_t m_frame = 0;
    int m_screenWidth = 0;
    int m_screenHeight = 0;
    Random::State m_random{};
    std::shared_ptr<const Input::Snapshot> m_input;
    std::optional<PersistentLocalScript::LevelStartValues> m_persistent;
    std::optional<AdsScript::LevelStartValues> m_ads;
};

}  // namespace sw
