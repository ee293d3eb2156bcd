#pragma once
#include <array>

namespace sw {

/// The static Instance of every game class that keeps one, held for a side simulation. The
/// game's classes find each other through those pointers; a side simulation (the ghost's ride)
/// runs the same classes, so while it steps every pointer must name its own objects or nothing,
/// never the live game's. exchange() swaps the held set with the game's: once to go in, once to
/// come back. A new class with an Instance must be added to the list in the .cpp (a test counts them).
class GhostSingletons final {
  public:
    static constexpr int COUNT = 45;

    /// Swaps every held pointer with the game's (all held ones start empty).
    void exchange();

  private:
    std::array<void*, COUNT> m_held{};
};

}  // namespace sw
