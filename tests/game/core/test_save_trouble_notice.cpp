// The could-not-save notice: up for four seconds after any save that fails, in the player's
// language, again after each later failure, and never after a save that worked.
#include "PersistentFixture.h"
#include "game/core/GUIBoxContainerScript.h"
#include "game/core/SaveTroubleNotice.h"

namespace {

using G = GUIBoxContainerScript;

class SaveTroubleNoticeTest : public PersistentFixture {
  protected:
    void SetUp() override {
        PersistentFixture::SetUp();
        G::registerTemplate();
    }
    // A data directory below a regular file cannot be created or written, even by root.
    void makeSavesUnwritable() {
        write(root / "plainfile", {0});
        dataDir = root / "plainfile" / "data";
        sw::DataDirectory::setOverride(dataDir.string());
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) scene->step();
    }
};

TEST_F(SaveTroubleNoticeTest, AFailedSaveShowsItForFourSecondsInThePlayersLanguage) {
    makeSavesUnwritable();
    PersistentLocalScript& p = start();  // the first start's saves all fail
    ASSERT_NE(SaveTroubleNotice::Instance, nullptr);
    SaveTroubleNotice& notice = *SaveTroubleNotice::Instance;
    EXPECT_TRUE(notice.isShowing());
    ASSERT_NE(notice.box(), nullptr);
    EXPECT_EQ(notice.box()->getCurrentRequestedNum(), G::SAVE_FAILED);
    EXPECT_TRUE(notice.box()->isContainerEnabled());
    // The device speaks Portuguese (the fixture's), and so does the notice.
    EXPECT_EQ(notice.box()->GetStringFromResources("savefailed"),
              "Não foi possível gravar o progresso: a pasta de dados está cheia ou só permite leitura");
    EXPECT_TRUE(notice.gameObject().dontDestroyOnLoad()) << "it stays up across a scene load";

    // 4 s at 60 frames a second: still up on frame 239, gone by frame 241.
    frames(239);
    EXPECT_TRUE(notice.isShowing());
    frames(2);
    EXPECT_FALSE(notice.isShowing());
    EXPECT_FALSE(notice.box()->isContainerEnabled());

    // The next failure brings it back for the whole time, in the language chosen since.
    p.SetCurrentLanguageNumber(PersistentLocalScript::LANGUAGES::GERMANY);
    ASSERT_TRUE(notice.isShowing());
    EXPECT_FLOAT_EQ(notice.timeLeft(), SaveTroubleNotice::SHOW_SECONDS);
    EXPECT_EQ(notice.box()->getCurrentLanguage(), "German");
    EXPECT_TRUE(notice.box()->isContainerEnabled());
}

TEST_F(SaveTroubleNoticeTest, ADamagedFileThatMustStayInPlaceShowsItOnEverySave) {
    // Every name for a damaged copy is taken by a folder, so the damaged file cannot be moved
    // aside and the game must not save over it: the player's changes go unsaved.
    write(file1(), {1, 2, 3});
    for (int n = 1; n <= 5; ++n)
        std::filesystem::create_directories(n == 1 ? file1().string() + ".bad"
                                                   : file1().string() + ".bad." + std::to_string(n));
    PersistentLocalScript& p = start();
    ASSERT_NE(SaveTroubleNotice::Instance, nullptr);
    EXPECT_TRUE(SaveTroubleNotice::Instance->isShowing());
    frames(241);
    EXPECT_FALSE(SaveTroubleNotice::Instance->isShowing());
    p.SetRiderToFemale();
    EXPECT_TRUE(SaveTroubleNotice::Instance->isShowing());
    EXPECT_EQ(read(file1()), (std::vector<std::uint8_t>{1, 2, 3})) << "the damaged file is left as it was";
}

TEST_F(SaveTroubleNoticeTest, SavesThatWorkShowNothing) {
    PersistentLocalScript& p = start();
    p.SetMusicToOFF();
    p.SetRiderToFemale();
    frames(5);
    EXPECT_TRUE(SaveTroubleNotice::Instance == nullptr || !SaveTroubleNotice::Instance->isShowing());
}

}  // namespace
