#include "game/core/PersistentLocalScript.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefabs.h"
#include "engine/core/Random.h"
#include "engine/platform/Application.h"
#include "engine/platform/DataDirectory.h"
#include "engine/platform/SystemLanguage.h"
#include "game/core/AdsScript.h"
#include "game/core/DialogCanvas.h"
#include "game/core/GUIBoxContainerScript.h"
#include "game/core/GameData.h"
#include "game/core/GameDataPart2.h"
#include "game/core/GameSettings.h"
#include "game/core/Lang.h"
#include "game/core/RideWatch.h"
#include "game/core/SaveFile.h"
#include "game/core/SaveTroubleNotice.h"

namespace sw {
using P = PersistentLocalScript;

PersistentLocalScript* PersistentLocalScript::Instance = nullptr;

const std::array<const char*, 13> PersistentLocalScript::LANGUAGE_CODES = {
    "Portugese", "Chinese", "French",  "German",  "Italian", "Japanese", "Portugese",
    "Russian",   "Spanish", "English", "English", "Arabic",  "English"};

const std::array<std::int32_t, 18> PersistentLocalScript::LEVEL_BASE_THEMES = {
    THEMES::GRASS, THEMES::SAND,  THEMES::SAND, THEMES::GRASS, THEMES::GRASS, THEMES::GRASS,
    THEMES::GRASS, THEMES::SOIL,  THEMES::SOIL, THEMES::SOIL,  THEMES::SNOW,  THEMES::SAND,
    THEMES::BRICK, THEMES::BRICK, THEMES::SNOW, THEMES::ICE,   THEMES::ICE,   THEMES::GRASS};

const std::array<float, 7> PersistentLocalScript::ThemeSlideSoundPitch = {1.0f, 0.8f, 1.2f, 0.9f,
                                                                          1.1f, 1.3f, 1.5f};

namespace {

constexpr int FIRST_LEVEL = 1;
constexpr int LAST_LEVEL = 16;
constexpr const char* FILE_1_LABEL = "Persistent Data File 1";
constexpr const char* FILE_2_LABEL = "Persistent Data File 2";

constexpr bool P::*LOCK_FIELDS[16] = {
    &PersistentLocalScript::level_1_Locked,  &PersistentLocalScript::level_2_Locked,
    &PersistentLocalScript::level_3_Locked,  &PersistentLocalScript::level_4_Locked,
    &PersistentLocalScript::level_5_Locked,  &PersistentLocalScript::level_6_Locked,
    &PersistentLocalScript::level_7_Locked,  &PersistentLocalScript::level_8_Locked,
    &PersistentLocalScript::level_9_Locked,  &PersistentLocalScript::level_10_Locked,
    &PersistentLocalScript::level_11_Locked, &PersistentLocalScript::level_12_Locked,
    &PersistentLocalScript::level_13_Locked, &PersistentLocalScript::level_14_Locked,
    &PersistentLocalScript::level_15_Locked, &PersistentLocalScript::level_16_Locked};
constexpr std::int32_t P::*TROPHY_FIELDS[16] = {
    &PersistentLocalScript::trophyGained_01, &PersistentLocalScript::trophyGained_02,
    &PersistentLocalScript::trophyGained_03, &PersistentLocalScript::trophyGained_04,
    &PersistentLocalScript::trophyGained_05, &PersistentLocalScript::trophyGained_06,
    &PersistentLocalScript::trophyGained_07, &PersistentLocalScript::trophyGained_08,
    &PersistentLocalScript::trophyGained_09, &PersistentLocalScript::trophyGained_10,
    &PersistentLocalScript::trophyGained_11, &PersistentLocalScript::trophyGained_12,
    &PersistentLocalScript::trophyGained_13, &PersistentLocalScript::trophyGained_14,
    &PersistentLocalScript::trophyGained_15, &PersistentLocalScript::trophyGained_16};
constexpr std::int32_t P::*EMPTY_INT_FIELDS[10] = {
    &PersistentLocalScript::emptyint0, &PersistentLocalScript::emptyint1, &PersistentLocalScript::emptyint2,
    &PersistentLocalScript::emptyint3, &PersistentLocalScript::emptyint4, &PersistentLocalScript::emptyint5,
    &PersistentLocalScript::emptyint6, &PersistentLocalScript::emptyint7, &PersistentLocalScript::emptyint8,
    &PersistentLocalScript::emptyint9};

struct FirstRunLanguage {
    const char* isoCode;
    std::int32_t number;
    const char* logLine;
};

// The device languages the game speaks; anything else starts in English.
constexpr FirstRunLanguage FIRST_RUN_LANGUAGES[] = {
    {"fr", P::LANGUAGES::FRANCE, "[PersistentClass] Language set to French"},
    {"de", P::LANGUAGES::GERMANY, "[PersistentClass] Language set to German"},
    {"es", P::LANGUAGES::SPAIN, "[PersistentClass]Language set to Spanish"},
    {"it", P::LANGUAGES::ITALY, "[PersistentClass]Language set to Italian"},
    {"pt", P::LANGUAGES::PORTUGAL, "[PersistentClass]Language set to Portugese"},
    {"ru", P::LANGUAGES::RUSSIA, "[PersistentClass]Language set to Russian"},
    {"zh", P::LANGUAGES::CHINA, "[PersistentClass]Language set to Chinese"},
    {"ja", P::LANGUAGES::JAPAN, "[PersistentClass]Language set to Japanese"},
    {"ar", P::LANGUAGES::ARAB, "[PersistentClass]Language set to Arabic"},
};
constexpr FirstRunLanguage ENGLISH = {"en", P::LANGUAGES::UK, "[PersistentClass]Language set to English"};

const FirstRunLanguage& firstRunLanguage(const std::string& isoCode) {
    for (const FirstRunLanguage& l : FIRST_RUN_LANGUAGES)
        if (isoCode == l.isoCode) return l;
    return ENGLISH;
}

std::string levelLine(int level, const char* rest) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "[PersistentClass] Level %02d %s", level, rest);
    return buf;
}

}  // namespace

