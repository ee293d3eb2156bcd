// The names other parts of the game (and anyone driving it) rely on: every object template by its
// resource path, every one-shot sound template in identifier order, and the string id each text
// box shows. A renamed path or id would leave a template unfound or a box reading "Unknown String".
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Prefabs.h"
#include "engine/physics/PhysicsMaterial2D.h"
#include "game/GameContent.h"
#include "game/core/GUIBoxContainerScript.h"
#include "game/core/PersistentLocalScript.h"
#include "game/level/LevelSpecifics.h"
#include "game/sound/SoundObjects.h"

using namespace sw;

namespace {

// Fills the template registry before each test that looks something up by path. The string id test
// further down reads a constant table and needs no registration, so it does not use this fixture.
class ResourceNames : public ::testing::Test {
  protected:
    void SetUp() override { registerGameContent(); }
};

// The list is written out by hand rather than read from the registry. A list taken from the
// registry would change along with a renamed template and could never disagree with it.
TEST_F(ResourceNames, EveryObjectTemplateIsFoundByItsPath) {
    const char* const paths[] = {
        "Prefabs/IntroSpecific/GUIBoxContainer",
        "Prefabs/Dialogs/YesNoDialogCanvas",
        "Prefabs/Dialogs/GDPRDialog",
        "Prefabs/InGameObjects/LevelDependentArrays/CollectableController",
        "Prefabs/InGameObjects/LevelDependentArrays/ElectricArcArray",
        "Prefabs/InGameObjects/LevelDependentArrays/MovingObjectArray",
        "Prefabs/InGameObjects/SingleObjects/FinishFlag",
        "Prefabs/InGameObjects/SingleObjects/UIUnderlayBox",
        "Prefabs/InGameObjects/SingleObjects/HighScoreOnGameOver",
        "Prefabs/Background/BackgroundController",
        "Prefabs/Background/Sky",
        "Prefabs/Background/SingleStar",
        "Prefabs/Background/LowCloud",
        "Prefabs/Background/HighCloud",
        "Prefabs/Overlay/EdgeMaskController",
        "Prefabs/InGameObjects/ArrayObjects/EdgeMask",
        "Prefabs/InGameObjects/ArrayObjects/CurtainBackPart",
        "Prefabs/InGameObjects/ArrayObjects/CurtainFrontPart",
        "Prefabs/InGameObjects/ArrayObjects/SingleExplosion",
        "Prefabs/InGameObjects/ArrayObjects/DustElement",
        "Prefabs/InGameObjects/ArrayObjects/Collectable",
        "Prefabs/InGameObjects/ArrayObjects/ElectricArcElement",
        "Prefabs/InGameObjects/ArrayObjects/MovingObject",
        "Prefabs/InGameObjects/ArrayObjects/SingleStartLight",
        "Prefabs/InGameObjects/ArrayObjects/SparkleElement",
        "Prefabs/InGameObjects/ArrayObjects/FlyingScoreElement",
        "Prefabs/InGameObjects/ArrayObjects/ScoreElement",
        "Prefabs/InGameObjects/ArrayObjects/GameOverIcon",
        "Prefabs/InGameObjects/ArrayObjects/GameOverTextElement",
        "Prefabs/InGameObjects/ArrayObjects/LevelDoneIcon",
        "Prefabs/IntroSpecific/TitleGraphic",
        "Prefabs/IntroSpecific/HighScoreArray",
        "Prefabs/IntroSpecific/HighIntroTitleElement",
        "Prefabs/IntroSpecific/IntroMainButton",
        "Prefabs/IntroSpecific/InstructionsButton",
        "Prefabs/IntroSpecific/InstructGraphic",
        "Prefabs/IntroSpecific/LevelSelectButton",
        "Prefabs/IntroSpecific/SettingsButton",
    };
    // A missing template does not stop the loop, so one run reports every path that fails, each by
    // name.
    for (const char* path : paths) EXPECT_TRUE(Prefabs::exists(path)) << path;
    // Paths are exact: the same words in another case are a different resource.
    EXPECT_FALSE(Prefabs::exists("prefabs/dialogs/gdprdialog"));
}

// Levels and map sets agree at 0 and from 11 to 16 but are shuffled in between: level 1 plays map
// 09, level 2 map 10, levels 3 to 6 maps 01 to 04, levels 7 to 9 maps 06 to 08, and level 10 map
// 05. Each map set is used exactly once, so swapping two entries would still find a template for
// every level. That is why the name itself is compared and not just its existence.
TEST_F(ResourceNames, EveryLevelPlaysItsMapSetsTemplate) {
    // Level number -> map set, a fixed permutation shared by the maps and the item lists.
    const char* const maps[17] = {
        "Prefabs/Levels/LevelMap00", "Prefabs/Levels/LevelMap09", "Prefabs/Levels/LevelMap10",
        "Prefabs/Levels/LevelMap01", "Prefabs/Levels/LevelMap02", "Prefabs/Levels/LevelMap03",
        "Prefabs/Levels/LevelMap04", "Prefabs/Levels/LevelMap06", "Prefabs/Levels/LevelMap07",
        "Prefabs/Levels/LevelMap08", "Prefabs/Levels/LevelMap05", "Prefabs/Levels/LevelMap11",
        "Prefabs/Levels/LevelMap12", "Prefabs/Levels/LevelMap13", "Prefabs/Levels/LevelMap14",
        "Prefabs/Levels/LevelMap15", "Prefabs/Levels/LevelMap16"};
    // Both ends are included, giving 17 levels to match the 17 entries of the table.
    for (int level = 0; level <= 16; ++level) {
        SCOPED_TRACE(level);
        EXPECT_EQ(LevelSpecifics::getMapPrefabName(level), maps[level]);
        // The name being right is not enough on its own: a map that was never registered would
        // pass the line above and fail here.
        EXPECT_TRUE(Prefabs::exists(maps[level]));
    }
}

// An identifier is used directly as an index into the table of template paths, so the two orders
// have to agree. Inserting a sound in the middle moves every later identifier: one added before
// ENGINE_1, which is 31, would make it 32, and the path table would need its new entry at the same
// place.
TEST_F(ResourceNames, TheOneShotSoundsAreMadeFromTheirTemplatesInIdentifierOrder) {
    using S = PersistentLocalScript::SOUND_FX_ONESHOT;
    struct Case {
        int id;
        const char* path;
    };
    // The paths cannot be worked out from the identifiers. SLIDE_1 is slide01 with a zero,
    // ENGINE_1 is Engine1 without one and with a capital, and ARC_WARN is arc_warning, so each
    // pair is spelled out.
    const Case cases[] = {
        {S::BUTTON_PRESS_02, "Prefabs/SoundEffects/ButtonPress02"},
        {S::BUTTON_PRESS_03, "Prefabs/SoundEffects/ButtonPress03"},
        {S::ARC_ON, "Prefabs/SoundEffects/arc_on"},
        {S::ARC_WARN, "Prefabs/SoundEffects/arc_warning"},
        {S::BATTERY_COLLECTED, "Prefabs/SoundEffects/batterycollected"},
        {S::BIKE_EXPLODE, "Prefabs/SoundEffects/bikeexplode"},
        {S::BIRD_TURN, "Prefabs/SoundEffects/birdturns"},
        {S::CHERRY_COLLECT, "Prefabs/SoundEffects/cherrycollected"},
        {S::CLOCK_COLLECT, "Prefabs/SoundEffects/clockcollected"},
        {S::CLOCK_TICK, "Prefabs/SoundEffects/clocktick"},
        {S::DOWNGRADE_COLLECT, "Prefabs/SoundEffects/downgradecollected"},
        {S::FRUIT_COLLECT_1, "Prefabs/SoundEffects/fruitcollected01"},
        {S::FRUIT_COLLECT_2, "Prefabs/SoundEffects/fruitcollected02"},
        {S::FRUIT_COLLECT_3, "Prefabs/SoundEffects/fruitcollected03"},
        {S::FRUIT_COLLECT_4, "Prefabs/SoundEffects/fruitcollected04"},
        {S::FRUIT_COLLECT_5, "Prefabs/SoundEffects/fruitcollected05"},
        {S::GAMEOVER_LOST, "Prefabs/SoundEffects/gameover_lost"},
        {S::GEM_COLLECT, "Prefabs/SoundEffects/gemcollected"},
        {S::GEM_COLLECT_1, "Prefabs/SoundEffects/gemcollected01"},
        {S::GEM_COLLECT_2, "Prefabs/SoundEffects/gemcollected02"},
        {S::GEM_COLLECT_3, "Prefabs/SoundEffects/gemcollected03"},
        {S::HIT_GROUND, "Prefabs/SoundEffects/hitground"},
        {S::LEVEL_COMPLETE, "Prefabs/SoundEffects/level_completed"},
        {S::LEVEL_SELECT, "Prefabs/SoundEffects/levelselected"},
        {S::PLAYER_JUMP, "Prefabs/SoundEffects/playerjumps"},
        {S::SLIDE_1, "Prefabs/SoundEffects/slide01"},
        {S::SPIDER_DROP, "Prefabs/SoundEffects/spiderdrops"},
        {S::START_LIGHT, "Prefabs/SoundEffects/startlights"},
        {S::STOP_COLLECT, "Prefabs/SoundEffects/stopcollected"},
        {S::TIME_RUNNING_OUT, "Prefabs/SoundEffects/timerunningout"},
        {S::UPGRADE_COLLECT, "Prefabs/SoundEffects/upgradecollected"},
        {S::ENGINE_1, "Prefabs/SoundEffects/Engine1"},
        {S::ENGINE_2, "Prefabs/SoundEffects/Engine2"},
        {S::ENGINE_3, "Prefabs/SoundEffects/Engine3"},
        {S::ENGINE_4, "Prefabs/SoundEffects/Engine4"},
        {S::BIRD_FLAPS, "Prefabs/SoundEffects/birdflaps"},
        {S::CATERPILLAR_1, "Prefabs/SoundEffects/caterpillar1"},
        {S::CATERPILLAR_2, "Prefabs/SoundEffects/caterpillar2"},
        {S::PENGUIN, "Prefabs/SoundEffects/penguin"},
        {S::ROW_UP_1, "Prefabs/SoundEffects/rowup01"},
        {S::ROW_UP_2, "Prefabs/SoundEffects/rowup02"},
        {S::ROW_UP_3, "Prefabs/SoundEffects/rowup03"},
        {S::ROW_UP_4, "Prefabs/SoundEffects/rowup04"},
    };
    // A sound added to the identifiers without a row here stops the build, and the loop below can
    // run to MAX without leaving the table.
    static_assert(sizeof cases / sizeof cases[0] == S::MAX);
    for (int i = 0; i < S::MAX; ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.path);
        // The row number and the path are checked apart to tell two mistakes from each other. If
        // an identifier moved, this line fails. If the identifiers are right but the path table
        // was reordered, the next line fails.
        EXPECT_EQ(c.id, i) << "identifiers run 0..42 in this order";
        // Compares the characters. Plain equality on two C strings would compare their addresses.
        EXPECT_STREQ(SoundObjects::TEMPLATE_PATHS[c.id], c.path);
        EXPECT_TRUE(Prefabs::exists(c.path));
    }
}

