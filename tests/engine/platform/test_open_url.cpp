#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/platform/Application.h"

using namespace sw;

namespace {

// Every case runs with a stand-in opener, so no browser is ever started.
class OpenURL : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::clear();
        Application::setOpenURLEnabled(true);
        Application::setURLOpener([this](const char* url, std::string& error) {
            opened.emplace_back(url);
            if (browser) return 0;
            error = "no browser here";
            return -1;
        });
    }
    void TearDown() override {
        Application::setURLOpener(nullptr);
        Application::setOpenURLEnabled(true);
    }
    std::vector<std::string> opened;
    bool browser = true;
};

TEST_F(OpenURL, OnlyPlainHttpsAddressesReachTheOpener) {
    const struct {
        const char* url;
        bool opens;
    } cases[] = {
        {"https://sparkwheel.example/privacy", true},
        {"https://sparkwheel.example/store?id=7#top", true},
        {"http://sparkwheel.example/privacy", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://", false},
        {"https://a.example/x y", false},
        {"https://a.example/\"; rm -rf ~", false},
        {"https://a.example/`id`", false},
        {" https://a.example/", false},
        {"", false},
    };
    for (const auto& c : cases) {
        opened.clear();
        Log::clear();
        EXPECT_EQ(Application::openURL(c.url), c.opens) << c.url;
        EXPECT_EQ(opened.size(), c.opens ? 1u : 0u) << c.url;
        EXPECT_EQ(Log::contains("refused to open"), !c.opens) << c.url;
    }
}

TEST_F(OpenURL, WithNoBrowserTheFailureIsLoggedAndReportedNotThrown) {
    browser = false;
    EXPECT_FALSE(Application::openURL("https://sparkwheel.example/store"));
    EXPECT_EQ(opened, std::vector<std::string>{"https://sparkwheel.example/store"});
    EXPECT_TRUE(Log::contains("could not open https://sparkwheel.example/store (no browser here)"));
    EXPECT_EQ(Application::lastOpenedURL(), "https://sparkwheel.example/store");
}

TEST_F(OpenURL, AHeadlessRunRecordsTheAddressWithoutOpeningIt) {
    Application::setOpenURLEnabled(false);
    EXPECT_TRUE(Application::openURL("https://sparkwheel.example/privacy"));
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(Application::lastOpenedURL(), "https://sparkwheel.example/privacy");
}

// Worked by hand from the UTF-8 bytes: "é" is C3 A9, "ß" C3 9F, "ü" C3 BC.
TEST(FileURL, EncodesEveryByteButTheUnreservedOnesAndTheSeparators) {
    const struct {
        const char* path;
        const char* url;
    } cases[] = {
        {"/usr/share/sparkwheel/assets/docs/privacy.html",
         "file:///usr/share/sparkwheel/assets/docs/privacy.html"},
        {"/home/ann/My Games/assets", "file:///home/ann/My%20Games/assets"},
        {"/home/ren\xc3\xa9/Spie\xc3\x9f"
         "e/\xc3\xbc.html",
         "file:///home/ren%C3%A9/Spie%C3%9Fe/%C3%BC.html"},
        {"/a/100%#?;&+=\"'`$(x)", "file:///a/100%25%23%3F%3B%26%2B%3D%22%27%60%24%28x%29"},
        {"/a-b_c.d~e\\f\ng", "file:///a-b_c.d~e%5Cf%0Ag"},
        {"relative/privacy.html", ""},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(Application::fileURL(c.path), c.url) << c.path;
}

// The game's own pages under an asset folder whose name needs encoding.
class OpenAssetPage : public OpenURL {
  protected:
    void SetUp() override {
        OpenURL::SetUp();
        m_savedRoot = Resources::root();
        base = std::filesystem::temp_directory_path() / ("sparkwheel-pages-" + std::to_string(::getpid()));
        std::filesystem::remove_all(base);
        std::filesystem::create_directories(base / "my assets \xc3\xa9" / "docs");
        std::ofstream(base / "my assets \xc3\xa9" / "docs" / "privacy.html") << "<p>policy</p>\n";
        std::ofstream(base / "my assets \xc3\xa9" / "docs" / "notes.txt") << "not a page\n";
        Resources::setRoot((base / "my assets \xc3\xa9").string());
    }
    void TearDown() override {
        Resources::setRoot(m_savedRoot);
        std::filesystem::remove_all(base);
        OpenURL::TearDown();
    }
    std::filesystem::path base;
    std::string m_savedRoot;
};

TEST_F(OpenAssetPage, OpensTheFileAddressOfAPageUnderTheAssetFolder) {
    // The temporary folder's own name is plain, so the expected address is written out here.
    ASSERT_EQ(base.string().find_first_not_of(
                  "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789/-._~"),
              std::string::npos)
        << base;
    const std::string expected = "file://" + base.string() + "/my%20assets%20%C3%A9/docs/privacy.html";
    EXPECT_TRUE(Application::openAssetPage("docs/privacy.html"));
    EXPECT_EQ(opened, std::vector<std::string>{expected});
    EXPECT_EQ(Application::lastOpenedURL(), expected);
}

TEST_F(OpenAssetPage, AnythingButAPageThatIsThereIsRefusedAndNothingOpened) {
    for (const char* rel : {"docs/missing.html", "docs/notes.txt", "/etc/passwd", "../../etc/x.html",
                            "docs/../../outside.html", "docs", ""}) {
        opened.clear();
        Log::clear();
        EXPECT_FALSE(Application::openAssetPage(rel)) << rel;
        EXPECT_TRUE(opened.empty()) << rel;
        EXPECT_TRUE(Log::contains("refused to open")) << rel;
    }
    // A page outside the folder that does exist is refused all the same.
    std::ofstream(base / "outside.html") << "<p>not ours</p>\n";
    EXPECT_FALSE(Application::openAssetPage("docs/../../outside.html"));
    EXPECT_TRUE(opened.empty());
}

TEST_F(OpenAssetPage, WithNoBrowserTheFailureIsLoggedAndReported) {
    browser = false;
    EXPECT_FALSE(Application::openAssetPage("docs/privacy.html"));
    EXPECT_EQ(opened.size(), 1u);
    EXPECT_TRUE(Log::contains("(no browser here); the game goes on"));
}

}  // namespace
