#pragma once
// The file format of one atlas page, shared by the baker (tools/bake_atlas.cpp) and SpriteAtlas.
// Header-only and free of SDL so the baker does not depend on the engine.
//
// Flat-coloured art is mostly long runs of one pixel (and transparent gaps), so a page is stored as
// runs and literal stretches of 32-bit pixels: about a tenth of the raw size on disk, and it decodes
// at close to memory speed, several times faster than inflating a PNG of the same page.
//
// Layout (every number a little-endian 32-bit word):
//   "SWPG", version, width, height, body word count, then the body: tokens over the page's pixels
//   in row order (rows packed, no padding), each either
//     n | 0x80000000, pixel     n copies of one pixel, or
//     n, pixel x n              n pixels as they are,
//   where a pixel is the four bytes R, G, B, A (straight alpha) in that order.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#ifdef __linux__
#include <sys/mman.h>
#endif

namespace sw::atlaspage {

inline constexpr std::uint32_t kVersion = 1;
inline constexpr std::uint32_t kMaxSide = 16384;
inline constexpr std::size_t kHeaderBytes = 20;
inline constexpr std::uint32_t kRunBit = 0x80000000u;
/// Pages are baked in cells of this many pixels that no sprite crosses, so a renderer whose
/// textures are smaller than a page can take it a cell at a time.
inline constexpr int kCellSize = 2048;

/// Frees a pixel buffer the way allocatePixels made it.
struct PixelsDeleter {
    std::size_t mappedBytes = 0;  // 0: made by new[]
    void operator()(std::uint32_t* p) const {
#ifdef __linux__
        if (mappedBytes) {
            munmap(p, mappedBytes);
            return;
        }
#endif
        delete[] p;
    }
};
using PixelBuffer = std::unique_ptr<std::uint32_t[], PixelsDeleter>;

/// Room for count pixels, uninitialised. On Linux a page gets huge memory pages where the kernel
/// allows them: faulting in fresh memory 4 KB at a time costs about as much as decoding into it.
inline PixelBuffer allocatePixels(std::size_t count) {
#ifdef __linux__
    constexpr std::size_t kHuge = std::size_t{2} << 20;
    const std::size_t bytes = (count * 4 + kHuge - 1) / kHuge * kHuge;
    void* p = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p != MAP_FAILED) {
#ifdef MADV_HUGEPAGE
        madvise(p, bytes, MADV_HUGEPAGE);
#endif
        return PixelBuffer(static_cast<std::uint32_t*>(p), PixelsDeleter{bytes});
    }
#endif
    return PixelBuffer(new std::uint32_t[count], PixelsDeleter{});
}

/// A decoded page: width * height pixels, four bytes R, G, B, A each, rows packed.
struct Pixels {
    std::uint32_t width = 0, height = 0;
    PixelBuffer data;
};

namespace detail {
inline std::uint32_t load32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}
inline void store32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    const std::uint8_t b[4] = {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8),
                               static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 24)};
    out.insert(out.end(), b, b + 4);
}
}  // namespace detail

/// Codes rgba (height rows of width * 4 bytes) as a page file's bytes.
inline std::vector<std::uint8_t> encode(const std::uint8_t* rgba, std::uint32_t width, std::uint32_t height) {
    const std::size_t n = static_cast<std::size_t>(width) * height;
    const auto same = [rgba](std::size_t a, std::size_t b) {
        return std::memcmp(rgba + 4 * a, rgba + 4 * b, 4) == 0;
    };
    std::vector<std::uint8_t> out{'S', 'W', 'P', 'G'};
    detail::store32(out, kVersion);
    detail::store32(out, width);
    detail::store32(out, height);
    detail::store32(out, 0);  // body word count, filled in below
    std::size_t i = 0;
    while (i < n) {
        std::size_t j = i + 1;
        while (j < n && same(j, i)) ++j;
        // Three equal pixels are worth a run token; two are cheaper left in a literal stretch.
        if (j - i >= 3) {
            detail::store32(out, kRunBit | static_cast<std::uint32_t>(j - i));
            out.insert(out.end(), rgba + 4 * i, rgba + 4 * i + 4);
            i = j;
            continue;
        }
        std::size_t k = i;
        while (k < n && !(k + 2 < n && same(k, k + 1) && same(k, k + 2))) ++k;
        detail::store32(out, static_cast<std::uint32_t>(k - i));
        out.insert(out.end(), rgba + 4 * i, rgba + 4 * k);
        i = k;
    }
    const std::uint32_t words = static_cast<std::uint32_t>((out.size() - kHeaderBytes) / 4);
    for (int b = 0; b < 4; ++b) out[16 + b] = static_cast<std::uint8_t>(words >> (8 * b));
    return out;
}