PersistentLocalScript::Hooks& PersistentLocalScript::hooks() {
    static Hooks h;
    return h;
}

std::int32_t PersistentLocalScript::firstRunLanguageFor(const std::string& isoLanguageCode) {
    return firstRunLanguage(isoLanguageCode).number;
}

PersistentLocalScript::~PersistentLocalScript() {
    if (Instance == this) Instance = nullptr;
}

// ---------------------------------------------------------------- lifecycle

void PersistentLocalScript::awake() {
    if (Instance && Instance != this) {
        sw::destroy(&gameObject());
        return;
    }
    Instance = this;
    m_isInstance = true;
    gameObject().setDontDestroyOnLoad(true);

    TextBoxContainers.fill(nullptr);
    textBoxContainersRequired.fill(-1);
    textObj = TEXT_BOX_TEMPLATE;
    clearDialogFields();
    if (hooks().createSoundObjects) hooks().createSoundObjects(*this);
    // The selected level is still 0 here, so this only resets the score and the bike parts.
    PrepareForNewGame(selectedLevelNumber);

    mBannerShouldBeShowing = false;
    AdsObject = nullptr;
    mSceneCountTillInterstitial = 1;

    Log::info("[PersistentClass]Persistent Data Object is Awake");
    AttemptLoadData();
    notifySettingsAccessed();
    notifyInstructionsAccessed();
}

void PersistentLocalScript::start() {
    InitAds();
}

void PersistentLocalScript::onDestroy() {
    if (m_isInstance && hooks().destroyDialogs) hooks().destroyDialogs(*this);
}

void PersistentLocalScript::clearDialogFields() {
    GDPR_DialogInstance = nullptr;
    GDPR_UserHasRequestedOpen = GDPR_Dialog_ShouldBeOpen = GDPR_Dialog_ShouldBeClosed = false;
    GDPR_MessageReceived = GDPR_MessageReceived_Allow = GDPR_MessageReceived_Deny = false;
    GDPR_MessageReceived_LinktoPolicy = GDPRDialogHasJustClosed = false;
    YesNo_Dialog_Instance = nullptr;
    YesNo_UserHasRequestedQuitApp = YesNo_UserHasRequestedRateApp = YesNo_UserHasRequestedPrivacyPolicy =
        false;
    YesNo_Dialog_ShouldBeOpen = YesNo_Dialog_ShouldBeClosed = false;
    YesNo_YesPressed = YesNo_NoPressed = YesNo_DialogHasJustClosed = false;
}

void PersistentLocalScript::ManualUpdate(bool pMaintainDialogs, bool pClearDialogJustClosedFlags,
                                         bool pUpdateAdmob) {
    if (pMaintainDialogs) {
        MaintainYesNoDialog();
        MaintainGDPR();
    }
    if (pClearDialogJustClosedFlags) {
        ClearYesNoDialogJustClosedFlag();
        ClearGDPRJustClosedFlag();
    }
    if (pUpdateAdmob) MaintainAds(false);
}

void PersistentLocalScript::MaintainYesNoDialog() {
    if (hooks().maintainYesNoDialog) hooks().maintainYesNoDialog(*this);
}

void PersistentLocalScript::MaintainGDPR() {
    if (hooks().maintainGDPR) hooks().maintainGDPR(*this);
}

// ---------------------------------------------------------------- adverts

bool PersistentLocalScript::adsObjectExists() const {
    // The controller clears its Instance when it goes, so a stale object pointer is never read.
    const AdsScript* ads = AdsScript::Instance;
    return AdsObject && ads && &ads->gameObject() == AdsObject && !AdsObject->isDestroyed();
}

bool PersistentLocalScript::IsAdBlockingScreen() const {
    return adsObjectExists() && AdsScript::Instance->IsInterstitialShowing();
}

