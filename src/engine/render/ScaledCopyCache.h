#pragma once
#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace sw {

/// Keeps pictures already scaled to the size they are drawn at, for SDL's software renderer: it
/// scales a picture with filtering by making scratch copies every time it draws it, which for the
/// sky and the clouds costs more than the rest of a frame, while a copy at the picture's own size
/// is a plain (or blended) row copy. A scaled picture is made the second frame in a row that asks
/// for the same part of the same texture at the same size, so something that grows or slides
/// through its texture every frame costs nothing extra; pictures unused for a while, and the
/// oldest ones beyond a budget of pixel memory, are let go.
class ScaledCopyCache final {
  public:
    explicit ScaledCopyCache(SDL_Renderer* renderer);
    ~ScaledCopyCache();
    ScaledCopyCache(const ScaledCopyCache&) = delete;
    ScaledCopyCache& operator=(const ScaledCopyCache&) = delete;

    /// Starts a frame: pictures unused for kFramesKept frames go. budgetBytes caps what is kept.
    void beginFrame(std::size_t budgetBytes);
    /// The part src of texture scaled to width x height, or nullptr when it is not kept (yet):
    /// then draw the texture scaled as usual.
    SDL_Texture* scaled(SDL_Texture* texture, const SDL_Rect& src, int width, int height);
    void clear();

    int kept() const { return static_cast<int>(m_entries.size()); }
    std::size_t bytes() const { return m_bytes; }
    int made() const { return m_made; }

    static constexpr int kFramesKept = 30;

  private:
    struct Key {
        SDL_Texture* texture;
        int x, y, w, h, width, height;
        bool operator==(const Key&) const = default;
    };
    struct Entry {
        Key key;
        SDL_Texture* scaled;
        std::uint64_t lastUsed;
        std::size_t bytes;
    };
    SDL_Texture* make(const Key& key);
    void dropOldestBeyond(std::size_t budget);

    SDL_Renderer* m_renderer;
    bool m_targets;
    std::uint64_t m_frame = 0;
    std::size_t m_budget = 0, m_bytes = 0;
    int m_made = 0;
    std::vector<Entry> m_entries;
    std::vector<Key> m_askedLastFrame, m_askedThisFrame;  // misses, to make on a second ask
};

}  // namespace sw
