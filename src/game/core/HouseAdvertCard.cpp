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

int g_cardsShown = 0;

GameObject* addPiece(GameObject& root, const char* name, const char* sprite, int order) {
    GameObject* piece = root.scene().createObject(name, &root.transform());
    auto* r = piece->addComponent<SpriteRenderer>(SpriteAtlas::main().find(sprite));
    r->setSortingLayerName("Dialogs");
    r->setSortingOrder(order);
    return piece;
}

CameraView currentView() {
    if (const Camera* cam = Camera::main()) return cam->view();
    CameraView v;
    v.screenWidth = Screen::width();
    v.screenHeight = Screen::height();
    return v;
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
    });
}

bool HouseAdvertCard::open() {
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
    const CameraView view = currentView();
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
    if (m_timer) {
        const float left =
            cardSeconds > 0.f ? std::clamp(1.f - (Time::time() - m_shownAt) / cardSeconds, 0.f, 1.f) : 0.f;
        m_timer->transform().setLocalPosition({kTimerLeft.x * m_scale, kTimerLeft.y * m_scale, 0.f});
        fit(m_timer, {kTimerSize.x * m_scale * std::max(left, 0.001f), kTimerSize.y * m_scale});
    }
}

void HouseAdvertCard::onGUI() {
    if (tip.empty()) return;
    const CameraView view = currentView();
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