void PersistentLocalScript::InitAds() {
    if (adsObjectExists()) {
        AdsScript::Instance->passConsent();
        return;
    }
    AdsObject = nullptr;
    // A run without the template (a bare test scene) simply has no adverts.
    if (!Prefabs::exists(ADS_CONTAINER_TEMPLATE)) return;
    Log::info("[PersistentClass] Creating the ads object");
    AdsObject = Prefabs::instantiate(ADS_CONTAINER_TEMPLATE);
}

void PersistentLocalScript::MaintainAds(bool) {
    if (!adsObjectExists()) InitAds();
}

bool PersistentLocalScript::DecSceneCountAndShowInterstitialIfCountedDown(bool pForceOnNow) {
    if (mSceneCountTillInterstitial > 0) {
        --mSceneCountTillInterstitial;
        if (mSceneCountTillInterstitial > 0 && !pForceOnNow) return false;
    }
    Log::info("[PersistentClass] Interstitial due - checking whether one is ready");
    // 1, 2 or 3 level starts until the next one, each about a third of the time. The number is
    // drawn only once an advert is really up, so a run without adverts (headless, adverts off,
    // nothing loaded yet) draws the same random numbers as one without the advert code at all.
    if (adsObjectExists() && AdsScript::Instance->ShowInterstitial())
        mSceneCountTillInterstitial = static_cast<std::int32_t>(std::floor(sw::Random::range(1.0f, 3.99f)));
    return false;
}

void PersistentLocalScript::ReceiveBannerRequirement(bool pShouldBeOn) {
    if (pShouldBeOn == mBannerShouldBeShowing) return;
    mBannerShouldBeShowing = pShouldBeOn;
    Log::info(pShouldBeOn ? "Received BANNER ON request" : "Received BANNER OFF request");
}

// ---------------------------------------------------------------- save files

std::string PersistentLocalScript::file1Path() {
    return sw::DataDirectory::path() + FILE_1_NAME;
}

std::string PersistentLocalScript::file2Path() {
    return sw::DataDirectory::path() + FILE_2_NAME;
}

bool PersistentLocalScript::AttemptLoadData() {
    Log::info("[PersistentClass] Attempt to LoadData.....");
    bool loadedBoth = true;

    m_file1Held = m_file2Held = false;
    const int leftovers = SaveFile::removeLeftovers(file1Path()) + SaveFile::removeLeftovers(file2Path());
    if (leftovers > 0)
        Log::info("[PersistentClass] Removed " + std::to_string(leftovers) +
                  " leftover temporary file(s) of an interrupted save");
    const std::string path1 = file1Path();
    SaveFile::ReadOutcome outcome1 = SaveFile::ReadOutcome::Missing;
    GameData data1;
    if (SaveFile::exists(path1)) {
        Log::info("[PersistentClass] Found Persistent Data File 1 - Loading....");
        outcome1 = SaveFile::read(path1, FILE_1_LABEL,
                                  [&](const std::vector<std::uint8_t>& bytes, std::string& error) {
                                      return GameData::decode(bytes, data1, error);
                                  });
    }
    if (outcome1 == SaveFile::ReadOutcome::Loaded) {
        copyFromFile1(data1);
        // Level 1 is always playable, whatever the file says.
        level_1_Locked = false;
    } else {
        loadedBoth = false;
        m_file1Held = outcome1 == SaveFile::ReadOutcome::BrokenInPlace;
        setFile1Defaults(outcome1 != SaveFile::ReadOutcome::Missing);
    }

    const std::string path2 = file2Path();
    SaveFile::ReadOutcome outcome2 = SaveFile::ReadOutcome::Missing;
    GameDataPart2 data2;
    if (SaveFile::exists(path2)) {
        Log::info("[PersistentClass] Loading Persistent Data File 2");
        outcome2 = SaveFile::read(path2, FILE_2_LABEL,
                                  [&](const std::vector<std::uint8_t>& bytes, std::string& error) {
                                      return GameDataPart2::decode(bytes, data2, error);
                                  });
    }
    if (outcome2 == SaveFile::ReadOutcome::Loaded) {
        copyFromFile2(data2);
    } else {
        loadedBoth = false;
        m_file2Held = outcome2 == SaveFile::ReadOutcome::BrokenInPlace;
        setFile2Defaults(outcome2 != SaveFile::ReadOutcome::Missing);
    }
    return loadedBoth;
}

