/*
 * Checks how one PersistentLocalScript keeps settings, level locks, trophies and scores, and when
 * it writes them to its two data files. Most tests take the object that SetUp has started, act on
 * it through its methods or by writing its fields, and then compare the value in memory, the log
 * lines and sometimes the data read back by storedFile1(). The log is the evidence for a save: a
 * line naming the change, followed by a line naming the file. So the log has to be cleared after
 * any preparation and before the action under test. The last test does without the fixture,
 * because its hooks must be in place before the object is created.
 */
#include "PersistentFixture.h"

using namespace sw;

namespace {

// The object after a first start, with the log cleared so each test sees only its own lines.
class PersistentState : public PersistentFixture {
protected:
    // The order matters: the base class prepares the surroundings, start() creates the object, and
    // the clear comes last so that it also drops the lines written by the start. Tests that
    // compare the complete list of lines would fail if any of those were left.
    void SetUp() override {
        PersistentFixture::SetUp();
        p = &start();
        sw::Log::clear();
    }
    // The scene owns the object, so this pointer is good only as long as the scene is. After
    // scene.reset() it must not be followed.
    PersistentLocalScript* p = nullptr;
};

// The rows share one object and run in order, each starting from the state the previous row left.
// "language -3 again" is silent only because the row before it already stored 0, and "music on"
// logs a change only because "music off" came first. Moving, adding or removing a row can
// therefore change what its neighbours should expect. The numbers run 0 for music on and 1 for
// off, and 0, 1, 2 for low, medium and high detail.
TEST_F(PersistentState, SettersClampAndSaveOnlyOnARealChange) {
    using Setter = void (*)(PersistentLocalScript&);
    const struct {
        const char* what;
        // A plain function pointer is enough because the lambdas in the table capture nothing; one
        // that captured a variable would not convert.
        Setter set;
        int (*read)(const PersistentLocalScript&);
        int expected;
        const char* line;  // null: no change, so no line and no save
    } cases[] = {
        {"language -3", [](PersistentLocalScript& s) { s.SetCurrentLanguageNumber(-3); },
         [](const PersistentLocalScript& s) { return s.GetCurrentLanguageNumber(); }, 0,
         "[PersistentClass] Language selection changed - saving data"},
        {"language -3 again", [](PersistentLocalScript& s) { s.SetCurrentLanguageNumber(-3); },
         [](const PersistentLocalScript& s) { return s.GetCurrentLanguageNumber(); }, 0, nullptr},
        {"language 40", [](PersistentLocalScript& s) { s.SetCurrentLanguageNumber(40); },
         [](const PersistentLocalScript& s) { return s.GetCurrentLanguageNumber(); }, 11,
         "[PersistentClass] Language selection changed - saving data"},
        {"language 11 is 40 clamped", [](PersistentLocalScript& s) { s.SetCurrentLanguageNumber(11); },
         [](const PersistentLocalScript& s) { return s.GetCurrentLanguageNumber(); }, 11, nullptr},
        {"rider 7", [](PersistentLocalScript& s) { s.SetCurrentRiderGender(7); },
         [](const PersistentLocalScript& s) { return s.GetCurrentRiderGender(); }, 1,
         "[PersistentClass] Rider Gender changed - saving data"},
        {"rider female again", [](PersistentLocalScript& s) { s.SetRiderToFemale(); },
         [](const PersistentLocalScript& s) { return s.GetCurrentRiderGender(); }, 1, nullptr},
        {"rider -4", [](PersistentLocalScript& s) { s.SetCurrentRiderGender(-4); },
         [](const PersistentLocalScript& s) { return s.GetCurrentRiderGender(); }, 0,
         "[PersistentClass] Rider Gender changed - saving data"},
        {"music on again", [](PersistentLocalScript& s) { s.SetMusicToON(); },
         [](const PersistentLocalScript& s) { return s.currentMusicSetting; }, 0, nullptr},
        {"music off", [](PersistentLocalScript& s) { s.SetMusicToOFF(); },
         [](const PersistentLocalScript& s) { return s.currentMusicSetting; }, 1,
         "[PersistentClass] Music switched off - saving data"},
        {"music on", [](PersistentLocalScript& s) { s.SetMusicToON(); },
         [](const PersistentLocalScript& s) { return s.currentMusicSetting; }, 0,
         "[PersistentClass] Music switched on - saving data"},
        {"detail high again", [](PersistentLocalScript& s) { s.SetDetailToHIGH(); },
         [](const PersistentLocalScript& s) { return s.currentDetailLevel; }, 2, nullptr},
        {"detail low", [](PersistentLocalScript& s) { s.SetDetailToLOW(); },
         [](const PersistentLocalScript& s) { return s.currentDetailLevel; }, 0,
         "[PersistentClass] Detail switched to LOW - saving data"},
        {"detail mid", [](PersistentLocalScript& s) { s.SetDetailToMID(); },
         [](const PersistentLocalScript& s) { return s.currentDetailLevel; }, 1,
         "[PersistentClass] Detail switched to MEDIUM - saving data"},
    };
    for (const auto& c : cases) {
        // Cleared for each row, since the comparison below is with the whole list and not a search
        // in it.
        sw::Log::clear();
        c.set(*p);
        EXPECT_EQ(c.read(*p), c.expected) << c.what;
        if (c.line) {
            // Exactly two lines in this order: the change, then one save. A setter that saved
            // twice, or saved before reporting, would fail here.
            EXPECT_EQ(persistentLines(),
                      (std::vector<std::string>{c.line, "[PersistentClass] Saving Persistent Data File 1"}))
                << c.what;
        } else {
            // Looks at the complete log and not just the persistent lines, so a setter that
            // changes nothing must not write anything at all.
            EXPECT_TRUE(sw::Log::lines().empty()) << c.what;
        }
    }
    // The file should hold the outcome of the last change to each setting: language 40 clamped to
    // 11, rider -4 clamped to 0, and detail left at medium, which is 1.
    const GameData stored = storedFile1();
    EXPECT_EQ(stored.currentLanguageSelection, 11);
    EXPECT_EQ(stored.currentRiderGender, 0);
    EXPECT_EQ(stored.currentDetailLevel, 1);
    EXPECT_TRUE(p->IsDetailSetToMID());
    EXPECT_EQ(saves(2), 0) << "settings live in file 1 only";
}

// The number is written straight into the field, past the setter, so that only the lookup is at
// work. Two names appear twice: 0 and 6 both give "Portugese", 9 and 10 both give "English", so a
// name cannot be turned back into one number. The spelling "Portugese" is part of the expected
// value.
TEST_F(PersistentState, LanguageIdentifiersByNumber) {
    const char* expected[] = {"Portugese", "Chinese", "French",  "German",  "Italian", "Japanese",
                              "Portugese", "Russian", "Spanish", "English", "English", "Arabic"};
    for (int n = 0; n < 12; ++n) {
        p->currentLanguageSelection = n;
        EXPECT_EQ(p->GetCurrentLanguageIdentifier(), expected[n]) << n;
    }
    // The lookup has a side effect: asked with -9 in the field, it answers for 0 and also repairs
    // the field.
    p->currentLanguageSelection = -9;
    EXPECT_EQ(p->GetCurrentLanguageIdentifier(), "Portugese");
    EXPECT_EQ(p->currentLanguageSelection, 0) << "clamped value written back";
    EXPECT_EQ(saves(1), 0) << "without saving";
}

TEST_F(PersistentState, VisitedFlagsSaveFile2Once) {
    EXPECT_TRUE(p->haveSettingsBeenAccessed());
    EXPECT_TRUE(p->haveInstructionsBeenAccessed());
    p->notifySettingsAccessed();
    p->notifyInstructionsAccessed();
    EXPECT_EQ(saves(2), 0) << "already set at start";
    // Both flags are already true after a start, so the flag is lowered by hand to make the next
    // call a real change. The log has not been cleared since SetUp, so the exact list below also
    // shows that the two earlier calls reported nothing.
    p->settingsAccessed = false;
    p->notifySettingsAccessed();
    EXPECT_EQ(persistentLines(),
              (std::vector<std::string>{"[PersistentClass] Settings have been accessed - saving data",
                                        "[PersistentClass] Saving Persistent Data File 2"}));
    EXPECT_EQ(saves(1), 0);
}

// Level numbers outside 1 to 16 meet two different rules here. Locks and unlocks clamp to the
// nearest real level, while trophies do not: reading gives 0 and writing is ignored.
TEST_F(PersistentState, LevelLookupsClamp) {
    // With 16 unlocked and 15 still locked, the answer for 99 can only be right if it is clamped
    // to 16 and not to some other late level.
    p->UnlockLevel(16);
    EXPECT_EQ(persistentLines(),
              (std::vector<std::string>{"[PersistentClass] Level 16 unlocked - saving data",
                                        "[PersistentClass] Saving Persistent Data File 1"}));
    EXPECT_FALSE(storedFile1().levelLocked(16));
    EXPECT_FALSE(p->IsLevelLocked(99)) << "answers for level 16";
    EXPECT_TRUE(p->IsLevelLocked(15));
    // Level 1 is normally unlocked, so locking it by hand makes the answers for 0 and -5 follow it
    // visibly. Writing the field directly also avoids a save.
    p->level_1_Locked = true;
    EXPECT_TRUE(p->IsLevelLocked(0)) << "answers for level 1";
    EXPECT_TRUE(p->IsLevelLocked(-5));
    p->level_1_Locked = false;
    EXPECT_TRUE(p->IsLevelUnlocked(0));

    sw::Log::clear();
    p->UnlockLevel(-2);  // level 1, already unlocked
    p->UnlockLevel(40);  // level 16, already unlocked
    EXPECT_TRUE(sw::Log::lines().empty());
    p->UnlockLevel(3);
    EXPECT_EQ(sw::Log::count("[PersistentClass] Level 03 unlocked - saving data"), 1)
        << "two-digit level number";

    EXPECT_EQ(p->GetTrophySettingForLevel(0), 0);
    EXPECT_EQ(p->GetTrophySettingForLevel(17), 0);
    // Levels 16 and 1 get trophies so that clamping would show: 17 would then read 3 and 0 would
    // read 2, instead of the 0 expected for both.
    p->trophyGained_16 = 3;
    p->trophyGained_01 = 2;
    EXPECT_EQ(p->GetTrophySettingForLevel(17), 0) << "no clamping for trophies";
    EXPECT_EQ(p->GetTrophySettingForLevel(0), 0);
    EXPECT_TRUE(p->IsTrophyForLevel_Gold(16));
    EXPECT_TRUE(p->IsTrophyForLevel_Silver(1));
    EXPECT_TRUE(p->IsTrophyForLevel_None(17));
    sw::Log::clear();
    p->setTrophySettingForLevel(0, 3);
    p->setTrophySettingForLevel(17, 3);
    p->setTrophySettingForLevel(16, 3);
    EXPECT_TRUE(sw::Log::lines().empty()) << "out-of-range levels and unchanged trophies are ignored";
    // The setter does not limit the value, so 9 goes into memory and into the file although gold
    // is 3. The limit belongs to PrepareForNextLevel, which turns a 9 into gold.
    p->setTrophySettingForLevel(7, 9);
    EXPECT_EQ(p->GetTrophySettingForLevel(7), 9) << "stored unchanged";
    EXPECT_EQ(sw::Log::count("[PersistentClass] Level 07 trophy setting changed - saving data"), 1);
    EXPECT_EQ(storedFile1().trophyGained(7), 9);
}

TEST_F(PersistentState, ThemesByLevel) {
    using T = PersistentLocalScript::THEMES;
    // Entry 0 is a filler so that the level number can be used as the index directly; 17 entries
    // cover levels 1 to 16.
    const int expected[17] = {-1,       T::SAND,  T::SAND, T::GRASS, T::GRASS, T::GRASS,
                              T::GRASS, T::SOIL,  T::SOIL, T::SOIL,  T::SNOW,  T::SAND,
                              T::BRICK, T::BRICK, T::SNOW, T::ICE,   T::ICE};
    for (int level = 1; level <= 16; ++level)
        EXPECT_EQ(p->GetThemeForSpecifiedLevel(level), expected[level]) << level;
    EXPECT_EQ(p->GetThemeForSpecifiedLevel(0), T::SAND) << "clamped to level 1, not the dummy entry";
    EXPECT_EQ(p->GetThemeForSpecifiedLevel(17), T::ICE) << "clamped to level 16";
    EXPECT_TRUE(p->IsLevelTheme_BRICK(12));
    EXPECT_TRUE(p->IsLevelTheme_SOIL(8));
    // No level uses the stone theme, and the loop runs one past each end to include the clamped
    // numbers 0 and 17.
    for (int level = 0; level <= 17; ++level) EXPECT_FALSE(p->IsLevelTheme_STONE(level));
    EXPECT_FLOAT_EQ(PersistentLocalScript::ThemeSlideSoundPitch[T::ICE], 1.5f);
    EXPECT_FLOAT_EQ(PersistentLocalScript::ThemeSlideSoundPitch[T::SOIL], 0.8f);
}

TEST_F(PersistentState, NextLockedLevel) {
    EXPECT_TRUE(p->AreAnyLevelsStillLocked());
    EXPECT_EQ(p->GetNextLockedLevel(), 2);
    p->UnlockNextLockedLevel();
    EXPECT_EQ(sw::Log::count("[PersistentClass] Level 02 unlocked - saving data"), 1);
    // The counter only sets the number of calls: fourteen, for levels 3 to 16, as level 2 has just
    // been unlocked. Each call picks the next locked level itself.
    for (int i = 3; i <= 16; ++i) p->UnlockNextLockedLevel();
    EXPECT_FALSE(p->AreAnyLevelsStillLocked());
    EXPECT_EQ(p->GetNextLockedLevel(), -1);
    sw::Log::clear();
    // With no locked level left the next one is -1, and the call must stop there. Passing -1 on to
    // UnlockLevel would be clamped to level 1.
    p->UnlockNextLockedLevel();
    EXPECT_TRUE(sw::Log::lines().empty());
}

// PrepareForNextLevel takes the trophy just won, keeps the better of it and the stored one, and
// moves the selection on. From level 5 with bronze, a 2 gives silver and selects level 6.
TEST_F(PersistentState, TrophiesOnlyGoUpWhenGoingOnToTheNextLevel) {
    p->selectedLevelNumber = 5;
    p->trophyGained_05 = PersistentLocalScript::TROPHY_SETTING::BRONZE;
    p->PrepareForNextLevel(2);
    EXPECT_EQ(p->GetTrophySettingForLevel(5), PersistentLocalScript::TROPHY_SETTING::SILVER);
    EXPECT_EQ(p->GetSelectedLevelNumber(), 6);
    // There are two saves, the trophy's first and the unlock's second. The selection has to move
    // before the second one, or the file would still name level 5.
    EXPECT_EQ(persistentLines(),
              (std::vector<std::string>{"[PersistentClass] Level 05 trophy setting changed - saving data",
                                        "[PersistentClass] Saving Persistent Data File 1",
                                        "[PersistentClass] Level 06 unlocked - saving data",
                                        "[PersistentClass] Saving Persistent Data File 1"}));
    const GameData stored = storedFile1();
    EXPECT_EQ(stored.selectedLevelNumber, 6) << "the unlock's save records the new level";
    EXPECT_FALSE(stored.levelLocked(6));

    // Each call moves the selection on to 6, so it is put back to 5 to try the same level's trophy
    // again.
    p->selectedLevelNumber = 5;
    p->PrepareForNextLevel(1);
    EXPECT_EQ(p->GetTrophySettingForLevel(5), PersistentLocalScript::TROPHY_SETTING::SILVER)
        << "never goes down";
    p->selectedLevelNumber = 5;
    p->PrepareForNextLevel(9);
    EXPECT_EQ(p->GetTrophySettingForLevel(5), PersistentLocalScript::TROPHY_SETTING::GOLD)
        << "limited to gold";
}

TEST_F(PersistentState, AfterLevel16ComesLevel1) {
    p->UnlockLevel(16);
    p->selectedLevelNumber = 16;
    // Drops the lines of the unlock above, leaving only those of the step from 16 to 1.
    sw::Log::clear();
    p->PrepareForNextLevel(0);
    EXPECT_EQ(p->GetSelectedLevelNumber(), 1);
    // Level 1 is already unlocked, so no unlock happens that could save the new selection. A line
    // and a save of their own take its place.
    EXPECT_EQ(persistentLines(),
              (std::vector<std::string>{
                  "[PersistentClass] SelectedLevel changed but didn't need to unlock it - saving data",
                  "[PersistentClass] Saving Persistent Data File 1"}));
    EXPECT_EQ(storedFile1().selectedLevelNumber, 1);

    // A selected level out of range is taken as the nearest real level.
    p->selectedLevelNumber = 40;
    // 40 counts as 16, whose successor is 1. Below, -3 counts as 1, whose successor is 2.
    p->PrepareForNextLevel(0);
    EXPECT_EQ(p->GetSelectedLevelNumber(), 1);
    p->selectedLevelNumber = -3;
    p->PrepareForNextLevel(0);
    EXPECT_EQ(p->GetSelectedLevelNumber(), 2);
    EXPECT_TRUE(p->IsLevelUnlocked(2));
}

TEST_F(PersistentState, RunningScoreAndBikePartsCarryIntoTheNextLevel) {
    p->AddToRunningScore(1500);
    p->AddToRunningScore(-200);
    p->SetBikeFrameType(3);
    p->SetBikeShockType(2);
    p->PrepareForNextLevel(0);
    EXPECT_EQ(p->GetCurrentScore(), 1300);
    EXPECT_EQ(p->GetBikeFrameType(), 3);
    EXPECT_EQ(p->GetBikeShockType(), 2);

    sw::Log::clear();
    // Passing the level already selected separates the two effects of a new game: score and bike
    // parts go back to their starting values, but with the selection unchanged there is nothing to
    // save.
    p->PrepareForNewGame(p->GetSelectedLevelNumber());
    EXPECT_EQ(p->GetCurrentScore(), 0);
    EXPECT_EQ(p->GetBikeFrameType(), 1);
    EXPECT_EQ(p->GetBikeWheelType(), 1);
    EXPECT_EQ(p->GetBikeShockType(), 0);
    EXPECT_EQ(p->GetBikeSpringType(), 0);
    EXPECT_TRUE(sw::Log::lines().empty()) << "same level: nothing to save";
    // The number is kept as given, so code that reads the selection may get one beyond 16. The
    // lock and theme lookups cope by clamping; the trophy lookup would answer 0.
    p->PrepareForNewGame(99);
    EXPECT_EQ(p->GetSelectedLevelNumber(), 99) << "stored unchecked";
    EXPECT_EQ(persistentLines(),
              (std::vector<std::string>{"[PersistentClass] SelectedLevel has changed - saving data",
                                        "[PersistentClass] Saving Persistent Data File 1"}));
    EXPECT_TRUE(p->IsLevelLocked(p->GetSelectedLevelNumber()))
        << "the lookup clamps it to level 16, still locked";
    EXPECT_EQ(p->GetThemeForSpecifiedLevel(p->GetSelectedLevelNumber()), PersistentLocalScript::THEMES::ICE);
}

// Replaying a level and quitting to the intro both start the selected level afresh: the score and
// the bike's parts go back to a new game's, and nothing progress-related changes or is saved.
TEST_F(PersistentState, ReplayAndQuitToIntroStartTheSelectedLevelAfresh) {
    using Prepare = void (*)(PersistentLocalScript&);
    const struct {
        const char* what;
        Prepare prepare;
    } cases[] = {
        {"replay", [](PersistentLocalScript& s) { s.PrepareForReplayLevel(); }},
        {"quit to intro", [](PersistentLocalScript& s) { s.PrepareForQuitToIntro(); }},
    };
    // Everything is set again in each round because the round before has reset it. The score and
    // parts are given values that differ from a new game's, such as frame 3 against 1, so that a
    // part left alone would be noticed.
    for (const auto& c : cases) {
        p->selectedLevelNumber = 7;
        p->SetRunningScore(4200);
        p->SetBikeFrameType(3);
        p->SetBikeWheelType(2);
        p->SetBikeShockType(3);
        p->SetBikeSpringType(1);
        p->trophyGained_07 = PersistentLocalScript::TROPHY_SETTING::BRONZE;
        // The setters above come before the clear, so the empty log expected below speaks for the
        // prepare call alone.
        sw::Log::clear();
        c.prepare(*p);
        EXPECT_EQ(p->GetSelectedLevelNumber(), 7) << c.what;
        EXPECT_EQ(p->GetCurrentScore(), 0) << c.what;
        EXPECT_EQ(p->GetBikeFrameType(), 1) << c.what;
        EXPECT_EQ(p->GetBikeWheelType(), 1) << c.what;
        EXPECT_EQ(p->GetBikeShockType(), 0) << c.what;
        EXPECT_EQ(p->GetBikeSpringType(), 0) << c.what;
        EXPECT_EQ(p->GetTrophySettingForLevel(7), PersistentLocalScript::TROPHY_SETTING::BRONZE) << c.what;
        EXPECT_TRUE(p->IsLevelLocked(8)) << c.what;
        EXPECT_TRUE(sw::Log::lines().empty()) << c.what << ": nothing to save";
    }
}

TEST_F(PersistentState, HighScore) {
    p->SetRunningScore(500);
    p->CheckAndTransfer_ScoreToHigh();
    EXPECT_EQ(p->GetHighScore(), 500);
    sw::Log::clear();
    // The comparison is "at least", not "greater": 500 against 500 reports a change and saves
    // again, while 499 below does neither.
    p->CheckAndTransfer_ScoreToHigh();  // equal still counts
    EXPECT_EQ(persistentLines(),
              (std::vector<std::string>{"[PersistentClass] High Score changed - saving data",
                                        "[PersistentClass] Saving Persistent Data File 1"}));
    p->SetRunningScore(499);
    sw::Log::clear();
    p->CheckAndTransfer_ScoreToHigh();
    EXPECT_EQ(p->GetHighScore(), 500);
    EXPECT_TRUE(sw::Log::lines().empty());
    EXPECT_EQ(storedFile1().highScore, 500);

    // Adding 100 here would pass the largest value by 95. Signed overflow is undefined in C++, so
    // the sum has to be limited before it is formed, not corrected afterwards.
    p->SetRunningScore(INT64_MAX - 5);
    p->AddToRunningScore(100);
    EXPECT_EQ(p->GetCurrentScore(), INT64_MAX) << "saturates instead of wrapping to a negative score";
}

// The first object keeps the Instance pointer through three events: a second component being
// added, a scene load, and the removal of the duplicate. The pointer is cleared only when the
// first object itself goes.
TEST_F(PersistentState, OneInstanceSurvivesSceneLoadsAndADuplicateRemovesItself) {
    sw::SceneManager::registerScene("PersistentTestScene",
                                    [](sw::SceneManager& s) { s.createObject("thing"); });
    EXPECT_EQ(PersistentLocalScript::Instance, p);
    sw::GameObject* second = scene->createObject("Another");
    auto* dup = second->addComponent<PersistentLocalScript>();
    EXPECT_EQ(PersistentLocalScript::Instance, p);
    // Marked for removal as soon as the component is added, without waiting for a frame. The count
    // of 0 below works because SetUp cleared the first object's own line.
    EXPECT_TRUE(second->isDestroyed());
    EXPECT_EQ(sw::Log::count("Persistent Data Object is Awake"), 0) << "the duplicate did nothing";
    (void)dup;
    scene->loadSceneNow("PersistentTestScene");
    scene->step();
    // Checked again after the load and a frame, since the duplicate's destruction must not clear a
    // pointer that belongs to the first object.
    EXPECT_EQ(PersistentLocalScript::Instance, p);
    EXPECT_EQ(scene->find("PersistentObject"), &p->gameObject());
    EXPECT_EQ(scene->find("Another"), nullptr);
    scene.reset();
    EXPECT_EQ(PersistentLocalScript::Instance, nullptr) << "no dangling instance once the object is gone";
}

TEST_F(PersistentState, CreationLeavesSlotsDialogsAndAdvertsEmpty) {
    EXPECT_EQ(p->textObj, "Prefabs/IntroSpecific/GUIBoxContainer");
    for (int i = 0; i < PersistentLocalScript::MAX_TEXT_BOXES; ++i) {
        // An empty slot is a null container together with a required number of -1; both arrays are
        // checked over their full length.
        EXPECT_EQ(p->TextBoxContainers[static_cast<std::size_t>(i)], nullptr);
        EXPECT_EQ(p->textBoxContainersRequired[static_cast<std::size_t>(i)], -1);
    }
    EXPECT_EQ(p->YesNo_Dialog_Instance, nullptr);
    EXPECT_EQ(p->GDPR_DialogInstance, nullptr);
    EXPECT_EQ(p->AdsObject, nullptr);
    EXPECT_EQ(p->mSceneCountTillInterstitial, 1);
    EXPECT_FALSE(p->mBannerShouldBeShowing);
    EXPECT_EQ(p->GetCurrentScore(), 0);
    EXPECT_EQ(p->GetBikeFrameType(), 1);
    EXPECT_EQ(p->GetBikeWheelType(), 1);
}

// The object reaches its sounds and dialogs through a set of callbacks, and each one here records
// its name so that the order of calls can be compared.
TEST(PersistentHooks, CreationStartFramesAndDestructionCallTheOtherPiecesInOrder) {
    std::vector<std::string> calls;
    // This is a reference to hooks shared by all instances, so other tests would see what is left
    // in it. It is emptied first to start from a known state, and again at the end because the
    // lambdas refer to the local list of calls.
    auto& h = PersistentLocalScript::hooks();
    h = {};
    // Runs in the middle of creation: Instance must already point to the new object, while the
    // line that announces it must not have been logged yet.
    h.createSoundObjects = [&](PersistentLocalScript& s) {
        calls.push_back("sounds");
        EXPECT_EQ(PersistentLocalScript::Instance, &s);
        EXPECT_EQ(sw::Log::count("Persistent Data Object is Awake"), 0) << "sounds come before the load";
    };
    h.maintainYesNoDialog = [&](PersistentLocalScript&) { calls.push_back("yesno"); };
    h.maintainGDPR = [&](PersistentLocalScript&) { calls.push_back("gdpr"); };
    h.destroyDialogs = [&](PersistentLocalScript&) { calls.push_back("destroyDialogs"); };

    // The process number in the name keeps test processes running at the same time out of each
    // other's directory.
    const auto dir =
        std::filesystem::temp_directory_path() / ("sparkwheel-hooks-" + std::to_string(::getpid()));
    sw::DataDirectory::setOverride(dir.string());
    sw::Log::clear();
    {
        // The scene lives in an inner block so that it is gone before the hooks are emptied and
        // the directory is removed.
        sw::SceneManager scene;
        sw::GameObject* obj = scene.createObject("PersistentObject");
        PersistentLocalScript* s = obj->addComponent<PersistentLocalScript>();
        // Compared before any frame has run, so the sounds must be created while the component is
        // being added.
        EXPECT_EQ(calls, (std::vector<std::string>{"sounds"}));
        scene.step();

        // Forgets whatever the frame above recorded, so the lists below hold only what the direct
        // calls to ManualUpdate add.
        calls.clear();
        // Both flags are raised by hand to see which update lowers them. The first call runs the
        // two dialog hooks and leaves the yes/no flag up; the second runs neither hook and lowers
        // both flags.
        s->YesNo_DialogHasJustClosed = s->GDPRDialogHasJustClosed = true;
        s->ManualUpdate(true, false, false);
        EXPECT_EQ(calls, (std::vector<std::string>{"yesno", "gdpr"}));
        EXPECT_TRUE(s->HasYesNoDialogJustClosed());
        s->ManualUpdate(false, true, true);
        EXPECT_EQ(calls, (std::vector<std::string>{"yesno", "gdpr"}));
        EXPECT_FALSE(s->HasYesNoDialogJustClosed());
        EXPECT_FALSE(s->HasGDPRDialogJustClosed());

        calls.clear();
        sw::destroy(obj);
        // The check follows a frame, which gives the requested destruction time to be carried out.
        // The dialogs' hook must then have run exactly once.
        scene.step();
        EXPECT_EQ(calls, (std::vector<std::string>{"destroyDialogs"}));
    }
    h = {};
    sw::DataDirectory::setOverride("");
    std::filesystem::remove_all(dir);
}

}  // namespace
