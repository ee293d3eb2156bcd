#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <thread>

#include "engine/platform/AtomicFile.h"
#include "engine/platform/DataDirectory.h"
#include "engine/platform/SystemLanguage.h"

using namespace sw;
namespace fs = std::filesystem;

namespace {

fs::path freshDir(const std::string& name) {
    const fs::path d =
        fs::temp_directory_path() / ("sparkwheel-platform-" + name + "-" + std::to_string(::getpid()));
    fs::remove_all(d);
    fs::create_directories(d);
    return d;
}

std::vector<std::uint8_t> bytes(const std::string& s) {
    return {s.begin(), s.end()};
}

int entriesIn(const fs::path& dir) {
    int n = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir)) ++n;
    return n;
}

// Sets or clears environment variables for one test and puts the old values back afterwards.
class EnvGuard final {
  public:
    void set(const char* name, const char* value) {
        if (!m_saved.count(name)) {
            const char* old = std::getenv(name);
            m_saved[name] = old ? std::optional<std::string>(old) : std::nullopt;
        }
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ~EnvGuard() {
        for (auto& [name, value] : m_saved) {
            if (value)
                ::setenv(name.c_str(), value->c_str(), 1);
            else
                ::unsetenv(name.c_str());
        }
    }

  private:
    std::map<std::string, std::optional<std::string>> m_saved;
};

TEST(AtomicFile, WriteReplacesTheWholeFileAndLeavesNoTemporaryBehind) {
    const fs::path dir = freshDir("atomic");
    const std::string path = (dir / "f.dat").string();
    std::string error;
    ASSERT_TRUE(AtomicFile::write(path, bytes("a much longer first version"), error)) << error;
    ASSERT_TRUE(AtomicFile::write(path, bytes("short"), error)) << error;
    const auto back = AtomicFile::read(path, error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(*back, bytes("short")) << "no tail of the longer old contents survives";
    EXPECT_EQ(entriesIn(dir), 1);
    fs::remove_all(dir);
}

TEST(AtomicFile, AFailedWriteKeepsTheOldFileAndSaysWhy) {
    const fs::path dir = freshDir("atomic-fail");
    const std::string path = (dir / "f.dat").string();
    std::string error;
    ASSERT_TRUE(AtomicFile::write(path, bytes("old"), error));

    // Writing under a regular file can never succeed, even for root.
    EXPECT_FALSE(AtomicFile::write(path + "/inner.dat", bytes("new"), error));
    EXPECT_NE(error.find(path), std::string::npos) << error;

    if (::geteuid() != 0) {
        ::chmod(dir.c_str(), 0555);
        error.clear();
        EXPECT_FALSE(AtomicFile::write(path, bytes("new"), error));
        EXPECT_FALSE(error.empty());
        ::chmod(dir.c_str(), 0755);
    }
    EXPECT_EQ(*AtomicFile::read(path, error), bytes("old"));
    EXPECT_EQ(entriesIn(dir), 1) << "no temporary file is left behind";
    fs::remove_all(dir);
}

TEST(AtomicFile, ReadRefusesWhatIsNotASmallRegularFile) {
    const fs::path dir = freshDir("atomic-read");
    std::string error;
    EXPECT_FALSE(AtomicFile::read((dir / "missing").string(), error));
    EXPECT_NE(error.find("cannot open"), std::string::npos) << error;
    EXPECT_FALSE(AtomicFile::read(dir.string(), error));
    EXPECT_FALSE(error.empty());
    {
        std::ofstream big(dir / "big", std::ios::binary);
        big << std::string(AtomicFile::kMaxReadSize + 1, 'x');
    }
    EXPECT_FALSE(AtomicFile::read((dir / "big").string(), error));
    EXPECT_NE(error.find("too large"), std::string::npos) << error;

    EXPECT_TRUE(AtomicFile::exists(dir.string()));
    fs::create_symlink(dir / "nowhere", dir / "dangling");
    EXPECT_TRUE(AtomicFile::exists((dir / "dangling").string()))
        << "a dangling link is still something in the way";
    EXPECT_FALSE(AtomicFile::exists((dir / "missing").string()));
    fs::remove_all(dir);
}

// A named pipe at the path must not hold the reader until some writer turns up: it is refused
// at once like any other thing that is not a regular file.
TEST(AtomicFile, ReadingAFifoReturnsAtOnceWithoutAWriter) {
    const fs::path dir = freshDir("atomic-fifo");
    const std::string fifo = (dir / "pipe").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    std::atomic<bool> done{false};
    std::optional<std::vector<std::uint8_t>> got;
    std::string error;
    std::thread reader([&] {
        got = AtomicFile::read(fifo, error);
        done = true;
    });
    for (int i = 0; i < 500 && !done; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    const bool returnedWithoutAWriter = done;
    if (!returnedWithoutAWriter) {
        // Let a blocked reader go so that the test fails instead of hanging.
        const int fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0) ::close(fd);
    }
    reader.join();
    EXPECT_TRUE(returnedWithoutAWriter);
    EXPECT_FALSE(got);
    EXPECT_NE(error.find("is not a regular file"), std::string::npos) << error;
    fs::remove_all(dir);
}

TEST(AtomicFile, MoveAsideReplacesAnOlderCopy) {
    const fs::path dir = freshDir("atomic-move");
    std::string error;
    ASSERT_TRUE(AtomicFile::write((dir / "a").string(), bytes("new"), error));
    ASSERT_TRUE(AtomicFile::write((dir / "a.bad").string(), bytes("older"), error));
    ASSERT_TRUE(AtomicFile::moveAside((dir / "a").string(), (dir / "a.bad").string(), error)) << error;
    EXPECT_FALSE(fs::exists(dir / "a"));
    EXPECT_EQ(*AtomicFile::read((dir / "a.bad").string(), error), bytes("new"));
    EXPECT_FALSE(AtomicFile::moveAside((dir / "a").string(), (dir / "b").string(), error));
    fs::remove_all(dir);
}

TEST(DataDirectory, FollowsXdgThenHomeAndTheOverrideWinsAndIsCreated) {
    EnvGuard env;
    const fs::path root = freshDir("datadir");
    DataDirectory::setOverride("");

    env.set("XDG_DATA_HOME", (root / "xdg").c_str());
    env.set("HOME", (root / "home").c_str());
    EXPECT_EQ(DataDirectory::defaultPath(), (root / "xdg" / "sparkwheel").string());
    EXPECT_EQ(DataDirectory::path(), (root / "xdg" / "sparkwheel").string());
    EXPECT_TRUE(fs::is_directory(root / "xdg" / "sparkwheel")) << "created when missing";

    env.set("XDG_DATA_HOME", nullptr);
    EXPECT_EQ(DataDirectory::defaultPath(), (root / "home" / ".local" / "share" / "sparkwheel").string());
    env.set("XDG_DATA_HOME", "relative/path");
    EXPECT_EQ(DataDirectory::defaultPath(), (root / "home" / ".local" / "share" / "sparkwheel").string())
        << "a relative XDG_DATA_HOME is ignored";

    DataDirectory::setOverride((root / "chosen" / "deep").string() + "//");
    EXPECT_EQ(DataDirectory::path(), (root / "chosen" / "deep").string()) << "no trailing separator";
    EXPECT_TRUE(fs::is_directory(root / "chosen" / "deep"));
    DataDirectory::setOverride("");
    fs::remove_all(root);
}

TEST(SystemLanguage, LocaleNamesGiveTheirLanguage) {
    const std::pair<const char*, const char*> cases[] = {
        {"pt_BR.UTF-8", "pt"}, {"pt-PT", "pt"}, {"de", "de"},       {"zh_TW", "zh"},
        {"zh-Hans", "zh"},     {"FR_fr", "fr"}, {"sr@latin", "sr"}, {"C", ""},
        {"POSIX", ""},         {"C.UTF-8", ""}, {"", ""},           {"1x", ""},
        {"fil_PH", "fil"},     {"abcd", ""},
    };
    for (const auto& [locale, code] : cases)
        EXPECT_EQ(SystemLanguage::fromLocaleName(locale), code) << locale;
}

TEST(SystemLanguage, EnvironmentPrecedenceAndOverride) {
    EnvGuard env;
    env.set("LANGUAGE", "C:it_IT:en");
    env.set("LC_ALL", "de_DE.UTF-8");
    env.set("LC_MESSAGES", nullptr);
    env.set("LANG", "fr_FR.UTF-8");
    EXPECT_EQ(SystemLanguage::fromEnvironment(), "it") << "the first usable entry of LANGUAGE";
    env.set("LANGUAGE", "");
    EXPECT_EQ(SystemLanguage::fromEnvironment(), "de");
    env.set("LC_ALL", nullptr);
    env.set("LC_MESSAGES", "ru_RU");
    EXPECT_EQ(SystemLanguage::fromEnvironment(), "ru");
    env.set("LC_MESSAGES", nullptr);
    EXPECT_EQ(SystemLanguage::fromEnvironment(), "fr");
    env.set("LC_ALL", "C");
    EXPECT_EQ(SystemLanguage::fromEnvironment(), "") << "LC_ALL=C names no language, whatever LANG says";

    SystemLanguage::setOverride("ja_JP.UTF-8");
    EXPECT_EQ(SystemLanguage::code(), "ja");
    SystemLanguage::clearOverride();
}

}  // namespace