// A damaged file is reported as damaged, not as missing: the player had data there.
void PersistentLocalScript::setFile1Defaults(bool pDamaged) {
    Log::info(pDamaged ? "[PersistentClass] Persistent Data File 1 was damaged - setting to default values"
                       : "[PersistentClass] No Persistent Data File 1 - setting to default values");
    selectedLevelNumber = 1;
    highScore = 0;
    curtainsFrontImage = 0;
    const FirstRunLanguage& language = firstRunLanguage(sw::SystemLanguage::code());
    SetCurrentLanguageNumber(language.number);
    Log::info(language.logLine);
    SetRiderToMale();
    SetMusicToON();
    SetDetailToHIGH();
    for (int level = FIRST_LEVEL; level <= LAST_LEVEL; ++level) {
        lockOf(level) = level != FIRST_LEVEL;
        trophyOf(level) = TROPHY_SETTING::NONE;
    }
    Log::info(
        pDamaged
            ? "[PersistentClass] Creating / Saving Persistent Data File 1 since it was damaged on Load"
            : "[PersistentClass] Creating / Saving Persistent Data File 1 since it was NOT found on Load");
    SaveData(true, false);
}

void PersistentLocalScript::setFile2Defaults(bool pDamaged) {
    Log::info(pDamaged ? "[PersistentClass] Persistent Data File 2 was damaged - setting to defaults"
                       : "[PersistentClass] No Persistent Data File 2 - setting to defaults");
    copyFromFile2(GameDataPart2{});
    Log::info(
        pDamaged
            ? "[PersistentClass] Creating / Saving Persistent Data File 2 since it was damaged on Load"
            : "[PersistentClass] Creating / Saving Persistent Data File 2 since it was NOT found on Load");
    SaveData(false, true);
}

PersistentLocalScript::LevelStartValues PersistentLocalScript::GetLevelStartValues() const {
    LevelStartValues v;
    v.file1 = makeFile1();
    v.file2 = makeFile2();
    v.runningScore = runningScore;
    v.bikeFrame = bikeFrame;
    v.bikeWheel = bikeWheel;
    v.bikeShock = bikeShock;
    v.bikeSpring = bikeSpring;
    v.curtainsFrontImage = curtainsFrontImage;
    v.sceneCountTillInterstitial = mSceneCountTillInterstitial;
    v.bannerShouldBeShowing = mBannerShouldBeShowing;
    return v;
}

void PersistentLocalScript::RestoreLevelStartValues(const LevelStartValues& pValues) {
    copyFromFile1(pValues.file1);
    copyFromFile2(pValues.file2);
    runningScore = pValues.runningScore;
    bikeFrame = pValues.bikeFrame;
    bikeWheel = pValues.bikeWheel;
    bikeShock = pValues.bikeShock;
    bikeSpring = pValues.bikeSpring;
    curtainsFrontImage = pValues.curtainsFrontImage;
    mSceneCountTillInterstitial = pValues.sceneCountTillInterstitial;
    mBannerShouldBeShowing = pValues.bannerShouldBeShowing;
}

void PersistentLocalScript::SaveData(bool pFile1, bool pFile2) {
    // A watched ride is the player's ride shown again: what it did is saved already.
    if (RideWatch::watching()) {
        Log::info("[PersistentClass] Not saving while a ride is watched");
        return;
    }
    // The player hears of any change that did not reach the disk: they may want to free space or
    // fix the folder before playing on.
    bool unsaved = false;
    if (pFile1 && m_file1Held) {
        Log::info(
            "[PersistentClass] Not saving Persistent Data File 1 - its damaged copy is kept in its place");
        unsaved = true;
    } else if (pFile1) {
        Log::info("[PersistentClass] Saving Persistent Data File 1");
        unsaved |= !SaveFile::write(file1Path(), FILE_1_LABEL, makeFile1().encode());
    }
    if (pFile2 && m_file2Held) {
        Log::info(
            "[PersistentClass] Not saving Persistent Data File 2 - its damaged copy is kept in its place");
        unsaved = true;
    } else if (pFile2) {
        Log::info("[PersistentClass] Saving Persistent Data File 2");
        unsaved |= !SaveFile::write(file2Path(), FILE_2_LABEL, makeFile2().encode());
    }
    if (unsaved) SaveTroubleNotice::show(GetCurrentLanguageIdentifier());
}

void PersistentLocalScript::copyFromFile1(const GameData& d) {
    selectedLevelNumber = d.selectedLevelNumber;
    highScore = d.highScore;
    currentLanguageSelection = d.currentLanguageSelection;
    currentRiderGender = d.currentRiderGender;
    currentMusicSetting = d.currentMusicSetting;
    currentDetailLevel = d.currentDetailLevel;
    for (int level = FIRST_LEVEL; level <= LAST_LEVEL; ++level) {
        lockOf(level) = d.levelLocked(level);
        trophyOf(level) = d.trophyGained(level);
    }
}

GameData PersistentLocalScript::makeFile1() const {
    GameData d;
    d.selectedLevelNumber = selectedLevelNumber;
    d.highScore = highScore;
    d.currentLanguageSelection = currentLanguageSelection;
    d.currentRiderGender = currentRiderGender;
    d.currentMusicSetting = currentMusicSetting;
    d.currentDetailLevel = currentDetailLevel;
    for (int level = FIRST_LEVEL; level <= LAST_LEVEL; ++level) {
        d.levelLocked(level) = lockOf(level);
        d.trophyGained(level) = trophyOf(level);
    }
    return d;
}

