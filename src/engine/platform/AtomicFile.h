#pragma once
#include <chrono>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace sw {

/// Small files that must never be left half written. A write goes to a temporary file in the
/// same directory, is flushed to the disk and then renamed over the old file, so after a crash
/// the path holds either the old or the new contents.
class AtomicFile final {
  public:
    /// Files larger than this are not read: nothing we keep this way comes close.
    static constexpr std::uintmax_t kMaxReadSize = 1u << 20;

    /// True when something (a file, a directory, ...) is at the path.
    static bool exists(const std::string& path);

    /// The whole file, or nothing with the reason in error (missing, unreadable, too large).
    static std::optional<std::vector<std::uint8_t>> read(const std::string& path, std::string& error);

    /// Replaces the file at path with bytes. On failure the old file is untouched, no temporary
    /// file is left behind, and error says what went wrong.
    static bool write(const std::string& path, std::span<const std::uint8_t> bytes, std::string& error);

    /// Removes the temporary files an interrupted write() to path left behind (regular files named
    /// "<path>.tmp-XXXXXX") once they are older than minAge, so that a write still going on in
    /// another process is left alone. Returns how many were removed.
    static int removeStaleTemporaries(const std::string& path, std::chrono::seconds minAge);

    /// Renames path to destination, replacing whatever was there.
    static bool moveAside(const std::string& path, const std::string& destination, std::string& error);
};

}  // namespace sw
