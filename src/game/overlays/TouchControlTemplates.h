#pragma once

namespace sw {

class SceneManager;

/// The templates of the motion pad, its tracking spot and the jump button.
void registerTouchControlTemplates();
/// Places the three touch controls in the scene being built.
void placeTouchControls();

}  // namespace sw
