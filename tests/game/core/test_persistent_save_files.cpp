/*
 * Checks, with actual files on disk, how the persistent script loads, creates, repairs and saves
 * the player's two save files. A test typically prepares bytes in dataDir, calls start() to bring
 * up the script, then compares the log, the script's getters and the stored bytes. The scene,
 * folder, log and language override carry over from one start() to the next within a test, so a
 * test that starts again drops the scene first and, where it needs a clean run, also empties the
 * folder and the log. The last test runs the built program instead and reads its files from
 * outside.
 */
#include <sys/stat.h>

#include <chrono>

#include "PersistentFixture.h"
#include "e2e/RunBinary.h"
#include "engine/serialize/NrbfWriter.h"
#include "game/core/SaveFile.h"

using namespace sw;

namespace fs = std::filesystem;

namespace {

using SaveFiles = PersistentFixture;

// The complete log of a first start, compared as one vector, so order, spelling and the uneven
// space after the bracket all matter. The language and detail changes each save file 1 before the
// creation save does, which makes three saves of file 1. File 2 is saved on creation and once per
// visited flag, also three. The test of unwritable saves relies on that total of 6.
const std::vector<std::string> kPortugueseFirstStart = {
    "[PersistentClass]Persistent Data Object is Awake",
    "[PersistentClass] Attempt to LoadData.....",
    "[PersistentClass] No Persistent Data File 1 - setting to default values",
    "[PersistentClass] Language selection changed - saving data",
    "[PersistentClass] Saving Persistent Data File 1",
    "[PersistentClass]Language set to Portugese",
    "[PersistentClass] Detail switched to HIGH - saving data",
    "[PersistentClass] Saving Persistent Data File 1",
    "[PersistentClass] Creating / Saving Persistent Data File 1 since it was NOT found on Load",
    "[PersistentClass] Saving Persistent Data File 1",
    "[PersistentClass] No Persistent Data File 2 - setting to defaults",
    "[PersistentClass] Creating / Saving Persistent Data File 2 since it was NOT found on Load",
    "[PersistentClass] Saving Persistent Data File 2",
    "[PersistentClass] Settings have been accessed - saving data",
    "[PersistentClass] Saving Persistent Data File 2",
    "[PersistentClass] Instructions have been accessed - saving data",
    "[PersistentClass] Saving Persistent Data File 2",
};

// The language is a parameter because it follows the device; the other first-run values are the
// same for every caller.
void expectFirstRunFile1(const GameData& d, int language) {
    EXPECT_EQ(d.selectedLevelNumber, 1);
    EXPECT_EQ(d.highScore, 0);
    EXPECT_EQ(d.currentLanguageSelection, language);
    EXPECT_EQ(d.currentRiderGender, 0);
    EXPECT_EQ(d.currentMusicSetting, 0);
    EXPECT_EQ(d.currentDetailLevel, 2);
    for (int i = 0; i < 16; ++i) {
        // i counts from 0 but levels count from 1: i = 0 expects level 1 unlocked, and i = 1 to 15
        // expect levels 2 to 16 locked.
        EXPECT_EQ(d.levelLocked(i + 1), i != 0) << "level " << i + 1;
        EXPECT_EQ(d.trophyGained(i + 1), 0) << "level " << i + 1;
    }
}

// No language override is set here, so the expected 6 depends on the Portuguese device language
// the fixture starts with. Later tests that expect 6 without an override depend on it too.
TEST_F(SaveFiles, FirstStartOnAPortugueseDevice) {
    PersistentLocalScript& p = start();
    EXPECT_EQ(persistentLines(), kPortugueseFirstStart);
    EXPECT_EQ(p.GetCurrentLanguageNumber(), PersistentLocalScript::LANGUAGES::PORTUGAL);
    EXPECT_TRUE(fs::is_directory(dataDir)) << "the data directory is created when missing";
    expectFirstRunFile1(storedFile1(), 6);
    const GameDataPart2 f2 = storedFile2();
    EXPECT_TRUE(f2.settingsAccessed);
    EXPECT_TRUE(f2.instructionsAccessed);
    // One check covers all eight flags: it passes only if none is set, but a failure does not tell
    // which one was.
    EXPECT_FALSE(f2.userHasMadeGDPRChoice || f2.userWantsPersonalisedAds || f2.userWantsNonPersonalisedAds ||
                 f2.reservedBool5 || f2.reservedBool6 || f2.reservedBool7 || f2.emptyBool8 || f2.emptyBool9);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(f2.emptyInt(i), 0) << i;
    // Every file of one record class has the same length: nothing but fixed-size members.
    EXPECT_EQ(fs::file_size(file1()), 908u);
    EXPECT_EQ(fs::file_size(file2()), 487u);
    // A missing file is not a damaged one, so a first start must not leave a set-aside copy.
    EXPECT_FALSE(fs::exists(file1().string() + ".bad"));
}

TEST_F(SaveFiles, FirstStartLanguageByDeviceLanguage) {
    // The locales come in several forms: with an encoding (fr_FR.UTF-8), with a hyphen (zh-Hant)
    // or as a bare language (it). nl_NL and C match none of the game's languages and must end at
    // English, number 9.
    const struct {
        const char* locale;
        int number;
        const char* line;
    } cases[] = {
        {"fr_FR.UTF-8", 2, "[PersistentClass] Language set to French"},
        {"de_AT", 3, "[PersistentClass] Language set to German"},
        {"es_MX", 8, "[PersistentClass]Language set to Spanish"},
        {"it", 4, "[PersistentClass]Language set to Italian"},
        {"pt_BR", 6, "[PersistentClass]Language set to Portugese"},
        {"ru_RU", 7, "[PersistentClass]Language set to Russian"},
        {"zh_CN", 1, "[PersistentClass]Language set to Chinese"},
        {"zh-Hant", 1, "[PersistentClass]Language set to Chinese"},
        {"ja_JP", 5, "[PersistentClass]Language set to Japanese"},
        {"ar_EG", 11, "[PersistentClass]Language set to Arabic"},
        {"en_GB", 9, "[PersistentClass]Language set to English"},
        {"nl_NL", 9, "[PersistentClass]Language set to English"},
        {"C", 9, "[PersistentClass]Language set to English"},
    };
    for (const auto& c : cases) {
        // Each row needs a true first start. The old script goes before its files do, the folder
        // is emptied because a stored file would win over the device language, and the log is
        // cleared because the count below must see this row alone.
        scene.reset();
        fs::remove_all(dataDir);
        sw::Log::clear();
        sw::SystemLanguage::setOverride(c.locale);
        EXPECT_EQ(start().GetCurrentLanguageNumber(), c.number) << c.locale;
        EXPECT_EQ(sw::Log::count(c.line), 1) << c.locale;
        // The getter above shows the value in memory; this shows that the same number also reached
        // the disk.
        EXPECT_EQ(storedFile1().currentLanguageSelection, c.number) << c.locale;
    }
}

TEST_F(SaveFiles, SecondStartLoadsBothFilesAndWritesNothing) {
    start();
    // The bytes are taken after the first start has made all its saves, so any write by the second
    // start that changes the content shows up below.
    const auto before1 = read(file1()), before2 = read(file2());
    scene.reset();
    sw::Log::clear();
    sw::SystemLanguage::setOverride("de_DE");  // a later change of device language does not matter
    PersistentLocalScript& p = start();
    // The whole log is compared, so a single extra saving line fails the test. The visited flags
    // were stored as true by the first start and therefore cause no save this time.
    EXPECT_EQ(persistentLines(),
              (std::vector<std::string>{"[PersistentClass]Persistent Data Object is Awake",
                                        "[PersistentClass] Attempt to LoadData.....",
                                        "[PersistentClass] Found Persistent Data File 1 - Loading....",
                                        "[PersistentClass] Loading Persistent Data File 2"}));
    EXPECT_EQ(p.GetCurrentLanguageNumber(), 6);
    EXPECT_EQ(read(file1()), before1);
    EXPECT_EQ(read(file2()), before2);
    EXPECT_TRUE(p.AttemptLoadData()) << "both files existed and were loaded";
}

TEST_F(SaveFiles, StoredLevelOneLockIsOverriddenAndStoredValuesAreKept) {
    GameData d;
    d.selectedLevelNumber = 7;
    d.highScore = 123456789012LL;
    d.currentLanguageSelection = 40;  // out of range on disk: clamped where it is used
    d.currentRiderGender = 1;
    d.currentMusicSetting = 1;
    d.currentDetailLevel = 0;
    // Level 1 is locked on disk together with the rest, which no normal first run stores, so that
    // the forced unlock has something to override. Level 9 is the one level stored as unlocked,
    // and it shows that the stored locks are really read.
    for (int level = 1; level <= 16; ++level) d.levelLocked(level) = true;
    d.levelLocked(9) = false;
    d.trophyGained(5) = 2;
    write(file1(), d.encode());
    PersistentLocalScript& p = start();
    EXPECT_TRUE(p.IsLevelUnlocked(1)) << "level 1 is forced unlocked";
    EXPECT_TRUE(p.IsLevelUnlocked(9));
    EXPECT_TRUE(p.IsLevelLocked(2));
    EXPECT_EQ(p.GetSelectedLevelNumber(), 7);
    // The score is above the 32-bit range, so it would come back changed if any step on the way
    // held it in 32 bits.
    EXPECT_EQ(p.GetHighScore(), 123456789012LL);
    EXPECT_TRUE(p.IsRiderFemale());
    EXPECT_TRUE(p.IsMusicSwitchedOFF());
    EXPECT_TRUE(p.IsDetailSetToLOW());
    EXPECT_EQ(p.GetTrophySettingForLevel(5), 2);
    EXPECT_EQ(p.GetCurrentLanguageNumber(), 40) << "loaded unchanged";
    // This call has a side effect the next check needs: looking up the name clamps 40 to 11 and
    // stores it in memory. Swapping these getters would change the results.
    EXPECT_EQ(p.GetCurrentLanguageIdentifier(), "Arabic");
    EXPECT_EQ(p.GetCurrentLanguageNumber(), 11) << "the lookup writes the clamped value back";
    // The text is matched as part of a line. Both visited-flag messages contain it, while the
    // creation of the missing file 2 is logged in other words and is not counted.
    EXPECT_EQ(sw::Log::count("- saving data"), 2) << "only file 2's two visited flags were saved";
}

TEST_F(SaveFiles, File1PresentAndFile2Missing) {
    GameData d;
    d.selectedLevelNumber = 3;
    // Level 1 is unlocked as well, so the forced unlock at load changes nothing and the file can
    // be expected to stay byte for byte the same.
    for (int level = 1; level <= 16; ++level) d.levelLocked(level) = false;
    d.currentLanguageSelection = 2;
    const auto bytes1 = d.encode();
    write(file1(), bytes1);
    PersistentLocalScript& p = start();
    EXPECT_EQ(read(file1()), bytes1) << "file 1 is loaded unchanged";
    EXPECT_EQ(sw::Log::count("[PersistentClass] No Persistent Data File 2 - setting to defaults"), 1);
    EXPECT_EQ(sw::Log::count("[PersistentClass] No Persistent Data File 1"), 0);

    // Straight after the load, before the visited flags are set, file 2 holds all false and 0.
    fs::remove(file2());
    // The flags are set in memory while file 2 is gone, so the load has to reset them rather than
    // leave old values standing. AttemptLoadData() is called directly because start() would set
    // both visited flags again and hide the result.
    p.settingsAccessed = p.instructionsAccessed = true;
    p.reservedBool6 = true;
    EXPECT_FALSE(p.AttemptLoadData()) << "a file had to be created";
    const GameDataPart2 f2 = storedFile2();
    EXPECT_FALSE(f2.settingsAccessed || f2.instructionsAccessed || f2.reservedBool6);
    EXPECT_FALSE(p.reservedBool6);
    EXPECT_EQ(read(file1()), bytes1);
}

TEST_F(SaveFiles, ReservedMembersAreWrittenBackUnchanged) {
    GameDataPart2 d;
    d.userHasMadeGDPRChoice = true;
    d.userWantsNonPersonalisedAds = true;
    d.reservedBool5 = true;
    d.reservedBool7 = true;
    d.emptyBool9 = true;
    // Each slot gets its own value, so swapped slots would show: slot 0 holds -3, slot 1 holds
    // 997, slot 8 holds 7997. Slot 9 is then replaced by the smallest 32-bit integer to cover the
    // edge of the range.
    for (int i = 0; i < 10; ++i) d.emptyInt(i) = i * 1000 - 3;
    d.emptyInt(9) = INT32_MIN;
    write(file2(), d.encode());
    start();  // the visited flags were false, so the start saves file 2
    // One save per visited flag. Without a save the comparison below would only read back the
    // test's own bytes, so the test stops here if the count is wrong.
    ASSERT_EQ(saves(2), 2);
    GameDataPart2 expected = d;
    // The two visited flags are the only difference allowed between what was written and what the
    // script saved.
    expected.settingsAccessed = expected.instructionsAccessed = true;
    EXPECT_EQ(read(file2()), expected.encode());
}

TEST_F(SaveFiles, SavingTwiceWithoutAChangeGivesIdenticalBytes) {
    PersistentLocalScript& p = start();
    p.SaveData(true, true);
    const auto a1 = read(file1()), a2 = read(file2());
    p.SaveData(true, true);
    EXPECT_EQ(read(file1()), a1);
    EXPECT_EQ(read(file2()), a2);
    // An existing longer file is replaced whole, not written over from its start.
    std::vector<std::uint8_t> longer = a1;
    // File 1 is 908 bytes long, so this adds 3092 bytes of 0xEE. Writing over it from the start
    // would leave that tail in place. The loader ignores bytes after the end record, so only a
    // comparison of the raw bytes can reveal it.
    longer.resize(4000, 0xEE);
    write(file1(), longer);
    p.SaveData(true, false);
    EXPECT_EQ(read(file1()), a1);
    for (const auto& e : fs::directory_iterator(dataDir))
        EXPECT_EQ(e.path().string().find(".tmp"), std::string::npos)
            << "no temporary file left: " << e.path();
}

// Each record member goes out under its own name at its place in the stored order: level 9's lock
// is member 15 of file 1, level 5's trophy member 27, the reserved integer 7 member 18 of file 2.
TEST_F(SaveFiles, RecordMembersAreStoredUnderTheirOwnNames) {
    GameData d1;
    d1.levelLocked_09 = true;
    d1.trophyGained_05 = 2;
    d1.trophyGained_16 = 3;
    GameDataPart2 d2;
    d2.reservedBool6 = true;
    d2.emptyInt7 = -77;
    const sw::NrbfClassRecord r1 = d1.toRecord(), r2 = d2.toRecord();
    // The rows hold references to r1 and r2, which must outlive the table. Lock n is member 6 + n
    // and trophy n is member 22 + n, so trophy 16 is member 38, the last one. The reserved integer
    // n of file 2 is member 11 + n. The row for lock 8 expects 0 beside lock 9's 1, which catches
    // a shift by one.
    const struct {
        const sw::NrbfClassRecord& record;
        int member;  // counted from 1, as in the record's table
        const char* name;
        std::int64_t value;
    } cases[] = {
        {r1, 14, "levelLocked_08", 0},  {r1, 15, "levelLocked_09", 1}, {r1, 27, "trophyGained_05", 2},
        {r1, 38, "trophyGained_16", 3}, {r2, 7, "reservedBool6", 1},   {r2, 18, "emptyInt7", -77},
        {r2, 20, "emptyInt9", 0},
    };
    // These must stop the test on failure, because the loop below indexes the members without a
    // check of its own.
    ASSERT_EQ(r1.members.size(), 38u);
    ASSERT_EQ(r2.members.size(), 20u);
    for (const auto& c : cases) {
        const auto& m = c.record.members[static_cast<std::size_t>(c.member - 1)];
        EXPECT_EQ(m.name, c.name) << c.member;
        EXPECT_EQ(m.value, c.value) << c.name;
    }
    // The by-number accessors reach the same members and take out-of-range numbers as the nearest.
    EXPECT_TRUE(d1.levelLocked(9));
    EXPECT_EQ(d1.trophyGained(5), 2);
    // 40 is taken as level 16, whose trophy was set to 3 above. In the same way 0 is taken as
    // level 1, whose lock is unset.
    EXPECT_EQ(d1.trophyGained(40), 3);
    EXPECT_FALSE(d1.levelLocked(0)) << "level 1";
    EXPECT_EQ(d2.emptyInt(7), -77);
}

// Every kind of damage gives the first-run values, keeps the damaged bytes in "<name>.bad"
// and leaves a good file behind.
TEST_F(SaveFiles, BrokenFilesAreSetAsideAndDefaultsApplied) {
    std::vector<std::uint8_t> garbage(300);
    // A fixed formula gives the same bytes on every run: 11, 48, 85 and so on, wrapping at 256.
    for (std::size_t i = 0; i < garbage.size(); ++i) garbage[i] = static_cast<std::uint8_t>(i * 37 + 11);
    // The same kinds of damage, made from each file's own record.
    auto damaged = [&](const sw::NrbfClassRecord& own, const sw::NrbfClassRecord& other, int kind) {
        // A copy, so that removing or renaming a member leaves the caller's record as it was.
        sw::NrbfClassRecord r = own;
        std::vector<std::uint8_t> good = sw::NrbfWriter::write(own);
        switch (kind) {
            case 0:
                return std::vector<std::uint8_t>{};
            case 1:
                // Cuts the file in the middle: 454 of 908 bytes for file 1 and 243 of 487 for file
                // 2.
                return std::vector<std::uint8_t>(good.begin(),
                                                 good.begin() + static_cast<long>(good.size() / 2));
            case 2:
                return garbage;
            case 3:
                // A complete, well-formed file of the wrong class: it can be parsed, so the class
                // or its members have to be checked to reject it.
                return sw::NrbfWriter::write(other);
            case 4:
                // Kinds 4 and 5 are also well formed and differ from the expected shape in one
                // member, which needs a check of the member count and of the names.
                r.members.pop_back();
                return sw::NrbfWriter::write(r);
            default:
                r.members[2].name += "X";
                return sw::NrbfWriter::write(r);
        }
    };
    const char* kinds[] = {
        "empty", "truncated", "garbage", "the other record class", "one member short", "a renamed member"};
    for (int kind = 0; kind < 6; ++kind) {
        const struct {
            const char* what;
            std::vector<std::uint8_t> bytes1, bytes2;
        } c = {kinds[kind], damaged(GameData::shape(), GameDataPart2::shape(), kind),
               damaged(GameDataPart2::shape(), GameData::shape(), kind)};
        scene.reset();
        fs::remove_all(dataDir);
        sw::Log::clear();
        write(file1(), c.bytes1);
        write(file2(), c.bytes2);
        // Because .bad is already taken for file 1, its damaged bytes must go to .bad.2, while
        // file 2 still gets plain .bad. Both ways of choosing a name are covered in one start.
        write(file1().string() + ".bad", {1, 2, 3});  // an older copy is kept
        PersistentLocalScript& p = start();
        EXPECT_EQ(sw::Log::count("[PersistentClass] Persistent Data File 1 could not be loaded"), 1)
            << c.what;
        EXPECT_EQ(sw::Log::count("[PersistentClass] Persistent Data File 2 could not be loaded"), 1)
            << c.what;
        // Said to be damaged, never "No Persistent Data File" as on a first start.
        EXPECT_EQ(sw::Log::count("No Persistent Data File"), 0) << c.what;
        EXPECT_EQ(sw::Log::count("NOT found on Load"), 0) << c.what;
        for (const char* line :
             {"[PersistentClass] Persistent Data File 1 was damaged - setting to default values",
              "[PersistentClass] Creating / Saving Persistent Data File 1 since it was damaged on Load",
              "[PersistentClass] Persistent Data File 2 was damaged - setting to defaults",
              "[PersistentClass] Creating / Saving Persistent Data File 2 since it was damaged on Load"})
            EXPECT_EQ(sw::Log::count(line), 1) << c.what << ": " << line;
        EXPECT_EQ(read(file1().string() + ".bad"), (std::vector<std::uint8_t>{1, 2, 3})) << c.what;
        // The copy must match the damaged bytes exactly, even for the empty file, where a copy of
        // zero length is expected.
        EXPECT_EQ(read(file1().string() + ".bad.2"), c.bytes1) << c.what;
        EXPECT_EQ(read(file2().string() + ".bad"), c.bytes2) << c.what;
        EXPECT_TRUE(p.IsLevelLocked(2)) << c.what;
        EXPECT_EQ(p.GetCurrentLanguageNumber(), 6) << c.what;
        // The script has saved again since the damage, so the file on disk must decode as a good
        // first-run file.
        expectFirstRunFile1(storedFile1(), 6);
        EXPECT_TRUE(storedFile2().settingsAccessed) << c.what;
    }
}

// Each damaged load keeps its own copy, up to five; then the oldest copy makes room.
TEST_F(SaveFiles, EveryDamagedLoadKeepsItsCopyUpToFive) {
    const auto stamp = fs::file_time_type::clock::now() - std::chrono::hours(24);
    // The folder is not emptied between loads, so the copies pile up. Each start leaves a good
    // file 1 behind, which the next round replaces with damaged bytes.
    for (int load = 1; load <= 7; ++load) {
        SCOPED_TRACE("load " + std::to_string(load));
        scene.reset();
        // Length and byte value both equal the load number, so a copy tells which load it came
        // from: load 6 is six bytes of 6.
        const std::vector<std::uint8_t> damaged(static_cast<std::size_t>(load),
                                                static_cast<std::uint8_t>(load));
        write(file1(), damaged);
        // Rounds follow each other so fast that their files could share a time. Steps of one
        // minute make it clear which copy is the oldest.
        fs::last_write_time(file1(), stamp + std::chrono::minutes(load));  // written in this order
        start();
        // Loads 1..5 fill .bad, .bad.2 .. .bad.5; load 6 replaces load 1's copy, load 7 load 2's.
        const std::vector<std::string> names{".bad", ".bad.2", ".bad.3", ".bad.4", ".bad.5"};
        for (int n = 1; n <= 5; ++n) {
            const fs::path copy = file1().string() + names[static_cast<std::size_t>(n - 1)];
            // The load whose copy should sit at name n, or 0 for none yet. After load 3, n = 4
            // gives 0. After load 7, n = 1 gives 6, n = 2 gives 7 and n = 3 still gives 3.
            const int expectedLoad = n > load ? 0 : (n + 5 <= load ? n + 5 : n);
            if (expectedLoad == 0) {
                EXPECT_FALSE(fs::exists(copy)) << copy;
            } else {
                EXPECT_EQ(read(copy), std::vector<std::uint8_t>(static_cast<std::size_t>(expectedLoad),
                                                                static_cast<std::uint8_t>(expectedLoad)))
                    << copy;
            }
        }
        EXPECT_FALSE(fs::exists(file1().string() + ".bad.6"));
    }
}

// Something in the way of the first copy's name (a folder, say) does not cost the damaged file:
// its copy takes the next name and the folder is left alone.
TEST_F(SaveFiles, AFolderAtTheCopysNameSendsTheCopyToTheNextName) {
    const std::vector<std::uint8_t> damaged(50, 0x5A);
    write(file1(), damaged);
    // Writing a file inside the path turns the copy's name into a folder that is not empty. The
    // content 7 lets the test see afterwards that the folder was left alone.
    write(fs::path(SaveFile::badPath(file1().string())) / "keep", {7});
    start();
    EXPECT_EQ(read(fs::path(SaveFile::badPath(file1().string())) / "keep"), std::vector<std::uint8_t>{7});
    EXPECT_EQ(read(file1().string() + ".bad.2"), damaged);
    expectFirstRunFile1(storedFile1(), 6);
}

// When no copy of a damaged file can be made, the damaged file is the only copy of the player's
// data: it stays where it is, untouched, and the run goes on with the defaults in memory.
TEST_F(SaveFiles, ADamagedFileThatCannotBeSetAsideIsNeverWrittenOver) {
    const std::vector<std::uint8_t> damaged(200, 0xAB);
    struct Case {
        const char* what;
        int file;  // which file is damaged
    };
    // The scene, folder and log are reset in each round, since the log counts below are exact and
    // the undamaged file must start out missing.
    for (const Case c : {Case{"file 1", 1}, Case{"file 2", 2}}) {
        SCOPED_TRACE(c.what);
        scene.reset();
        fs::remove_all(dataDir);
        sw::Log::clear();
        const fs::path held = c.file == 1 ? file1() : file2();
        write(held, damaged);
        // Folders that are not empty sit at every name a copy could take.
        for (int n = 1; n <= SaveFile::kMaxBadCopies; ++n)
            write(fs::path(SaveFile::badPath(held.string(), n)) / "keep", {7});
        // The other file is simply missing here, so it goes through a normal first start next to
        // the held one.
        PersistentLocalScript& p = start();
        EXPECT_EQ(read(held), damaged) << "kept in place at start-up";
        EXPECT_EQ(sw::Log::count("could not be moved aside"), 1);
        EXPECT_EQ(sw::Log::count("kept it where it is"), 1);
        EXPECT_EQ(p.GetSelectedLevelNumber(), 1) << "defaults in memory";
        // Later saves of that file are skipped and say so; the other file saves as usual.
        p.SetMusicToOFF();
        // The music setting belongs to file 1 and the settings flag to file 2, and SaveData(true,
        // true) asks for both, so a save of the held file is attempted whichever one it is.
        p.notifySettingsAccessed();
        p.SaveData(true, true);
        EXPECT_TRUE(p.IsMusicSwitchedOFF());
        EXPECT_EQ(read(held), damaged) << "never written over";
        EXPECT_GE(sw::Log::count("Not saving Persistent Data File " + std::to_string(c.file)), 2);
        // 3 - c.file names the other file: 1 gives 2 and 2 gives 1.
        EXPECT_EQ(sw::Log::count("Not saving Persistent Data File " + std::to_string(3 - c.file)), 0);
        EXPECT_TRUE(fs::is_regular_file(c.file == 1 ? file2() : file1()));
        if (c.file == 1) {
            EXPECT_TRUE(storedFile2().settingsAccessed);
        } else {
            EXPECT_EQ(storedFile1().currentMusicSetting, 1);
        }
        for (int n = 1; n <= SaveFile::kMaxBadCopies; ++n)
            EXPECT_EQ(read(fs::path(SaveFile::badPath(held.string(), n)) / "keep"),
                      std::vector<std::uint8_t>{7});
    }
}

// Temporary files of saves cut off before their rename are removed at start-up once they are
// old enough that no save can still be writing them; nothing else in the folder is touched.
TEST_F(SaveFiles, LeftoverTemporaryFilesOfInterruptedSavesAreRemovedAtStartUp) {
    const auto longAgo = fs::file_time_type::clock::now() - std::chrono::hours(2);
    struct Entry {
        const char* name;
        bool old;
        bool folder;
        bool removed;
    };
    // Each kept entry breaks one condition for removal: q0q0q0 is too new, "folder" has a fitting
    // six-letter ending but is a directory, toolong1 has eight characters instead of six, and
    // other.dat is not a save file's name.
    const Entry entries[] = {
        {"savedat.dat.tmp-a1B2c3", true, false, true},   {"savedatfile2.dat.tmp-Zz9yX8", true, false, true},
        {"savedat.dat.tmp-q0q0q0", false, false, false},  // perhaps a save going on right now
        {"savedat.dat.tmp-folder", true, true, false},   {"savedat.dat.tmp-toolong1", true, false, false},
        {"other.dat.tmp-abcdef", true, false, false},
    };
    for (const Entry& e : entries) {
        const fs::path p = dataDir / e.name;
        if (e.folder) {
            fs::create_directories(p);
        } else {
            write(p, {1, 2, 3});
        }
        // The time is set after the write, because writing would make the file new again.
        if (e.old) fs::last_write_time(p, longAgo);
    }
    start();
    for (const Entry& e : entries) EXPECT_EQ(fs::exists(dataDir / e.name), !e.removed) << e.name;
    EXPECT_EQ(sw::Log::count("[PersistentClass] Removed 2 leftover temporary file(s) of an interrupted save"),
              1);
}

// A reader of the format stops at the end record, so bytes after it do not make a save damaged;
// the next save writes the file without them.
TEST_F(SaveFiles, BytesAfterTheEndRecordAreIgnoredAndDroppedOnTheNextSave) {
    GameData d;
    d.selectedLevelNumber = 5;
    for (int level = 1; level <= 16; ++level) d.levelLocked(level) = false;
    d.currentLanguageSelection = 3;
    std::vector<std::uint8_t> bytes = d.encode();
    bytes.insert(bytes.end(), {0x00, 0x0B, 0xFF, 0x42});
    write(file1(), bytes);
    PersistentLocalScript& p = start();
    EXPECT_EQ(sw::Log::count("could not be loaded"), 0);
    EXPECT_FALSE(fs::exists(file1().string() + ".bad"));
    EXPECT_EQ(p.GetSelectedLevelNumber(), 5);
    // Level 16 is locked by default, so this shows that the stored locks were used and not the
    // first-run values.
    EXPECT_TRUE(p.IsLevelUnlocked(16));
    EXPECT_EQ(read(file1()), bytes) << "nothing to save yet";
    p.SetMusicToOFF();
    d.currentMusicSetting = 1;
    // Comparing with a fresh encoding proves two things at once: the four extra bytes are gone,
    // and nothing but the music setting has changed.
    EXPECT_EQ(read(file1()), d.encode());
}

// Whatever is not a regular file where a save should be is damaged: set aside without waiting on
// it, and a fresh file takes its place.
TEST_F(SaveFiles, AnUnreadableFileIsSetAsideToo) {
    struct Case {
        const char* what;
        void (*make)(const fs::path&);
        bool (*isIt)(const fs::path&);
    };
    // The lambdas capture nothing, so they convert to the plain function pointers in Case. Opening
    // a named pipe for reading normally blocks until a writer appears, so a loader that just
    // opened it would hang this test.
    const Case cases[] = {
        {"a folder", [](const fs::path& p) { fs::create_directories(p); },
         [](const fs::path& p) { return fs::is_directory(p); }},
        {"a named pipe", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); },
         [](const fs::path& p) { return fs::is_fifo(p); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        scene.reset();
        fs::remove_all(dataDir);
        // mkfifo does not create missing parent folders, so the emptied data directory has to be
        // made again first.
        fs::create_directories(dataDir);
        c.make(file1());
        PersistentLocalScript& p = start();
        // The copy must be of the same kind as the original: the object itself is moved aside,
        // since a pipe has no content to copy.
        EXPECT_TRUE(c.isIt(file1().string() + ".bad"));
        EXPECT_TRUE(fs::is_regular_file(file1()));
        EXPECT_EQ(p.GetSelectedLevelNumber(), 1);
    }
}

TEST_F(SaveFiles, SavesThatCannotBeWrittenAreLoggedAndTheGameGoesOn) {
    // A data directory below a regular file cannot be created or written, even by root.
    write(root / "plainfile", {0});
    dataDir = root / "plainfile" / "data";
    // Changing dataDir alone affects the paths the test uses; the override is what points the
    // script at the unusable folder.
    sw::DataDirectory::setOverride(dataDir.string());
    PersistentLocalScript& p = start();
    const int failed = sw::Log::count("[PersistentClass] Could not save Persistent Data File");
    EXPECT_EQ(failed, saves(1) + saves(2)) << "each failed write is logged once";
    EXPECT_EQ(failed, 6);
    p.SetMusicToOFF();
    EXPECT_TRUE(p.IsMusicSwitchedOFF()) << "the state stays in memory";
    // Three failed saves of file 1 at start-up and one more for the music change.
    EXPECT_EQ(sw::Log::count("[PersistentClass] Could not save Persistent Data File 1"), 4);
}

// The start comes first so that both files exist before the folder loses its write permission. The
// checks after that are EXPECT and not ASSERT, so a failure still reaches the last chmod, which
// gives the permission back and lets the folder be emptied.
TEST_F(SaveFiles, SavesIntoAReadOnlyDirectoryAreLogged) {
    start();
    if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only directories";
    ::chmod(dataDir.c_str(), 0555);
    sw::Log::clear();
    PersistentLocalScript::Instance->SetRiderToFemale();
    EXPECT_EQ(sw::Log::count("[PersistentClass] Could not save Persistent Data File 1"), 1);
    EXPECT_TRUE(PersistentLocalScript::Instance->IsRiderFemale());
    ::chmod(dataDir.c_str(), 0755);
}

TEST(SaveFilesEndToEnd, AHeadlessStartCreatesBothFilesAndASecondStartLoadsThem) {
    const fs::path dir = freshTempDir("persist-e2e");
    // The subfolder "d" does not exist yet, so the program has to create it. The quotes keep a
    // path with spaces in one argument.
    const std::string args = "--headless --verbose --frames 10 --data-dir \"" + (dir / "d").string() + "\"";
    const RunResult first = runSparkwheel(args);
    ASSERT_EQ(first.exitCode, 0) << first.output;
    GameData d1;
    GameDataPart2 d2;
    std::string error;
    ASSERT_TRUE(GameData::decode(PersistentFixture::read(dir / "d" / "savedat.dat"), d1, error)) << error;
    ASSERT_TRUE(GameDataPart2::decode(PersistentFixture::read(dir / "d" / "savedatfile2.dat"), d2, error))
        << error;
    // The stored language is not checked, because nothing here sets one for the started program.
    EXPECT_EQ(d1.selectedLevelNumber, 1);
    EXPECT_EQ(d1.currentDetailLevel, 2);
    EXPECT_TRUE(d1.levelLocked(16));
    EXPECT_FALSE(d1.levelLocked(1));
    EXPECT_TRUE(d2.settingsAccessed && d2.instructionsAccessed);

    // Taken between the two runs, so the last comparison shows whether the second run changed file
    // 1.
    const auto bytes1 = PersistentFixture::read(dir / "d" / "savedat.dat");
    const RunResult second = runSparkwheel(args);
    ASSERT_EQ(second.exitCode, 0) << second.output;
    EXPECT_NE(second.output.find("Found Persistent Data File 1 - Loading...."), std::string::npos)
        << second.output;
    EXPECT_EQ(second.output.find("No Persistent Data File"), std::string::npos) << second.output;
    EXPECT_EQ(PersistentFixture::read(dir / "d" / "savedat.dat"), bytes1);
    fs::remove_all(dir);
}

}  // namespace
