#pragma once

namespace sw {

/// Registers the object templates of the level's hazards: the electric arc controller and its
/// cells, the creature controller and its creatures. Each cell and creature is a sprite with a
/// capsule trigger on the hazards layer, which only the bike's vulnerable bodies reach.
void registerHazardTemplates();

}  // namespace sw