void PersistentLocalScript::copyFromFile2(const GameDataPart2& d) {
    settingsAccessed = d.settingsAccessed;
    instructionsAccessed = d.instructionsAccessed;
    userHasMadeGDPRChoice = d.userHasMadeGDPRChoice;
    userWantsPersonalisedAds = d.userWantsPersonalisedAds;
    userWantsNonPersonalisedAds = d.userWantsNonPersonalisedAds;
    reservedBool5 = d.reservedBool5;
    reservedBool6 = d.reservedBool6;
    reservedBool7 = d.reservedBool7;
    emptyBool8 = d.emptyBool8;
    emptyBool9 = d.emptyBool9;
    for (int i = 0; i < 10; ++i) emptyIntOf(i) = d.emptyInt(i);
}

GameDataPart2 PersistentLocalScript::makeFile2() const {
    GameDataPart2 d;
    d.settingsAccessed = settingsAccessed;
    d.instructionsAccessed = instructionsAccessed;
    d.userHasMadeGDPRChoice = userHasMadeGDPRChoice;
    d.userWantsPersonalisedAds = userWantsPersonalisedAds;
    d.userWantsNonPersonalisedAds = userWantsNonPersonalisedAds;
    d.reservedBool5 = reservedBool5;
    d.reservedBool6 = reservedBool6;
    d.reservedBool7 = reservedBool7;
    d.emptyBool8 = emptyBool8;
    d.emptyBool9 = emptyBool9;
    for (int i = 0; i < 10; ++i) d.emptyInt(i) = this->*EMPTY_INT_FIELDS[i];
    return d;
}

// ---------------------------------------------------------------- settings

void PersistentLocalScript::SetCurrentLanguageNumber(std::int32_t pLanguageNum) {
    const std::int32_t language = std::clamp<std::int32_t>(pLanguageNum, LANGUAGES::BRASIL, LANGUAGES::ARAB);
    if (language == currentLanguageSelection) return;
    currentLanguageSelection = language;
    Log::info("[PersistentClass] Language selection changed - saving data");
    SaveData(true, false);
}

std::string PersistentLocalScript::GetCurrentLanguageIdentifier() {
    currentLanguageSelection =
        std::clamp<std::int32_t>(currentLanguageSelection, LANGUAGES::BRASIL, LANGUAGES::ARAB);
    return LANGUAGE_CODES[static_cast<std::size_t>(currentLanguageSelection)];
}

void PersistentLocalScript::SetCurrentRiderGender(std::int32_t pGender) {
    const std::int32_t gender = pGender > 0 ? RIDER_TYPES::FEMALE : RIDER_TYPES::MALE;
    if (gender == currentRiderGender) return;
    currentRiderGender = gender;
    Log::info("[PersistentClass] Rider Gender changed - saving data");
    SaveData(true, false);
}

void PersistentLocalScript::setMusic(std::int32_t value, const char* logLine) {
    if (value == currentMusicSetting) return;
    currentMusicSetting = value;
    Log::info(logLine);
    SaveData(true, false);
}

void PersistentLocalScript::SetMusicToON() {
    setMusic(MUSIC_SETTING::MUSIC_ON, "[PersistentClass] Music switched on - saving data");
}

void PersistentLocalScript::SetMusicToOFF() {
    setMusic(MUSIC_SETTING::MUSIC_OFF, "[PersistentClass] Music switched off - saving data");
}

void PersistentLocalScript::setDetail(std::int32_t value, const char* logLine) {
    if (value == currentDetailLevel) return;
    currentDetailLevel = value;
    Log::info(logLine);
    SaveData(true, false);
}

void PersistentLocalScript::SetDetailToLOW() {
    setDetail(DETAIL_LEVEL::LOW, "[PersistentClass] Detail switched to LOW - saving data");
}

void PersistentLocalScript::SetDetailToMID() {
    setDetail(DETAIL_LEVEL::MEDIUM, "[PersistentClass] Detail switched to MEDIUM - saving data");
}

void PersistentLocalScript::SetDetailToHIGH() {
    setDetail(DETAIL_LEVEL::HIGH, "[PersistentClass] Detail switched to HIGH - saving data");
}

// ---------------------------------------------------------------- visited screens

void PersistentLocalScript::notifySettingsAccessed() {
    if (settingsAccessed) return;
    settingsAccessed = true;
    Log::info("[PersistentClass] Settings have been accessed - saving data");
    SaveData(false, true);
}

void PersistentLocalScript::notifyInstructionsAccessed() {
    if (instructionsAccessed) return;
    instructionsAccessed = true;
    Log::info("[PersistentClass] Instructions have been accessed - saving data");
    SaveData(false, true);
}

// ---------------------------------------------------------------- levels and trophies

