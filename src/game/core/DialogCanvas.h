#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/gui/Gui.h"
#include "engine/gui/GuiElement.h"

namespace sw {

/// The small UI canvas a modal dialog is drawn on: a dimmed screen, a panel of paragraphs and a
/// row of buttons, laid out for a reference resolution and scaled to the screen. It owns the
/// dialog's input: arrows or the pad move the highlighted button, Enter, Space or the pad's A
/// press it, Escape or the pad's B presses the dialog's cancel button, and the mouse and touches
/// hover and press the buttons directly. A press is only reported; the persistent object acts on
/// it in its next maintenance step.
class DialogCanvas : public Behaviour, public GuiElement {
  public:
    struct Button {
        std::string caption;
        std::function<void()> press;
    };
    struct Layout {
        GuiRect panel;
        std::vector<GuiRect> paragraphs;
        std::vector<GuiRect> buttons;
        int fontPx = 16;
    };

    /// The resolution the dialog is laid out for; the canvas scales it to fit the screen.
    float referenceWidth = 1280.f, referenceHeight = 720.f;
    bool mActiveAndOnScreen = false;
    int selectedButton = 0;
    /// The button Escape and the pad's B press.
    int cancelButton = 0;

    void update() override;
    void onGUI() override;
    /// A dialog going away (its own destroy or the end of the run) is forgotten by the persistent
    /// object, so it never holds a dangling dialog.
    void onDestroy() override;

    void ShowDialog();
    void HideDialog();
    bool IsDialogActiveAndOnScreen() const { return mActiveAndOnScreen; }
    void DestroyDialog();

    /// Where everything goes on a screen of that size.
    Layout layoutFor(int screenWidth, int screenHeight) const;
    const std::vector<Button>& buttons() const { return m_buttons; }

  protected:
    std::vector<std::string> m_paragraphs;
    std::vector<Button> m_buttons;

  private:
    void pressButton(int i);
    float m_lastH = 0.f;
    bool m_pointerPolled = false;
    float m_lastPointerX = 0.f, m_lastPointerY = 0.f;
};

}  // namespace sw
