#include "app/WindowRenderer.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace sw {

namespace {

// GL_RENDERER, from the OpenGL headers; the function is looked up at run time so the game does not
// link against OpenGL itself.
constexpr unsigned kGlRenderer = 0x1F01;
using GetString = const unsigned char* (*)(unsigned);

std::string currentGlRenderer() {
    auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (!get || !SDL_GL_GetCurrentContext()) return {};
    const unsigned char* s = get(kGlRenderer);
    return s ? std::string(reinterpret_cast<const char*>(s)) : std::string();
}

// Whether the machine has a graphics device a driver could draw with: a kernel render node, or
// NVIDIA's own device files. Without one every OpenGL here runs on the processor, and loading it
// just to ask would cost tens of megabytes that are never given back.
bool hasGraphicsDevice() {
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator("/dev/dri", ec)) {
        const std::string name = e.path().filename().string();
        if (name.starts_with("renderD") || name.starts_with("card")) return true;
    }
    return std::filesystem::exists("/dev/nvidia0", ec);
}

SDL_Renderer* createSoftware(SDL_Window* window) {
    // The window's own surface, shown through shared memory: letting SDL show it through a
    // texture would bring a software OpenGL back in.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

}  // namespace

bool WindowRenderer::isSoftwareRasteriser(std::string_view glRenderer) {
    std::string lower(glRenderer);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const char* name : {"llvmpipe", "softpipe", "swrast", "software rasterizer", "lavapipe"})
        if (lower.find(name) != std::string::npos) return true;
    return false;
}

SDL_Renderer* WindowRenderer::create(SDL_Window* window, std::string& why) {
    const char* asked = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    const bool chosen = asked && *asked;
    if (!chosen && !hasGraphicsDevice()) {
        if (SDL_Renderer* r = createSoftware(window)) {
            why = "[Render] no graphics device: drawing with the software renderer";
            return r;
        }
    }
    SDL_Renderer* renderer =
        SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (renderer && !chosen) {
        SDL_RendererInfo info;
        const bool gl = SDL_GetRendererInfo(renderer, &info) == 0 && info.name &&
                        std::strncmp(info.name, "opengl", 6) == 0;
        const std::string glName = gl ? currentGlRenderer() : std::string();
        if (gl && isSoftwareRasteriser(glName)) {
            SDL_DestroyRenderer(renderer);
            renderer = createSoftware(window);
            why = "[Render] OpenGL here is " + glName +
                  ", which runs on the processor: drawing with the software renderer instead";
            if (renderer) return renderer;
        }
    }
    if (!renderer) renderer = createSoftware(window);
    SDL_RendererInfo info;
    if (renderer && SDL_GetRendererInfo(renderer, &info) == 0 && why.empty())
        why = std::string("[Render] drawing with SDL's ") + (info.name ? info.name : "unknown") + " renderer";
    return renderer;
}

}  // namespace sw
