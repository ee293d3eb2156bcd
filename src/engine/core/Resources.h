#pragma once
#include <optional>
#include <stdexcept>
#include <string>

namespace sw {

/// Raised at start-up when an asset the game cannot do without is missing.
class AssetError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Read-only game data under the asset folder. Resource paths are the game's own names
/// ("Strings/lang"); folders are looked up in lower case and the file may carry an extension
/// (".xml", ".txt", ".tmx", ".json"), so "Strings/lang" is assets/strings/lang.xml.
class Resources final {
public:
    static void setRoot(const std::string& dir);
    static const std::string& root();
    /// The asset folder this build knows about: $SPARKWHEEL_ASSETS, an "assets" folder beside or
    /// above the executable, PREFIX/share/sparkwheel/assets for a game installed in PREFIX/bin,
    /// or the source tree's folder.
    static std::string defaultRoot(const char* argv0);

    /// The file behind a resource path, if there is one.
    static std::optional<std::string> resolve(const std::string& resourcePath);
    static std::optional<std::string> loadText(const std::string& resourcePath);
    /// As loadText, but a missing file is fatal: throws AssetError naming the file looked for.
    static std::string requireText(const std::string& resourcePath);
    /// A file relative to the asset root ("art/atlas64.png"); throws AssetError when missing.
    static std::string requireFile(const std::string& relativePath);
};

}  // namespace sw
