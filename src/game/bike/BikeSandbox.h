#pragma once

namespace sw {

class SceneManager;

/// "BikeSandbox": the bike on four flat rows of grass with a ramp and a step, for tuning the ride
/// and for the ride tests. Rows are 5 units apart with their surfaces at y -3, 2, 7 and 12.
void registerBikeSandboxScene();

/// The sandbox's ground alone: four flat rows, and with obstacles the ramp on row 1 and the step
/// on row 2.
void buildBikeSandboxGround(SceneManager& scene, bool withObstacles = true);

}  // namespace sw
