#pragma once
#include <cstddef>
#include <string>

namespace sw {

/// The settings a player or a packager may change without a rebuild: where the store listing and
/// the privacy policy live, the game's identifier with the advertising service, its test mode and
/// whether adverts run at all. They come from the settings file shipped with the game
/// ("Config/settings", assets/config/settings.txt), then from a settings file of the same form in
/// the data directory, key by key over it; whatever is missing or damaged keeps the compiled-in
/// default and is logged. Addresses must be https, or empty for none; anything else is refused.
///
/// The file holds one `key = value` a line; `#` at a line's start or after a space starts a comment. Keys:
/// store_url, privacy_policy_url, advert_game_id, advert_test_mode (on/off), adverts (on/off).
struct GameSettings {
    static constexpr const char* RESOURCE_PATH = "Config/settings";
    /// The player's own settings file, appended to the data directory.
    static constexpr const char* USER_FILE_NAME = "/settings.txt";
    /// No store listing or privacy-policy page is published yet: empty, rather than a made-up
    /// address in the player's browser. The store link then opens nothing; the policy link opens
    /// the copy of the policy installed with the game.
    static constexpr const char* DEFAULT_STORE_URL = "";
    static constexpr const char* DEFAULT_PRIVACY_POLICY_URL = "";
    static constexpr const char* DEFAULT_ADVERT_GAME_ID = "sparkwheel-desktop";
    /// A settings file larger than this is not a settings file: it is ignored whole.
    static constexpr std::size_t MAX_FILE_BYTES = 64 * 1024;

    std::string storeURL = DEFAULT_STORE_URL;
    std::string privacyPolicyURL = DEFAULT_PRIVACY_POLICY_URL;
    std::string advertGameId = DEFAULT_ADVERT_GAME_ID;
    bool advertTestMode = true;
    bool advertsEnabled = true;

    /// Applies one settings file's text over these values; source names the file in the log.
    void apply(const std::string& text, const std::string& source);

    /// This run's settings: the defaults, the shipped file, then the data directory's file. A
    /// headless run has nobody to see or close an advert, so there adverts stay off unless the
    /// data directory's file switches them on.
    static GameSettings load(bool headless);

    /// The settings the game runs with (the defaults until setCurrent()).
    static const GameSettings& current();
    static void setCurrent(const GameSettings& settings);
};

}  // namespace sw
