#pragma once

namespace sw {

/// A component that draws immediate-mode GUI (text boxes) after the sprites of each drawn frame.
/// Mix it into a Behaviour: onGUI() is called while the object is active and the behaviour enabled,
/// and is the only place where Gui::drawBox draws.
class GuiElement {
  public:
    virtual ~GuiElement() = default;
    virtual void onGUI() = 0;
};

}  // namespace sw
