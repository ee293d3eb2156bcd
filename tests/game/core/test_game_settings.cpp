#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/platform/DataDirectory.h"
#include "game/core/GameSettings.h"

using namespace sw;

namespace {

// No address is known until the game is published: empty by default (the store link opens nothing,
// the policy link the page shipped with the game).
constexpr const char* kStore = "";
constexpr const char* kPrivacy = "";

TEST(GameSettingsParse, EachLineSetsItsKeyAndABadOneKeepsTheDefaultWithALogLine) {
    const struct {
        const char* text;
        const char* store;
        const char* privacy;
        const char* gameId;
        bool testMode;
        bool adverts;
        const char* logged;  // a part of the warning, or "" for none
    } cases[] = {
        {"store_url = https://shop.example/sparkwheel\nprivacy_policy_url=https://shop.example/p\n"
         "advert_game_id = 4411-x\nadvert_test_mode = off\nadverts = off\n",
         "https://shop.example/sparkwheel", "https://shop.example/p", "4411-x", false, false, ""},
        {"# only a comment\n\n   \n", kStore, kPrivacy, "sparkwheel-desktop", true, true, ""},
        {"store_url = https://shop.example/#reviews  # the listing's reviews\n",
         "https://shop.example/#reviews", kPrivacy, "sparkwheel-desktop", true, true, ""},
        {"STORE_URL = https://shop.example/a\nAdverts = No\n", "https://shop.example/a", kPrivacy,
         "sparkwheel-desktop", true, false, ""},
        {"store_url = http://shop.example/sparkwheel\n", kStore, kPrivacy, "sparkwheel-desktop", true, true,
         "only https addresses are opened"},
        {"privacy_policy_url = file:///etc/passwd\n", kStore, kPrivacy, "sparkwheel-desktop", true, true,
         "only https addresses are opened"},
        {"privacy_policy_url = javascript:alert(1)\n", kStore, kPrivacy, "sparkwheel-desktop", true, true,
         "only https addresses are opened"},
        {"store_url = https://shop.example/a b\n", kStore, kPrivacy, "sparkwheel-desktop", true, true,
         "only https addresses are opened"},
        // Empty is "none": it clears an address set before it, quietly.
        {"store_url = https://shop.example/a\nstore_url =\n", "", kPrivacy, "sparkwheel-desktop", true, true,
         ""},
        {"advert_game_id = ../../etc\n", kStore, kPrivacy, "sparkwheel-desktop", true, true,
         "is not a plain identifier"},
        {"advert_test_mode = perhaps\n", kStore, kPrivacy, "sparkwheel-desktop", true, true,
         "is neither on nor off"},
        {"adverts off\n", kStore, kPrivacy, "sparkwheel-desktop", true, true,
         "not a \"key = value\" setting"},
        {"volume = 11\n", kStore, kPrivacy, "sparkwheel-desktop", true, true, "unknown setting \"volume\""},
        {"\xEF\xBB\xBF"
         "adverts = off\r\nadvert_test_mode = off\r\n",
         kStore, kPrivacy, "sparkwheel-desktop", false, false, ""},
        {"\x01\x02\xff\xfe garbage\n adverts = off\n", kStore, kPrivacy, "sparkwheel-desktop", true, false,
         "line 1: not a"},
    };
    for (const auto& c : cases) {
        Log::clear();
        GameSettings s;
        s.apply(c.text, "test file");
        EXPECT_EQ(s.storeURL, c.store) << c.text;
        EXPECT_EQ(s.privacyPolicyURL, c.privacy) << c.text;
        EXPECT_EQ(s.advertGameId, c.gameId) << c.text;
        EXPECT_EQ(s.advertTestMode, c.testMode) << c.text;
        EXPECT_EQ(s.advertsEnabled, c.adverts) << c.text;
        if (*c.logged)
            EXPECT_TRUE(Log::contains(c.logged)) << c.text;
        else
            EXPECT_FALSE(Log::contains("[Settings]")) << c.text;
    }
}

TEST(GameSettingsParse, AFileFarTooLargeIsIgnoredWhole) {
    GameSettings s;
    Log::clear();
    s.apply("adverts = off\n" + std::string(GameSettings::MAX_FILE_BYTES, '#'), "huge file");
    EXPECT_TRUE(s.advertsEnabled);
    EXPECT_TRUE(Log::contains("too large"));
}

// load() from a given asset folder and data folder.
class GameSettingsLoad : public ::testing::Test {
  protected:
    void SetUp() override {
        root = std::filesystem::temp_directory_path() /
               ("sparkwheel-settings-" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
                std::to_string(::getpid()));
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "assets" / "config");
        std::filesystem::create_directories(root / "data");
        DataDirectory::setOverride((root / "data").string());
        Log::clear();
    }
    void TearDown() override {
        Resources::setRoot(SPARKWHEEL_SOURCE_ASSETS);
        DataDirectory::setOverride("");
        std::filesystem::remove_all(root);
    }
    void write(const std::filesystem::path& p, const std::string& text) { std::ofstream(p) << text; }
    std::filesystem::path root;
};

