#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Behaviour.h"
#include "game/core/GameData.h"
#include "game/core/GameDataPart2.h"
#include "game/core/OneShotSound.h"

namespace sw {

class GameObject;
class GUIBoxContainerScript;
// The one-shot sound classes, one per identifier.
class ButtonPress02Script;
class ButtonPress03Script;
class ArcOn_SoundFXScript;
class ArcWarn_SoundFXScript;
class BatteryCollect_SoundFXScript;
class BikeExplode_SoundFXScript;
class BirdTurn_SoundFXScript;
class CherryCollected_SoundFXScript;
class ClockCollected_SoundFXScript;
class ClockTick_SoundFXScript;
class DowngradeCollected_SoundFXScript;
class FruitCollect01_SoundFXScript;
class FruitCollect02_SoundFXScript;
class FruitCollect03_SoundFXScript;
class FruitCollect04_SoundFXScript;
class FruitCollect05_SoundFXScript;
class GameOverLost_SoundFXScript;
class GemCollect_SoundFXScript;
class GemCollect01_SoundFXScript;
class GemCollect02_SoundFXScript;
class GemCollect03_SoundFXScript;
class HitGround_SoundFXScript;
class LevelComplete_SoundFXScript;
class LevelSel_SoundFXScript;
class PlayerJump_SoundFXScript;
class Slide01_SoundFXScript;
class SpiderDrop_SoundFXScript;
class StartLight_SoundFXScript;
class StopCollected_SoundFXScript;
class TimeRunningOut_SoundFXScript;
class UpgradeCollect_SoundFXScript;
class Engine1_SoundFXScript;
class Engine2_SoundFXScript;
class Engine3_SoundFXScript;
class Engine4_SoundFXScript;
class BirdFlaps_SoundFXScript;
class Caterpillar1_SoundFXScript;
class Caterpillar2_SoundFXScript;
class Penguin_SoundFXScript;
class RowUp01_SoundFXScript;
class RowUp02_SoundFXScript;
class RowUp03_SoundFXScript;
class RowUp04_SoundFXScript;

/// The one object that lives for the whole run: settings, progress, scores and part grades
/// carried between levels, mirrored to the two save files. Every other part reaches it through
/// Instance. Each setter saves its file at once, and only when the value really changes.
class PersistentLocalScript final : public sw::Behaviour {
  public:
    // Enumerations, wrapped so their values stay plain ints and their ENDOFLIST names do not clash.
    struct LANGUAGES {
        enum : std::int32_t {
            BRASIL = 0,
            CHINA = 1,
            FRANCE = 2,
            GERMANY = 3,
            ITALY = 4,
            JAPAN = 5,
            PORTUGAL = 6,
            RUSSIA = 7,
            SPAIN = 8,
            UK = 9,
            US = 10,
            ARAB = 11,
            ENDOFLIST = 12
        };
    };
    struct RIDER_TYPES {
        enum : std::int32_t { MALE = 0, FEMALE = 1, ENDOFLIST = 2 };
    };
    struct MUSIC_SETTING {
        enum : std::int32_t { MUSIC_ON = 0, MUSIC_OFF = 1, ENDOFLIST = 2 };
    };
    struct DETAIL_LEVEL {
        enum : std::int32_t { LOW = 0, MEDIUM = 1, HIGH = 2, ENDOFLIST = 3 };
    };
    struct THEMES {
        enum : std::int32_t {
            GRASS = 0,
            SOIL = 1,
            SAND = 2,
            BRICK = 3,
            STONE = 4,
            SNOW = 5,
            ICE = 6,
            ENDOFLIST = 7
        };
    };
    struct TROPHY_SETTING {
        enum : std::int32_t { NONE = 0, BRONZE = 1, SILVER = 2, GOLD = 3, ENDOFLIST = 4 };
    };
    struct LEVELS_LIST {
        enum : std::int32_t {
            DUMMY_LEVEL_NONE = 0,
            LEVEL_01 = 1,
            LEVEL_02 = 2,
            LEVEL_03 = 3,
            LEVEL_04 = 4,
            LEVEL_05 = 5,
            LEVEL_06 = 6,
            LEVEL_07 = 7,
            LEVEL_08 = 8,
            LEVEL_09 = 9,
            LEVEL_10 = 10,
            LEVEL_11 = 11,
            LEVEL_12 = 12,
            LEVEL_13 = 13,
            LEVEL_14 = 14,
            LEVEL_15 = 15,
            LEVEL_16 = 16,
            ENDOFLIST = 17
        };
    };
    struct SOUND_FX_ONESHOT {
        enum : std::int32_t {
            BUTTON_PRESS_02 = 0,
            BUTTON_PRESS_03 = 1,
            ARC_ON = 2,
            ARC_WARN = 3,
            BATTERY_COLLECTED = 4,
            BIKE_EXPLODE = 5,
            BIRD_TURN = 6,
            CHERRY_COLLECT = 7,
            CLOCK_COLLECT = 8,
            CLOCK_TICK = 9,
            DOWNGRADE_COLLECT = 10,
            FRUIT_COLLECT_1 = 11,
            FRUIT_COLLECT_2 = 12,
            FRUIT_COLLECT_3 = 13,
            FRUIT_COLLECT_4 = 14,
            FRUIT_COLLECT_5 = 15,
            GAMEOVER_LOST = 16,
            GEM_COLLECT = 17,
            GEM_COLLECT_1 = 18,
            GEM_COLLECT_2 = 19,
            GEM_COLLECT_3 = 20,
            HIT_GROUND = 21,
            LEVEL_COMPLETE = 22,
            LEVEL_SELECT = 23,
            PLAYER_JUMP = 24,
            SLIDE_1 = 25,
            SPIDER_DROP = 26,
            START_LIGHT = 27,
            STOP_COLLECT = 28,
            TIME_RUNNING_OUT = 29,
            UPGRADE_COLLECT = 30,
            ENGINE_1 = 31,
            ENGINE_2 = 32,
            ENGINE_3 = 33,
            ENGINE_4 = 34,
            BIRD_FLAPS = 35,
            CATERPILLAR_1 = 36,
            CATERPILLAR_2 = 37,
            PENGUIN = 38,
            ROW_UP_1 = 39,
            ROW_UP_2 = 40,
            ROW_UP_3 = 41,
            ROW_UP_4 = 42,
            MAX = 43
        };
    };

