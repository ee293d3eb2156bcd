/*
 * Checks the advert card from three sides: its tip ids, its refusal to open, and its test label.
 * The first two tests do not start the persistent script, while the label tests start it through
 * their fixture, since the label follows the player's language. HouseAdvertCard::open takes true
 * for a test card, and the opened card is then reached through the static
 * HouseAdvertCard::Instance. That instance is shared, so a card is closed before the next one is
 * opened.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Prefabs.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/render/NineSliceRenderer.h"
#include "engine/render/SpriteAtlas.h"
#include "game/core/HouseAdvertCard.h"
#include "game/core/Lang.h"
#include "game/core/PersistentFixture.h"
#include "game/core/PersistentLocalScript.h"

using namespace sw;

namespace {

TEST(HouseAdvertCard, EachDeviceHasItsOwnTipsAndEveryTipIsInEveryLanguage) {
    const struct {
        Input::Device device;
        const char* suffix;  // the string table names the device at the end of each id
    } devices[] = {
        {Input::Device::None, "keys"},   {Input::Device::Keyboard, "keys"}, {Input::Device::Mouse, "mouse"},
        {Input::Device::Touch, "touch"}, {Input::Device::Gamepad, "joy"},
    };
    for (const auto& d : devices) {
        const auto& tips = HouseAdvertCard::tipsFor(d.device);
        ASSERT_FALSE(tips.empty()) << d.suffix;
        // A set drops repeats, so the two sizes match only when all the ids differ.
        EXPECT_EQ(std::set<std::string>(tips.begin(), tips.end()).size(), tips.size()) << "no tip twice";
        for (const std::string& id : tips) {
            // Compares the tail of the id, four characters for "keys" and three for "joy". An id
            // shorter than its suffix would make the subtraction wrap and substr throw.
            EXPECT_EQ(id.substr(id.size() - std::string(d.suffix).size()), d.suffix) << id;
            for (const char* code : PersistentLocalScript::LANGUAGE_CODES) {
                const Lang lang("Strings/lang", code);
                // An empty table means the language itself failed to load, which would otherwise
                // look like one missing id after another.
                ASSERT_FALSE(lang.Strings.empty()) << code;
                EXPECT_NE(lang.getString(id), Lang::UNKNOWN_STRING) << id << " in " << code;
            }
        }
    }
}

TEST(HouseAdvertCard, WithoutItsTipTheCardIsNotPutUp) {
    SpriteAtlas::loadMainOrThrow();  // the art is there; only the tip is not
    ASSERT_NE(SpriteAtlas::main().find(HouseAdvertCard::CARD_SPRITE), nullptr);
    // The instance is static, so one left behind by an earlier test could supply the tip and void
    // this case.
    ASSERT_EQ(PersistentLocalScript::Instance, nullptr) << "no string table to take the tip from";
    Input::reset();
    Log::clear();
    EXPECT_FALSE(HouseAdvertCard::open(false));
    EXPECT_EQ(HouseAdvertCard::Instance, nullptr);
    EXPECT_TRUE(Log::contains("[HouseAdvertCard] the card's tip \"")) << "the tips go round: any one of them";
    EXPECT_TRUE(Log::contains("keys\" is missing")) << "a keyboard player's tip";
}

// A card shown in test mode says so in the player's language, on a plate in the top corner the
// language reads from; an ordinary card has no label.
class HouseAdvertCardLabel : public PersistentFixture {
  protected:
    void SetUp() override {
        PersistentFixture::SetUp();
        SpriteAtlas::loadMainOrThrow();
        Screen::setSize(1280, 720);
        // The template may already be there from an earlier test in the same process, and is then
        // left alone.
        if (!Prefabs::exists(HouseAdvertCard::TEMPLATE)) HouseAdvertCard::registerTemplate();
        Input::reset();
    }
    void TearDown() override {
        // A failed ASSERT leaves the test body at once, so an open card has to be closed here as
        // well.
        HouseAdvertCard::close();
        PersistentFixture::TearDown();
    }
};

TEST_F(HouseAdvertCardLabel, ATestCardWearsATranslatedLabelInItsReadingCorner) {
    PersistentLocalScript& p = start();
    const struct {
        int language;
        const char* code;
        bool rightToLeft;
    } cases[] = {{PersistentLocalScript::LANGUAGES::UK, "English", false},
                 {PersistentLocalScript::LANGUAGES::JAPAN, "Japanese", false},
                 {PersistentLocalScript::LANGUAGES::ARAB, "Arabic", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        p.SetCurrentLanguageNumber(c.language);
        p.destroyTextBoxContainer(0);  // as the intro does each frame no box is wanted
        ASSERT_TRUE(HouseAdvertCard::open(true));
        scene->step();
        HouseAdvertCard* card = HouseAdvertCard::Instance;
        ASSERT_NE(card, nullptr);
        // The expected word comes from a separate Lang chosen by name, so a wrong mapping from
        // language number to name shows up as a mismatch.
        const std::string word = Lang("Strings/lang", c.code).getString("adverttestlabel");
        ASSERT_NE(word, Lang::UNKNOWN_STRING);
        EXPECT_EQ(card->testLabel, word);
        const HouseAdvertCard::LabelBox box = card->labelBox();
        // On a 16:9 screen the 16:9 card fills 85% of both sides, centred.
        const float cardW = 720.f * HouseAdvertCard::SCREEN_SHARE * 10.f / 5.625f;
        // With a share of 0.85 the card is 1088 by 612: it spans x 96 to 1184 and starts at y 54,
        // and its top quarter ends at y 360 - 153 = 207.
        const float cardH = 720.f * HouseAdvertCard::SCREEN_SHARE;
        const float left = 640.f - cardW / 2, right = 640.f + cardW / 2, top = 360.f - cardH / 2;
        EXPECT_GT(box.width, box.height) << "a word, not a dot";
        EXPECT_GE(box.y, top);
        EXPECT_LT(box.y + box.height, 360.f - cardH * 0.25f) << "in the top quarter";
        if (c.rightToLeft) {
            EXPECT_LE(box.x + box.width, right);
            EXPECT_GT(box.x, 640.f) << "the right-hand corner";
        } else {
            EXPECT_GE(box.x, left);
            EXPECT_LT(box.x + box.width, 640.f) << "the left-hand corner";
        }
        GameObject* plate = scene->find("TestLabel");
        ASSERT_NE(plate, nullptr);
        EXPECT_TRUE(plate->activeSelf());
        ASSERT_NE(plate->getComponent<NineSliceRenderer>()->sprite, nullptr) << "drawn on its plate";
        HouseAdvertCard::close();
        scene->step();
    }
}

TEST_F(HouseAdvertCardLabel, AnOrdinaryCardHasNoLabel) {
    start();
    ASSERT_TRUE(HouseAdvertCard::open(false));
    scene->step();
    ASSERT_NE(HouseAdvertCard::Instance, nullptr);
    EXPECT_TRUE(HouseAdvertCard::Instance->testLabel.empty());
    EXPECT_EQ(HouseAdvertCard::Instance->labelBox().width, 0.f);
    // The plate exists on an ordinary card too, but inactive. Counting it makes the test fail when
    // no child has the name, a case in which the check inside the loop would never run.
    int labels = 0;
    for (Transform* child : HouseAdvertCard::Instance->gameObject().transform().children())
        if (child->gameObject().name == "TestLabel") {
            ++labels;
            EXPECT_FALSE(child->gameObject().activeSelf()) << "its plate is not drawn";
        }
    EXPECT_EQ(labels, 1);
}

}  // namespace
