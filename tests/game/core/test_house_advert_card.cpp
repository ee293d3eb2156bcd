#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/SpriteAtlas.h"
#include "game/core/HouseAdvertCard.h"
#include "game/core/Lang.h"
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
        EXPECT_EQ(std::set<std::string>(tips.begin(), tips.end()).size(), tips.size()) << "no tip twice";
        for (const std::string& id : tips) {
            EXPECT_EQ(id.substr(id.size() - std::string(d.suffix).size()), d.suffix) << id;
            for (const char* code : PersistentLocalScript::LANGUAGE_CODES) {
                const Lang lang("Strings/lang", code);
                ASSERT_FALSE(lang.Strings.empty()) << code;
                EXPECT_NE(lang.getString(id), Lang::UNKNOWN_STRING) << id << " in " << code;
            }
        }
    }
}

TEST(HouseAdvertCard, WithoutItsTipTheCardIsNotPutUp) {
    SpriteAtlas::loadMainOrThrow();  // the art is there; only the tip is not
    ASSERT_NE(SpriteAtlas::main().find(HouseAdvertCard::CARD_SPRITE), nullptr);
    ASSERT_EQ(PersistentLocalScript::Instance, nullptr) << "no string table to take the tip from";
    Input::reset();
    Log::clear();
    EXPECT_FALSE(HouseAdvertCard::open());
    EXPECT_EQ(HouseAdvertCard::Instance, nullptr);
    EXPECT_TRUE(Log::contains("[HouseAdvertCard] the card's tip \"")) << "the tips go round: any one of them";
    EXPECT_TRUE(Log::contains("keys\" is missing")) << "a keyboard player's tip";
}

}  // namespace