TEST_F(GameSettingsLoad, TheShippedFileIsReadAndWhenMissingTheBuiltInSettingsStand) {
    Resources::setRoot(SPARKWHEEL_SOURCE_ASSETS);
    const GameSettings shipped = GameSettings::load(false);
    EXPECT_FALSE(Log::contains("WARNING")) << "the game's own file reads cleanly";
    EXPECT_TRUE(shipped.advertsEnabled);
    // The game is not published yet: the shipped file names no made-up pages.
    for (const std::string& url : {shipped.storeURL, shipped.privacyPolicyURL}) {
        EXPECT_TRUE(url.empty() || url.rfind("https://", 0) == 0) << url;
        EXPECT_EQ(url.find(".example"), std::string::npos) << url;
    }

    Resources::setRoot((root / "assets").string());
    Log::clear();
    const GameSettings none = GameSettings::load(false);
    EXPECT_TRUE(Log::contains("the game's settings file is missing"));
    EXPECT_EQ(none.storeURL, kStore);
    EXPECT_EQ(none.privacyPolicyURL, kPrivacy);
    EXPECT_EQ(none.advertGameId, "sparkwheel-desktop");
    EXPECT_TRUE(none.advertsEnabled);
}

TEST_F(GameSettingsLoad, TheDataDirectoryFileOverridesKeyByKeyAndAloneSwitchesAdvertsOnHeadless) {
    Resources::setRoot((root / "assets").string());
    write(root / "assets" / "config" / "settings.txt",
          "store_url = https://shipped.example/store\nadvert_game_id = shipped\n");
    const struct {
        const char* userFile;  // nullptr: none
        bool headless;
        bool adverts;
        const char* gameId;
    } cases[] = {
        {nullptr, false, true, "shipped"},
        {nullptr, true, false, "shipped"},
        {"adverts = on\n", true, true, "shipped"},
        {"advert_game_id = mine\n", true, false, "mine"},
        {"adverts = off\n", false, false, "shipped"},
    };
    for (const auto& c : cases) {
        std::filesystem::remove(root / "data" / "settings.txt");
        if (c.userFile) write(root / "data" / "settings.txt", c.userFile);
        const GameSettings s = GameSettings::load(c.headless);
        EXPECT_EQ(s.advertsEnabled, c.adverts) << (c.userFile ? c.userFile : "(none)") << c.headless;
        EXPECT_EQ(s.advertGameId, c.gameId) << (c.userFile ? c.userFile : "(none)");
        EXPECT_EQ(s.storeURL, "https://shipped.example/store") << "keys the player's file leaves alone stay";
    }
}

TEST_F(GameSettingsLoad, APlayersFileThatIsNoFileIsReportedAndPassedOver) {
    // Each of these once hung the start (a pipe nobody writes to), aborted it (a folder) or ate
    // all the memory there is (the endless device).
    Resources::setRoot((root / "assets").string());
    write(root / "assets" / "config" / "settings.txt", "advert_game_id = shipped\n");
    const std::filesystem::path user = root / "data" / "settings.txt";
    const struct {
        const char* what;
        std::function<void()> make;
    } cases[] = {
        {"a folder", [&] { std::filesystem::create_directory(user); }},
        {"a named pipe", [&] { ASSERT_EQ(::mkfifo(user.c_str(), 0644), 0); }},
        {"a link to an endless device", [&] { std::filesystem::create_symlink("/dev/zero", user); }},
        {"a huge sparse file",
         [&] {
             write(user, "advert_game_id = mine\n");
             std::filesystem::resize_file(user, std::uintmax_t{1} << 30);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(user);
        c.make();
        Log::clear();
        const GameSettings s = GameSettings::load(true);
        EXPECT_EQ(s.advertGameId, "shipped");
        EXPECT_FALSE(s.advertsEnabled) << "headless runs keep adverts off";
        EXPECT_TRUE(Log::contains("[Settings] " + user.string() + " cannot be read"));
    }
    std::filesystem::remove_all(user);
}

}  // namespace