int PersistentLocalScript::clampLevel(std::int32_t pLevel) {
    return std::clamp<std::int32_t>(pLevel, FIRST_LEVEL, LAST_LEVEL);
}

bool& PersistentLocalScript::lockOf(int level) {
    return this->*LOCK_FIELDS[level - 1];
}
bool PersistentLocalScript::lockOf(int level) const {
    return this->*LOCK_FIELDS[level - 1];
}
std::int32_t& PersistentLocalScript::trophyOf(int level) {
    return this->*TROPHY_FIELDS[level - 1];
}
std::int32_t PersistentLocalScript::trophyOf(int level) const {
    return this->*TROPHY_FIELDS[level - 1];
}
std::int32_t& PersistentLocalScript::emptyIntOf(int i) {
    return this->*EMPTY_INT_FIELDS[i];
}

bool PersistentLocalScript::IsLevelLocked(std::int32_t pLevel) const {
    return lockOf(clampLevel(pLevel));
}

void PersistentLocalScript::UnlockLevel(std::int32_t pLevel) {
    const int level = clampLevel(pLevel);
    if (!lockOf(level)) return;
    lockOf(level) = false;
    Log::info(levelLine(level, "unlocked - saving data"));
    SaveData(true, false);
}

bool PersistentLocalScript::AreAnyLevelsStillLocked() const {
    return GetNextLockedLevel() != -1;
}

std::int32_t PersistentLocalScript::GetNextLockedLevel() const {
    for (int level = FIRST_LEVEL; level <= LAST_LEVEL; ++level)
        if (lockOf(level)) return level;
    return -1;
}

void PersistentLocalScript::UnlockNextLockedLevel() {
    if (const std::int32_t level = GetNextLockedLevel(); level != -1) UnlockLevel(level);
}

std::int32_t PersistentLocalScript::GetTrophySettingForLevel(std::int32_t pLevel) const {
    if (pLevel < FIRST_LEVEL || pLevel > LAST_LEVEL) return TROPHY_SETTING::NONE;
    return trophyOf(pLevel);
}

void PersistentLocalScript::setTrophySettingForLevel(std::int32_t pLevel, std::int32_t pVal) {
    if (pLevel < FIRST_LEVEL || pLevel > LAST_LEVEL || trophyOf(pLevel) == pVal) return;
    trophyOf(pLevel) = pVal;
    Log::info(levelLine(pLevel, "trophy setting changed - saving data"));
    SaveData(true, false);
}

std::int32_t PersistentLocalScript::GetThemeForSpecifiedLevel(std::int32_t pLevel) const {
    return LEVEL_BASE_THEMES[static_cast<std::size_t>(clampLevel(pLevel))];
}

// ---------------------------------------------------------------- game flow

void PersistentLocalScript::PrepareForNewGame(std::int32_t pStartLevel) {
    runningScore = 0;
    bikeFrame = 1;
    bikeWheel = 1;
    bikeShock = 0;
    bikeSpring = 0;
    if (pStartLevel == selectedLevelNumber) return;
    // Stored as given: every level lookup clamps it when it is used.
    selectedLevelNumber = pStartLevel;
    Log::info("[PersistentClass] SelectedLevel has changed - saving data");
    SaveData(true, false);
}

void PersistentLocalScript::PrepareForNextLevel(std::int32_t totalGemsCollectedOnCurrent) {
    const std::int32_t selectedOnEntry = selectedLevelNumber;
    if (selectedLevelNumber < FIRST_LEVEL) selectedLevelNumber = FIRST_LEVEL;
    if (selectedLevelNumber >= LAST_LEVEL) selectedLevelNumber = LAST_LEVEL;
    const std::int32_t level = selectedLevelNumber;

    // A trophy only ever goes up: one gem is bronze, two silver, three gold.
    if (GetTrophySettingForLevel(level) < totalGemsCollectedOnCurrent)
        setTrophySettingForLevel(level, std::clamp<std::int32_t>(totalGemsCollectedOnCurrent,
                                                                 TROPHY_SETTING::NONE, TROPHY_SETTING::GOLD));

    const std::int32_t next = level == LAST_LEVEL ? FIRST_LEVEL : level + 1;
    selectedLevelNumber = next;
    if (IsLevelLocked(next)) {
        UnlockLevel(next);  // saves file 1, with the new selected level in it
    } else if (selectedLevelNumber != selectedOnEntry) {
        Log::info("[PersistentClass] SelectedLevel changed but didn't need to unlock it - saving data");
        SaveData(true, false);
    }
}

// ---------------------------------------------------------------- scores

void PersistentLocalScript::AddToRunningScore(std::int64_t pVal) {
    // Saturate rather than wrap: a score that overflowed into a negative number would be nonsense.
    std::int64_t sum = 0;
    if (__builtin_add_overflow(runningScore, pVal, &sum))
        sum = pVal > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
    runningScore = sum;
}

