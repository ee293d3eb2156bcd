#include "game/core/HouseAdvertCard.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefabs.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/gui/Gui.h"
#include "engine/platform/LocalAdvertService.h"
#include "engine/render/Camera.h"
#include "engine/render/NineSliceRenderer.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/Lang.h"
#include "game/core/PersistentLocalScript.h"

namespace sw {

HouseAdvertCard* HouseAdvertCard::Instance = nullptr;

namespace {

// The card's pieces on its own 10 x 5.625 unit face, before the card is scaled to the screen.
constexpr float kCardW = 10.f, kCardH = 5.625f;
constexpr Vec2 kPictureCentre{0.f, 0.8125f};
constexpr float kPictureSize = 3.125f;
constexpr Vec2 kTipCentre{0.f, -1.640625f};
constexpr Vec2 kTipSize{8.9f, 1.25f};
constexpr Vec2 kTimerLeft{-1.25f, -2.4625f};
constexpr Vec2 kTimerSize{2.5f, 0.156f};
// The test label sits in a top corner of the face, inside the gold trim, clear of the picture.
constexpr float kLabelEdgeX = 4.45f;
constexpr float kLabelTop = 2.5f;
constexpr float kLabelHeight = 0.56f;
constexpr float kLabelMaxWidth = 3.f;
constexpr float kLabelFontOfHeight = 0.5f;
constexpr float kLabelInset = 0.5f;  // the message plate's cut, in its own units

int g_cardsShown = 0;

GameObject* addPiece(GameObject& root, const char* name, const char* sprite, int order) {
    GameObject* piece = root.scene().createObject(name, &root.transform());
    auto* r = piece->addComponent<SpriteRenderer>(SpriteAtlas::main().find(sprite));
    r->setSortingLayerName("Dialogs");
    r->setSortingOrder(order);
    return piece;
}

}  // namespace

const std::vector<std::string>& HouseAdvertCard::tipsFor(Input::Device device) {
    static const std::vector<std::string> keys{"acceleratekeys", "rearwheeliekeys", "jumpkeys",
                                               "frontwheeliekeys", "deceleratekeys"};
    static const std::vector<std::string> touch{"acceleratetouch", "rearwheelietouch", "jumptouch",
                                                "frontwheelietouch", "deceleratetouch"};
    static const std::vector<std::string> mouse{"acceleratemouse", "rearwheeliemouse", "jumpmouse",
                                                "frontwheeliemouse", "deceleratemouse"};
    static const std::vector<std::string> pad{"acceleratejoy", "rearwheeliejoy", "jumpjoy", "frontwheeliejoy",
                                              "deceleratejoy"};
    switch (device) {
        case Input::Device::Touch:
            return touch;
        case Input::Device::Mouse:
            return mouse;
        case Input::Device::Gamepad:
            return pad;
        default:
            return keys;
    }
}

void HouseAdvertCard::registerTemplate() {
    Prefabs::registerTemplate(TEMPLATE, [](GameObject& go) {
        auto* card = go.addComponent<HouseAdvertCard>();
        card->m_backdrop = addPiece(go, "Backdrop", BACKDROP_SPRITE, 100);
        card->m_card = addPiece(go, "Card", CARD_SPRITE, 101);
        card->m_picture = addPiece(go, "Picture", PICTURE_SPRITE, 102);
        card->m_timer = addPiece(go, "Timer", TIMER_SPRITE, 102);
        // The label's plate is optional art: the label falls back to a plain box without it.
        GameObject* label = go.scene().createObject("TestLabel", &go.transform());
        auto* plate = label->addComponent<NineSliceRenderer>(SpriteAtlas::main().find(LABEL_SPRITE));
        plate->setSortingLayerName("Dialogs");
        plate->setSortingOrder(103);
        plate->inset = kLabelInset;
        label->setActive(false);
        card->m_label = label;
    });
}

bool HouseAdvertCard::open(bool pTestMode) {
    close();
    for (const char* id : {CARD_SPRITE, BACKDROP_SPRITE, TIMER_SPRITE, PICTURE_SPRITE})
        if (!SpriteAtlas::main().find(id)) {
            Log::warn(std::string("[HouseAdvertCard] the card's art \"") + id + "\" is missing");
            return false;
        }
    PersistentLocalScript* p = PersistentLocalScript::Instance;
    const std::vector<std::string>& tips = tipsFor(Input::lastDevice());
    const std::string& id = tips[static_cast<std::size_t>(g_cardsShown) % tips.size()];
    const std::string tip = p ? p->GetStringFromLanguageResources(id) : std::string();
    if (tip.empty() || tip == Lang::UNKNOWN_STRING) {
        Log::warn("[HouseAdvertCard] the card's tip \"" + id + "\" is missing");
        return false;
    }
    if (!Prefabs::exists(TEMPLATE) || !SceneManager::current()) return false;
    GameObject* go = Prefabs::instantiate(TEMPLATE);
    if (!go || !Instance) return false;
    go->setDontDestroyOnLoad(true);
    Instance->tip = tip;
    if (pTestMode) {
        // A test card always says so, in English if the table lacks the word.
        const std::string label = p->GetStringFromLanguageResources(TEST_LABEL_STRING);
        Instance->testLabel = label.empty() || label == Lang::UNKNOWN_STRING ? "TEST" : label;
        Instance->m_rightToLeft = p->currentLanguageSelection == PersistentLocalScript::LANGUAGES::ARAB;
    }
    Instance->cardSeconds = LocalAdvertService::CARD_SECONDS;
    Instance->place();
    ++g_cardsShown;
    return true;
}

void HouseAdvertCard::close() {
    if (!Instance) return;
    GameObject& go = Instance->gameObject();
    Instance = nullptr;
    // Hidden at once, so the frame drawn next no longer shows it; gone at the end of the frame.
    go.setActive(false);
    destroy(&go);
}

HouseAdvertCard::~HouseAdvertCard() {
    if (Instance == this) Instance = nullptr;
}

void HouseAdvertCard::awake() {
    if (Instance && Instance != this) {
        destroy(&gameObject());
        return;
    }
    Instance = this;
    m_shownAt = Time::time();
}

void HouseAdvertCard::start() {
    place();
}
void HouseAdvertCard::lateUpdate() {
    place();
}

void HouseAdvertCard::place() {
    const CameraView view = Camera::mainView();
    m_scale = std::min(view.viewWidth() * SCREEN_SHARE / kCardW, view.viewHeight() * SCREEN_SHARE / kCardH);
    transform().setPosition({view.center.x, view.center.y, 0.f});
    auto fit = [](GameObject* piece, Vec2 size) {
        const auto* r = piece ? piece->getComponent<SpriteRenderer>() : nullptr;
        if (!r || !r->sprite || r->sprite->size.x <= 0.f || r->sprite->size.y <= 0.f) return;
        piece->transform().setLocalScale({size.x / r->sprite->size.x, size.y / r->sprite->size.y, 1.f});
    };
    // The backdrop reaches a little past every edge, whatever the window's shape.
    fit(m_backdrop, {view.viewWidth() * 1.1f, view.viewHeight() * 1.1f});
    fit(m_card, {kCardW * m_scale, kCardH * m_scale});
    if (m_picture)
        m_picture->transform().setLocalPosition(
            {kPictureCentre.x * m_scale, kPictureCentre.y * m_scale, 0.f});
    fit(m_picture, {kPictureSize * m_scale, kPictureSize * m_scale});
    placeLabel(view);
    if (m_timer) {
        const float left =
            cardSeconds > 0.f ? std::clamp(1.f - (Time::time() - m_shownAt) / cardSeconds, 0.f, 1.f) : 0.f;
        m_timer->transform().setLocalPosition({kTimerLeft.x * m_scale, kTimerLeft.y * m_scale, 0.f});
        fit(m_timer, {kTimerSize.x * m_scale * std::max(left, 0.001f), kTimerSize.y * m_scale});
    }
}

TextStyle HouseAdvertCard::labelStyle(float heightPx) {
    TextStyle style;
    style.textColor = Color::rgb8(0xff, 0xd2, 0x3f);
    style.align = TextAlign::Center;
    style.vAlign = TextVAlign::Middle;
    style.fontSize = std::max(8, static_cast<int>(heightPx * kLabelFontOfHeight));
    return style;
}

void HouseAdvertCard::placeLabel(const CameraView& view) {
    if (!m_label) return;
    m_label->setActive(!testLabel.empty());
    if (testLabel.empty()) {
        m_labelBox = {};
        return;
    }
    const float ppu = view.pixelsPerUnit();
    const float heightPx = kLabelHeight * m_scale * ppu;
    TextStyle style = labelStyle(heightPx);
    const float maxWidthPx = kLabelMaxWidth * m_scale * ppu;
    float textW = Gui::measure(testLabel, style).x;
    // A long word in a wordy language shrinks to the room there is.
    const float room = maxWidthPx - heightPx;
    if (textW > room && textW > 0.f) {
        style.fontSize = std::max(8, static_cast<int>(static_cast<float>(style.fontSize) * room / textW));
        textW = Gui::measure(testLabel, style).x;
    }
    const float widthPx = std::min(maxWidthPx, textW + heightPx);
    const float w = widthPx / ppu, h = heightPx / ppu;
    const float edge = kLabelEdgeX * m_scale;
    const float cx = m_rightToLeft ? edge - w * 0.5f : -edge + w * 0.5f;
    const float cy = kLabelTop * m_scale - h * 0.5f;
    m_label->transform().setPosition({view.center.x + cx, view.center.y + cy, 0.f});
    if (auto* plate = m_label->getComponent<NineSliceRenderer>()) {
        plate->size = {w, h};
        plate->border = h * 0.4f;
    }
    const Vec2 tl = view.worldToScreen({view.center.x + cx - w * 0.5f, view.center.y + cy + h * 0.5f});
    m_labelBox = {tl.x, tl.y, widthPx, heightPx};
    m_labelFontPx = style.fontSize;
}

void HouseAdvertCard::onGUI() {
    if (tip.empty()) return;
    if (!testLabel.empty() && m_labelBox.width > 0.f) {
        TextStyle style = labelStyle(m_labelBox.height);
        style.fontSize = m_labelFontPx;
        const auto* plate = m_label ? m_label->getComponent<NineSliceRenderer>() : nullptr;
        if (!plate || !plate->sprite) style.background = Color::rgb8(0x3a, 0x33, 0x46);
        Gui::drawBox({m_labelBox.x, m_labelBox.y, m_labelBox.width, m_labelBox.height}, testLabel, style);
    }
    const CameraView view = Camera::mainView();
    const Vec2 centre{view.center.x + kTipCentre.x * m_scale, view.center.y + kTipCentre.y * m_scale};
    const Vec2 topLeft =
        view.worldToScreen({centre.x - kTipSize.x * m_scale * 0.5f, centre.y + kTipSize.y * m_scale * 0.5f});
    const Vec2 bottomRight =
        view.worldToScreen({centre.x + kTipSize.x * m_scale * 0.5f, centre.y - kTipSize.y * m_scale * 0.5f});
    const GuiRect rect{topLeft.x, topLeft.y, bottomRight.x - topLeft.x, bottomRight.y - topLeft.y};
    TextStyle style;
    style.textColor = Color::white();
    style.align = TextAlign::Center;
    style.vAlign = TextVAlign::Middle;
    style.fontSize = std::max(8, static_cast<int>(rect.height * 0.36f));
    // A long tip in a wordy language shrinks until it fits the band.
    const Vec2 measured = Gui::measure(tip, style);
    if (measured.x > rect.width * 0.94f && measured.x > 0.f)
        style.fontSize = std::max(
            8, static_cast<int>(static_cast<float>(style.fontSize) * rect.width * 0.94f / measured.x));
    Gui::drawBox(rect, tip, style);
}

}  // namespace sw