    static PersistentLocalScript* Instance;

    static const std::array<const char*, 13> LANGUAGE_CODES;
    static const std::array<std::int32_t, 18> LEVEL_BASE_THEMES;
    static const std::array<float, 7> ThemeSlideSoundPitch;
    static constexpr int MAX_TEXT_BOXES = 5;
    static inline bool LINK_TO_EXTERNAL_POLICY = true;
    /// The privacy policy shipped with the game, under the asset folder: what the policy link
    /// opens while the settings name no web copy of it.
    static constexpr const char* LOCAL_PRIVACY_POLICY_PAGE = "docs/privacy.html";
    static constexpr bool REQUIRE_GDPR = false;
    static constexpr bool SHOW_TEST_ADS = true;

    /// Where the save files live, appended directly to the persistent-data directory.
    static constexpr const char* FILE_1_NAME = "/savedat.dat";
    static constexpr const char* FILE_2_NAME = "/savedatfile2.dat";
    /// The template of the text-box containers, held for the localised-text boxes.
    static constexpr const char* TEXT_BOX_TEMPLATE = "Prefabs/IntroSpecific/GUIBoxContainer";

    /// The pieces this object calls into that other classes provide: the sound objects and the
    /// dialogs. Each is filled in by the class that owns the piece,
    /// before the persistent object is created; an empty one is skipped.
    struct Hooks {
        /// Instantiates the 43 one-shot sound objects, in identifier order, during creation.
        std::function<void(PersistentLocalScript&)> createSoundObjects;
        /// The per-frame upkeep of the Yes/No dialog and of the consent dialog.
        std::function<void(PersistentLocalScript&)> maintainYesNoDialog;
        std::function<void(PersistentLocalScript&)> maintainGDPR;
        /// Destroys the open dialogs when this object goes.
        std::function<void(PersistentLocalScript&)> destroyDialogs;
    };
    static Hooks& hooks();

    /// The sound object of each one-shot identifier (filled as the sound objects are created;
    /// an empty slot plays nothing).
    std::array<OneShotSound*, SOUND_FX_ONESHOT::MAX> soundObjects{};

