#include "game/core/GUIBoxContainerScript.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Prefabs.h"
#include "engine/core/Screen.h"
#include "engine/gui/Gui.h"
#include "game/core/PersistentLocalScript.h"

namespace sw {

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
    "selectlevel",       "getready",           "levellocked",
};

namespace {
constexpr int V_CTR = GUIBoxContainerScript::V_CTR;
constexpr int V_TOP = GUIBoxContainerScript::V_TOP;
constexpr int V_BTM = GUIBoxContainerScript::V_BTM;
constexpr int H_CTR = GUIBoxContainerScript::H_CTR;
constexpr int H_LFT = GUIBoxContainerScript::H_LFT;
constexpr int H_RGT = GUIBoxContainerScript::H_RGT;
}  // namespace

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
};

void GUIBoxContainerScript::registerTemplate() {
    Prefabs::registerTemplate(TEMPLATE_PATH, [](GameObject& obj) { obj.addComponent<GUIBoxContainerScript>(); });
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

std::optional<GUIBoxLayout> GUIBoxContainerScript::layoutRequestedBox(const TextMeasurer& measure, int screenWidth,
                                                                      int screenHeight) const {
    const int type = contentStringRequested;
    if (type < 0 || type >= BOX_TYPE_COUNT) return std::nullopt;
    GUIBoxLayout layout;
    layout.text = localeBasedStringResources.getString(BOX_CONTENTS_STRING_IDS[type]);
    const Vec2 size = measure ? measure(layout.text) : Vec2{};
    layout.rect = placeBox(BOX_ANCHORS[type * 3], BOX_ANCHORS[type * 3 + 1], BOX_ANCHORS[type * 3 + 2], size.x, size.y,
                           screenWidth, screenHeight);
    return layout;
}

TextStyle GUIBoxContainerScript::defaultGUIStyle() {
    TextStyle style;
    style.fontSizeRelative = 0.036f;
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
    const int pad = std::max(1, static_cast<int>(std::lround(PADDING_OF_FONT * static_cast<float>(px))));
    style.padding = {pad, pad, pad / 2, pad / 2};
    return style;
}

GUIBoxContainerScript::~GUIBoxContainerScript() {
    // A container goes with its scene; the persistent object's slot must not point at it after.
    if (PersistentLocalScript::Instance) PersistentLocalScript::Instance->forgetTextBoxContainer(&gameObject());
}

void GUIBoxContainerScript::onGUI() {
    const int w = Screen::width(), h = Screen::height();
    const TextStyle style = styleForScreen(w, h);
    const auto layout = layoutRequestedBox([&](const std::string& text) { return Gui::measure(text, style); }, w, h);
    if (!layout) return;
    const GUIBoxRect& r = layout->rect;
    Gui::drawBox(GuiRect{r.x, r.y, r.width, r.height}, layout->text, style);
}

void GUIBoxContainerScript::awake() {
    contentStringRequested = -1;
    containerEnabled = true;
    localeBasedStringResources.setLanguage(STRING_TABLE_PATH, currentLang);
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

void GUIBoxContainerScript::destroyContainer() { destroy(&gameObject()); }

}  // namespace sw
