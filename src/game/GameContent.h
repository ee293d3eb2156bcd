#pragma once
#include <string>

namespace sw {
class SceneManager;
}

/// Registers every scene and object template of the game with the engine. Call once per process.
void registerGameContent();

/// Reads this run's settings and sets up the platform services they choose (the advertising
/// service: the house adverts, or none when adverts are off). Call before the persistent objects.
void configureRunServices(bool headless);

/// The scene a normal start opens.
std::string firstSceneName();

/// Creates the objects that live for the whole run (the persistent state object) before the
/// first scene is built, so every scene finds them. Does nothing when they exist already.
void createPersistentObjects(sw::SceneManager& scene);

/// Selects a level for a new game the way the intro does, for starting straight into a level.
void selectStartLevel(int level);
