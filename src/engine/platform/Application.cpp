#include "engine/platform/Application.h"

#include <SDL.h>

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace sw {

namespace {
bool g_quit = false;
std::string g_assetError;
bool g_openEnabled = true;
bool g_keepAwake = false;
std::string g_lastURL;

int sdlOpenURL(const char* url, std::string& error) {
    if (SDL_OpenURL(url) == 0) return 0;
    error = SDL_GetError();
    return -1;
}

Application::URLOpener& opener() {
    static Application::URLOpener o = sdlOpenURL;
    return o;
}

// Hands an address already found safe to the opener (or only records it in a headless run).
bool hand(const std::string& url) {
    g_lastURL = url;
    Log::info("[Application] open " + url);
    if (!g_openEnabled) return true;
    std::string error;
    if (opener()(url.c_str(), error) != 0) {
        Log::warn("[Application] could not open " + url + " (" + (error.empty() ? "no browser" : error) +
                  "); the game goes on");
        return false;
    }
    return true;
}
}  // namespace

bool Application::isSafeWebAddress(const std::string& url) {
    // A bare "https://" has no host to go to.
    if (url.rfind("https://", 0) != 0 || url.size() <= 8 || url.size() > 2048) return false;
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f || c == '"' || c == '\'' || c == '`' || c == '\\') return false;
    return true;
}

void Application::setURLOpener(URLOpener o) {
    opener() = o ? std::move(o) : URLOpener(sdlOpenURL);
}

void Application::quit() {
    if (!g_quit) Log::info("[Application] quit requested");
    g_quit = true;
}
bool Application::quitRequested() {
    return g_quit;
}
void Application::clearQuitRequest() {
    g_quit = false;
    g_assetError.clear();
}
void Application::quitWithAssetError(const std::string& message) {
    if (g_assetError.empty()) g_assetError = message;
    quit();
}
const std::string& Application::assetError() {
    return g_assetError;
}

bool Application::openURL(const std::string& url) {
    if (!isSafeWebAddress(url)) {
        Log::warn("[Application] refused to open \"" + url + "\": not a plain https address");
        return false;
    }
    return hand(url);
}

std::string Application::fileURL(const std::string& absolutePath) {
    if (absolutePath.empty() || absolutePath[0] != '/') return {};
    static const char* kHex = "0123456789ABCDEF";
    std::string url = "file://";
    for (unsigned char c : absolutePath) {
        const bool letterOrDigit = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (letterOrDigit || c == '/' || c == '-' || c == '.' || c == '_' || c == '~') {
            url += static_cast<char>(c);
        } else {
            url += '%';
            url += kHex[c >> 4];
            url += kHex[c & 0xF];
        }
    }
    return url;
}

bool Application::openAssetPage(const std::string& relativePath) {
    namespace fs = std::filesystem;
    const fs::path rel(relativePath);
    bool plain = !relativePath.empty() && rel.is_relative() && rel.extension() == ".html";
    for (const fs::path& step : rel)
        if (step == "..") plain = false;
    if (!plain) {
        Log::warn("[Application] refused to open \"" + relativePath + "\": not one of the game's own pages");
        return false;
    }
    std::error_code ec;
    const fs::path file = fs::absolute(fs::path(Resources::root()) / rel, ec).lexically_normal();
    if (ec || !fs::is_regular_file(file, ec)) {
        Log::warn("[Application] refused to open \"" + file.string() + "\": the page is not there");
        return false;
    }
    const std::string url = fileURL(file.string());
    return hand(url);
}

const std::string& Application::lastOpenedURL() {
    return g_lastURL;
}
void Application::setOpenURLEnabled(bool enabled) {
    g_openEnabled = enabled;
}

void Application::setKeepScreenAwake(bool awake) {
    g_keepAwake = awake;
    if (SDL_WasInit(SDL_INIT_VIDEO)) {
        if (awake)
            SDL_DisableScreenSaver();
        else
            SDL_EnableScreenSaver();
    }
}
bool Application::keepScreenAwake() {
    return g_keepAwake;
}

}  // namespace sw
