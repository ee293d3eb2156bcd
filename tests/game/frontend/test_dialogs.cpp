/*
 * Drives the Yes/No question and the consent dialog from request to answer and checks the results:
 * log lines, the address opened, the quit request, the stored choice and the boxes drawn. A
 * request or an answer first sets flags on the persistent object; a later maintain() call, or a
 * whole frame through step(), acts on them, so the tests alternate the two. Settings, the policy
 * link switch, the asset root and the screen size are shared by the whole process, so whatever a
 * test changes there has to be put back or set afresh before the next one.
 */
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/render/NineSliceRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/AdvertTestService.h"
#include "game/core/DialogKeeper.h"
#include "game/core/GDPRContainerScript.h"
#include "game/core/GUIBoxContainerScript.h"
#include "game/core/GameSettings.h"
#include "game/core/YesNoDialogScript.h"
#include "game/frontend/IntroFixture.h"

using namespace sw;

namespace {

// Gives each test a started intro with two known web addresses in the settings. The intro is not
// run up to its title, because the dialogs are driven through the persistent object and need only
// that and a loaded scene.
class Dialogs : public IntroFixture {
  protected:
    void SetUp() override {
        // The base set-up turns real URL opening off, so a followed link shows up in
        // Application::lastOpenedURL() without a browser starting.
        IntroFixture::SetUp();
        // The shipped settings name no pages yet; these tests follow links to some.
        m_saved = GameSettings::current();
        // Working on a copy leaves the other settings as they were and keeps m_saved untouched for
        // TearDown.
        GameSettings linked = m_saved;
        linked.storeURL = "https://store.test/sparkwheel";
        linked.privacyPolicyURL = "https://store.test/privacy";
        GameSettings::setCurrent(linked);
        // False skips the wait for the title, which could take up to 300 frames in each test.
        build(false);
    }
    void TearDown() override {
        // The settings are static and would otherwise carry the test addresses into whichever test
        // runs next.
        GameSettings::setCurrent(m_saved);
        IntroFixture::TearDown();
    }
    // The settings as they stood before the test addresses went in; also what derived fixtures end
    // up restoring, whatever they changed in between.
    GameSettings m_saved;
    // Runs one update of the persistent object alone, with no scene step and no input frame. That
    // lets a test look at the state between a request, the dialog's appearance and the handling of
    // an answer. Tests that need keys or the mouse use step() instead.
    void maintain() { persist->ManualUpdate(true, true, false); }
    // Looks the dialog up afresh at each call, because it is created for a request and destroyed
    // once answered. Gives null while no question is up; a pointer kept past an answer dangles.
    YesNoDialogScript* yesNo() const {
        return persist->YesNo_Dialog_Instance
                   ? persist->YesNo_Dialog_Instance->getComponent<YesNoDialogScript>()
                   : nullptr;
    }
};

// The first request wins: the quit flag stays up, the rate flag never rises, and the third call,
// which names no purpose at all, does not clear anything. A single request line in the log shows
// that the later two were dropped before being logged.
TEST_F(Dialogs, ASecondQuestionWhileOneIsPendingIsIgnored) {
    persist->UserHasRequestedYesNoDialogOnScreen(true, false, false);
    persist->UserHasRequestedYesNoDialogOnScreen(false, true, false);
    persist->UserHasRequestedYesNoDialogOnScreen(false, false, false);
    EXPECT_TRUE(persist->YesNo_UserHasRequestedQuitApp);
    EXPECT_FALSE(persist->YesNo_UserHasRequestedRateApp);
    EXPECT_EQ(Log::count("[PersistentClass] User is requesting Yes No Dialog"), 1);
    maintain();
    ASSERT_NE(yesNo(), nullptr);
    EXPECT_TRUE(persist->IsYesNoDialogOpen());
    EXPECT_EQ(yesNo()->questionText, persist->GetStringFromLanguageResources("yesnoforquit"));
    EXPECT_TRUE(Log::contains("[PersistentClass] Asking Yes/No for Quit Game"));
    // A second update with the question still open must reuse the dialog, so the creation line
    // still counts 1.
    maintain();
    EXPECT_EQ(Log::count("[PersistentClass] Creating and showing YesNo Dialog Object"), 1);
}

TEST_F(Dialogs, NoToTheRateQuestionClosesItOpensNothingAndAllowsANewRequest) {
    persist->UserHasRequestedYesNoDialogOnScreen(false, true, false);
    maintain();
    ASSERT_TRUE(persist->IsYesNoDialogOpen());
    persist->UserHasMadeYesNoChoice(false, true);
    EXPECT_TRUE(Log::contains("[PersistentClass] User says NO"));
    // The second argument is false here, unlike in maintain(); the answer has to be handled all
    // the same.
    persist->ManualUpdate(true, false, false);
    EXPECT_FALSE(persist->IsYesNoDialogOpen());
    // By now the request is withdrawn but the just-closed flag is still up. The test lowers it
    // before asking again, then checks that the same question is accepted a second time.
    EXPECT_TRUE(persist->HasYesNoDialogJustClosed());
    EXPECT_FALSE(persist->HasUserRequestedYesNoDialog());
    EXPECT_EQ(Application::lastOpenedURL().find("play.google"), std::string::npos);
    persist->ClearYesNoDialogJustClosedFlag();
    persist->UserHasRequestedYesNoDialogOnScreen(false, true, false);
    EXPECT_TRUE(persist->YesNo_UserHasRequestedRateApp);
}

TEST_F(Dialogs, YesCarriesOutEachPurpose) {
    // The url column holds the name of a settings field, not an address; the loop compares that
    // name to pick which setting the opened address must equal. Quit stands last because its
    // request is not expected to be withdrawn afterwards, and a pending request would make the
    // next row's request ignored.
    const struct {
        bool quit, rate, privacy;
        const char* logLine;
        bool quits;
        const char* url;
    } cases[] = {
        {false, true, false, "[PersistentClass] Linking to App Store listing....", false, "storeListingURL"},
        {false, false, true, "[PersistentClass] Linking to Privacy Policy....", false, "privacyPolicyURL"},
        {true, false, false, "[PersistentClass] Quitting application....", true, ""}};
    for (const auto& c : cases) {
        // Lowered for each row so that quitRequested() speaks of this row's answer alone.
        Application::clearQuitRequest();
        persist->UserHasRequestedYesNoDialogOnScreen(c.quit, c.rate, c.privacy);
        maintain();
        persist->UserHasMadeYesNoChoice(true, false);
        maintain();
        EXPECT_TRUE(Log::contains(c.logLine)) << c.logLine;
        EXPECT_EQ(Application::quitRequested(), c.quits);
        EXPECT_FALSE(persist->IsYesNoDialogOpen());
        if (std::string(c.url) == "storeListingURL") {
            EXPECT_EQ(Application::lastOpenedURL(), GameSettings::current().storeURL);
        }
        if (std::string(c.url) == "privacyPolicyURL") {
            EXPECT_EQ(Application::lastOpenedURL(), GameSettings::current().privacyPolicyURL);
        }
        // A link leaves the game running, so its request must be gone for another question to be
        // asked.
        if (!c.quits) {
            EXPECT_FALSE(persist->HasUserRequestedYesNoDialog());
        }
    }
}

TEST_F(Dialogs, AStoreAddressThatIsNotWebIsRefusedAndTheGameGoesOn) {
    // This is the linked copy made in SetUp, not the settings from before the test, which TearDown
    // restores.
    const GameSettings saved = GameSettings::current();
    GameSettings bad = saved;
    bad.storeURL = "file:///etc/passwd";
    GameSettings::setCurrent(bad);
    persist->LinkToRateApp();
    // Put back before the checks, so the refused address is in force for just the one call.
    GameSettings::setCurrent(saved);
    EXPECT_NE(Application::lastOpenedURL(), "file:///etc/passwd");
    EXPECT_TRUE(Log::contains("Could not open the store listing"));
}

// With no store page set (as shipped until the game is published) "rate the app" opens nothing
// and says so.
TEST_F(Dialogs, ARateLinkWithNoPageSetOpensNothing) {
    // Follows a working link first to give lastOpenedURL() a known value; the second, empty link
    // must leave that value alone.
    persist->LinkToRateApp();
    const std::string before = Application::lastOpenedURL();
    GameSettings none = GameSettings::current();
    none.storeURL.clear();
    GameSettings::setCurrent(none);
    // Drops the first link's lines, so the checks below see what the unset address logged and
    // nothing else.
    Log::clear();
    persist->LinkToRateApp();
    EXPECT_EQ(Application::lastOpenedURL(), before);
    EXPECT_TRUE(Log::contains("No store listing is set"));
    // An unset page is reported differently from a refused one: it is a normal state of the
    // settings, not a failure to open.
    EXPECT_FALSE(Log::contains("Could not open"));
}

// The settings as shipped: no web copy of the policy, so its links open the page installed with
// the game, seen through a recording opener.
class PolicyPage : public Dialogs {
  protected:
    // Builds on the linked settings and then clears the policy address alone, which makes the
    // policy links fall back to the page under the asset root. Dialogs::TearDown puts the saved
    // settings back, so nothing here has to keep them.
    void SetUp() override {
        Dialogs::SetUp();
        m_root = Resources::root();
        GameSettings none = GameSettings::current();
        none.privacyPolicyURL.clear();
        GameSettings::setCurrent(none);
        // Opening must be on for the links to reach the opener, and the opener replaces the real
        // one, so still no browser starts.
        Application::setOpenURLEnabled(true);
        // Records the address and returns 0, which counts as success: a normal link then logs no
        // "Could not open" line. The lambda holds this fixture's pointer, so it must be removed
        // before the fixture goes away.
        Application::setURLOpener([this](const char* url, std::string&) {
            opened.emplace_back(url);
            return 0;
        });
        // The process id keeps test processes that run side by side out of each other's folder.
        scratch =
            std::filesystem::temp_directory_path() / ("sparkwheel-policy-" + std::to_string(::getpid()));
        // Clears what an earlier process with the same id may have left behind.
        std::filesystem::remove_all(scratch);
    }
    void TearDown() override {
        Resources::setRoot(m_root);
        Application::setURLOpener(nullptr);
        Application::setOpenURLEnabled(false);
        // Raised here and not in the test that lowers it, so it comes back even when that test
        // stops early.
        PersistentLocalScript::LINK_TO_EXTERNAL_POLICY = true;
        std::filesystem::remove_all(scratch);
        Dialogs::TearDown();
    }
    // Follows the policy link from the main menu's Yes/No question, then from the consent dialog.
    void followBothLinks() {
        // The question is answered and handled before the consent dialog is asked for, so the two
        // links are followed one after the other. One call therefore adds two entries to opened
        // when both links work, the question's first.
        persist->UserHasRequestedYesNoDialogOnScreen(false, false, true);
        maintain();
        persist->UserHasMadeYesNoChoice(true, false);
        maintain();
        persist->UserHasRequestedGDPRDialogOnScreen();
        maintain();
        // The third flag is the policy link; the first two, allow and deny, stay down, so no
        // consent choice is made.
        persist->UserHasMadeGDPRChoice(false, false, true);
        maintain();
    }
    // The addresses handed to the opener, in order; tests that call followBothLinks() more than
    // once clear it in between.
    std::vector<std::string> opened;
    // A folder for test-made asset roots. SetUp removes it but does not create it, so a test that
    // needs it makes its own directories.
    std::filesystem::path scratch;
    std::string m_root;
};

TEST_F(PolicyPage, BothLinksOpenTheShippedPageAsAFileAddress) {
    // The root may be relative or contain dots, while the expected file address needs the full
    // path. For example "assets/../assets" under /work becomes /work/assets.
    const std::string shipped = std::filesystem::absolute(m_root).lexically_normal().string();
    // These characters stand in an address unescaped. If the real paths hold nothing else, the
    // expected addresses can be built by joining strings; a space in the build folder would stop
    // the test here instead of failing later with a confusing mismatch.
    const std::string plain = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789/-._~";
    ASSERT_EQ(shipped.find_first_not_of(plain), std::string::npos) << shipped;
    ASSERT_EQ(scratch.string().find_first_not_of(plain), std::string::npos) << scratch;
    // A copy of the assets under a folder whose name has spaces and non-ASCII letters
    // ("ü" is the bytes C3 BC, "é" C3 A9).
    const std::filesystem::path odd = scratch / "My Games \xc3\xbc" / "caf\xc3\xa9 assets";
    std::filesystem::create_directories(odd / "docs");
    // The policy page is the one asset the links need, so the odd root holds nothing else.
    std::filesystem::copy_file(std::filesystem::path(shipped) / "docs/privacy.html",
                               odd / "docs/privacy.html");
    const struct {
        std::string root, url;
    } cases[] = {
        {m_root, "file://" + shipped + "/docs/privacy.html"},
        {odd.string(),
         "file://" + scratch.string() + "/My%20Games%20%C3%BC/caf%C3%A9%20assets/docs/privacy.html"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.root);
        Resources::setRoot(c.root);
        // Both records are emptied per root, since the checks compare the whole list and look for
        // the absence of a log line.
        opened.clear();
        Log::clear();
        followBothLinks();
        // Two equal entries: the question and the consent dialog must lead to the same page.
        EXPECT_EQ(opened, (std::vector<std::string>{c.url, c.url}));
        EXPECT_FALSE(Log::contains("Could not open"));
        EXPECT_FALSE(persist->IsYesNoDialogOpen());
        EXPECT_FALSE(persist->IsGDPRDialogOpen());
    }
}

// The page on disk is still there under the unchanged root, so this shows which source is tried
// first and not merely that a web address works.
TEST_F(PolicyPage, ASetWebAddressStillWins) {
    GameSettings linked = GameSettings::current();
    linked.privacyPolicyURL = "https://store.test/privacy";
    GameSettings::setCurrent(linked);
    followBothLinks();
    EXPECT_EQ(opened, (std::vector<std::string>{"https://store.test/privacy", "https://store.test/privacy"}));
}

TEST_F(PolicyPage, AMissingPageIsLoggedAndNothingOpened) {
    // The root exists but has no docs/privacy.html in it, so it is the page that is missing and
    // not the folder.
    std::filesystem::create_directories(scratch / "assets");
    Resources::setRoot((scratch / "assets").string());
    persist->LinkToWebsitePrivacyPolicy();
    EXPECT_TRUE(opened.empty());
    // Two lines are expected: one with the reason and one from the persistent object naming the
    // link that failed.
    EXPECT_TRUE(Log::contains("the page is not there"));
    EXPECT_TRUE(Log::contains("[PersistentClass] Could not open the privacy policy"));
}

TEST_F(PolicyPage, WithoutTheExternalPolicyLinkTheShippedPageIsNotOpenedEither) {
    // Lowered before either link is followed; the page does exist under the root, so an empty list
    // can only come from the switch. TearDown raises it again.
    PersistentLocalScript::LINK_TO_EXTERNAL_POLICY = false;
    followBothLinks();
    EXPECT_TRUE(opened.empty());
}

// The shipped page reads offline: it runs nothing and fetches nothing.
TEST_F(PolicyPage, TheShippedPageHasNoScriptsAndNoRemoteResources) {
    const std::optional<std::string> page = Resources::loadText("docs/privacy.html");
    // An assertion and not an expectation, because the lines below dereference the page.
    ASSERT_TRUE(page);
    // Guards the checks that follow: an empty or wrong file would contain none of the forbidden
    // pieces and pass them.
    EXPECT_NE(page->find("<title>"), std::string::npos);
    // "src=" also catches resources named by a relative path, and "://" catches an absolute
    // address in any scheme, even in plain text.
    for (const char* forbidden :
         {"<script", "<link", "<iframe", "<img", "src=", "@import", "url(", "://", "onload="})
        EXPECT_EQ(page->find(forbidden), std::string::npos) << forbidden;
}

TEST_F(Dialogs, ThePolicyLinkClosesTheConsentDialogOpensThePageAndKeepsTheChoice) {
    persist->UserHasRequestedGDPRDialogOnScreen();
    maintain();
    ASSERT_TRUE(persist->IsGDPRDialogOpen());
    // The dialog stays open and only the message is noted; the next maintain() takes it down and
    // follows the link.
    persist->UserHasMadeGDPRChoice(false, false, true);
    persist->UserHasMadeGDPRChoice(true, false, false);  // a second press before handling: ignored
    EXPECT_FALSE(persist->GDPR_MessageReceived_Allow);
    maintain();
    EXPECT_FALSE(persist->IsGDPRDialogOpen());
    EXPECT_EQ(persist->GDPR_DialogInstance, nullptr);
    EXPECT_EQ(Application::lastOpenedURL(), GameSettings::current().privacyPolicyURL);
    // Following the link is neither allow nor deny, so the player still has a choice to make, and
    // with the request withdrawn the dialog can be asked for again.
    EXPECT_FALSE(persist->HasUserMadeGDPRChoice());
    EXPECT_FALSE(persist->HasUserRequestedGDPRDialog());
}

TEST_F(Dialogs, WithoutTheExternalPolicyPageThePolicyLinksOpenNothing) {
    persist->LinkToRateApp();  // something else opened last, to see that nothing replaces it
    const std::string before = Application::lastOpenedURL();
    ASSERT_EQ(before, GameSettings::current().storeURL);
    // Dialogs::TearDown does not restore this static, so the test raises it again itself. Only
    // non-fatal checks stand in between; an ASSERT there could return early and leave it lowered
    // for later tests.
    PersistentLocalScript::LINK_TO_EXTERNAL_POLICY = false;

    persist->UserHasRequestedGDPRDialogOnScreen();
    maintain();
    persist->UserHasMadeGDPRChoice(false, false, true);
    maintain();
    EXPECT_FALSE(persist->IsGDPRDialogOpen()) << "the dialog still closes";
    persist->UserHasRequestedYesNoDialogOnScreen(false, false, true);
    maintain();
    persist->UserHasMadeYesNoChoice(true, false);
    maintain();
    EXPECT_FALSE(persist->IsYesNoDialogOpen());

    PersistentLocalScript::LINK_TO_EXTERNAL_POLICY = true;
    // The store address is still the last one opened, so neither policy link opened anything in
    // its place.
    EXPECT_EQ(Application::lastOpenedURL(), before);
    EXPECT_FALSE(persist->HasUserMadeGDPRChoice());
}

TEST_F(Dialogs, ChoosingPersonalisedTwiceSavesFileTwoOnce) {
    // The second round repeats a choice that is already stored. The dialog opens and closes as
    // before, but the unchanged choice is not saved again, hence one saving line after two rounds.
    for (int round = 0; round < 2; ++round) {
        persist->UserHasRequestedGDPRDialogOnScreen();
        maintain();
        persist->UserHasMadeGDPRChoice(true, false, false);
        maintain();
    }
    EXPECT_EQ(Log::count("[PersistentClass] User is OK with GDPR Personalized - saving data"), 1);
    EXPECT_TRUE(persist->HasUserChosenPersonalizedAds());
    EXPECT_FALSE(persist->HasUserChosenNONPersonalizedAds());
    EXPECT_TRUE(storedFile2().userWantsPersonalisedAds);
    persist->UserHasRequestedGDPRDialogOnScreen();
    maintain();
    // Changing to the other choice does save, and it has to lower the first flag too: the two
    // choices exclude each other in the stored data.
    persist->UserHasMadeGDPRChoice(false, true, false);
    maintain();
    EXPECT_TRUE(persist->HasUserChosenNONPersonalizedAds());
    EXPECT_TRUE(storedFile2().userWantsNonPersonalisedAds);
    EXPECT_FALSE(storedFile2().userWantsPersonalisedAds);
}

TEST_F(Dialogs, TheDialogsButtonsAnswerByKeysAndEscapeSaysNo) {
    persist->UserHasRequestedYesNoDialogOnScreen(true, false, false);
    // Whole frames are used here because the keys reach the dialog through the scene's step, which
    // maintain() does not run.
    step();
    ASSERT_TRUE(persist->IsYesNoDialogOpen());
    step();
    EXPECT_EQ(yesNo()->selectedButton, 1) << "No is highlighted first";
    // The press is noted in the frame the key goes down, while the dialog itself is gone by the
    // end of the next frame. The release event also leaves the key up for the second half of the
    // test.
    step({key(SDL_SCANCODE_ESCAPE, true)});
    EXPECT_TRUE(persist->YesNo_NoPressed);
    step({key(SDL_SCANCODE_ESCAPE, false)});
    EXPECT_FALSE(persist->IsYesNoDialogOpen());
    EXPECT_FALSE(Application::quitRequested());
    persist->UserHasRequestedYesNoDialogOnScreen(true, false, false);
    // The first frame opens the question and the second lets it run once before a key arrives, as
    // in the first half. The highlight starts on No again, so one Left is enough to reach Yes.
    steps(2);
    tap(SDL_SCANCODE_LEFT);
    EXPECT_EQ(yesNo()->selectedButton, 0);
    step({key(SDL_SCANCODE_RETURN, true)});
    step({key(SDL_SCANCODE_RETURN, false)});
    EXPECT_TRUE(Application::quitRequested());
}

TEST_F(Dialogs, AClickOnAButtonAnswersIt) {
    persist->UserHasRequestedYesNoDialogOnScreen(false, true, false);
    steps(2);
    // The layout is asked for at the fixture's 1280x720, so its boxes are in the same window
    // pixels as the pointer events below. Button 0 is Yes.
    const DialogCanvas::Layout l = yesNo()->layoutFor(1280, 720);
    const GuiRect& yes = l.buttons[0];
    // The pointer is moved over the button a frame before the press, as a real mouse would be.
    step({pointer(InputEvent::Type::MouseMove, yes.x + yes.width / 2, yes.y + yes.height / 2)});
    step({pointer(InputEvent::Type::MouseDown, yes.x + yes.width / 2, yes.y + yes.height / 2, 0)});
    // The answer is taken on the press, not the release; the release frame is there to let the
    // answer be handled and the store link followed.
    EXPECT_TRUE(persist->YesNo_YesPressed);
    step({pointer(InputEvent::Type::MouseUp, yes.x + yes.width / 2, yes.y + yes.height / 2, 0)});
    EXPECT_EQ(Application::lastOpenedURL(), GameSettings::current().storeURL);
}

// The dialogs' own log lines (those of the persistent object naming a dialog, a question, a choice
// or a link), in the order they were written since the last clear.
std::vector<std::string> dialogLines() {
    std::vector<std::string> out;
    for (const std::string& l : Log::lines()) {
        // Searching backwards from position 0 can match only at the start, so this is a test for
        // the prefix and skips lines that merely mention it further on.
        if (l.rfind("[PersistentClass]", 0) != 0) continue;
        for (const char* word : {"Dialog", "Yes/No", "User", "Link", "Quitting"})
            if (l.find(word) != std::string::npos) {
                out.push_back(l);
                // One line can hold several of the words, such as "User" and "Dialog" in a request
                // line; stopping at the first match keeps it from being listed twice.
                break;
            }
    }
    return out;
}

TEST_F(Dialogs, EachStepOfAQuestionIsLoggedInOrder) {
    // In both rows the dialog is destroyed before the link is followed, so the question is already
    // gone when the page opens. The two link lines come from successive stages of the same action
    // and both must appear.
    const struct {
        bool rate, privacy;
        std::vector<std::string> lines;
    } cases[] = {
        {true,
         false,
         {"[PersistentClass] User is requesting Yes No Dialog",
          "[PersistentClass] Creating and showing YesNo Dialog Object",
          "[PersistentClass] Asking Yes/No for Rate App", "[PersistentClass] User says YES",
          "[PersistentClass] Destroying YesNo Dialog from MaintainLocaleDialog()",
          "[PersistentClass] Link to google play....", "[PersistentClass] Linking to App Store listing...."}},
        {false,
         true,
         {"[PersistentClass] User is requesting Yes No Dialog",
          "[PersistentClass] Creating and showing YesNo Dialog Object",
          "[PersistentClass] Asking Yes/No for Privacy Policy", "[PersistentClass] User says YES",
          "[PersistentClass] Destroying YesNo Dialog from MaintainLocaleDialog()",
          "[PersistentClass] Link to Privacy policy....", "[PersistentClass] Linking to Privacy Policy...."}},
    };
    for (const auto& c : cases) {
        // The list is compared whole, so lines left from the previous row would fail this one.
        Log::clear();
        persist->UserHasRequestedYesNoDialogOnScreen(false, c.rate, c.privacy);
        maintain();
        persist->UserHasMadeYesNoChoice(true, false);
        maintain();
        // Equality of the full list catches a missing line, a repeated one and a change of order
        // alike.
        EXPECT_EQ(dialogLines(), c.lines);
    }
}

// A request clicks once at the normal pitch; a consent answer clicks higher for either choice and
// lower for the link; an ignored request or press makes no sound.
TEST_F(Dialogs, RequestsAndConsentAnswersClickAtTheirPitches) {
    using Action = void (*)(PersistentLocalScript&);
    // The rows form one sequence on the same persistent object, and nothing handles the requests
    // between them. The second question is silent because the first is still pending, and the deny
    // after the allow because that message has not been taken yet. Moving or removing a row
    // changes what the later ones should hear. The actions are plain function pointers, so they
    // capture nothing and get the object as an argument.
    const struct {
        const char* what;
        Action act;
        std::vector<float> press02, press03;
    } cases[] = {
        {"quit question",
         [](PersistentLocalScript& p) { p.UserHasRequestedYesNoDialogOnScreen(true, false, false); },
         {1.0f},
         {}},
        {"second question while one is pending",
         [](PersistentLocalScript& p) { p.UserHasRequestedYesNoDialogOnScreen(false, true, false); },
         {},
         {}},
        {"yes/no answer", [](PersistentLocalScript& p) { p.UserHasMadeYesNoChoice(false, true); }, {}, {}},
        {"consent dialog",
         [](PersistentLocalScript& p) { p.UserHasRequestedGDPRDialogOnScreen(); },
         {1.0f},
         {}},
        {"consent dialog again",
         [](PersistentLocalScript& p) { p.UserHasRequestedGDPRDialogOnScreen(); },
         {},
         {}},
        {"allow", [](PersistentLocalScript& p) { p.UserHasMadeGDPRChoice(true, false, false); }, {}, {1.2f}},
        {"deny before the allow is handled",
         [](PersistentLocalScript& p) { p.UserHasMadeGDPRChoice(false, true, false); },
         {},
         {}},
        {"deny",
         [](PersistentLocalScript& p) {
             // Stands in for the handling that no update does here. With the flag still up from
             // the allow, this answer would be ignored like the one in the row above.
             p.GDPR_MessageReceived = false;
             p.UserHasMadeGDPRChoice(false, true, false);
         },
         {},
         {1.2f}},
        {"policy link",
         [](PersistentLocalScript& p) {
             // The deny just before raised the flag again, so it has to be lowered once more.
             p.GDPR_MessageReceived = false;
             p.UserHasMadeGDPRChoice(false, false, true);
         },
         {},
         {0.8f}},
    };
    for (const auto& c : cases) {
        // Emptied per row, so a row with empty lists proves silence and a row with one pitch
        // proves a single click.
        press02.pitches.clear();
        press03.pitches.clear();
        c.act(*persist);
        EXPECT_EQ(press02.pitches, c.press02) << c.what;
        EXPECT_EQ(press03.pitches, c.press03) << c.what;
    }
}

TEST_F(Dialogs, AHiddenQuestionIsShownAgainWithItsQuestion) {
    persist->UserHasRequestedYesNoDialogOnScreen(true, false, false);
    maintain();
    ASSERT_NE(yesNo(), nullptr);
    // Hides the dialog without answering, so the object and its request both live on.
    yesNo()->HideDialog();
    Log::clear();
    maintain();
    // The next update must show the existing object again and ask the same question; a "Creating"
    // line in the list below would mean a second dialog was built.
    EXPECT_TRUE(persist->IsYesNoDialogOpen());
    EXPECT_EQ(dialogLines(), (std::vector<std::string>{"[PersistentClass] Showing YesNo Dialog",
                                                       "[PersistentClass] Asking Yes/No for Quit Game"}));
}

TEST_F(Dialogs, EachStepOfTheConsentDialogIsLoggedInOrder) {
    persist->UserHasRequestedGDPRDialogOnScreen();
    maintain();
    persist->UserHasMadeGDPRChoice(false, true, false);
    maintain();
    // The dialog is destroyed before the choice is saved, which is the order the handler must keep
    // for this list to match.
    EXPECT_EQ(dialogLines(),
              (std::vector<std::string>{
                  "[PersistentClass] User is requesting GDPR Dialog",
                  "[PersistentClass] Creating and showing GDPR Dialog Object",
                  "[PersistentClass] Destroying GDPR Dialog from HandleReceivedMessageFromGDPRDialog()",
                  "[PersistentClass] User has opted for GDPR NON Personalized - saving data"}));
    EXPECT_TRUE(storedFile2().userWantsNonPersonalisedAds);

    // Shown again after being hidden; taken down when the request goes away unanswered.
    persist->UserHasRequestedGDPRDialogOnScreen();
    maintain();
    ASSERT_NE(persist->GDPR_DialogInstance, nullptr);
    persist->GDPR_DialogInstance->getComponent<GDPRContainerScript>()->HideDialog();
    Log::clear();
    maintain();
    // Withdraws the request directly, with no answer given. The dialog then comes down through the
    // maintenance path, not the answer handler, which is why the last line names MaintainGDPR().
    persist->GDPR_UserHasRequestedOpen = false;
    maintain();
    EXPECT_EQ(dialogLines(),
              (std::vector<std::string>{"[PersistentClass] Showing GDPR Dialog",
                                        "[PersistentClass] Destroying GDPR Dialog from MaintainGDPR()"}));
    EXPECT_EQ(persist->GDPR_DialogInstance, nullptr);
}

TEST_F(Dialogs, OpenDialogsAreTakenDownWithThePersistentObject) {
    persist->UserHasRequestedYesNoDialogOnScreen(true, false, false);
    persist->UserHasRequestedGDPRDialogOnScreen();
    // One update opens both dialogs; a pending question does not hold back the consent dialog.
    maintain();
    ASSERT_TRUE(persist->IsYesNoDialogOpen());
    ASSERT_TRUE(persist->IsGDPRDialogOpen());
    Log::clear();
    // From here on persist points at an object being destroyed, so the rest of the test reads the
    // log and does not go through it. The step gives the destruction a frame to finish.
    sw::destroy(&persist->gameObject());
    step();
    EXPECT_EQ(dialogLines(),
              (std::vector<std::string>{"[PersistentClass] Destroying GDPR Dialog from OnDestroy()",
                                        "[PersistentClass] Destroying YesNo Dialog from OnDestroy()"}));
}

// Needs no fixture: the size is worked out by a static function from its arguments alone.
TEST(ConsentSizing, TallScreensGrowTheReferenceResolution) {
    // The factor is 0.6 of the view height divided by 23.5, but not below 1. A 1080x1920 window
    // gives a view 24 * 1920 / 1080 = 42.67 high; 0.6 of that is 25.6, and 25.6 / 23.5 is about
    // 1.089, so 1280x1000 grows to about 1394x1089. A view of 13.5 gives 8.1, well under 23.5, and
    // leaves the size alone. The last row sits exactly on the boundary, where the factor is 1.
    const struct {
        float viewHeight;
        float factor;
    } cases[] = {{24.f * 1920.f / 1080.f, (24.f * 1920.f / 1080.f * 0.6f) / 23.5f},  // about 1.09
                 {13.5f, 1.f},
                 {23.5f / 0.6f, 1.f}};
    for (const auto& c : cases) {
        const Vec2 r = GDPRContainerScript::fittedReferenceResolution(c.viewHeight, {1280.f, 1000.f});
        EXPECT_NEAR(r.x, 1280.f * c.factor, 1e-2f) << c.viewHeight;
        EXPECT_NEAR(r.y, 1000.f * c.factor, 1e-2f) << c.viewHeight;
    }
    // Checks against a number worked out by hand, so an error shared by the table's formula and
    // the function would still show.
    EXPECT_NEAR(GDPRContainerScript::fittedReferenceResolution(42.6667f, {1280.f, 1000.f}).y / 1000.f, 1.089f,
                1e-3f);
}

}  // namespace