/// What a page file's header says, once checked against the file's size.
struct Header {
    std::uint32_t width = 0, height = 0;
    std::uint32_t words = 0;  // body words
};

/// Reads and checks a page file's header: the magic, the version, a sane size and a body that is
/// exactly the file's remaining words. False with a reason otherwise.
inline bool readHeader(const std::uint8_t* bytes, std::size_t size, Header& out, std::string& error) {
    if (size < kHeaderBytes || std::memcmp(bytes, "SWPG", 4) != 0) {
        error = "not an atlas page";
        return false;
    }
    if (detail::load32(bytes + 4) != kVersion) {
        error = "atlas page version " + std::to_string(detail::load32(bytes + 4)) + " is not " +
                std::to_string(kVersion);
        return false;
    }
    const std::uint32_t w = detail::load32(bytes + 8), h = detail::load32(bytes + 12);
    const std::uint32_t words = detail::load32(bytes + 16);
    if (w == 0 || h == 0 || w > kMaxSide || h > kMaxSide) {
        error = "bad page size " + std::to_string(w) + "x" + std::to_string(h);
        return false;
    }
    if ((size - kHeaderBytes) / 4 != words || (size - kHeaderBytes) % 4 != 0) {
        error = "truncated atlas page";
        return false;
    }
    out = {w, h, words};
    return true;
}

/// Decodes a page whose header has been read, bandRows rows at a time: target(y) gives where the
/// band starting at row y is written (room for bandRows rows, or what is left of the page), and
/// done(y, rows) is called once the band holds its pixels; done returning false stops the decode.
/// Runs may cross bands. Any damage (a token running past the page or the file, a page left
/// incomplete) is refused with a reason rather than read or written out of bounds; bands already
/// handed to done stay handed.
template <class Target, class Done>
bool decodeBands(const std::uint8_t* bytes, const Header& header, std::uint32_t bandRows, Target&& target,
                 Done&& done, std::string& error) {
    const std::size_t w = header.width, total = w * header.height;
    const std::size_t bandPixels = w * std::max<std::uint32_t>(1, bandRows);
    const std::uint8_t* in = bytes + kHeaderBytes;
    const std::uint8_t* const end = in + static_cast<std::size_t>(header.words) * 4;
    std::size_t decoded = 0, bandStart = 0, bandEnd = std::min(total, bandPixels);
    std::uint32_t* band = target(std::uint32_t{0});
    while (in < end) {
        const std::uint32_t token = detail::load32(in);
        in += 4;
        const std::size_t n = token & ~kRunBit;
        const bool run = (token & kRunBit) != 0;
        const std::size_t need = run ? 4 : n * 4;
        if (n == 0 || n > total - decoded || need > static_cast<std::size_t>(end - in)) {
            error = "damaged atlas page";
            return false;
        }
        std::uint32_t v = 0;
        if (run) std::memcpy(&v, in, 4);
        const std::uint8_t* literal = in;
        for (std::size_t left = n; left > 0;) {
            const std::size_t k = std::min(left, bandEnd - decoded);
            std::uint32_t* d = band + (decoded - bandStart);
            if (run) {
                for (std::size_t i = 0; i < k; ++i) d[i] = v;
            } else {
                std::memcpy(d, literal, k * 4);
                literal += k * 4;
            }
            decoded += k;
            left -= k;
            if (decoded == bandEnd) {
                const auto y = static_cast<std::uint32_t>(bandStart / w);
                if (!done(y, static_cast<std::uint32_t>((bandEnd - bandStart) / w))) {
                    error = "stopped";
                    return false;
                }
                bandStart = bandEnd;
                bandEnd = std::min(total, bandStart + bandPixels);
                if (bandStart < total) band = target(static_cast<std::uint32_t>(bandStart / w));
            }
        }
        in += need;
    }
    if (decoded != total) {
        error = "atlas page ends early";
        return false;
    }
    return true;
}

/// Decodes a page file's bytes whole. Any damage is refused with a reason, as decodeBands does.
inline bool decode(const std::uint8_t* bytes, std::size_t size, Pixels& out, std::string& error) {
    Header header;
    if (!readHeader(bytes, size, header, error)) return false;
    const std::size_t w = header.width;
    PixelBuffer pixels = allocatePixels(w * header.height);  // every pixel is written below
    std::uint32_t* const base = pixels.get();
    if (!decodeBands(
            bytes, header, header.height, [&](std::uint32_t y) { return base + y * w; },
            [](std::uint32_t, std::uint32_t) { return true; }, error))
        return false;
    out.width = header.width;
    out.height = header.height;
    out.data = std::move(pixels);
    return true;
}

}  // namespace sw::atlaspage
