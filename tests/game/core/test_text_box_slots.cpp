// The persistent object's five text-box slots: which container shows what, in which language.
#include <gtest/gtest.h>

#include <array>

#include "game/core/GUIBoxContainerScript.h"
#include "game/core/PersistentFixture.h"

namespace {

using G = GUIBoxContainerScript;
using L = PersistentLocalScript::LANGUAGES;

class TextBoxSlotsTest : public PersistentFixture {
  protected:
    void SetUp() override {
        PersistentFixture::SetUp();
        G::registerTemplate();
        p = &start();
        scene->step();
    }
    std::array<sw::GameObject*, 5> slots() const { return p->TextBoxContainers; }
    int liveContainers() const {
        int n = 0;
        for (sw::GameObject* o : scene->objects())
            if (o->getComponent<G>()) ++n;
        return n;
    }
    PersistentLocalScript* p = nullptr;
};

TEST_F(TextBoxSlotsTest, ShowingTheRequiredBoxesFillsTheSlotsInTheCurrentLanguage) {
    p->SetCurrentLanguageNumber(L::RUSSIA);
    p->setTextBoxRequirements(G::INSTRUCT_REAR_WHEELIE_KEYS, -1, G::INSTRUCT_JUMP_KEYS, -1,
                              G::LEVELSEL_GETREADY);
    p->showRequiredTextBoxes(false);
    for (int slot : {0, 2, 4}) {
        SCOPED_TRACE(slot);
        ASSERT_TRUE(p->doesTextBoxContainerExist(slot));
        EXPECT_EQ(p->textBoxContainer(slot)->getCurrentLanguage(), "Russian");
        EXPECT_TRUE(p->textBoxContainer(slot)->isContainerEnabled());
    }
    EXPECT_FALSE(p->doesTextBoxContainerExist(1));
    EXPECT_FALSE(p->doesTextBoxContainerExist(3));
    EXPECT_EQ(p->textBoxContainer(0)->getCurrentRequestedNum(), G::INSTRUCT_REAR_WHEELIE_KEYS);
    EXPECT_EQ(p->textBoxContainer(4)->getCurrentRequestedNum(), G::LEVELSEL_GETREADY);
    EXPECT_EQ(p->textBoxContainer(4)->GetStringFromResources("getready"), "Приготовьтесь!");
    EXPECT_EQ(liveContainers(), 3);
}

TEST_F(TextBoxSlotsTest, UnchangedRequirementsLeaveTheBoxesAloneUnlessAskedToReplaceThem) {
    p->setTextBoxRequirements(1, 2, 3, 4, 5);
    p->showRequiredTextBoxes(false);
    const auto first = slots();
    p->showRequiredTextBoxes(false);
    scene->step();
    EXPECT_EQ(slots(), first) << "the same containers, untouched";
    EXPECT_EQ(liveContainers(), 5);

    p->showRequiredTextBoxes(true);
    for (int slot = 0; slot < 5; ++slot) {
        SCOPED_TRACE(slot);
        EXPECT_NE(p->TextBoxContainers[static_cast<std::size_t>(slot)],
                  first[static_cast<std::size_t>(slot)]);
        EXPECT_TRUE(first[static_cast<std::size_t>(slot)]->isDestroyed());
        EXPECT_EQ(p->textBoxContainer(slot)->getCurrentRequestedNum(), slot + 1);
    }
    scene->step();
    EXPECT_EQ(liveContainers(), 5) << "the replaced ones are gone at the end of the frame";
}

TEST_F(TextBoxSlotsTest, AChangedTypeOrLanguageReplacesOnlyTheBoxesItConcerns) {
    p->setTextBoxRequirements(G::SETTINGS_RIDER_MALE, G::SETTINGS_MUSIC_ON, -1, -1, -1);
    p->showRequiredTextBoxes(false);
    const auto first = slots();
    p->setTextBoxRequirements(G::SETTINGS_RIDER_MALE, G::SETTINGS_MUSIC_OFF, -1, -1, -1);
    p->showRequiredTextBoxes(false);
    EXPECT_EQ(p->TextBoxContainers[0], first[0]);
    EXPECT_NE(p->TextBoxContainers[1], first[1]);
    EXPECT_EQ(p->textBoxContainer(1)->getCurrentRequestedNum(), G::SETTINGS_MUSIC_OFF);

    // A new language in the settings: every visible box comes back in it on the next call.
    const auto before = slots();
    p->SetCurrentLanguageNumber(L::JAPAN);
    p->showRequiredTextBoxes(false);
    for (int slot : {0, 1}) {
        SCOPED_TRACE(slot);
        EXPECT_NE(p->TextBoxContainers[static_cast<std::size_t>(slot)],
                  before[static_cast<std::size_t>(slot)]);
        EXPECT_EQ(p->textBoxContainer(slot)->getCurrentLanguage(), "Japanese");
    }
}

TEST_F(TextBoxSlotsTest, AHiddenBoxComesBackInTheCurrentLanguage) {
    p->setTextBoxRequirements(G::LEVELSEL_LOCKED, -1, -1, -1, -1);
    p->showRequiredTextBoxes(false);
    G* hidden = p->textBoxContainer(0);
    hidden->disableContainer();
    p->showRequiredTextBoxes(false);
    EXPECT_EQ(p->textBoxContainer(0), hidden) << "same language: the hidden box is simply shown again";
    EXPECT_TRUE(hidden->isContainerEnabled());

    hidden->disableContainer();
    p->SetCurrentLanguageNumber(L::FRANCE);
    p->showRequiredTextBoxes(false);
    ASSERT_TRUE(p->doesTextBoxContainerExist(0));
    EXPECT_EQ(p->textBoxContainer(0)->getCurrentLanguage(), "French");
    EXPECT_TRUE(p->textBoxContainer(0)->isContainerEnabled());
}

TEST_F(TextBoxSlotsTest, NoRequirementsRemoveEveryBox) {
    p->setTextBoxRequirements(0, 1, 2, 3, 4);
    p->showRequiredTextBoxes(false);
    p->setTextBoxRequirements(-1, -1, -1, -1, -1);
    p->showRequiredTextBoxes(false);
    for (int slot = 0; slot < 5; ++slot) EXPECT_FALSE(p->doesTextBoxContainerExist(slot)) << slot;
    scene->step();
    EXPECT_EQ(liveContainers(), 0);
}

TEST_F(TextBoxSlotsTest, SlotsOutsideZeroToFourAreIgnored) {
    for (int slot : {-1, 5, 99}) {
        SCOPED_TRACE(slot);
        EXPECT_FALSE(p->doesTextBoxContainerExist(slot));
        p->ensureTextBoxContainerExists(slot, "English");
        p->destroyTextBoxContainer(slot);
        EXPECT_EQ(p->textBoxContainer(slot), nullptr);
    }
    EXPECT_EQ(liveContainers(), 0);
    p->ensureTextBoxContainerExists(3, "German");
    p->ensureTextBoxContainerExists(3, "Italian");  // already has one: kept as it is
    EXPECT_EQ(p->textBoxContainer(3)->getCurrentLanguage(), "German");
    EXPECT_EQ(liveContainers(), 1);
}

TEST_F(TextBoxSlotsTest, DialogStringsComeThroughSlotZeroInTheCurrentLanguage) {
    p->SetCurrentLanguageNumber(L::SPAIN);
    EXPECT_FALSE(p->doesTextBoxContainerExist(0));
    const std::string yes = p->GetStringFromLanguageResources("yesnoyes");
    ASSERT_TRUE(p->doesTextBoxContainerExist(0));
    EXPECT_EQ(p->textBoxContainer(0)->getCurrentLanguage(), "Spanish");
    EXPECT_NE(yes, "Unknown String");
    EXPECT_NE(yes, "Yes");
    EXPECT_EQ(p->GetStringFromLanguageResources("no such id"), "Unknown String");
    EXPECT_EQ(p->GetStringFromLanguageResources(""), "Unknown String");
    EXPECT_EQ(liveContainers(), 1) << "one container serves every lookup";

    // Slot 0 keeps its language until it is replaced: lookups then stay in it.
    p->SetCurrentLanguageNumber(L::GERMANY);
    EXPECT_EQ(p->GetStringFromLanguageResources("yesnoyes"), yes);
}

TEST_F(TextBoxSlotsTest, ASceneLoadEmptiesTheSlotsAndTheyFillAgain) {
    sw::SceneManager::registerScene("TextBoxOtherScene",
                                    [](sw::SceneManager& s) { s.createObject("Other"); });
    p->setTextBoxRequirements(0, 1, 2, -1, -1);
    p->showRequiredTextBoxes(false);
    scene->loadScene("TextBoxOtherScene");
    scene->step();
    for (int slot = 0; slot < 5; ++slot) {
        EXPECT_EQ(p->TextBoxContainers[static_cast<std::size_t>(slot)], nullptr) << slot;
        EXPECT_FALSE(p->doesTextBoxContainerExist(slot));
    }
    EXPECT_EQ(liveContainers(), 0);
    p->showRequiredTextBoxes(false);
    EXPECT_EQ(liveContainers(), 3);
    EXPECT_EQ(p->textBoxContainer(2)->getCurrentRequestedNum(), 2);
}

TEST_F(TextBoxSlotsTest, AMissingTemplateLeavesTheSlotsEmptyAndLookupsUnknown) {
    p->textObj = "Prefabs/IntroSpecific/NoSuchContainer";
    p->setTextBoxRequirements(0, -1, -1, -1, -1);
    p->showRequiredTextBoxes(false);
    EXPECT_FALSE(p->doesTextBoxContainerExist(0));
    EXPECT_EQ(p->GetStringFromLanguageResources("yesnoyes"), "Unknown String");
}

}  // namespace
