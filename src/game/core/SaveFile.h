#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace sw {
/// Reading and writing one save file safely. A file that is there but cannot be read or decoded
/// is moved aside to "<name>.bad" (then "<name>.bad.2" up to "<name>.bad.5"; with all five taken
/// the oldest copy goes) so the player's data is never silently overwritten; writes replace the
/// file atomically and a failed write is logged, never thrown.
class SaveFile final {
  public:
    /// Broken: damaged and moved aside. BrokenInPlace: damaged (or not ours to read) and no copy
    /// was made, so it is still at its path and must not be written over.
    enum class ReadOutcome { Loaded, Missing, Broken, BrokenInPlace };

    /// Decodes the file at path with decode(bytes, error). label names the file in the log
    /// ("Persistent Data File 1").
    template <class Decode>
    static ReadOutcome read(const std::string& path, const std::string& label, Decode&& decode) {
        if (!exists(path)) return ReadOutcome::Missing;
        std::string error;
        const std::optional<std::vector<std::uint8_t>> bytes = readBytes(path, error);
        if (bytes && decode(*bytes, error)) return ReadOutcome::Loaded;
        if (!bytes && lockedAway(path)) return keepInPlace(label, error);
        return setAside(path, label, error) ? ReadOutcome::Broken : ReadOutcome::BrokenInPlace;
    }

    /// Replaces the file at path with bytes; on failure logs one line naming the file and the
    /// reason and returns false.
    static bool write(const std::string& path, const std::string& label,
                      const std::vector<std::uint8_t>& bytes);

    /// How many damaged copies of one file are kept.
    static constexpr int kMaxBadCopies = 5;
    /// The name of the n-th damaged copy, n = 1..kMaxBadCopies: "<name>.bad", "<name>.bad.2", ...
    static std::string badPath(const std::string& path, int n = 1) {
        return n <= 1 ? path + ".bad" : path + ".bad." + std::to_string(n);
    }
    /// Where the next damaged copy goes: the first free name, else the oldest regular file among
    /// the copies; empty when every name is taken by something that cannot be replaced.
    static std::string nextBadPath(const std::string& path);

    /// Removes the temporary files that saves to path cut off before their rename left behind,
    /// once they are a minute old (far longer than any save takes). Returns how many went.
    static int removeLeftovers(const std::string& path);

    /// True when anything is at the path, even something that cannot be read.
    static bool exists(const std::string& path);

    /// True for a regular file whose permissions keep the game from reading it: nothing says it
    /// is damaged, so it is neither moved nor written over, and may be whole again once the
    /// player puts its permissions right.
    static bool lockedAway(const std::string& path);

  private:
    static std::optional<std::vector<std::uint8_t>> readBytes(const std::string& path, std::string& error);
    static bool setAside(const std::string& path, const std::string& label, const std::string& why);
    static ReadOutcome keepInPlace(const std::string& label, const std::string& why);
};

}  // namespace sw
