#include "game/core/DialogCanvas.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/NineSliceRenderer.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/GUIBoxContainerScript.h"
#include "game/core/PersistentLocalScript.h"

namespace sw {

namespace {
bool inside(const GuiRect& r, float x, float y) {
    return x >= r.x && x <= r.x + r.width && y >= r.y && y <= r.y + r.height;
}

constexpr const char* kSortingLayer = "Dialogs";
// Under the advert card, which sits higher on the same layer.
constexpr int kDimOrder = 10, kPanelOrder = 11, kButtonOrder = 12;

// The drawn corners, as a share of the dialog's font size: big enough to show the rim and trim,
// small enough to leave the text its room.
constexpr float kPanelBorderOfFont = 1.5f;
constexpr float kButtonBorderOfFont = 0.9f;

// Puts a piece over a rectangle given in screen pixels.
void cover(GameObject* piece, const GuiRect& r, const CameraView& view, float borderPx) {
    if (auto* slice = piece ? piece->getComponent<NineSliceRenderer>() : nullptr)
        slice->coverScreenRect(view, r.x, r.y, r.width, r.height, borderPx);
}

TextStyle paragraphStyle(int px) {
    TextStyle s;
    s.fontSize = px;
    s.textColor = Color::rgb8(0x2b, 0x23, 0x35);
    s.background = Color::clear();
    s.align = TextAlign::Center;
    s.vAlign = TextVAlign::Middle;
    return s;
}
}  // namespace

DialogCanvas::Layout DialogCanvas::layoutFor(int screenWidth, int screenHeight) const {
    const float scale = std::min(static_cast<float>(screenWidth) / referenceWidth,
                                 static_cast<float>(screenHeight) / referenceHeight);
    Layout l;
    const float fontPx = 0.034f * referenceHeight * scale;
    l.fontPx = std::max(8, static_cast<int>(fontPx));
    const float lineH = fontPx * 1.35f;
    // The panel's rim and trim take about a font size of its edge; the text keeps clear of them.
    const float pad = fontPx * 1.4f;
    const TextStyle style = paragraphStyle(l.fontPx);
    // As wide as its longest paragraph on one line needs, between half and four fifths of the
    // reference width: a short question gets a compact panel, a long text wraps in a wide one.
    float widest = 0.f;
    for (const std::string& p : m_paragraphs) widest = std::max(widest, Gui::measure(p, style).x);
    const float panelW =
        std::clamp(widest + 2.f * pad, 0.5f * referenceWidth * scale, 0.8f * referenceWidth * scale);
    // Each paragraph gets room for the lines it wraps into.
    const float textW = panelW - 2.f * pad;
    const float gap = fontPx * 0.7f;
    std::vector<float> heights;
    float total = pad;
    for (const std::string& p : m_paragraphs) {
        const std::string wrapped = GUIBoxContainerScript::wrapToWidth(
            p, textW, [&style](const std::string& t) { return Gui::measure(t, style); });
        // Measured, not counted: Arabic and CJK lines stand taller than Latin ones.
        const float lines = static_cast<float>(std::count(wrapped.begin(), wrapped.end(), '\n') + 1);
        const float h = std::max(lines * lineH, Gui::measure(wrapped, style).y);
        heights.push_back(h);
        total += h + gap;
    }
    // Buttons share the panel's width; a caption too long for its button wraps inside it.
    const int n = static_cast<int>(m_buttons.size());
    const float buttonGap = fontPx;
    const float bw = n > 0 ? (textW - buttonGap * static_cast<float>(n - 1)) / static_cast<float>(n) : 0.f;
    const float captionRoom = bw - fontPx;
    TextStyle captionStyle = paragraphStyle(l.fontPx);
    auto wrapCaption = [&captionStyle, captionRoom](const std::string& caption) {
        // A katakana word is kept whole, like a Latin one: the captions shrink instead.
        return GUIBoxContainerScript::wrapToWidth(
            caption, captionRoom,
            [&captionStyle](const std::string& t) { return Gui::measure(t, captionStyle); }, true);
    };
    // A single word wider than its button ("Datenschutzerklärung") shrinks every caption until it fits.
    float shrink = 1.f;
    for (const Button& b : m_buttons) {
        const float w = Gui::measure(wrapCaption(b.caption), captionStyle).x;
        if (w > captionRoom && w > 0.f) shrink = std::min(shrink, captionRoom / w);
    }
    l.captionPx = std::max(8, static_cast<int>(static_cast<float>(l.fontPx) * shrink));
    captionStyle.fontSize = l.captionPx;
    const float captionLineH = lineH * static_cast<float>(l.captionPx) / static_cast<float>(l.fontPx);
    float captionH = captionLineH;
    for (const Button& b : m_buttons) {
        const std::string wrapped = wrapCaption(b.caption);
        const float lines = static_cast<float>(std::count(wrapped.begin(), wrapped.end(), '\n') + 1);
        captionH = std::max({captionH, lines * captionLineH, Gui::measure(wrapped, captionStyle).y});
    }
    const float buttonH = captionH + fontPx * 1.3f;
    total += gap * 0.5f + buttonH + pad;
    l.panel = {(static_cast<float>(screenWidth) - panelW) / 2.f,
               (static_cast<float>(screenHeight) - total) / 2.f, panelW, total};
    float y = l.panel.y + pad;
    for (float h : heights) {
        l.paragraphs.push_back({l.panel.x + pad, y, textW, h});
        y += h + gap;
    }
    y += gap * 0.5f;
    for (int i = 0; i < n; ++i) {
        const int slot = rightToLeft ? n - 1 - i : i;
        l.buttons.push_back({l.panel.x + pad + static_cast<float>(slot) * (bw + buttonGap), y, bw, buttonH});
    }
    return l;
}

void DialogCanvas::ShowDialog() {
    if (mActiveAndOnScreen && gameObject().activeSelf()) return;
    gameObject().setActive(true);
    mActiveAndOnScreen = true;
}

void DialogCanvas::HideDialog() {
    gameObject().setActive(false);
    mActiveAndOnScreen = false;
}

void DialogCanvas::DestroyDialog() {
    sw::destroy(&gameObject());
}

void DialogCanvas::onDestroy() {
    PersistentLocalScript* p = PersistentLocalScript::Instance;
    if (!p) return;
    if (p->YesNo_Dialog_Instance == &gameObject()) p->YesNo_Dialog_Instance = nullptr;
    if (p->GDPR_DialogInstance == &gameObject()) p->GDPR_DialogInstance = nullptr;
}

GameObject* DialogCanvas::buttonPiece(int i) const {
    return i >= 0 && i < static_cast<int>(m_buttonPieces.size()) ? m_buttonPieces[static_cast<std::size_t>(i)]
                                                                 : nullptr;
}

void DialogCanvas::readLanguageDirection() {
    const PersistentLocalScript* p = PersistentLocalScript::Instance;
    rightToLeft = p && p->currentLanguageSelection == PersistentLocalScript::LANGUAGES::ARAB;
}

bool DialogCanvas::coveredByAdvert() const {
    const PersistentLocalScript* p = PersistentLocalScript::Instance;
    return p && p->IsAdBlockingScreen();
}

void DialogCanvas::makePieces() {
    const SpriteAtlas& atlas = SpriteAtlas::main();
    const Sprite* panel = atlas.find(PANEL_SPRITE);
    const Sprite* button = atlas.find(BUTTON_SPRITE);
    const Sprite* chosen = atlas.find(BUTTON_SELECTED_SPRITE);
    const Sprite* dim = atlas.find(DIM_SPRITE);
    // Without its art the dialog draws plain boxes instead, so it can still be answered.
    if (!panel || !button || !chosen || !dim) return;
    GameObject& root = gameObject();
    auto piece = [&root](const char* name) { return root.scene().createObject(name, &root.transform()); };
    m_dim = piece("Dim");
    auto* shade = m_dim->addComponent<SpriteRenderer>(dim);
    shade->setSortingLayerName(kSortingLayer);
    shade->setSortingOrder(kDimOrder);
    shade->color.a = DIM_ALPHA;
    auto slice = [&piece](const char* name, const Sprite* sprite, int order, float inset) {
        GameObject* go = piece(name);
        auto* r = go->addComponent<NineSliceRenderer>(sprite);
        r->setSortingLayerName(kSortingLayer);
        r->setSortingOrder(order);
        r->inset = inset;
        return go;
    };
    m_panel = slice("Panel", panel, kPanelOrder, PANEL_INSET);
    for (std::size_t i = 0; i < m_buttons.size(); ++i)
        m_buttonPieces.push_back(slice("ButtonPlate", button, kButtonOrder, BUTTON_INSET));
}

void DialogCanvas::placePieces() {
    const CameraView view = Camera::mainView();
    const Layout l = layoutFor(view.screenWidth, view.screenHeight);
    if (m_dim) {
        // A little past every edge, whatever the window's shape.
        m_dim->transform().setPosition({view.center.x, view.center.y, 0.f});
        m_dim->transform().setLocalScale({view.viewWidth() * 1.1f, view.viewHeight() * 1.1f, 1.f});
    }
    const float font = static_cast<float>(l.fontPx);
    cover(m_panel, l.panel, view, kPanelBorderOfFont * font);
    const SpriteAtlas& atlas = SpriteAtlas::main();
    for (std::size_t i = 0; i < m_buttonPieces.size() && i < l.buttons.size(); ++i) {
        cover(m_buttonPieces[i], l.buttons[i], view, kButtonBorderOfFont * font);
        if (auto* r = m_buttonPieces[i]->getComponent<NineSliceRenderer>())
            r->sprite =
                atlas.find(static_cast<int>(i) == selectedButton ? BUTTON_SELECTED_SPRITE : BUTTON_SPRITE);
    }
    m_placed = true;
}

void DialogCanvas::lateUpdate() {
    if (!m_panel && m_buttonPieces.empty() && !m_triedArt) {
        m_triedArt = true;
        makePieces();
    }
    // The pieces are children of the dialog, so they come and go with it.
    if (mActiveAndOnScreen) placePieces();
}

void DialogCanvas::pressButton(int i) {
    if (i < 0 || i >= static_cast<int>(m_buttons.size())) return;
    if (m_buttons[static_cast<std::size_t>(i)].press) m_buttons[static_cast<std::size_t>(i)].press();
}

void DialogCanvas::update() {
    if (!mActiveAndOnScreen || m_buttons.empty() || coveredByAdvert()) return;
    const int n = static_cast<int>(m_buttons.size());
    if (Input::backKeyDown() || Input::padButtonDown(SDL_CONTROLLER_BUTTON_B)) {
        selectedButton = cancelButton;
        pressButton(cancelButton);
        return;
    }
    const Layout l = layoutFor(Screen::width(), Screen::height());
    // Pointer positions arrive with y up; the canvas is laid out from the top.
    auto toCanvas = [](Vec2 p) { return Vec2{p.x, static_cast<float>(Screen::height()) - p.y}; };
    for (int t = 0; t < Input::touchCount(); ++t) {
        const Input::Touch& touch = Input::getTouch(t);
        if (touch.phase != Input::TouchPhase::Began) continue;
        const Vec2 p = toCanvas(touch.position);
        for (int i = 0; i < n; ++i)
            if (inside(l.buttons[static_cast<std::size_t>(i)], p.x, p.y)) {
                selectedButton = i;
                pressButton(i);
                return;
            }
    }
    if (Input::mousePresent()) {
        const Vec2 p = toCanvas(Input::mousePosition());
        const bool moved = m_pointerPolled && (p.x != m_lastPointerX || p.y != m_lastPointerY);
        m_pointerPolled = true;
        m_lastPointerX = p.x;
        m_lastPointerY = p.y;
        for (int i = 0; i < n; ++i)
            if (inside(l.buttons[static_cast<std::size_t>(i)], p.x, p.y)) {
                if (moved) selectedButton = i;
                if (Input::getMouseButtonDown(0)) {
                    selectedButton = i;
                    pressButton(i);
                    return;
                }
            }
    }
    const float h = Input::getAxis("Horizontal");
    if (m_lastH == 0.f && h != 0.f) {
        // The arrows move across the row as it is drawn.
        const int step = (h > 0.f) != rightToLeft ? 1 : -1;
        selectedButton = std::clamp(selectedButton + step, 0, n - 1);
    }
    m_lastH = h;
    // A fresh press only: the key that opened the dialog may still be held.
    if (Input::getButtonDown("Jump") || Input::getKeyDown(SDL_SCANCODE_RETURN) ||
        Input::getKeyDown(SDL_SCANCODE_KP_ENTER) || Input::padButtonDown(SDL_CONTROLLER_BUTTON_A))
        pressButton(selectedButton);
}

void DialogCanvas::onGUI() {
    if (!mActiveAndOnScreen || coveredByAdvert()) return;
    // The art is placed after the frame's update; until then the text would float on nothing.
    if (!m_triedArt || (drawsArt() && !m_placed)) return;
    const int w = Screen::width(), h = Screen::height();
    const Layout l = layoutFor(w, h);
    const float edge = std::max(2.f, static_cast<float>(l.fontPx) * 0.18f);
    if (!drawsArt()) {
        TextStyle dim;
        dim.background = Color{0.07f, 0.06f, 0.10f, DIM_ALPHA};
        Gui::drawBox({0, 0, static_cast<float>(w), static_cast<float>(h)}, "", dim);
        TextStyle shadow;
        shadow.background = Color::rgb8(0x2b, 0x23, 0x35);
        Gui::drawBox(
            {l.panel.x - edge, l.panel.y - edge, l.panel.width + 2 * edge, l.panel.height + 2 * edge * 1.8f},
            "", shadow);
        TextStyle panel;
        panel.background = Color::rgb8(0xf3, 0xe3, 0xc3);
        Gui::drawBox(l.panel, "", panel);
    }
    const TextStyle para = paragraphStyle(l.fontPx);
    for (std::size_t i = 0; i < m_paragraphs.size() && i < l.paragraphs.size(); ++i) {
        const std::string wrapped = GUIBoxContainerScript::wrapToWidth(
            m_paragraphs[i], l.paragraphs[i].width,
            [&para](const std::string& t) { return Gui::measure(t, para); });
        Gui::drawBox(l.paragraphs[i], wrapped, para);
    }
    for (std::size_t i = 0; i < m_buttons.size() && i < l.buttons.size(); ++i) {
        const bool sel = static_cast<int>(i) == selectedButton;
        GuiRect r = l.buttons[i];
        TextStyle b = paragraphStyle(l.captionPx);
        b.textColor = sel ? Color::rgb8(0x2b, 0x23, 0x35) : Color::rgb8(0xfb, 0xfc, 0xff);
        if (drawsArt()) {
            // The plate's face stands on its shade, a little above the middle of its rectangle.
            r.y -= r.height * 0.05f;
        } else {
            TextStyle rim;
            rim.background = sel ? Color::rgb8(0xe8, 0xa3, 0x3d) : Color::rgb8(0x2b, 0x23, 0x35);
            Gui::drawBox({r.x - edge, r.y - edge, r.width + 2 * edge, r.height + 2 * edge}, "", rim);
            b.background = sel ? Color::rgb8(0xf2, 0xc1, 0x4e) : Color::rgb8(0x3b, 0x5b, 0xa9);
        }
        const std::string caption = GUIBoxContainerScript::wrapToWidth(
            m_buttons[i].caption, r.width - static_cast<float>(l.fontPx),
            [&b](const std::string& t) { return Gui::measure(t, b); }, true);
        Gui::drawBox(r, caption, b);
    }
}

}  // namespace sw
