#include "engine/platform/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace sw {

namespace {

std::string errnoText(const std::string& what, const std::string& path) {
    return what + " \"" + path + "\": " + std::strerror(errno);
}

std::string parentDirectory(const std::string& path) {
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    return parent.empty() ? std::string(".") : parent.string();
}

// Closes on scope exit unless released; keeps the error paths of write() short.
class Fd final {
  public:
    explicit Fd(int fd) : m_fd(fd) {}
    ~Fd() {
        if (m_fd >= 0) ::close(m_fd);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return m_fd; }
    int release() {
        const int fd = m_fd;
        m_fd = -1;
        return fd;
    }

  private:
    int m_fd;
};

bool writeAll(int fd, std::span<const std::uint8_t> bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (n == 0) {
            errno = EIO;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

bool AtomicFile::exists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::exists(std::filesystem::symlink_status(path, ec));
}

std::optional<std::vector<std::uint8_t>> AtomicFile::read(const std::string& path, std::string& error) {
    // Opened without blocking: a named pipe (or a device) at the path would otherwise hold the
    // game here until something writes to it. Only a regular file gets past the check below.
    Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (fd.get() < 0) {
        error = errnoText("cannot open", path);
        return std::nullopt;
    }
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0) {
        error = errnoText("cannot inspect", path);
        return std::nullopt;
    }
    if (!S_ISREG(st.st_mode)) {
        error = "\"" + path + "\" is not a regular file";
        return std::nullopt;
    }
    if (static_cast<std::uintmax_t>(st.st_size) > kMaxReadSize) {
        error = "\"" + path + "\" is too large (" + std::to_string(st.st_size) + " bytes)";
        return std::nullopt;
    }
    std::vector<std::uint8_t> data;
    data.reserve(static_cast<std::size_t>(st.st_size));
    std::uint8_t buf[4096];
    for (;;) {
        const ssize_t n = ::read(fd.get(), buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            error = errnoText("cannot read", path);
            return std::nullopt;
        }
        if (n == 0) break;
        data.insert(data.end(), buf, buf + n);
        if (data.size() > kMaxReadSize) {
            error = "\"" + path + "\" is too large";
            return std::nullopt;
        }
    }
    return data;
}

bool AtomicFile::write(const std::string& path, std::span<const std::uint8_t> bytes, std::string& error) {
    std::string tmp = path + ".tmp-XXXXXX";
    Fd fd(::mkstemp(tmp.data()));
    if (fd.get() < 0) {
        error = errnoText("cannot create a temporary file for", path);
        return false;
    }
    auto failWith = [&](const std::string& what) {
        error = errnoText(what, path);
        ::close(fd.release());
        ::unlink(tmp.c_str());
        return false;
    };
    // mkstemp makes the file private to us; give it the permissions of an ordinary user file.
    ::fchmod(fd.get(), 0644);
    if (!writeAll(fd.get(), bytes)) return failWith("cannot write");
    if (::fsync(fd.get()) != 0) return failWith("cannot flush");
    if (::close(fd.release()) != 0) {
        error = errnoText("cannot close", path);
        ::unlink(tmp.c_str());
        return false;
    }
    if (std::rename(tmp.c_str(), path.c_str()) != 0) {
        error = errnoText("cannot replace", path);
        ::unlink(tmp.c_str());
        return false;
    }
    // The rename itself is only durable once the directory entry is on the disk too.
    const std::string dir = parentDirectory(path);
    Fd dirFd(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dirFd.get() >= 0) ::fsync(dirFd.get());
    return true;
}

int AtomicFile::removeStaleTemporaries(const std::string& path, std::chrono::seconds minAge) {
    namespace fs = std::filesystem;
    const std::string prefix = fs::path(path).filename().string() + ".tmp-";
    const std::size_t suffixLength = 6;  // the XXXXXX of mkstemp
    std::error_code ec;
    fs::directory_iterator it(parentDirectory(path), ec);
    if (ec) return 0;
    const fs::file_time_type cutoff = fs::file_time_type::clock::now() - minAge;
    std::vector<fs::path> stale;
    for (const fs::directory_entry& e : it) {
        const std::string name = e.path().filename().string();
        if (name.size() != prefix.size() + suffixLength || name.compare(0, prefix.size(), prefix) != 0)
            continue;
        if (!e.is_regular_file(ec) || e.is_symlink(ec)) continue;
        const fs::file_time_type t = e.last_write_time(ec);
        if (!ec && t < cutoff) stale.push_back(e.path());
    }
    int removed = 0;
    for (const fs::path& p : stale)
        if (fs::remove(p, ec)) ++removed;
    return removed;
}

bool AtomicFile::moveAside(const std::string& path, const std::string& destination, std::string& error) {
    std::error_code ec;
    std::filesystem::rename(path, destination, ec);
    if (ec) {
        error = "cannot move \"" + path + "\" to \"" + destination + "\": " + ec.message();
        return false;
    }
    return true;
}

}  // namespace sw
