#pragma once
// The readers of outside input, each wrapped to take raw bytes, so libFuzzer can drive them and
// the test suite can replay every kept input (seeds and past crashes) through them in any build.
// Each entry returns false only when a reader broke one of its own promises on that input (a
// crash or a sanitizer report is the other way to fail); malformed input is never a failure.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class FuzzEntries final {
  public:
    using Entry = bool (*)(const std::uint8_t* data, std::size_t size);
    struct Target {
        std::string name;  // also the folder of its corpus, tests/fuzz/corpus/<name>
        Entry run;
    };

    /// Both save files' decoders; what decodes must encode and decode again to the same record.
    static bool saveFile(const std::uint8_t* data, std::size_t size);
    /// The XML string table, loading a few languages from the same text.
    static bool stringTable(const std::uint8_t* data, std::size_t size);
    /// The level map reader; a map it accepts has only finite coordinates.
    static bool levelMap(const std::uint8_t* data, std::size_t size);
    /// The atlas manifest (atlas.txt), read from a scratch folder as the game reads it.
    static bool atlasManifest(const std::uint8_t* data, std::size_t size);
    /// The input-script parser; a script it accepts prints and parses back to the same text.
    static bool inputScript(const std::uint8_t* data, std::size_t size);
    /// A stored ride (lastride.txt, bestride<NN>.txt); a ride it accepts writes out and reads back
    /// to the same text.
    static bool storedRide(const std::uint8_t* data, std::size_t size);
    /// The settings file (shipped, or the player's in the saves folder); whatever it says, the
    /// addresses stay https and the advert identifier stays plain.
    static bool settingsFile(const std::uint8_t* data, std::size_t size);

    static const std::vector<Target>& all();
    /// The entry of that name, or nullptr.
    static Entry find(const std::string& name);
};
