#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Vec.h"
#include "engine/gui/GuiElement.h"
#include "engine/gui/TextStyle.h"
#include "game/core/Lang.h"

namespace sw {

/// A box's rectangle on the screen in pixels, origin at the top-left corner, y growing downward.
struct GUIBoxRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
};

/// What one container shows this GUI pass: the text and where its box goes.
struct GUIBoxLayout {
    std::string text;
    GUIBoxRect rect;
};

/// One text-box container: it owns a string table in one language and, when asked for a box type,
/// shows that type's string in a box anchored at the type's fixed place on the screen. This class
/// draws its box in every GUI pass, in customGUIStyle, at the type's anchor.
class GUIBoxContainerScript final : public Behaviour, public GuiElement {
  public:
    enum GUI_BOX_TYPES : std::int32_t {
        INSTRUCT_REAR_WHEELIE_KEYS = 0,
        INSTRUCT_FRONT_WHEELIE_KEYS = 1,
        INSTRUCT_DECELERATE_KEYS = 2,
        INSTRUCT_ACCELERATE_KEYS = 3,
        INSTRUCT_JUMP_KEYS = 4,
        INSTRUCT_REAR_WHEELIE_TOUCH = 5,
        INSTRUCT_FRONT_WHEELIE_TOUCH = 6,
        INSTRUCT_DECELERATE_TOUCH = 7,
        INSTRUCT_ACCELERATE_TOUCH = 8,
        INSTRUCT_JUMP_TOUCH = 9,
        INSTRUCT_REAR_WHEELIE_MOUSE = 10,
        INSTRUCT_FRONT_WHEELIE_MOUSE = 11,
        INSTRUCT_DECELERATE_MOUSE = 12,
        INSTRUCT_ACCELERATE_MOUSE = 13,
        INSTRUCT_JUMP_MOUSE = 14,
        INSTRUCT_REAR_WHEELIE_JOY = 15,
        INSTRUCT_FRONT_WHEELIE_JOY = 16,
        INSTRUCT_DECELERATE_JOY = 17,
        INSTRUCT_ACCELERATE_JOY = 18,
        INSTRUCT_JUMP_JOY = 19,
        SETTINGS_RIDER_MALE = 20,
        SETTINGS_RIDER_FEMALE = 21,
        SETTINGS_MUSIC_ON = 22,
        SETTINGS_MUSIC_OFF = 23,
        SETTINGS_PORTUGESE_BRASIL = 24,
        SETTINGS_CHINESE = 25,
        SETTINGS_FRENCH = 26,
        SETTINGS_GERMAN = 27,
        SETTINGS_ITALIAN = 28,
        SETTINGS_JAPANESE = 29,
        SETTINGS_PORTUGESE_PORTUGAL = 30,
        SETTINGS_RUSSIAN = 31,
        SETTINGS_SPANISH = 32,
        SETTINGS_ENGLISH_UK = 33,
        SETTINGS_ENGLISH_US = 34,
        SETTINGS_ARABIC = 35,
        LEVELSEL_CHOOSE_LEVEL = 36,
        LEVELSEL_GETREADY = 37,
        LEVELSEL_LOCKED = 38,
        // Shown over any screen for a few seconds when the progress could not be saved.
        SAVE_FAILED = 39,
        SETTINGS_GHOST_ON = 40,
        SETTINGS_GHOST_OFF = 41,
    };
    /// Number of box types; the tables below hold one entry (or one triple) per type.
    static constexpr int BOX_TYPE_COUNT = 42;

    // Anchor flags: which edge or centre of the box sits on the anchor point.
    static constexpr int V_CTR = 1;
    static constexpr int V_TOP = 2;
    static constexpr int V_BTM = 4;
    static constexpr int H_CTR = 8;
    static constexpr int H_LFT = 16;
    static constexpr int H_RGT = 32;

    static const char* const BOX_CONTENTS_STRING_IDS[BOX_TYPE_COUNT];
    /// Per type: flags, x percent, y percent (offsets from the screen centre, up and right positive).
    static const int BOX_ANCHORS[BOX_TYPE_COUNT * 3];
    /// Per type: the widest the box may grow, as a percent of the screen width (0: up to the
    /// screen edge). The instruction hints beside the picture's middle stay within it and clear
    /// of the headings at its sides; a longer hint breaks into more lines.
    static const int BOX_MAX_WIDTH_PERCENT[BOX_TYPE_COUNT];

    static inline const std::string STRING_TABLE_PATH = "Strings/lang";
    static inline const std::string TEMPLATE_PATH = "Prefabs/IntroSpecific/GUIBoxContainer";

    /// Registers the container template (an object carrying only this behaviour).
    static void registerTemplate();

