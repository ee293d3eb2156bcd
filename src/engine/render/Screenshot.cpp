#include "engine/render/Screenshot.h"

#include <SDL_image.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/platform/OutputFile.h"

namespace sw {

namespace {

// An SDL stream that appends to a byte vector: the PNG is made in memory first, so that writing
// it to the disk is one checked step (SDL_image's own file stream drops write and close errors,
// which left a truncated file behind a "written" on a full disk).
std::size_t appendToVector(SDL_RWops* rw, const void* data, std::size_t size, std::size_t count) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(rw->hidden.unknown.data1);
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size * count);
    return count;
}
Sint64 vectorSize(SDL_RWops* rw) {
    return static_cast<Sint64>(static_cast<std::vector<std::uint8_t>*>(rw->hidden.unknown.data1)->size());
}
Sint64 noSeek(SDL_RWops*, Sint64, int) {
    return SDL_SetError("the PNG stream cannot seek");
}
int closeStream(SDL_RWops* rw) {
    SDL_FreeRW(rw);
    return 0;
}

bool encodePng(SDL_Surface* shot, std::vector<std::uint8_t>& png, std::string& error) {
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) {
        error = SDL_GetError();
        return false;
    }
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->size = vectorSize;
    rw->seek = noSeek;
    rw->read = [](SDL_RWops*, void*, std::size_t, std::size_t) -> std::size_t { return 0; };
    rw->write = appendToVector;
    rw->close = closeStream;
    rw->hidden.unknown.data1 = &png;
    const bool ok = IMG_SavePNG_RW(shot, rw, 1) == 0;
    if (!ok) error = std::string("cannot encode the PNG: ") + IMG_GetError();
    return ok;
}

bool writeFile(const std::string& path, const std::vector<std::uint8_t>& bytes, std::string& error) {
    auto fail = [&](const char* what) {
        error = std::string(what) + " \"" + path + "\": " + std::strerror(errno);
        return false;
    };
    std::string why;
    const int fd = OutputFile::open(path, why);
    if (fd < 0) {
        error = "cannot open \"" + path + "\": " + why;
        return false;
    }
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = EIO;
            const int e = errno;
            ::close(fd);
            errno = e;
            return fail("cannot write");
        }
        done += static_cast<std::size_t>(n);
    }
    // Some file systems only report a full disk when the file is closed.
    if (::close(fd) != 0) return fail("cannot write");
    return true;
}

}  // namespace

OffscreenCanvas::OffscreenCanvas(int width, int height) {
    // No alpha channel: a screen has none, and SDL blends into an opaque surface twice as fast.
    m_surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888);
    if (m_surface) m_renderer = SDL_CreateSoftwareRenderer(m_surface);
}

OffscreenCanvas::~OffscreenCanvas() {
    if (m_renderer) SDL_DestroyRenderer(m_renderer);
    if (m_surface) SDL_FreeSurface(m_surface);
}

SDL_Color OffscreenCanvas::pixel(int x, int y) const {
    SDL_Color c{0, 0, 0, 0};
    if (!m_surface || x < 0 || y < 0 || x >= m_surface->w || y >= m_surface->h) return c;
    const auto* row = static_cast<const Uint8*>(m_surface->pixels) + y * m_surface->pitch;
    const Uint32 v = reinterpret_cast<const Uint32*>(row)[x];
    SDL_GetRGBA(v, m_surface->format, &c.r, &c.g, &c.b, &c.a);
    return c;
}

bool saveScreenshot(SDL_Renderer* renderer, const std::string& path, std::string& error) {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer, &w, &h) != 0 || w <= 0 || h <= 0) {
        error = std::string("no picture to save: ") + SDL_GetError();
        return false;
    }
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 24, SDL_PIXELFORMAT_RGB24);
    if (!shot) {
        error = SDL_GetError();
        return false;
    }
    bool ok = SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGB24, shot->pixels, shot->pitch) == 0;
    if (!ok) error = std::string("cannot read the frame: ") + SDL_GetError();
    std::vector<std::uint8_t> png;
    if (ok) ok = encodePng(shot, png, error);
    SDL_FreeSurface(shot);
    return ok && writeFile(path, png, error);
}

}  // namespace sw
