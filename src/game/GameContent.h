#pragma once
#include <string>

/// Registers every scene and object template of the game with the engine. Call once per process.
void registerGameContent();

/// The scene a normal start opens.
std::string firstSceneName();