    /// Plays, stops or asks about a one-shot sound by identifier; the identifier is first limited
    /// to the valid range (below it counts as the first, above it as the last).
    void PlayOneShotSound(std::int32_t pSoundToPlay, float pPitch);
    void StopOneShotSound(std::int32_t pSoundToStop);
    bool QueryPlayingOneShotSound(std::int32_t pSoundToQuery);

    /// Maps the device's language code ("pt", "zh", ...) to the first-run language number.
    static std::int32_t firstRunLanguageFor(const std::string& isoLanguageCode);

    ~PersistentLocalScript() override;

    void awake() override;
    void start() override;
    void onDestroy() override;

    // --- save files ---
    /// Loads or creates both files; true only when both existed and were loaded.
    bool AttemptLoadData();
    void SaveData(bool pFile1, bool pFile2);
    static std::string file1Path();
    static std::string file2Path();

    // --- settings ---
    std::int32_t GetCurrentLanguageNumber() const { return currentLanguageSelection; }
    void SetCurrentLanguageNumber(std::int32_t pLanguageNum);
    std::string GetCurrentLanguageIdentifier();
    std::int32_t GetCurrentRiderGender() const { return currentRiderGender; }
    void SetCurrentRiderGender(std::int32_t pGender);
    void SetRiderToMale() { SetCurrentRiderGender(RIDER_TYPES::MALE); }
    void SetRiderToFemale() { SetCurrentRiderGender(RIDER_TYPES::FEMALE); }
    bool IsRiderMale() const { return currentRiderGender == RIDER_TYPES::MALE; }
    bool IsRiderFemale() const { return currentRiderGender == RIDER_TYPES::FEMALE; }
    void SetMusicToON();
    void SetMusicToOFF();
    bool IsMusicSwitchedON() const { return currentMusicSetting == MUSIC_SETTING::MUSIC_ON; }
    bool IsMusicSwitchedOFF() const { return currentMusicSetting == MUSIC_SETTING::MUSIC_OFF; }
    void SetDetailToLOW();
    void SetDetailToMID();
    void SetDetailToHIGH();
    bool IsDetailSetToLOW() const { return currentDetailLevel == DETAIL_LEVEL::LOW; }
    bool IsDetailSetToMID() const { return currentDetailLevel == DETAIL_LEVEL::MEDIUM; }
    bool IsDetailSetToHIGH() const { return currentDetailLevel == DETAIL_LEVEL::HIGH; }

    // --- visited screens ---
    void notifySettingsAccessed();
    void notifyInstructionsAccessed();
    bool haveSettingsBeenAccessed() const { return settingsAccessed; }
    bool haveInstructionsBeenAccessed() const { return instructionsAccessed; }

    // --- levels and trophies ---
    std::int32_t GetSelectedLevelNumber() const { return selectedLevelNumber; }
    bool IsLevelLocked(std::int32_t pLevel) const;
    bool IsLevelUnlocked(std::int32_t pLevel) const { return !IsLevelLocked(pLevel); }
    void UnlockLevel(std::int32_t pLevel);
    bool AreAnyLevelsStillLocked() const;
    std::int32_t GetNextLockedLevel() const;
    void UnlockNextLockedLevel();
    std::int32_t GetTrophySettingForLevel(std::int32_t pLevel) const;
    void setTrophySettingForLevel(std::int32_t pLevel, std::int32_t pVal);
    bool IsTrophyForLevel_None(std::int32_t pLevel) const {
        return GetTrophySettingForLevel(pLevel) == TROPHY_SETTING::NONE;
    }
    bool IsTrophyForLevel_Bronze(std::int32_t pLevel) const {
        return GetTrophySettingForLevel(pLevel) == TROPHY_SETTING::BRONZE;
    }
    bool IsTrophyForLevel_Silver(std::int32_t pLevel) const {
        return GetTrophySettingForLevel(pLevel) == TROPHY_SETTING::SILVER;
    }
    bool IsTrophyForLevel_Gold(std::int32_t pLevel) const {
        return GetTrophySettingForLevel(pLevel) == TROPHY_SETTING::GOLD;
    }
    std::int32_t GetThemeForSpecifiedLevel(std::int32_t pLevel) const;
    bool IsLevelTheme_GRASS(std::int32_t pLevel) const {
        return GetThemeForSpecifiedLevel(pLevel) == THEMES::GRASS;
    }
    bool IsLevelTheme_SOIL(std::int32_t pLevel) const {
        return GetThemeForSpecifiedLevel(pLevel) == THEMES::SOIL;
    }
    bool IsLevelTheme_SAND(std::int32_t pLevel) const {
        return GetThemeForSpecifiedLevel(pLevel) == THEMES::SAND;
    }
    bool IsLevelTheme_BRICK(std::int32_t pLevel) const {
        return GetThemeForSpecifiedLevel(pLevel) == THEMES::BRICK;
    }
    bool IsLevelTheme_STONE(std::int32_t pLevel) const {
        return GetThemeForSpecifiedLevel(pLevel) == THEMES::STONE;
    }
    bool IsLevelTheme_SNOW(std::int32_t pLevel) const {
        return GetThemeForSpecifiedLevel(pLevel) == THEMES::SNOW;
    }
    bool IsLevelTheme_ICE(std::int32_t pLevel) const {
        return GetThemeForSpecifiedLevel(pLevel) == THEMES::ICE;
    }