namespace {

// Each paragraph and button of the consent dialog keeps its own room inside a panel that stays on
// the screen, in scripts whose lines stand taller than Latin and on a tall screen.
TEST_F(Dialogs, TheConsentDialogKeepsEveryPartApartAndOnScreen) {
    const struct {
        int language;
        int w, h;
    } cases[] = {{PersistentLocalScript::LANGUAGES::UK, 1280, 720},
                 {PersistentLocalScript::LANGUAGES::ARAB, 1280, 720},
                 {PersistentLocalScript::LANGUAGES::JAPAN, 1280, 720},
                 {PersistentLocalScript::LANGUAGES::RUSSIA, 1080, 1920}};
    for (const auto& c : cases) {
        // The language and window are set before the dialog is asked for, so each row gets a
        // dialog built for them. That relies on the previous row's dialog being gone, which the
        // end of the loop asserts.
        persist->SetCurrentLanguageNumber(c.language);
        Screen::setSize(c.w, c.h);
        persist->UserHasRequestedGDPRDialogOnScreen();
        steps(2);
        ASSERT_NE(persist->GDPR_DialogInstance, nullptr);
        const auto* d = persist->GDPR_DialogInstance->getComponent<GDPRContainerScript>();
        const DialogCanvas::Layout l = d->layoutFor(c.w, c.h);
        SCOPED_TRACE(std::to_string(c.language) + " at " + std::to_string(c.w));
        EXPECT_GE(l.panel.x, 0.f);
        EXPECT_GE(l.panel.y, 0.f);
        EXPECT_LE(l.panel.x + l.panel.width, static_cast<float>(c.w));
        EXPECT_LE(l.panel.y + l.panel.height, static_cast<float>(c.h));
        // Fatal, because the loop below indexes three paragraphs.
        ASSERT_EQ(l.paragraphs.size(), 3u);
        // Measuring uses the font size the layout chose, so the text is judged at the size that
        // goes with these boxes.
        TextStyle style;
        style.fontSize = l.fontPx;
        const std::string texts[3] = {d->topParaText, d->midParaText, d->btmParaText};
        // The lowest edge used so far. It starts at the panel's top and moves to the end of each
        // paragraph in turn: a paragraph at y 100 with height 40 means the next may not start
        // above 140. After the loop it is the end of the last paragraph, which the buttons must
        // stay below.
        float bottom = l.panel.y;
        for (std::size_t i = 0; i < 3; ++i) {
            const GuiRect& p = l.paragraphs[i];
            EXPECT_GE(p.y, bottom);
            const std::string wrapped = GUIBoxContainerScript::wrapToWidth(
                texts[i], p.width, [&style](const std::string& t) { return Gui::measure(t, style); });
            // Half a pixel of slack allows for rounding between the box and the measured text.
            EXPECT_GE(p.height + 0.5f, Gui::measure(wrapped, style).y)
                << "paragraph " << i << " fits its room";
            bottom = p.y + p.height;
        }
        ASSERT_EQ(l.buttons.size(), 3u);
        for (const GuiRect& b : l.buttons) {
            EXPECT_GE(b.y, bottom);
            EXPECT_LE(b.y + b.height, l.panel.y + l.panel.height);
        }
        // The link closes the dialog without storing a consent choice, so the rows do not affect
        // each other that way. d must not be used after this.
        persist->UserHasMadeGDPRChoice(false, false, true);
        steps(2);
        ASSERT_EQ(persist->GDPR_DialogInstance, nullptr);
    }
}

}  // namespace

