// The installed game: `cmake --install` into a scratch prefix puts every file where a Linux
// desktop looks for it, the desktop validators accept the entry and the metainfo, and the
// installed binary runs from there with no help from the build tree or the environment.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <vector>

#include "e2e/RunBinary.h"

namespace fs = std::filesystem;

namespace {

const std::string kId = SPARKWHEEL_APP_ID;

// One install shared by the tests of this file.
class Installed : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        prefix = new fs::path(freshTempDir("install") / "prefix");
        const RunResult r = runCommand(std::string("\"") + SPARKWHEEL_CMAKE + "\" --install \"" +
                                       SPARKWHEEL_BUILD_DIR + "\" --prefix \"" + prefix->string() + "\"");
        installOk = r.exitCode == 0;
        installOutput = new std::string(r.output);
    }
    static void TearDownTestSuite() {
        delete prefix;
        delete installOutput;
    }
    void SetUp() override { ASSERT_TRUE(installOk) << *installOutput; }

    static fs::path* prefix;
    static std::string* installOutput;
    static bool installOk;
};
fs::path* Installed::prefix = nullptr;
std::string* Installed::installOutput = nullptr;
bool Installed::installOk = false;

// Width and height from a PNG's header chunk (big-endian, bytes 16..23).
std::pair<std::uint32_t, std::uint32_t> pngSize(const fs::path& p) {
    const std::string b = readWholeFile(p);
    if (b.size() < 24 || b.compare(1, 3, "PNG") != 0) return {0, 0};
    auto be = [&](std::size_t at) {
        std::uint32_t v = 0;
        for (std::size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(b[at + i]);
        return v;
    };
    return {be(16), be(20)};
}

TEST_F(Installed, EveryFileIsWhereTheDesktopLooks) {
    const std::vector<std::string> files = {"bin/sparkwheel",
                                            "share/applications/" + kId + ".desktop",
                                            "share/metainfo/" + kId + ".metainfo.xml",
                                            "share/man/man6/sparkwheel.6.gz",
                                            "share/icons/hicolor/scalable/apps/" + kId + ".svg",
                                            std::string("share/sparkwheel/art/atlas.txt"),
                                            std::string("share/sparkwheel/assets/strings/lang.xml"),
                                            std::string("share/sparkwheel/assets/config/settings.txt"),
                                            std::string("share/sparkwheel/assets/docs/privacy.html"),
                                            std::string("share/sparkwheel/assets/levels/LevelMap01.tmx"),
                                            std::string("share/sparkwheel/assets/levels/LevelMap16.tmx"),
                                            std::string("share/sparkwheel/screenshots/title.png")};
    for (const std::string& rel : files) EXPECT_TRUE(fs::is_regular_file(*prefix / rel)) << rel;
    const auto perms = fs::status(*prefix / "bin/sparkwheel").permissions();
    EXPECT_NE(perms & fs::perms::others_exec, fs::perms::none);
    // The art's sources are baked at build time and stay out of the install.
    EXPECT_FALSE(fs::exists(*prefix / "share/sparkwheel/assets/art"));
}

TEST_F(Installed, TheIconComesInEveryHicolorSizeAtThatSize) {
    for (std::uint32_t size : {16u, 22u, 24u, 32u, 48u, 64u, 128u, 256u, 512u}) {
        const std::string s = std::to_string(size);
        const fs::path icon = *prefix / "share/icons/hicolor" / (s + "x" + s) / "apps" / (kId + ".png");
        EXPECT_EQ(pngSize(icon), std::make_pair(size, size)) << icon;
    }
}

// Every screenshot the metainfo names is served from where the build was told the committed
// pictures are, is one of those pictures at the size it states, and is installed beside the game.
// A build told of no such place names none, and no made-up address either.
TEST_F(Installed, TheMetainfoScreenshotsAreTheRepositorysOwnPictures) {
    const std::string meta = readWholeFile(*prefix / "share/metainfo" / (kId + ".metainfo.xml"));
    const std::regex image("<image type=\"source\" width=\"([0-9]+)\" height=\"([0-9]+)\">([^<]+)</image>");
    const fs::path committedDir =
        fs::path(SPARKWHEEL_SOURCE_ASSETS).parent_path() / "packaging" / "screenshots";
    const std::string base = std::string(SPARKWHEEL_SCREENSHOT_URL) + "/";
    int count = 0;
    for (auto it = std::sregex_iterator(meta.begin(), meta.end(), image); it != std::sregex_iterator();
         ++it) {
        ++count;
        const std::string url = (*it)[3];
        SCOPED_TRACE(url);
        EXPECT_EQ(url.rfind("https://", 0), 0u);
        ASSERT_EQ(url.rfind(base, 0), 0u) << "served from " << base;
        const fs::path committed = committedDir / url.substr(base.size());
        ASSERT_TRUE(fs::is_regular_file(committed)) << committed;
        const auto size = std::make_pair(static_cast<std::uint32_t>(std::stoul((*it)[1])),
                                         static_cast<std::uint32_t>(std::stoul((*it)[2])));
        EXPECT_EQ(pngSize(committed), size);
        const fs::path installed = *prefix / "share/sparkwheel/screenshots" / committed.filename();
        EXPECT_EQ(readWholeFile(installed), readWholeFile(committed)) << installed;
    }
    const bool served = !std::string(SPARKWHEEL_SCREENSHOT_URL).empty();
    EXPECT_EQ(count, served ? 3 : 0);
    EXPECT_EQ(meta.find("<screenshot type=\"default\">") != std::string::npos, served);
    EXPECT_EQ(meta.find("@"), std::string::npos) << "every placeholder is filled in";
    EXPECT_EQ(meta.find(".example"), std::string::npos);
}

// The metainfo as configured with the project's addresses known or not: each address known is
// named once in its own element, one not known is left out, and every form passes the validator.
// An address that is not a plain https one stops the configuration.
TEST(Metainfo, NamesOnlyTheAddressesItIsGiven) {
    const auto dir = freshTempDir("metainfo");
    const std::string home = "https://games.test/sparkwheel", repo = "https://code.test/sparkwheel";
    const struct {
        const char* name;
        std::string homepage, repository, screenshots;
        bool ok;
        std::vector<std::string> present, absent;
    } cases[] = {
        {"none", "", "", "", true, {}, {"<url", "<screenshot"}},
        {"homepage",
         home,
         "",
         "",
         true,
         {"<url type=\"homepage\">" + home + "</url>"},
         {"vcs-browser", "<screenshot"}},
        {"repository",
         "",
         repo,
         "",
         true,
         {"<url type=\"vcs-browser\">" + repo + "</url>", repo + "/raw/main/packaging/screenshots/title.png"},
         {"homepage"}},
        {"all",
         home,
         repo + "/",
         "https://cdn.test/shots/",
         true,
         {"<url type=\"homepage\">", "https://cdn.test/shots/tally.png", "<screenshot type=\"default\">"},
         {"/raw/main", "shots//"}},
        {"http", "http://games.test/", "", "", false, {}, {}},
        {"markup", "", "https://code.test/a\"><b>", "", false, {}, {}},
        {"spaces", "", "", "https://cdn.test/a b", false, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path out = dir / (std::string(c.name) + ".metainfo.xml");
        const auto quoted = [](const std::string& v) { return "'" + v + "'"; };
        const RunResult r = runCommand(
            std::string("\"") + SPARKWHEEL_CMAKE +
            "\" -DSW_METAINFO_IN=\"" SPARKWHEEL_METAINFO_TEMPLATE "\" -DSW_METAINFO_OUT=\"" + out.string() +
            "\" -DSW_APP_ID=" + kId + " -DPROJECT_VERSION=1.0.0 -DSPARKWHEEL_HOMEPAGE=" + quoted(c.homepage) +
            " -DSPARKWHEEL_REPOSITORY=" + quoted(c.repository) +
            " -DSW_SCREENSHOT_URL=" + quoted(c.screenshots) + " -P \"" SPARKWHEEL_METAINFO_SCRIPT "\"");
        if (!c.ok) {
            EXPECT_NE(r.exitCode, 0) << r.output;
            EXPECT_FALSE(fs::exists(out));
            continue;
        }
        ASSERT_EQ(r.exitCode, 0) << r.output;
        const std::string meta = readWholeFile(out);
        for (const std::string& s : c.present)
            EXPECT_NE(meta.find(s), std::string::npos) << s << "\n" << meta;
        for (const std::string& s : c.absent) EXPECT_EQ(meta.find(s), std::string::npos) << s << "\n" << meta;
        EXPECT_EQ(meta.find("@"), std::string::npos) << meta;
        const RunResult v = runCommand("appstreamcli validate --no-net \"" + out.string() + "\"");
        EXPECT_EQ(v.exitCode, 0) << v.output;
    }
}

TEST_F(Installed, TheDesktopEntryAndTheMetainfoPassTheirValidators) {
    const fs::path desktop = *prefix / "share/applications" / (kId + ".desktop");
    const RunResult d = runCommand("desktop-file-validate \"" + desktop.string() + "\"");
    EXPECT_EQ(d.exitCode, 0) << d.output;
    EXPECT_EQ(d.output, "") << "no warning either";
    const fs::path meta = *prefix / "share/metainfo" / (kId + ".metainfo.xml");
    const RunResult m = runCommand("appstreamcli validate --no-net \"" + meta.string() + "\"");
    EXPECT_EQ(m.exitCode, 0) << m.output;
    // The three agree on one id: the entry's file and icon, the metainfo's id and what it launches.
    EXPECT_NE(readWholeFile(meta).find("<id>" + kId + "</id>"), std::string::npos);
    EXPECT_NE(readWholeFile(desktop).find("\nIcon=" + kId + "\n"), std::string::npos);
    EXPECT_NE(readWholeFile(desktop).find("\nExec=sparkwheel\n"), std::string::npos);
    EXPECT_NE(readWholeFile(meta).find("<launchable type=\"desktop-id\">" + kId + ".desktop</launchable>"),
              std::string::npos);
}

TEST_F(Installed, TheManualPageListsTheOptionsWithItsVersionFilledIn) {
    const fs::path man = *prefix / "share/man/man6/sparkwheel.6.gz";
    const RunResult unpacked = runCommand("gzip -dc \"" + man.string() + "\"");
    ASSERT_EQ(unpacked.exitCode, 0) << unpacked.output;
    const std::string text = unpacked.output;
    for (const char* opt : {"headless", "level", "data", "verbose", "window", "screenshot", "replay",
                            "renderer", "print\\-gl\\-renderer", "draw\\-every\\-frame"})
        EXPECT_NE(text.find(opt), std::string::npos) << opt;
    EXPECT_EQ(text.find("@PROJECT_VERSION@"), std::string::npos) << "the version is filled in";
}

// Run from elsewhere, by the bare name found on PATH as a menu would, with every asset override
// cleared: the log names the prefix's own folders and the level loads from them.
TEST_F(Installed, TheInstalledGameFindsItsAssetsInItsPrefixFromAnywhere) {
    const fs::path dir = freshTempDir("install-run");
    const fs::path log = dir / "run.log";
    const RunResult r =
        runCommand("cd / && env -u SPARKWHEEL_ASSETS -u SPARKWHEEL_ART PATH=\"" + (*prefix / "bin").string() +
                   ":$PATH\" sparkwheel --headless --level 1 --frames 60" + " --data-dir \"" +
                   (dir / "data").string() + "\" --log \"" + log.string() + "\"");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const std::string text = readWholeFile(log);
    const fs::path share = fs::weakly_canonical(*prefix) / "share" / "sparkwheel";
    EXPECT_NE(text.find("[App] assets from " + (share / "assets").string() + "\n"), std::string::npos)
        << text;
    EXPECT_NE(text.find("[Render] sprite atlas from " + (share / "art").string() + "\n"), std::string::npos)
        << text;
    EXPECT_NE(text.find("[Scene] loaded \"Level01\""), std::string::npos) << text;
    EXPECT_EQ(text.find("ERROR:"), std::string::npos) << text;
    EXPECT_EQ(text.find("WARNING:"), std::string::npos) << "the settings file is installed too\n" << text;
}

// The Debian package is made from the same install and says what it needs.
TEST(DebianPackage, CPackBuildsADebWithTheGameItsFilesAndItsDependencies) {
    const fs::path dir = freshTempDir("deb");
    const RunResult made = runCommand("cpack --config \"" + std::string(SPARKWHEEL_BUILD_DIR) +
                                      "/CPackConfig.cmake\" -B \"" + dir.string() + "\"");
    ASSERT_EQ(made.exitCode, 0) << made.output;
    fs::path deb;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().extension() == ".deb") deb = e.path();
    ASSERT_FALSE(deb.empty()) << made.output;
    const RunResult list = runCommand("dpkg-deb -c \"" + deb.string() + "\"");
    ASSERT_EQ(list.exitCode, 0) << list.output;
    const std::vector<std::string> files = {"./usr/bin/sparkwheel",
                                            "./usr/share/applications/" + kId + ".desktop",
                                            "./usr/share/metainfo/" + kId + ".metainfo.xml",
                                            "./usr/share/icons/hicolor/48x48/apps/" + kId + ".png",
                                            std::string("./usr/share/sparkwheel/art/atlas.txt"),
                                            std::string("./usr/share/sparkwheel/assets/strings/lang.xml"),
                                            std::string("./usr/share/sparkwheel/assets/docs/privacy.html"),
                                            std::string("./usr/share/man/man6/sparkwheel.6.gz"),
                                            std::string("./usr/share/doc/sparkwheel/copyright"),
                                            std::string("./usr/share/doc/sparkwheel/changelog.gz")};
    for (const std::string& f : files) EXPECT_NE(list.output.find(" " + f + "\n"), std::string::npos) << f;
    const RunResult depends = runCommand("dpkg-deb -f \"" + deb.string() + "\" Depends Section");
    for (const char* pkg : {"libsdl2-2.0-0", "libbox2d2", "libopenal1", "libpugixml1v5", "fonts-noto-core",
                            "fonts-droid-fallback", "Section: games"})
        EXPECT_NE(depends.output.find(pkg), std::string::npos) << pkg << "\n" << depends.output;
    // The long description follows the summary line, each of its lines within 80 columns.
    const RunResult description = runCommand("dpkg-deb -f \"" + deb.string() + "\" Description");
    std::istringstream lines(description.output);
    std::string line;
    int longLines = 0;
    while (std::getline(lines, line)) {
        ++longLines;
        EXPECT_LE(line.size(), 81u) << line;  // the leading space Debian adds to continuation lines
    }
    EXPECT_GE(longLines, 3) << description.output;
    // The changelog is Debian's format, for this version, compressed.
    const RunResult changelog =
        runCommand("dpkg-deb --fsys-tarfile \"" + deb.string() +
                   "\" | tar -xOf - ./usr/share/doc/sparkwheel/changelog.gz | gzip -dc");
    ASSERT_EQ(changelog.exitCode, 0) << changelog.output;
    EXPECT_EQ(changelog.output.rfind(std::string("sparkwheel (") + SPARKWHEEL_VERSION + ") ", 0), 0u)
        << changelog.output;
}

}  // namespace
