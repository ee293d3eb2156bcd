#pragma once

namespace sw {

class SceneManager;

/// Registers the templates of the end-of-ride boards: the dimming panel, the game-over icons and
/// letters, and the tally icons with their 42 pictures.
void registerEndOfRunTemplates();

/// Places the game-over board's two controllers and the tally controller in the level scene.
void placeEndOfRunObjects(SceneManager& scene);

}  // namespace sw