    // --- game flow ---
    void PrepareForNewGame(std::int32_t pStartLevel);
    void PrepareForReplayLevel() { PrepareForNewGame(selectedLevelNumber); }
    void PrepareForQuitToIntro() { PrepareForNewGame(selectedLevelNumber); }
    void PrepareForNextLevel(std::int32_t totalGemsCollectedOnCurrent);

    // --- scores ---
    std::int64_t GetCurrentScore() const { return runningScore; }
    void SetRunningScore(std::int64_t pScore) { runningScore = pScore; }
    void AddToRunningScore(std::int64_t pVal);
    std::int64_t GetHighScore() const { return highScore; }
    void CheckAndTransfer_ScoreToHigh();

    // --- values carried between levels (not saved) ---
    std::int32_t GetBikeFrameType() const { return bikeFrame; }
    std::int32_t GetBikeWheelType() const { return bikeWheel; }
    std::int32_t GetBikeShockType() const { return bikeShock; }
    std::int32_t GetBikeSpringType() const { return bikeSpring; }
    void SetBikeFrameType(std::int32_t pFrame) { bikeFrame = pFrame; }
    void SetBikeWheelType(std::int32_t pWheel) { bikeWheel = pWheel; }
    void SetBikeShockType(std::int32_t pShock) { bikeShock = pShock; }
    void SetBikeSpringType(std::int32_t pSpring) { bikeSpring = pSpring; }
    std::int32_t GetCurtainFrontImage() const { return curtainsFrontImage; }
    void SetCurtainsFrontImage(std::int32_t pImage) { curtainsFrontImage = pImage; }

    // --- a level ridden again ---
    /// Everything this object carries into a level that decides how the level plays: both
    /// files' values, the running score and part grades, the curtain picture and the advert
    /// count. Kept at a level's start, put back to ride the level again exactly.
    struct LevelStartValues {
        GameData file1;
        GameDataPart2 file2;
        std::int64_t runningScore = 0;
        std::int32_t bikeFrame = 0, bikeWheel = 0, bikeShock = 0, bikeSpring = 0;
        std::int32_t curtainsFrontImage = 0;
        std::int32_t sceneCountTillInterstitial = 1;
        bool bannerShouldBeShowing = false;
    };
    LevelStartValues GetLevelStartValues() const;
    /// Puts the values back without saving anything.
    void RestoreLevelStartValues(const LevelStartValues& pValues);

    // --- per frame, called by the scene controllers ---
    void ManualUpdate(bool pMaintainDialogs, bool pClearDialogJustClosedFlags, bool pUpdateAdmob);

    // --- adverts ---
    /// The template of the advert controller's object.
    static constexpr const char* ADS_CONTAINER_TEMPLATE = "Prefabs/Adverts/AdsContainer";
    /// True while the advert object and its controller exist and an interstitial covers the screen.
    bool IsAdBlockingScreen() const;
    /// Creates the advert controller's object when there is none; when there is one, it hands the
    /// service the player's consent answer again (it may just have changed).
    void InitAds();
    /// InitAds() when the advert object has gone (the argument is not used).
    void MaintainAds(bool pOnIntroScene);
    /// Counts one level start and shows an interstitial when the count is down (or when forced);
    /// after an advert the next comes 1, 2 or 3 level starts later. Always returns false.
    bool DecSceneCountAndShowInterstitialIfCountedDown(bool pForceOnNow);
    /// Stores a changed banner wish and logs it; no banner is ever shown.
    void ReceiveBannerRequirement(bool pShouldBeOn);