void PersistentLocalScript::CheckAndTransfer_ScoreToHigh() {
    if (runningScore < highScore) return;
    highScore = runningScore;
    Log::info("[PersistentClass] High Score changed - saving data");
    SaveData(true, false);
}

namespace {
std::int32_t clampSoundId(std::int32_t id) {
    return std::clamp<std::int32_t>(id, 0, PersistentLocalScript::SOUND_FX_ONESHOT::MAX - 1);
}
}  // namespace

void PersistentLocalScript::PlayOneShotSound(std::int32_t pSoundToPlay, float pPitch) {
    if (OneShotSound* s = soundObjects[static_cast<std::size_t>(clampSoundId(pSoundToPlay))])
        s->PlaySound(pPitch);
}

void PersistentLocalScript::StopOneShotSound(std::int32_t pSoundToStop) {
    if (OneShotSound* s = soundObjects[static_cast<std::size_t>(clampSoundId(pSoundToStop))]) s->StopSound();
}

bool PersistentLocalScript::QueryPlayingOneShotSound(std::int32_t pSoundToQuery) {
    const OneShotSound* s = soundObjects[static_cast<std::size_t>(clampSoundId(pSoundToQuery))];
    return s && s->isSoundPlaying();
}

// ---------------------------------------------------------------- text boxes

namespace {
bool isSlot(int pBoxNum) {
    return pBoxNum >= 0 && pBoxNum < PersistentLocalScript::MAX_TEXT_BOXES;
}
}  // namespace

GUIBoxContainerScript* PersistentLocalScript::textBoxContainer(int pBoxNum) const {
    if (!doesTextBoxContainerExist(pBoxNum)) return nullptr;
    return TextBoxContainers[static_cast<std::size_t>(pBoxNum)]->getComponent<GUIBoxContainerScript>();
}

bool PersistentLocalScript::doesTextBoxContainerExist(int pBoxNum) const {
    if (!isSlot(pBoxNum)) return false;
    const GameObject* c = TextBoxContainers[static_cast<std::size_t>(pBoxNum)];
    return c && !c->isDestroyed();
}

void PersistentLocalScript::ensureTextBoxContainerExists(int pBoxNum, const std::string& pLanguage) {
    if (!isSlot(pBoxNum) || doesTextBoxContainerExist(pBoxNum)) return;
    GameObject* obj = Prefabs::instantiate(textObj);
    GUIBoxContainerScript* box = obj ? obj->getComponent<GUIBoxContainerScript>() : nullptr;
    if (!box) {
        if (obj) sw::destroy(obj);
        return;
    }
    TextBoxContainers[static_cast<std::size_t>(pBoxNum)] = obj;
    box->ChangeLanguage(pLanguage);
}

void PersistentLocalScript::destroyTextBoxContainer(int pBoxNum) {
    if (!doesTextBoxContainerExist(pBoxNum)) return;
    GameObject*& slot = TextBoxContainers[static_cast<std::size_t>(pBoxNum)];
    if (GUIBoxContainerScript* box = slot->getComponent<GUIBoxContainerScript>())
        box->destroyContainer();
    else
        sw::destroy(slot);
    // The object lingers until the end of the frame; the slot is free for a new box now.
    slot = nullptr;
}

void PersistentLocalScript::setTextBoxRequirements(int pBox1, int pBox2, int pBox3, int pBox4, int pBox5) {
    textBoxContainersRequired = {pBox1, pBox2, pBox3, pBox4, pBox5};
}

void PersistentLocalScript::showRequiredTextBoxes(bool replaceIfAlreadyOn) {
    const std::string language = GetCurrentLanguageIdentifier();
    for (int slot = 0; slot < MAX_TEXT_BOXES; ++slot) {
        const int wanted = textBoxContainersRequired[static_cast<std::size_t>(slot)];
        if (wanted < 0) {
            destroyTextBoxContainer(slot);
            continue;
        }
        if (GUIBoxContainerScript* box = textBoxContainer(slot)) {
            const bool current = box->getCurrentLanguage() == language;
            if (box->isContainerEnabled()) {
                if (replaceIfAlreadyOn || !current || box->getCurrentRequestedNum() != wanted)
                    destroyTextBoxContainer(slot);
            } else if (!current) {
                // A hidden box from before a language change must not come back in the old language.
                destroyTextBoxContainer(slot);
            }
        }
        ensureTextBoxContainerExists(slot, language);
        if (GUIBoxContainerScript* box = textBoxContainer(slot)) box->requestTextBox(wanted);
    }
}

std::string PersistentLocalScript::GetStringFromLanguageResources(const std::string& id) {
    ensureTextBoxContainerExists(0, GetCurrentLanguageIdentifier());
    if (const GUIBoxContainerScript* box = textBoxContainer(0)) return box->GetStringFromResources(id);
    return Lang::UNKNOWN_STRING;
}

