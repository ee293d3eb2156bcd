#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/gui/Gui.h"
#include "engine/gui/GuiElement.h"

namespace sw {

class GameObject;

/// The small UI canvas a modal dialog is drawn on: a dimmed screen, a panel of paragraphs and a
/// row of buttons, laid out for a reference resolution and scaled to the screen. The panel and
/// buttons are the "dialogs/" art stretched to their text (nine-slice pieces under the text), so
/// they keep the house outline at any size; the text is drawn over them in the player's language.
/// While an advert covers the screen the dialog neither draws its text nor takes input. It owns the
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
        /// The buttons' captions: the paragraphs' size, smaller when a word is too long for its
        /// button even on a line of its own (the same size on every button of the row).
        int captionPx = 16;
    };

    /// The resolution the dialog is laid out for; the canvas scales it to fit the screen.
    float referenceWidth = 1280.f, referenceHeight = 720.f;
    bool mActiveAndOnScreen = false;
    int selectedButton = 0;
    /// The button Escape and the pad's B press.
    int cancelButton = 0;
    /// The row of buttons reads from the right, as the player's language does (the first button
    /// stands at the right and Right moves towards the left end).
    bool rightToLeft = false;

    static constexpr const char* PANEL_SPRITE = "dialogs/panel";
    static constexpr const char* BUTTON_SPRITE = "dialogs/button";
    static constexpr const char* BUTTON_SELECTED_SPRITE = "dialogs/button_sel";
    static constexpr const char* DIM_SPRITE = "boards/underlay";
    /// Where the art's cuts lie, in its world units (see tools/art/make_dialog_art.py).
    static constexpr float PANEL_INSET = 0.75f;
    static constexpr float BUTTON_INSET = 0.5f;
    /// How dark the screen behind the dialog goes.
    static constexpr float DIM_ALPHA = 0.55f;

    void update() override;
    /// Places the art for this frame's screen and camera (after the camera has moved).
    void lateUpdate() override;
    int executionOrder() const override { return 1000; }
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
    /// Whether the panel and buttons are drawn as sprites (false when the art is missing: the
    /// dialog then falls back to plain boxes and stays usable).
    bool drawsArt() const { return m_panel != nullptr; }
    /// The art's pieces: the dimming backdrop, the panel and one piece per button.
    GameObject* dimPiece() const { return m_dim; }
    GameObject* panelPiece() const { return m_panel; }
    GameObject* buttonPiece(int i) const;

  protected:
    /// Takes the reading direction from the player's language (when the dialog starts).
    void readLanguageDirection();
    std::vector<std::string> m_paragraphs;
    std::vector<Button> m_buttons;

  private:
    void pressButton(int i);
    void makePieces();
    void placePieces();
    bool coveredByAdvert() const;
    GameObject* m_dim = nullptr;
    GameObject* m_panel = nullptr;
    std::vector<GameObject*> m_buttonPieces;
    bool m_triedArt = false;
    bool m_placed = false;
    float m_lastH = 0.f;
    bool m_pointerPolled = false;
    float m_lastPointerX = 0.f, m_lastPointerY = 0.f;
};

}  // namespace sw