    // --- the dialogs' entry points used above (their bodies come through Hooks) ---
    void MaintainYesNoDialog();
    void MaintainGDPR();
    bool HasYesNoDialogJustClosed() const { return YesNo_DialogHasJustClosed; }
    void ClearYesNoDialogJustClosedFlag() { YesNo_DialogHasJustClosed = false; }
    bool HasGDPRDialogJustClosed() const { return GDPRDialogHasJustClosed; }
    void ClearGDPRJustClosedFlag() { GDPRDialogHasJustClosed = false; }

    // --- dialogs and consent ---
    /// Asks for the Yes/No question of one purpose (quit first, then rate, then privacy); ignored
    /// with no purpose or while a question is pending.
    void UserHasRequestedYesNoDialogOnScreen(bool pForQuit, bool pForRate, bool pForPrivacy);
    void UserHasMadeYesNoChoice(bool pYes, bool pNo);
    bool HasUserRequestedYesNoDialog() const {
        return YesNo_UserHasRequestedQuitApp || YesNo_UserHasRequestedRateApp ||
               YesNo_UserHasRequestedPrivacyPolicy;
    }
    bool IsYesNoDialogOpen() const;
    void UserHasRequestedGDPRDialogOnScreen();
    /// A consent button's press; ignored while an earlier press is not yet handled.
    void UserHasMadeGDPRChoice(bool pAllowPersonalized, bool pDenyPersonalized, bool pLinkToPolicy);
    bool HasUserRequestedGDPRDialog() const { return GDPR_UserHasRequestedOpen; }
    bool IsGDPRDialogOpen() const;
    bool HasUserMadeGDPRChoice() const { return userHasMadeGDPRChoice; }
    bool HasUserChosenPersonalizedAds() const { return userHasMadeGDPRChoice && userWantsPersonalisedAds; }
    bool HasUserChosenNONPersonalizedAds() const {
        return userHasMadeGDPRChoice && userWantsNonPersonalisedAds;
    }
    /// Records a consent choice (saving file 2 only when it changes) and restarts the adverts.
    void UserHasChosenPersonalizedAds();
    void UserHasChosenNONPersonalizedAds();
    /// Open the store listing or the privacy policy (addresses from GameSettings) with the
    /// platform's URL opener; a refused address or a missing browser is logged and play goes on.
    /// With no policy address set the policy link opens the page shipped with the game.
    void LinkToRateApp();
    void LinkToWebsitePrivacyPolicy();

    // --- progress and settings, saved in file 1 ---
    std::int32_t selectedLevelNumber = 0;
    std::int64_t highScore = 0;
    std::int32_t currentLanguageSelection = 0;
    std::int32_t currentRiderGender = 0;
    std::int32_t currentMusicSetting = 0;
    std::int32_t currentDetailLevel = 0;
    bool level_1_Locked = false;
    bool level_2_Locked = false;
    bool level_3_Locked = false;
    bool level_4_Locked = false;
    bool level_5_Locked = false;
    bool level_6_Locked = false;
    bool level_7_Locked = false;
    bool level_8_Locked = false;
    bool level_9_Locked = false;
    bool level_10_Locked = false;
    bool level_11_Locked = false;
    bool level_12_Locked = false;
    bool level_13_Locked = false;
    bool level_14_Locked = false;
    bool level_15_Locked = false;
    bool level_16_Locked = false;
    std::int32_t trophyGained_01 = 0;
    std::int32_t trophyGained_02 = 0;
    std::int32_t trophyGained_03 = 0;
    std::int32_t trophyGained_04 = 0;
    std::int32_t trophyGained_05 = 0;
    std::int32_t trophyGained_06 = 0;
    std::int32_t trophyGained_07 = 0;
    std::int32_t trophyGained_08 = 0;
    std::int32_t trophyGained_09 = 0;
    std::int32_t trophyGained_10 = 0;
    std::int32_t trophyGained_11 = 0;
    std::int32_t trophyGained_12 = 0;
    std::int32_t trophyGained_13 = 0;
    std::int32_t trophyGained_14 = 0;
    std::int32_t trophyGained_15 = 0;
    std::int32_t trophyGained_16 = 0;