void PersistentLocalScript::forgetTextBoxContainer(const GameObject* pContainer) {
    for (GameObject*& slot : TextBoxContainers)
        if (slot == pContainer) slot = nullptr;
}

// ---------------------------------------------------------------- dialogs and consent

void PersistentLocalScript::UserHasRequestedYesNoDialogOnScreen(bool pForQuit, bool pForRate,
                                                                bool pForPrivacy) {
    if (!(pForQuit || pForRate || pForPrivacy) || HasUserRequestedYesNoDialog()) return;
    Log::info("[PersistentClass] User is requesting Yes No Dialog");
    PlayOneShotSound(SOUND_FX_ONESHOT::BUTTON_PRESS_02, 1.0f);
    if (pForQuit)
        YesNo_UserHasRequestedQuitApp = true;
    else if (pForRate)
        YesNo_UserHasRequestedRateApp = true;
    else
        YesNo_UserHasRequestedPrivacyPolicy = true;
}

void PersistentLocalScript::UserHasMadeYesNoChoice(bool pYes, bool pNo) {
    YesNo_YesPressed = pYes;
    YesNo_NoPressed = pNo;
    if (pYes)
        Log::info("[PersistentClass] User says YES");
    else if (pNo)
        Log::info("[PersistentClass] User says NO");
}

bool PersistentLocalScript::IsYesNoDialogOpen() const {
    if (!YesNo_Dialog_Instance) return false;
    const auto* d = YesNo_Dialog_Instance->getComponent<DialogCanvas>();
    return d && d->IsDialogActiveAndOnScreen();
}

void PersistentLocalScript::UserHasRequestedGDPRDialogOnScreen() {
    if (GDPR_UserHasRequestedOpen) return;
    Log::info("[PersistentClass] User is requesting GDPR Dialog");
    PlayOneShotSound(SOUND_FX_ONESHOT::BUTTON_PRESS_02, 1.0f);
    GDPR_UserHasRequestedOpen = true;
}

void PersistentLocalScript::UserHasMadeGDPRChoice(bool pAllowPersonalized, bool pDenyPersonalized,
                                                  bool pLinkToPolicy) {
    if (GDPR_MessageReceived) return;
    GDPR_MessageReceived_Allow = pAllowPersonalized;
    GDPR_MessageReceived_Deny = pDenyPersonalized;
    GDPR_MessageReceived_LinktoPolicy = pLinkToPolicy;
    GDPR_MessageReceived = true;
    if (pAllowPersonalized || pDenyPersonalized)
        PlayOneShotSound(SOUND_FX_ONESHOT::BUTTON_PRESS_03, 1.2f);
    else if (pLinkToPolicy)
        PlayOneShotSound(SOUND_FX_ONESHOT::BUTTON_PRESS_03, 0.8f);
}

bool PersistentLocalScript::IsGDPRDialogOpen() const {
    if (!GDPR_DialogInstance) return false;
    const auto* d = GDPR_DialogInstance->getComponent<DialogCanvas>();
    return d && d->IsDialogActiveAndOnScreen();
}

void PersistentLocalScript::UserHasChosenPersonalizedAds() {
    if (userHasMadeGDPRChoice && userWantsPersonalisedAds && !userWantsNonPersonalisedAds) return;
    userHasMadeGDPRChoice = true;
    userWantsPersonalisedAds = true;
    userWantsNonPersonalisedAds = false;
    Log::info("[PersistentClass] User is OK with GDPR Personalized - saving data");
    SaveData(false, true);
    InitAds();
}

void PersistentLocalScript::UserHasChosenNONPersonalizedAds() {
    if (userHasMadeGDPRChoice && !userWantsPersonalisedAds && userWantsNonPersonalisedAds) return;
    userHasMadeGDPRChoice = true;
    userWantsPersonalisedAds = false;
    userWantsNonPersonalisedAds = true;
    Log::info("[PersistentClass] User has opted for GDPR NON Personalized - saving data");
    SaveData(false, true);
    InitAds();
}

void PersistentLocalScript::LinkToRateApp() {
    if (GameSettings::current().storeURL.empty()) {
        Log::info("[PersistentClass] No store listing is set (store_url): nothing to open");
        return;
    }
    // Refused and logged by the opener unless it is an https address; the game goes on either way.
    if (!Application::openURL(GameSettings::current().storeURL))
        Log::warn("[PersistentClass] Could not open the store listing");
}

void PersistentLocalScript::LinkToWebsitePrivacyPolicy() {
    if (!LINK_TO_EXTERNAL_POLICY) return;
    // No web copy is published yet: the player still gets to read the policy, from the copy
    // installed with the game. An address set in the settings goes first.
    const std::string& url = GameSettings::current().privacyPolicyURL;
    const bool opened =
        url.empty() ? Application::openAssetPage(LOCAL_PRIVACY_POLICY_PAGE) : Application::openURL(url);
    if (!opened) Log::warn("[PersistentClass] Could not open the privacy policy");
}

}  // namespace sw
