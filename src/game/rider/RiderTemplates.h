#pragma once

namespace sw {

class GameObject;

/// The rider's pieces as the bike template puts them together: each fills an empty object with
/// its sprite renderer (art, sorting) and its behaviour. The bike template calls them for its
/// children; the two pooled effects are registered as templates by their resource paths.
void buildRiderObject(GameObject& obj);
void buildHeadObject(GameObject& obj);
void buildDynamiteObject(GameObject& obj);
void buildBurningFuseObject(GameObject& obj);
void buildSparksOnFuseObject(GameObject& obj);
/// The explosion and dust controllers, each on its own object in the level scene.
void buildExplodeArrayObject(GameObject& obj);
void buildDustControllerObject(GameObject& obj);

/// Registers "Prefabs/InGameObjects/ArrayObjects/SingleExplosion" and ".../DustElement".
void registerRiderTemplates();

}  // namespace sw