    // --- flags saved in file 2 (the reserved ones are only loaded and saved back) ---
    bool settingsAccessed = false;
    bool instructionsAccessed = false;
    bool userHasMadeGDPRChoice = false;
    bool userWantsPersonalisedAds = false;
    bool userWantsNonPersonalisedAds = false;
    bool reservedBool5 = false;
    bool reservedBool6 = false;
    bool reservedBool7 = false;
    bool emptyBool8 = false;
    bool emptyBool9 = false;
    std::int32_t emptyint0 = 0;
    std::int32_t emptyint1 = 0;
    std::int32_t emptyint2 = 0;
    std::int32_t emptyint3 = 0;
    std::int32_t emptyint4 = 0;
    std::int32_t emptyint5 = 0;
    std::int32_t emptyint6 = 0;
    std::int32_t emptyint7 = 0;
    std::int32_t emptyint8 = 0;
    std::int32_t emptyint9 = 0;

    // --- carried between levels, not saved ---
    std::int64_t runningScore = 0;
    std::int32_t bikeFrame = 0;
    std::int32_t bikeWheel = 0;
    std::int32_t bikeShock = 0;
    std::int32_t bikeSpring = 0;
    std::int32_t curtainsFrontImage = 0;

    // --- the sound object of each identifier, by name ---
    ButtonPress02Script* ButtonPress02 = nullptr;
    ButtonPress03Script* ButtonPress03 = nullptr;
    ArcOn_SoundFXScript* ArcOn_Sound = nullptr;
    ArcWarn_SoundFXScript* ArcWarn_Sound = nullptr;
    BatteryCollect_SoundFXScript* Battery_Sound = nullptr;
    BikeExplode_SoundFXScript* Explode_Sound = nullptr;
    BirdTurn_SoundFXScript* BirdTurn_Sound = nullptr;
    CherryCollected_SoundFXScript* CollectCherry_Sound = nullptr;
    ClockCollected_SoundFXScript* CollectClock_Sound = nullptr;
    ClockTick_SoundFXScript* ClockTick_Sound = nullptr;
    DowngradeCollected_SoundFXScript* Downgrade_Sound = nullptr;
    FruitCollect01_SoundFXScript* Fruit_1_Sound = nullptr;
    FruitCollect02_SoundFXScript* Fruit_2_Sound = nullptr;
    FruitCollect03_SoundFXScript* Fruit_3_Sound = nullptr;
    FruitCollect04_SoundFXScript* Fruit_4_Sound = nullptr;
    FruitCollect05_SoundFXScript* Fruit_5_Sound = nullptr;
    GameOverLost_SoundFXScript* GameOver_Sound = nullptr;
    GemCollect_SoundFXScript* Gem_Unused_Sound = nullptr;
    GemCollect01_SoundFXScript* CollectGem_1_Sound = nullptr;
    GemCollect02_SoundFXScript* CollectGem_2_Sound = nullptr;
    GemCollect03_SoundFXScript* CollectGem_3_Sound = nullptr;
    HitGround_SoundFXScript* HitGround_Sound = nullptr;
    LevelComplete_SoundFXScript* LevelDone_Sound = nullptr;
    LevelSel_SoundFXScript* LevelSel_Sound = nullptr;
    PlayerJump_SoundFXScript* PlayerJump_Sound = nullptr;
    Slide01_SoundFXScript* Slide1_Sound = nullptr;
    SpiderDrop_SoundFXScript* SpiderDrop_Sound = nullptr;
    StartLight_SoundFXScript* StartLight_Sound = nullptr;
    StopCollected_SoundFXScript* CollectStop_Sound = nullptr;
    TimeRunningOut_SoundFXScript* TimeRunningOut_Sound = nullptr;
    UpgradeCollect_SoundFXScript* Upgrade_Sound = nullptr;
    Engine1_SoundFXScript* Engine1_Sound = nullptr;
    Engine2_SoundFXScript* Engine2_Sound = nullptr;
    Engine3_SoundFXScript* Engine3_Sound = nullptr;
    Engine4_SoundFXScript* Engine4_Sound = nullptr;
    BirdFlaps_SoundFXScript* BirdFlap_Sound = nullptr;
    Caterpillar1_SoundFXScript* Caterpillar1_Sound = nullptr;
    Caterpillar2_SoundFXScript* Caterpillar2_Sound = nullptr;
    Penguin_SoundFXScript* Penguin_Sound = nullptr;
    RowUp01_SoundFXScript* RowUp1_Sound = nullptr;
    RowUp02_SoundFXScript* RowUp2_Sound = nullptr;
    RowUp03_SoundFXScript* RowUp3_Sound = nullptr;
    RowUp04_SoundFXScript* RowUp4_Sound = nullptr;

