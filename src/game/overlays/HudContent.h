#pragma once

namespace sw {

class SceneManager;

/// Registers the templates of the start lights, sparkles, flying labels, score digits and
/// high-score words.
void registerHudTemplates();

/// Places the level's start lights, sparkle and label pools, score display and fuse bar.
void placeHudObjects(SceneManager& scene);

}  // namespace sw