    /// The rectangle of a box measured at (measuredWidth, measuredHeight) pixels: 1.2 times the
    /// measured size (whole pixels, rounded down), placed on the anchor point of (pXPercent,
    /// pYPercent) by the flags; centre flags win over edge flags, and with no horizontal (vertical)
    /// flag the box sits at the left (top) edge of the screen.
    static GUIBoxRect placeBox(int pFlags, int pXPercent, int pYPercent, float measuredWidth,
                               float measuredHeight, int screenWidth, int screenHeight);

    /// Measures a text in the container's style: returns its on-screen size in pixels.
    using TextMeasurer = std::function<Vec2(const std::string&)>;

    /// The widest text (as measured, padding included) that keeps a box of this type on a screen
    /// of that width: the room between its anchor and the screen edge it grows toward.
    static float maxTextWidth(int pFlags, int pXPercent, int screenWidth);
    /// maxTextWidth for a box type, its width limit included.
    static float maxTextWidthForType(int pType, int screenWidth);
    /// Breaks a text into lines that measure no wider than maxWidth: between words, and between
    /// the characters of scripts written without spaces. A single word wider than that stays whole,
    /// except a katakana word, which is broken between its characters unless keepKatakanaWords
    /// (for a caller that shrinks the text to fit instead).
    static std::string wrapToWidth(const std::string& text, float maxWidth, const TextMeasurer& measure,
                                   bool keepKatakanaWords = false);

    /// What to draw this pass for the requested type on a screen of the given size, or nothing
    /// when no type (or a type outside the tables) is requested.
    std::optional<GUIBoxLayout> layoutRequestedBox(const TextMeasurer& measure, int screenWidth,
                                                   int screenHeight) const;

    /// The look of every box: light text on a translucent dark panel. Sizes are fractions of the
    /// screen height, so a box reads the same on a phone and on a 4K monitor.
    static TextStyle defaultGUIStyle();
    /// customGUIStyle made concrete for a screen: font size and padding in pixels. The font is
    /// sized by the height, but never so big that a long line cannot fit a narrow screen.
    TextStyle styleForScreen(int screenWidth, int screenHeight) const;
    /// styleForScreen for the requested box: an instruction hint (a type with a width cap) whose
    /// lines are tall in its script would stand taller than three lines of Latin text and run
    /// into the picture's pad or the button under it, so its font is made smaller (in steps, to
    /// no less than MIN_HINT_FONT_SCALE of the usual size) until it is no taller than that.
    TextStyle styleForBox(int screenWidth, int screenHeight) const;
    static constexpr float MIN_HINT_FONT_SCALE = 0.7f;
    /// Padding beside the text, as a fraction of the font size (above and below it is less, so
    /// the boxes anchored near the top edge of the screen stay on it).
    static constexpr float PADDING_OF_FONT = 0.45f;

    ~GUIBoxContainerScript() override;
    void awake() override;
    /// Places the box's plate for this frame (after the camera has moved).
    void lateUpdate() override;
    int executionOrder() const override { return 1000; }
    /// Draws the requested box (nothing when none is requested).
    void onGUI() override;
    /// The plate drawn under the text ("dialogs/message", stretched to the box), or nullptr when
    /// that art is missing and the box draws its style's plain panel instead.
    GameObject* platePiece() const { return m_plate; }
    static constexpr const char* PLATE_SPRITE = "dialogs/message";

    void ChangeLanguage(const std::string& pLanguage);
    const std::string& getCurrentLanguage() const { return currentLang; }
    /// A copy, so it stays valid when the container changes language or goes away.
    std::string GetStringFromResources(const std::string& id) const;
    void requestTextBox(int pContentNum);
    int getCurrentRequestedNum() const { return contentStringRequested; }
    void enableContainer();
    void disableContainer();
    bool isContainerEnabled() const { return containerEnabled; }
    void destroyContainer();

    bool containerEnabled = true;
    int contentStringRequested = -1;
    Lang localeBasedStringResources;
    std::string currentLang = "English";
    TextStyle customGUIStyle = defaultGUIStyle();

  private:
    std::optional<GUIBoxLayout> layoutForScreen(int screenWidth, int screenHeight) const;
    GameObject* m_plate = nullptr;
    bool m_platePlaced = false;
    // The last wrapped text, so a box drawn every frame is broken into lines only once.
    mutable std::string m_wrapSource;
    mutable float m_wrapWidth = -1.f;
    mutable int m_wrapScreenHeight = -1;
    mutable std::string m_wrapped;
    // The last font size styleForBox chose, and for what.
    mutable std::string m_fitSource;
    mutable int m_fitType = -1, m_fitWidth = -1, m_fitHeight = -1, m_fitFontSize = 0;
};

}  // namespace sw