// Ground materials are loaded through the physics material class and not through the prefab
// registry, so they need a check of their own. A null result is how a path that finds nothing
// shows up here.
TEST_F(ResourceNames, TheSevenGroundMaterialsLoadByPath) {
    for (const char* path : {"Materials/GroundMaterials/Grass", "Materials/GroundMaterials/Soil",
                             "Materials/GroundMaterials/Sand", "Materials/GroundMaterials/Stone",
                             "Materials/GroundMaterials/Brick", "Materials/GroundMaterials/Snow",
                             "Materials/GroundMaterials/Ice"})
        EXPECT_NE(PhysicsMaterial2D::load(path), nullptr) << path;
}

// The box type is the index into the table of string ids, so order matters as it does for the
// sounds. The instructions come in four groups of five, for keys, touch, mouse and joystick, with
// the same five actions in the same order: the jump box for the mouse is 2 * 5 + 4 = 14. The
// language boxes run from 24 to 35, so language 11, Arabic, lands on 35.
TEST(TextBoxStringIds, EachBoxTypeShowsItsString) {
    using B = GUIBoxContainerScript;
    struct Case {
        int type;
        const char* id;
    };
    // Two strings are shared on purpose of the table: both Portuguese boxes use settingsportugese
    // and both English boxes use settingsenglish, so an id does not identify a single box. The
    // spelling has to match the string table's key letter for letter.
    const Case cases[] = {
        {B::INSTRUCT_REAR_WHEELIE_KEYS, "rearwheeliekeys"},
        {B::INSTRUCT_FRONT_WHEELIE_KEYS, "frontwheeliekeys"},
        {B::INSTRUCT_DECELERATE_KEYS, "deceleratekeys"},
        {B::INSTRUCT_ACCELERATE_KEYS, "acceleratekeys"},
        {B::INSTRUCT_JUMP_KEYS, "jumpkeys"},
        {B::INSTRUCT_REAR_WHEELIE_TOUCH, "rearwheelietouch"},
        {B::INSTRUCT_FRONT_WHEELIE_TOUCH, "frontwheelietouch"},
        {B::INSTRUCT_DECELERATE_TOUCH, "deceleratetouch"},
        {B::INSTRUCT_ACCELERATE_TOUCH, "acceleratetouch"},
        {B::INSTRUCT_JUMP_TOUCH, "jumptouch"},
        {B::INSTRUCT_REAR_WHEELIE_MOUSE, "rearwheeliemouse"},
        {B::INSTRUCT_FRONT_WHEELIE_MOUSE, "frontwheeliemouse"},
        {B::INSTRUCT_DECELERATE_MOUSE, "deceleratemouse"},
        {B::INSTRUCT_ACCELERATE_MOUSE, "acceleratemouse"},
        {B::INSTRUCT_JUMP_MOUSE, "jumpmouse"},
        {B::INSTRUCT_REAR_WHEELIE_JOY, "rearwheeliejoy"},
        {B::INSTRUCT_FRONT_WHEELIE_JOY, "frontwheeliejoy"},
        {B::INSTRUCT_DECELERATE_JOY, "deceleratejoy"},
        {B::INSTRUCT_ACCELERATE_JOY, "acceleratejoy"},
        {B::INSTRUCT_JUMP_JOY, "jumpjoy"},
        {B::SETTINGS_RIDER_MALE, "settingsmalerider"},
        {B::SETTINGS_RIDER_FEMALE, "settingsfemalerider"},
        {B::SETTINGS_MUSIC_ON, "settingsmusicon"},
        {B::SETTINGS_MUSIC_OFF, "settingsmusicoff"},
        {B::SETTINGS_PORTUGESE_BRASIL, "settingsportugese"},
        {B::SETTINGS_CHINESE, "settingschinese"},
        {B::SETTINGS_FRENCH, "settingsfrench"},
        {B::SETTINGS_GERMAN, "settingsgerman"},
        {B::SETTINGS_ITALIAN, "settingsitalian"},
        {B::SETTINGS_JAPANESE, "settingsjapanese"},
        {B::SETTINGS_PORTUGESE_PORTUGAL, "settingsportugese"},
        {B::SETTINGS_RUSSIAN, "settingsrussian"},
        {B::SETTINGS_SPANISH, "settingsspanish"},
        {B::SETTINGS_ENGLISH_UK, "settingsenglish"},
        {B::SETTINGS_ENGLISH_US, "settingsenglish"},
        {B::SETTINGS_ARABIC, "settingsarabic"},
        {B::LEVELSEL_CHOOSE_LEVEL, "selectlevel"},
        {B::LEVELSEL_GETREADY, "getready"},
        {B::LEVELSEL_LOCKED, "levellocked"},
        // Our own addition after the designed boxes: the could-not-save notice.
        {B::SAVE_FAILED, "savefailed"},
        {B::SETTINGS_GHOST_ON, "settingsghoston"},
        {B::SETTINGS_GHOST_OFF, "settingsghostoff"},
    };
    // Ties the number of rows to the number of box types, so a new type needs a row here before
    // the test compiles.
    static_assert(sizeof cases / sizeof cases[0] == B::BOX_TYPE_COUNT);
    for (int i = 0; i < B::BOX_TYPE_COUNT; ++i) {
        SCOPED_TRACE(cases[i].id);
        // Non-fatal, so a type that has moved is reported and its string is still looked up by its
        // real number on the next line.
        EXPECT_EQ(cases[i].type, i) << "box types run 0..41 in this order";
        EXPECT_STREQ(B::BOX_CONTENTS_STRING_IDS[cases[i].type], cases[i].id);
    }
    // The language confirmations follow the language numbers: box 24 + language.
    EXPECT_EQ(static_cast<int>(B::SETTINGS_PORTUGESE_BRASIL) + PersistentLocalScript::LANGUAGES::ARAB,
              static_cast<int>(B::SETTINGS_ARABIC));
}

}  // namespace
