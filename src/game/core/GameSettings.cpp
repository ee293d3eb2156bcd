#include "game/core/GameSettings.h"

#include <cctype>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/platform/Application.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/DataDirectory.h"

namespace sw {

namespace {

std::string trim(const std::string& s) {
    std::size_t a = 0, b = s.size();
    while (a < b && std::isspace(static_cast<unsigned char>(s[a]))) ++a;
    while (b > a && std::isspace(static_cast<unsigned char>(s[b - 1]))) --b;
    return s.substr(a, b - a);
}

std::string lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// "#" starts a comment at the start of a line or after a space, so an address may keep a "#part".
std::string stripComment(const std::string& line) {
    for (std::size_t i = 0; i < line.size(); ++i)
        if (line[i] == '#' && (i == 0 || std::isspace(static_cast<unsigned char>(line[i - 1]))))
            return line.substr(0, i);
    return line;
}

bool parseSwitch(const std::string& value, bool& out) {
    const std::string v = lower(value);
    if (v == "on" || v == "true" || v == "yes" || v == "1") {
        out = true;
        return true;
    }
    if (v == "off" || v == "false" || v == "no" || v == "0") {
        out = false;
        return true;
    }
    return false;
}

// The identifier goes to an advertising network: plain letters, digits, dots, dashes, underscores.
bool validGameId(const std::string& id) {
    if (id.empty() || id.size() > 64) return false;
    for (unsigned char c : id)
        if (!std::isalnum(c) && c != '.' && c != '-' && c != '_') return false;
    return true;
}

GameSettings& currentSettings() {
    static GameSettings s;
    return s;
}

}  // namespace

void GameSettings::apply(const std::string& text, const std::string& source) {
    if (text.size() > MAX_FILE_BYTES) {
        Log::warn("[Settings] " + source + " is too large to be a settings file; ignored");
        return;
    }
    // An editor's byte-order mark is not part of the first key.
    std::istringstream in(text.rfind("\xEF\xBB\xBF", 0) == 0 ? text.substr(3) : text);
    std::string raw;
    int lineNumber = 0;
    while (std::getline(in, raw)) {
        ++lineNumber;
        const std::string where = "[Settings] " + source + " line " + std::to_string(lineNumber) + ": ";
        const std::string line = trim(stripComment(raw));
        if (line.empty()) continue;
        const std::size_t eq = line.find('=');
        if (eq == std::string::npos) {
            Log::warn(where + "not a \"key = value\" setting; ignored");
            continue;
        }
        const std::string key = lower(trim(line.substr(0, eq)));
        const std::string value = trim(line.substr(eq + 1));
        if (key == "store_url" || key == "privacy_policy_url") {
            std::string& url = key == "store_url" ? storeURL : privacyPolicyURL;
            if (value.empty() || Application::isSafeWebAddress(value))
                url = value;
            else
                Log::warn(where + key + " \"" + value +
                          "\" refused: only https addresses are opened; keeping " + url);
        } else if (key == "advert_game_id") {
            if (validGameId(value))
                advertGameId = value;
            else
                Log::warn(where + "advert_game_id \"" + value + "\" is not a plain identifier; keeping " +
                          advertGameId);
        } else if (key == "advert_test_mode" || key == "adverts") {
            bool& flag = key == "adverts" ? advertsEnabled : advertTestMode;
            if (!parseSwitch(value, flag))
                Log::warn(where + key + " \"" + value + "\" is neither on nor off; keeping " +
                          (flag ? "on" : "off"));
        } else {
            Log::warn(where + "unknown setting \"" + key + "\"; ignored");
        }
    }
}

GameSettings GameSettings::load(bool headless) {
    GameSettings s;
    if (auto shipped = Resources::loadText(RESOURCE_PATH))
        s.apply(*shipped, "the game's settings file");
    else
        Log::warn("[Settings] the game's settings file is missing; using the built-in settings");
    if (headless) s.advertsEnabled = false;

    // The player's file is read as the save files are: a folder, a named pipe or a device put in
    // its place (or a file grown huge) is reported and passed over, never waited on or swallowed.
    const std::string userPath = DataDirectory::path() + USER_FILE_NAME;
    if (AtomicFile::exists(userPath)) {
        std::string error;
        if (const auto bytes = AtomicFile::read(userPath, error))
            s.apply(std::string(bytes->begin(), bytes->end()), userPath);
        else
            Log::warn("[Settings] " + userPath + " cannot be read (" + error + "); ignored");
    }
    Log::info(std::string("[Settings] adverts ") + (s.advertsEnabled ? "on" : "off") + ", game id " +
              s.advertGameId + (s.advertTestMode ? ", test mode" : ""));
    return s;
}

const GameSettings& GameSettings::current() {
    return currentSettings();
}
void GameSettings::setCurrent(const GameSettings& settings) {
    currentSettings() = settings;
}

}  // namespace sw
