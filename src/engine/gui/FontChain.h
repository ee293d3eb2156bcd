#pragma once
#include <SDL_ttf.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace sw {

/// The writing systems a string is sorted into to choose its font and its shaping.
enum class Script { Latin, Cyrillic, Arabic, Cjk };

/// The fonts the game draws with, found on the system: Noto Sans (Latin, Cyrillic), Noto Sans
/// Arabic (shaped right to left) and Droid Sans Fallback (Chinese, Japanese). Each string gets the
/// first font of its script's chain that has a glyph for every one of its characters.
class FontChain final {
  public:
    enum Face { Sans = 0, Arabic = 1, Cjk = 2, FaceCount = 3 };

    static FontChain& instance();
    ~FontChain();

    /// The file used for a face ("" when none was found).
    const std::string& path(Face face);
    /// The dominant script of a UTF-8 string: Arabic if it has Arabic letters, else CJK if it has
    /// Han or kana, else Cyrillic if it has Cyrillic letters, else Latin.
    static Script scriptOf(const std::vector<char32_t>& codePoints);
    static std::vector<char32_t> decodeUtf8(const std::string& text);

    /// The font for this string at this pixel size, set up for its script and direction; nullptr
    /// when no font could be opened. 'face' receives the chosen face.
    TTF_Font* fontFor(const std::string& text, int pixelSize, Face* face = nullptr);
    /// The opened font of a face at a size (cached).
    TTF_Font* font(Face face, int pixelSize);
    /// True when the font has a glyph for every character (line breaks excepted).
    static bool covers(TTF_Font* font, const std::vector<char32_t>& codePoints);

  private:
    FontChain();
    void findFonts();

    bool m_searched = false;
    std::string m_paths[FaceCount];
    std::map<std::pair<int, int>, TTF_Font*> m_fonts;  // (face, size)
};

}  // namespace sw
