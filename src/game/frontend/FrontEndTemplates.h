#pragma once

namespace sw {

/// Registers the intro's object templates (title, buttons, tiles, the high-score display) and the
/// "IntroScreen" scene that holds the camera, the curtains, the intro music and the intro
/// controller.
void registerFrontEndTemplates();
void registerIntroScene();

}  // namespace sw
