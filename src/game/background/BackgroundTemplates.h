#pragma once

namespace sw {

/// Registers the scenery's object templates: "Prefabs/Background/BackgroundController", "…/Sky",
/// "…/SingleStar", "…/LowCloud", "…/HighCloud", "Prefabs/Overlay/EdgeMaskController" and
/// "Prefabs/InGameObjects/ArrayObjects/EdgeMask".
void registerBackgroundTemplates();

}  // namespace sw
