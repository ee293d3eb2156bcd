#include "engine/platform/Application.h"

#include <SDL.h>

#include "engine/core/Log.h"

namespace sw {

namespace {
bool g_quit = false;
std::string g_assetError;
bool g_openEnabled = true;
bool g_keepAwake = false;
std::string g_lastURL;

bool safeWebAddress(const std::string& url) {
    const bool scheme = url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0;
    if (!scheme || url.size() > 2048) return false;
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f || c == '"' || c == '\'' || c == '`' || c == '\\') return false;
    return true;
}
}  // namespace

void Application::quit() {
    if (!g_quit) Log::info("[Application] quit requested");
    g_quit = true;
}
bool Application::quitRequested() { return g_quit; }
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
    if (!safeWebAddress(url)) {
        Log::warn("[Application] refused to open \"" + url + "\": not a plain http(s) address");
        return false;
    }
    g_lastURL = url;
    Log::info("[Application] open " + url);
    if (!g_openEnabled) return true;
    if (SDL_OpenURL(url.c_str()) != 0) {
        Log::warn(std::string("[Application] could not open the address: ") + SDL_GetError());
        return false;
    }
    return true;
}

const std::string& Application::lastOpenedURL() { return g_lastURL; }
void Application::setOpenURLEnabled(bool enabled) { g_openEnabled = enabled; }

void Application::setKeepScreenAwake(bool awake) {
    g_keepAwake = awake;
    if (SDL_WasInit(SDL_INIT_VIDEO)) {
        if (awake)
            SDL_DisableScreenSaver();
        else
            SDL_EnableScreenSaver();
    }
}
bool Application::keepScreenAwake() { return g_keepAwake; }

}  // namespace sw
