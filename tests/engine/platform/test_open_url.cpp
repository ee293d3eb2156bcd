#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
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

}  // namespace
