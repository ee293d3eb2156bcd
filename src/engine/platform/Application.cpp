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

int sdlOpenURL(const char* url, std::string& error) {
    if (SDL_OpenURL(url) == 0) return 0;
    error = SDL_GetError();
    return -1;
}

Application::URLOpener& opener() {
    static Application::URLOpener o = sdlOpenURL;
    return o;
}
}  // namespace

bool Application::isSafeWebAddress(const std::string& url) {
    // A bare "https://" has no host to go to.
    if (url.rfind("https://", 0) != 0 || url.size() <= 8 || url.size() > 2048) return false;
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f || c == '"' || c == '\'' || c == '`' || c == '\\') return false;
    return true;
}

void Application::setURLOpener(URLOpener o) { opener() = o ? std::move(o) : URLOpener(sdlOpenURL); }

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
    if (!isSafeWebAddress(url)) {
        Log::warn("[Application] refused to open \"" + url + "\": not a plain https address");
        return false;
    }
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
