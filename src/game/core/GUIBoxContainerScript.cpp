#include "game/core/GUIBoxContainerScript.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Prefabs.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/gui/Gui.h"
#include "engine/render/Camera.h"
#include "engine/render/NineSliceRenderer.h"
#include "engine/render/SpriteAtlas.h"
#include "game/core/PersistentLocalScript.h"

namespace sw {

// clang-format off
const char* const GUIBoxContainerScript::BOX_CONTENTS_STRING_IDS[BOX_TYPE_COUNT] = {
    "rearwheeliekeys",   "frontwheeliekeys",   "deceleratekeys",      "acceleratekeys",   "jumpkeys",
    "rearwheelietouch",  "frontwheelietouch",  "deceleratetouch",     "acceleratetouch",  "jumptouch",
    "rearwheeliemouse",  "frontwheeliemouse",  "deceleratemouse",     "acceleratemouse",  "jumpmouse",
    "rearwheeliejoy",    "frontwheeliejoy",    "deceleratejoy",       "acceleratejoy",    "jumpjoy",
    "settingsmalerider", "settingsfemalerider", "settingsmusicon",    "settingsmusicoff",
    // The language confirmations, in flag order; both Portuguese flags and both English flags
    // share one string.
    "settingsportugese", "settingschinese",    "settingsfrench",      "settingsgerman",   "settingsitalian",
    "settingsjapanese",  "settingsportugese",  "settingsrussian",     "settingsspanish",  "settingsenglish",
    "settingsenglish",   "settingsarabic",
    "selectlevel",       "getready",           "levellocked",         "savefailed",
    // settings: the ghost of the best ride on, off
    "settingsghoston", "settingsghostoff",
};

// The anchor flags (H_CTR, V_TOP, ...) below are the class's own: its members' initialisers and
// bodies see them without qualification.
const int GUIBoxContainerScript::BOX_ANCHORS[BOX_TYPE_COUNT * 3] = {
    // keys
    H_CTR + V_BTM, 0, 45,
    H_CTR + V_TOP, 0, 23,
    H_RGT + V_CTR, -9, 35,
    H_LFT + V_CTR, 9, 35,
    H_LFT + V_TOP, -2, 7,
    // touch
    H_CTR + V_BTM, 0, 30,
    H_CTR + V_TOP, 0, 12,
    H_RGT + V_CTR, -9, 20,
    H_LFT + V_CTR, 9, 20,
    H_LFT + V_TOP, -2, -3,
    // mouse
    H_CTR + V_BTM, 0, 30,
    H_CTR + V_TOP, 0, 8,
    H_RGT + V_CTR, -9, 20,
    H_LFT + V_CTR, 9, 20,
    H_LFT + V_TOP, -2, -8,
    // joystick
    H_CTR + V_BTM, 0, 30,
    H_CTR + V_TOP, 0, 8,
    H_RGT + V_CTR, -9, 20,
    H_LFT + V_CTR, 9, 20,
    H_LFT + V_TOP, -2, -8,
    // settings: rider, music
    H_RGT + V_CTR, -10, -15,
    H_LFT + V_CTR, 10, -15,
    H_RGT + V_CTR, -10, 10,
    H_LFT + V_CTR, 10, 10,
    // settings: the twelve languages
    H_CTR + V_CTR, 0, 40,
    H_CTR + V_CTR, 0, 40,
    H_CTR + V_CTR, 0, 40,
    H_CTR + V_CTR, 0, 40,
    H_CTR + V_CTR, 0, 40,
    H_CTR + V_CTR, 0, 40,
    H_CTR + V_CTR, 0, 40,
    H_CTR + V_CTR, 0, 40,
    H_CTR + V_CTR, 0, 40,
    H_CTR + V_CTR, 0, 40,
    H_CTR + V_CTR, 0, 40,
    H_CTR + V_CTR, 0, 40,
    // level select
    H_CTR + V_CTR, 0, -8,
    H_CTR + V_CTR, 0, -8,
    H_CTR + V_CTR, 0, -8,
    // the could-not-save notice: low across the middle, below the menus and the tally board and
    // above the fuse bar, leaving the score at the top in view
    H_CTR + V_BTM, 0, -39,
    // settings: ghost on, off, both right of its row: the bottom band is empty there, while
    // on the left a long message would reach the exit's corner
    H_LFT + V_CTR, 11, -30,
    H_LFT + V_CTR, 11, -30,
};
// clang-format on
// Rear and front wheelie above and below the middle, brake left and accelerate right of it, the
// jump hint from the middle towards the right: the same for every device's set.
const int GUIBoxContainerScript::BOX_MAX_WIDTH_PERCENT[BOX_TYPE_COUNT] = {
    0, 26, 18, 18, 30,                       // keys
    0, 26, 18, 18, 30,                       // touch
    0, 26, 18, 18, 30,                       // mouse
    0, 26, 18, 18, 30,                       // joystick
    0, 0,  0,  0,                            // settings: rider, music
    0, 0,  0,  0,  0,  0, 0, 0, 0, 0, 0, 0,  // settings: languages
    0, 0,  0,                                // level select
    0,                                       // could-not-save notice
};

void GUIBoxContainerScript::registerTemplate() {
    Prefabs::registerTemplate(TEMPLATE_PATH,
                              [](GameObject& obj) { obj.addComponent<GUIBoxContainerScript>(); });
}

GUIBoxRect GUIBoxContainerScript::placeBox(int pFlags, int pXPercent, int pYPercent, float measuredWidth,
                                           float measuredHeight, int screenWidth, int screenHeight) {
    GUIBoxRect r;
    // A little air around the text; whole pixels so the box edges land on the pixel grid.
    r.width = std::floor(1.2f * measuredWidth);
    r.height = std::floor(1.2f * measuredHeight);

    const float anchorX = static_cast<float>((pXPercent + 50) * screenWidth) / 100.0f;
    const float anchorY = static_cast<float>((50 - pYPercent) * screenHeight) / 100.0f;

    if (pFlags & H_CTR)
        r.x = anchorX - r.width / 2.0f;
    else if (pFlags & H_LFT)
        r.x = anchorX;
    else if (pFlags & H_RGT)
        r.x = anchorX - r.width;
    else
        r.x = 0.0f;

    if (pFlags & V_CTR)
        r.y = anchorY - r.height / 2.0f;
    else if (pFlags & V_TOP)
        r.y = anchorY;
    else if (pFlags & V_BTM)
        r.y = anchorY - r.height;
    else
        r.y = 0.0f;
    return r;
}

float GUIBoxContainerScript::maxTextWidth(int pFlags, int pXPercent, int screenWidth) {
    const float w = static_cast<float>(screenWidth);
    const float anchorX = static_cast<float>((pXPercent + 50) * screenWidth) / 100.0f;
    float room = w;
    if (pFlags & H_CTR)
        room = 2.0f * std::min(anchorX, w - anchorX);
    else if (pFlags & H_LFT)
        room = w - anchorX;
    else if (pFlags & H_RGT)
        room = anchorX;
    // The box is 1.2 times the text, and a small margin keeps it off the very edge.
    return std::max(0.0f, room * 0.96f / 1.2f);
}

float GUIBoxContainerScript::maxTextWidthForType(int pType, int screenWidth) {
    if (pType < 0 || pType >= BOX_TYPE_COUNT) return 0.0f;
    const float room = maxTextWidth(BOX_ANCHORS[pType * 3], BOX_ANCHORS[pType * 3 + 1], screenWidth);
    const int cap = BOX_MAX_WIDTH_PERCENT[pType];
    if (cap <= 0) return room;
    // The box is 1.2 times its text.
    return std::min(room, static_cast<float>(cap * screenWidth) / 100.0f / 1.2f);
}

namespace {

// Length of the UTF-8 sequence starting with this byte.
std::size_t utf8Length(unsigned char c) {
    if (c < 0x80) return 1;
    if ((c >> 5) == 0x6) return 2;
    if ((c >> 4) == 0xE) return 3;
    if ((c >> 3) == 0x1E) return 4;
    return 1;
}

std::uint32_t codepointAt(const std::string& s, std::size_t i, std::size_t n) {
    const auto b = [&](std::size_t k) {
        return static_cast<std::uint32_t>(static_cast<unsigned char>(s[i + k]));
    };
    switch (n) {
        case 2:
            return ((b(0) & 0x1F) << 6) | (b(1) & 0x3F);
        case 3:
            return ((b(0) & 0x0F) << 12) | ((b(1) & 0x3F) << 6) | (b(2) & 0x3F);
        case 4:
            return ((b(0) & 0x07) << 18) | ((b(1) & 0x3F) << 12) | ((b(2) & 0x3F) << 6) | (b(3) & 0x3F);
        default:
            return b(0);
    }
}

bool isKatakana(std::uint32_t cp) {
    return (cp >= 0x30A1 && cp <= 0x30FA) || cp == 0x30FC;
}

// The small kana stand for a sound joined to the one before, so they never start a line.
bool isSmallKana(std::uint32_t cp) {
    switch (cp) {
        case 0x3041:
        case 0x3043:
        case 0x3045:
        case 0x3047:
        case 0x3049:
        case 0x3063:
        case 0x3083:
        case 0x3085:
        case 0x3087:
        case 0x308E:
        case 0x30A1:
        case 0x30A3:
        case 0x30A5:
        case 0x30A7:
        case 0x30A9:
        case 0x30C3:
        case 0x30E3:
        case 0x30E5:
        case 0x30E7:
        case 0x30EE:
        case 0x30F5:
        case 0x30F6:
            return true;
        default:
            return false;
    }
}

// Chinese and Japanese are written without spaces: a line may break before any of their
// characters, except before the punctuation that must close a line and the small kana, and
// never inside a word written in katakana (a loanword such as "jump" reads as one word) unless
// that word alone is too long for the line.
bool breaksBefore(std::uint32_t prev, std::uint32_t cp, bool keepKatakanaWords) {
    if (cp < 0x2E80) return false;
    if (isSmallKana(cp) || (keepKatakanaWords && isKatakana(prev) && isKatakana(cp))) return false;
    switch (cp) {
        case 0x3001:
        case 0x3002:
        case 0xFF0C:
        case 0xFF01:
        case 0xFF1F:
        case 0xFF1A:
        case 0xFF1B:
        case 0xFF09:
        case 0x300D:
        case 0x300F:
        case 0x30FC:
        case 0x3009:
        case 0x300B:
            return false;
        default:
            return true;
    }
}

// The pieces a line may be broken between: words with their trailing spaces, and single CJK characters.
std::vector<std::string> breakPieces(const std::string& line, bool keepKatakanaWords = true) {
    std::vector<std::string> pieces;
    std::string cur;
    bool afterSpace = false;
    std::uint32_t prev = 0;
    for (std::size_t i = 0; i < line.size();) {
        const std::size_t n = std::min(utf8Length(static_cast<unsigned char>(line[i])), line.size() - i);
        const std::uint32_t cp = codepointAt(line, i, n);
        const bool space = cp == ' ';
        if (!cur.empty() && ((afterSpace && !space) || breaksBefore(prev, cp, keepKatakanaWords))) {
            pieces.push_back(cur);
            cur.clear();
        }
        cur.append(line, i, n);
        afterSpace = space;
        prev = cp;
        i += n;
    }
    if (!cur.empty()) pieces.push_back(cur);
    return pieces;
}

std::string trimRight(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

}  // namespace

std::string GUIBoxContainerScript::wrapToWidth(const std::string& text, float maxWidth,
                                               const TextMeasurer& measure, bool keepKatakanaWords) {
    if (!measure) return text;
    std::string out;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        const std::string paragraph = text.substr(start, end - start);
        std::string line;
        std::vector<std::string> pieces;
        for (const std::string& piece : breakPieces(paragraph)) {
            const bool cjk = static_cast<unsigned char>(piece[0]) >= 0xE2;
            if (cjk && !keepKatakanaWords && measure(piece).x > maxWidth) {
                // A katakana word wider than the whole line is broken after all.
                for (const std::string& part : breakPieces(piece, false)) pieces.push_back(part);
            } else {
                pieces.push_back(piece);
            }
        }
        for (const std::string& piece : pieces) {
            const std::string candidate = line + piece;
            if (!line.empty() && measure(trimRight(candidate)).x > maxWidth) {
                out += trimRight(line) + "\n";
                line = piece;
            } else {
                line = candidate;
            }
        }
        out += trimRight(line);
        if (end == text.size()) break;
        out += "\n";
        start = end + 1;
    }
    return out;
}

std::optional<GUIBoxLayout> GUIBoxContainerScript::layoutRequestedBox(const TextMeasurer& measure,
                                                                      int screenWidth,
                                                                      int screenHeight) const {
    const int type = contentStringRequested;
    if (type < 0 || type >= BOX_TYPE_COUNT) return std::nullopt;
    GUIBoxLayout layout;
    layout.text = localeBasedStringResources.getString(BOX_CONTENTS_STRING_IDS[type]);
    Vec2 size = measure ? measure(layout.text) : Vec2{};
    // A line too long for the room beside its anchor is broken into several, so that the box
    // stays on the screen.
    const float room = maxTextWidthForType(type, screenWidth);
    if (measure && size.x > room) {
        if (m_wrapSource != layout.text || m_wrapWidth != room || m_wrapScreenHeight != screenHeight) {
            m_wrapped = wrapToWidth(layout.text, room, measure);
            m_wrapSource = layout.text;
            m_wrapWidth = room;
            m_wrapScreenHeight = screenHeight;
        }
        layout.text = m_wrapped;
        size = measure(layout.text);
    }
    layout.rect = placeBox(BOX_ANCHORS[type * 3], BOX_ANCHORS[type * 3 + 1], BOX_ANCHORS[type * 3 + 2],
                           size.x, size.y, screenWidth, screenHeight);
    // A box anchored close to an edge can stick out by a few pixels in a script with tall lines;
    // nudge it back so no line is cut off.
    GUIBoxRect& r = layout.rect;
    const float w = static_cast<float>(screenWidth), h = static_cast<float>(screenHeight);
    if (r.width <= w) r.x = std::clamp(r.x, 0.0f, w - r.width);
    if (r.height <= h) r.y = std::clamp(r.y, 0.0f, h - r.height);
    return layout;
}

TextStyle GUIBoxContainerScript::defaultGUIStyle() {
    TextStyle style;
    style.fontSizeRelative = 0.025f;
    style.textColor = Color{0.97f, 0.96f, 0.90f, 1.0f};
    style.background = Color{0.07f, 0.08f, 0.12f, 0.72f};
    style.align = TextAlign::Center;
    style.vAlign = TextVAlign::Middle;
    return style;
}

TextStyle GUIBoxContainerScript::styleForScreen(int screenWidth, int screenHeight) const {
    TextStyle style = customGUIStyle;
    // On a tall, narrow screen the height would make the longest lines wider than the screen;
    // size by a 16:9 slice of the width there instead.
    const int reference = std::min(screenHeight, screenWidth * 9 / 16);
    const int px = style.pixelSize(std::max(1, reference));
    style.fontSize = px;
    style.fontSizeRelative = 0.f;
    const int side = std::max(1, static_cast<int>(std::lround(PADDING_OF_FONT * static_cast<float>(px))));
    const int above = std::max(1, static_cast<int>(std::lround(0.12f * static_cast<float>(px))));
    style.padding = {side, side, above, above};
    return style;
}

TextStyle GUIBoxContainerScript::styleForBox(int screenWidth, int screenHeight) const {
    TextStyle style = styleForScreen(screenWidth, screenHeight);
    const int type = contentStringRequested;
    if (type < 0 || type >= BOX_TYPE_COUNT || BOX_MAX_WIDTH_PERCENT[type] <= 0) return style;
    const std::string text = localeBasedStringResources.getString(BOX_CONTENTS_STRING_IDS[type]);
    const int usual = style.fontSize;
    if (m_fitType != type || m_fitWidth != screenWidth || m_fitHeight != screenHeight ||
        m_fitSource != text) {
        const float budget = Gui::measure("Ag\nAg\nAg", style).y + 0.5f;
        m_fitFontSize = usual;
        const int smallest = std::max(1, static_cast<int>(std::lround(MIN_HINT_FONT_SCALE * usual)));
        for (float scale = 1.f;; scale -= 0.05f) {
            TextStyle trial = style;
            trial.fontSize = std::max(smallest, static_cast<int>(std::lround(scale * usual)));
            m_wrapWidth = -1.f;  // wrapped at another size
            const auto layout = layoutRequestedBox(
                [&trial](const std::string& t) { return Gui::measure(t, trial); }, screenWidth, screenHeight);
            m_fitFontSize = trial.fontSize;
            if (!layout || trial.fontSize <= smallest || Gui::measure(layout->text, trial).y <= budget) break;
        }
        m_wrapWidth = -1.f;
        m_fitType = type;
        m_fitWidth = screenWidth;
        m_fitHeight = screenHeight;
        m_fitSource = text;
    }
    if (m_fitFontSize == usual) return style;
    // The padding keeps its proportion to the font.
    const float k = static_cast<float>(m_fitFontSize) / static_cast<float>(usual);
    style.fontSize = m_fitFontSize;
    style.padding = {std::max(1, static_cast<int>(std::lround(k * style.padding.left))),
                     std::max(1, static_cast<int>(std::lround(k * style.padding.right))),
                     std::max(1, static_cast<int>(std::lround(k * style.padding.top))),
                     std::max(1, static_cast<int>(std::lround(k * style.padding.bottom)))};
    return style;
}

GUIBoxContainerScript::~GUIBoxContainerScript() {
    // A container goes with its scene; the persistent object's slot must not point at it after.
    if (PersistentLocalScript::Instance)
        PersistentLocalScript::Instance->forgetTextBoxContainer(&gameObject());
}

std::optional<GUIBoxLayout> GUIBoxContainerScript::layoutForScreen(int screenWidth, int screenHeight) const {
    const TextStyle style = styleForBox(screenWidth, screenHeight);
    return layoutRequestedBox([&](const std::string& text) { return Gui::measure(text, style); }, screenWidth,
                              screenHeight);
}

void GUIBoxContainerScript::lateUpdate() {
    if (!m_plate) return;
    const Camera* cam = Camera::main();
    CameraView view = cam ? cam->view() : CameraView{};
    if (!cam) {
        view.screenWidth = Screen::width();
        view.screenHeight = Screen::height();
    }
    const auto layout = layoutForScreen(view.screenWidth, view.screenHeight);
    m_plate->setActive(layout.has_value());
    if (!layout) return;
    const GUIBoxRect& r = layout->rect;
    const float font = static_cast<float>(styleForBox(view.screenWidth, view.screenHeight).fontSize);
    if (auto* plate = m_plate->getComponent<NineSliceRenderer>())
        plate->coverScreenRect(view, r.x, r.y, r.width, r.height, std::min(font * 0.8f, r.height * 0.45f));
    m_platePlaced = true;
}

void GUIBoxContainerScript::onGUI() {
    const int w = Screen::width(), h = Screen::height();
    TextStyle style = styleForBox(w, h);
    const auto layout = layoutForScreen(w, h);
    if (!layout) return;
    // Once its plate has been placed the text stands on it; until then (the frame the box first
    // shows) on the style's own panel.
    if (m_plate && m_platePlaced && m_plate->activeSelf()) style.background = Color::clear();
    const GUIBoxRect& r = layout->rect;
    Gui::drawBox(GuiRect{r.x, r.y, r.width, r.height}, layout->text, style);
}

void GUIBoxContainerScript::awake() {
    contentStringRequested = -1;
    containerEnabled = true;
    localeBasedStringResources.setLanguage(STRING_TABLE_PATH, currentLang);
    // Over the menus, the curtains and a dialog (its text is drawn over everything, so its plate
    // is too: the could-not-save notice can come up over one), under the house advert; without the
    // art the box draws its style's panel as before.
    if (const Sprite* sprite = SpriteAtlas::main().find(PLATE_SPRITE)) {
        m_plate = gameObject().scene().createObject("MessagePlate", &transform());
        auto* plate = m_plate->addComponent<NineSliceRenderer>(sprite);
        plate->setSortingLayerName("Dialogs");
        plate->setSortingOrder(50);
        plate->inset = 0.5f;
        m_plate->setActive(false);
    }
}

void GUIBoxContainerScript::ChangeLanguage(const std::string& pLanguage) {
    currentLang = pLanguage;
    localeBasedStringResources.setLanguage(STRING_TABLE_PATH, pLanguage);
}

std::string GUIBoxContainerScript::GetStringFromResources(const std::string& id) const {
    return localeBasedStringResources.getString(id);
}

void GUIBoxContainerScript::requestTextBox(int pContentNum) {
    if (!containerEnabled) enableContainer();
    contentStringRequested = pContentNum;
}

void GUIBoxContainerScript::enableContainer() {
    gameObject().setActive(true);
    containerEnabled = true;
}

void GUIBoxContainerScript::disableContainer() {
    gameObject().setActive(false);
    containerEnabled = false;
}

void GUIBoxContainerScript::destroyContainer() {
    destroy(&gameObject());
}

}  // namespace sw
