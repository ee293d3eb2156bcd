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
/// Arabic (shaped right to left) and Droid Sans Fallback (Chinese, Japanese). None of them has every
/// character the game's strings use (the Arabic and CJK fonts have no Latin letters, and only Noto
/// Sans has the curly quotes), so each line is cut into runs that one font can draw, each shaped in
/// its own direction.
class FontChain final {
  public:
    enum Face { Sans = 0, Arabic = 1, Cjk = 2, FaceCount = 3 };

    /// A piece of one line drawn with one font in one direction.
    struct Run {
        std::string text;  // UTF-8, in reading order
        Face face = Sans;
        int level = 0;  // the bidirectional embedding level: odd reads right to left
        Script script = Script::Latin;
        bool rightToLeft() const { return level % 2 != 0; }
    };

    static FontChain& instance();
    ~FontChain();

    /// The file used for a face ("" when none was found).
    const std::string& path(Face face);
    /// The dominant script of a UTF-8 string: Arabic if it has Arabic letters, else CJK if it has
    /// Han or kana, else Cyrillic if it has Cyrillic letters, else Latin.
    static Script scriptOf(const std::vector<char32_t>& codePoints);
    /// The script of one character (Latin for anything that belongs to none of the others).
    static Script scriptOf(char32_t c);
    static std::vector<char32_t> decodeUtf8(const std::string& text);

    /// Cuts one line (no line breaks) into runs and returns them in their order on the screen, left
    /// to right. Letters take the first font of their script's chain that has them; spaces, digits
    /// and punctuation stay with a neighbouring run whose font has them, preferring the neighbour
    /// they read with. A line whose first letter is Arabic reads right to left.
    std::vector<Run> runs(const std::string& line, int pixelSize);
    /// The run's font at that size, set up to shape it in its direction and script; nullptr when
    /// the font could not be opened.
    TTF_Font* shapingFont(const Run& run, int pixelSize);
    /// The opened font of a face at a size (cached).
    TTF_Font* font(Face face, int pixelSize);
    /// True when the font has a glyph for every character (line breaks excepted).
    static bool covers(TTF_Font* font, const std::vector<char32_t>& codePoints);

  private:
    FontChain();
    void findFonts();
    bool provides(Face face, int pixelSize, char32_t c);

    bool m_searched = false;
    std::string m_paths[FaceCount];
    std::map<std::pair<int, int>, TTF_Font*> m_fonts;  // (face, size)
};

}  // namespace sw