namespace {

// The box a piece of the dialog's art covers, in window pixels from the top-left corner.
GuiRect pixelsCovered(const NineSliceRenderer& r) {
    const CameraView v = Camera::main()->view();
    const Bounds b = r.bounds();
    // World y grows upwards and window y downwards, so the top-left pixel comes from the smallest
    // x and the largest y. Mixing the corners up would give a negative height.
    const Vec2 tl = v.worldToScreen({b.min.x, b.max.y}), br = v.worldToScreen({b.max.x, b.min.y});
    return {tl.x, tl.y, br.x - tl.x, br.y - tl.y};
}

::testing::AssertionResult sameBox(const GuiRect& a, const GuiRect& b) {
    // The tolerance applies to position and size separately: an edge at 100.4 matches 100, one at
    // 100.6 does not.
    const float tol = 0.5f;
    if (std::abs(a.x - b.x) <= tol && std::abs(a.y - b.y) <= tol && std::abs(a.width - b.width) <= tol &&
        std::abs(a.height - b.height) <= tol)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "(" << a.x << ", " << a.y << ", " << a.width << " x " << a.height << ") is not (" << b.x << ", "
           << b.y << ", " << b.width << " x " << b.height << ")";
}

// The panel and buttons are drawn as the dialog art under the text, over the laid-out boxes, on
// any window; the chosen button wears the gold plate.
TEST_F(Dialogs, TheArtCoversTheLayoutOnAnyWindowAndMarksTheChosenButton) {
    persist->UserHasRequestedYesNoDialogOnScreen(true, false, false);
    steps(2);
    YesNoDialogScript* d = yesNo();
    ASSERT_NE(d, nullptr);
    // Fatal, because the pieces of art are dereferenced below without a check.
    ASSERT_TRUE(d->drawsArt());
    for (auto [w, h] : {std::pair{1280, 720}, std::pair{800, 600}, std::pair{1080, 1920}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        Screen::setSize(w, h);
        // The art follows the window during a frame, so one has to run between the resize and the
        // comparison with the new layout.
        step();
        const DialogCanvas::Layout l = d->layoutFor(w, h);
        EXPECT_TRUE(sameBox(pixelsCovered(*d->panelPiece()->getComponent<NineSliceRenderer>()), l.panel));
        for (int i = 0; i < 2; ++i)
            EXPECT_TRUE(
                sameBox(pixelsCovered(*d->buttonPiece(i)->getComponent<NineSliceRenderer>()), l.buttons[i]))
                << "button " << i;
        // The dimming layer has to reach at least the edges of the view on each side; unlike the
        // panel it may go beyond them, so these are inequalities. The view is read again for each
        // window, as its size changes with the shape.
        const Bounds dim = d->dimPiece()->getComponent<SpriteRenderer>()->bounds();
        const CameraView v = Camera::main()->view();
        EXPECT_LE(dim.min.x, v.center.x - v.viewWidth() / 2);
        EXPECT_GE(dim.max.x, v.center.x + v.viewWidth() / 2);
        EXPECT_LE(dim.min.y, v.center.y - v.viewHeight() / 2);
        EXPECT_GE(dim.max.y, v.center.y + v.viewHeight() / 2);
    }
    // Reads the sprite at each call, so the same helper shows the plates before and after the
    // highlight moves. It holds d, and so is no use once the dialog is answered.
    auto plate = [d](int i) { return d->buttonPiece(i)->getComponent<NineSliceRenderer>()->sprite->id; };
    EXPECT_EQ(plate(1), DialogCanvas::BUTTON_SELECTED_SPRITE) << "No is chosen first";
    EXPECT_EQ(plate(0), DialogCanvas::BUTTON_SPRITE);
    tap(SDL_SCANCODE_LEFT);
    EXPECT_EQ(plate(0), DialogCanvas::BUTTON_SELECTED_SPRITE);
    EXPECT_EQ(plate(1), DialogCanvas::BUTTON_SPRITE);
    // The art belongs to the dialog: answering takes it all away.
    step({key(SDL_SCANCODE_ESCAPE, true)});
    // The frame after the press takes the dialog down. The names are then looked up in the scene
    // itself, since pieces left behind would no longer be reachable through the dialog.
    step({key(SDL_SCANCODE_ESCAPE, false)});
    EXPECT_EQ(persist->YesNo_Dialog_Instance, nullptr);
    for (const char* name : {"Dim", "Panel", "ButtonPlate"}) EXPECT_EQ(scene->find(name), nullptr) << name;
}

// An advert put over an open dialog takes the input: the key that closes the advert does not
// answer the dialog under it.
TEST_F(Dialogs, WhileAnAdvertCoversTheDialogTheDialogTakesNoInput) {
    sw::testing::AdvertOverScreen advert;
    advert.install(*persist);
    persist->UserHasRequestedYesNoDialogOnScreen(true, false, false);
    steps(3);
    ASSERT_TRUE(persist->IsYesNoDialogOpen());
    advert.show();
    ASSERT_TRUE(persist->IsAdBlockingScreen());
    // Without the advert, Left would move to Yes, Return would answer it and Escape would say No.
    // Trying all three covers both the highlight and the two ways to answer.
    tap(SDL_SCANCODE_LEFT);
    step({key(SDL_SCANCODE_RETURN, true)});
    step({key(SDL_SCANCODE_RETURN, false)});
    step({key(SDL_SCANCODE_ESCAPE, true)});
    step({key(SDL_SCANCODE_ESCAPE, false)});
    // No is still highlighted and neither answer is noted, so the key presses were not stored up
    // for later either.
    EXPECT_EQ(yesNo()->selectedButton, 1);
    EXPECT_FALSE(persist->YesNo_YesPressed);
    EXPECT_FALSE(persist->YesNo_NoPressed);
    advert.close();
    tap(SDL_SCANCODE_LEFT);
    EXPECT_EQ(yesNo()->selectedButton, 0) << "with the advert gone the dialog answers again";
}

}  // namespace

namespace {

// In Arabic the row of answers reads from the right: Yes stands right of No and the arrows move
// across the row as it is drawn.
TEST_F(Dialogs, InARightToLeftLanguageTheButtonsReadFromTheRight) {
    // Index 0 is Yes and 1 is No in both languages; what swaps is where they stand. So in the
    // first row Right has nowhere to go from No and Left reaches Yes, and in the Arabic row the
    // arrows trade places.
    const struct {
        int language;
        bool yesOnTheRight;
        int scancode;  // the arrow that moves from No to Yes
    } cases[] = {{PersistentLocalScript::LANGUAGES::UK, false, SDL_SCANCODE_LEFT},
                 {PersistentLocalScript::LANGUAGES::ARAB, true, SDL_SCANCODE_RIGHT}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        persist->SetCurrentLanguageNumber(c.language);
        persist->UserHasRequestedYesNoDialogOnScreen(true, false, false);
        steps(2);
        YesNoDialogScript* d = yesNo();
        ASSERT_NE(d, nullptr);
        const DialogCanvas::Layout l = d->layoutFor(1280, 720);
        EXPECT_EQ(l.buttons[0].x > l.buttons[1].x, c.yesOnTheRight);
        EXPECT_EQ(d->selectedButton, 1);
        // Tries the opposite arrow first: it must neither wrap round to Yes nor move off the end.
        tap(c.scancode == SDL_SCANCODE_LEFT ? SDL_SCANCODE_RIGHT : SDL_SCANCODE_LEFT);
        EXPECT_EQ(d->selectedButton, 1) << "No is at that end already";
        tap(c.scancode);
        EXPECT_EQ(d->selectedButton, 0);
        // Answers No to clear the question. While it was pending, the next language's request
        // would be ignored and the old dialog checked again.
        step({key(SDL_SCANCODE_ESCAPE, true)});
        step({key(SDL_SCANCODE_ESCAPE, false)});
        steps(2);
        ASSERT_EQ(persist->YesNo_Dialog_Instance, nullptr);
    }
}

}  // namespace

namespace {

// A word longer than its button ("Datenschutzerklärung", "персонализированная", a katakana word,
// which a caption keeps whole) shrinks the captions until every line fits inside its button.
TEST_F(Dialogs, EveryConsentCaptionFitsItsButton) {
    for (int language : {PersistentLocalScript::LANGUAGES::GERMANY, PersistentLocalScript::LANGUAGES::RUSSIA,
                         PersistentLocalScript::LANGUAGES::JAPAN, PersistentLocalScript::LANGUAGES::UK})
        for (auto [w, h] : {std::pair{1280, 720}, std::pair{800, 600}}) {
            SCOPED_TRACE(std::to_string(language) + " at " + std::to_string(w));
            persist->SetCurrentLanguageNumber(language);
            persist->destroyTextBoxContainer(0);  // as the intro does each frame no box is wanted
            Screen::setSize(w, h);
            persist->UserHasRequestedGDPRDialogOnScreen();
            steps(2);
            ASSERT_NE(persist->GDPR_DialogInstance, nullptr);
            const auto* d = persist->GDPR_DialogInstance->getComponent<GDPRContainerScript>();
            const DialogCanvas::Layout l = d->layoutFor(w, h);
            TextStyle style;
            // Captions have their own size, separate from the paragraphs' font size, because they
            // may have to shrink to fit while the text above does not.
            style.fontSize = l.captionPx;
            const std::string captions[3] = {d->allowText, d->linkText, d->denyText};
            ASSERT_EQ(l.buttons.size(), 3u);
            for (std::size_t i = 0; i < 3; ++i) {
                const GuiRect& b = l.buttons[i];
                // Lines are wrapped to the button's width less one paragraph font size, which
                // leaves a margin at the sides. With a button 300 wide and a font of 20, lines
                // break at 280; a single word 310 wide stays whole, goes past the button and fails
                // the width check below.
                const std::string wrapped = GUIBoxContainerScript::wrapToWidth(
                    captions[i], b.width - static_cast<float>(l.fontPx),
                    [&style](const std::string& t) { return Gui::measure(t, style); }, true);
                const Vec2 size = Gui::measure(wrapped, style);
                EXPECT_LE(size.x, b.width) << captions[i];
                EXPECT_LE(size.y, b.height) << captions[i];
            }
            // Shrinking has a floor: a caption must fit without going under 8 pixels, where it
            // would be hard to read.
            EXPECT_GE(l.captionPx, 8);
            persist->UserHasMadeGDPRChoice(false, false, true);
            steps(2);
            ASSERT_EQ(persist->GDPR_DialogInstance, nullptr);
        }
    // Puts the window back for the normal end of the test. If an assertion returns earlier, the
    // fixture's SetUp sets 1280x720 again for the next one.
    Screen::setSize(1280, 720);
}

}  // namespace