    // --- text boxes ---
    /// Slot in 0..4 and a container (not already on its way out) in it.
    bool doesTextBoxContainerExist(int pBoxNum) const;
    /// For a slot in 0..4 without a container: a new one from the template, in that language.
    void ensureTextBoxContainerExists(int pBoxNum, const std::string& pLanguage);
    /// For a slot in 0..4 with a container: destroys it, leaving the slot empty at once.
    void destroyTextBoxContainer(int pBoxNum);
    /// The box type wanted in each slot, -1 for none.
    void setTextBoxRequirements(int pBox1, int pBox2, int pBox3, int pBox4, int pBox5);
    /// Brings the five slots in line with the wanted types in the current language; boxes already
    /// showing the right thing stay unless replaceIfAlreadyOn.
    void showRequiredTextBoxes(bool replaceIfAlreadyOn);
    /// A string of the current language, through slot 0's container (made when missing).
    std::string GetStringFromLanguageResources(const std::string& id);
    /// The container in a slot, or null.
    GUIBoxContainerScript* textBoxContainer(int pBoxNum) const;
    /// Empties any slot that holds this object (a container going away, by itself or a scene load).
    void forgetTextBoxContainer(const sw::GameObject* pContainer);

    // --- text-box slots ---
    std::array<sw::GameObject*, MAX_TEXT_BOXES> TextBoxContainers{};
    std::string textObj;  // the container template's resource path, empty until created
    std::array<std::int32_t, MAX_TEXT_BOXES> textBoxContainersRequired{-1, -1, -1, -1, -1};

    // --- dialog state (the dialogs drive it) ---
    sw::GameObject* GDPR_DialogInstance = nullptr;
    bool GDPR_UserHasRequestedOpen = false;
    bool GDPR_Dialog_ShouldBeOpen = false;
    bool GDPR_Dialog_ShouldBeClosed = false;
    bool GDPR_MessageReceived = false;
    bool GDPR_MessageReceived_Allow = false;
    bool GDPR_MessageReceived_Deny = false;
    bool GDPR_MessageReceived_LinktoPolicy = false;
    bool GDPRDialogHasJustClosed = false;
    sw::GameObject* YesNo_Dialog_Instance = nullptr;
    bool YesNo_UserHasRequestedQuitApp = false;
    bool YesNo_UserHasRequestedRateApp = false;
    bool YesNo_UserHasRequestedPrivacyPolicy = false;
    bool YesNo_Dialog_ShouldBeOpen = false;
    bool YesNo_Dialog_ShouldBeClosed = false;
    bool YesNo_YesPressed = false;
    bool YesNo_NoPressed = false;
    bool YesNo_DialogHasJustClosed = false;

    // --- adverts ---
    sw::GameObject* AdsObject = nullptr;  // the controller's object; none until created
    std::int32_t mSceneCountTillInterstitial = 1;
    bool mBannerShouldBeShowing = false;

  private:
    /// The advert object exists and still carries the controller.
    bool adsObjectExists() const;
    static int clampLevel(std::int32_t pLevel);
    bool& lockOf(int level);
    bool lockOf(int level) const;
    std::int32_t& trophyOf(int level);
    std::int32_t trophyOf(int level) const;
    std::int32_t& emptyIntOf(int i);

    void clearDialogFields();
    void setFile1Defaults(bool pDamaged);
    void setFile2Defaults(bool pDamaged);
    void copyFromFile1(const GameData& d);
    void copyFromFile2(const GameDataPart2& d);
    GameData makeFile1() const;
    GameDataPart2 makeFile2() const;
    void setMusic(std::int32_t value, const char* logLine);
    void setDetail(std::int32_t value, const char* logLine);

    bool m_isInstance = false;
    // A damaged file that could not be moved aside is the player's only copy: this run keeps its
    // state in memory and never writes over it.
    bool m_file1Held = false;
    bool m_file2Held = false;
};

}  // namespace sw
