#pragma once

namespace sw {

/// Registers "Level01", the one scene every level is played in.
void registerLevelScene();

}  // namespace sw
