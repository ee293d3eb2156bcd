#pragma once
#include <vector>

namespace sw {

/// Orders a line that mixes left-to-right and right-to-left writing: a compact form of the Unicode
/// bidirectional algorithm for one line without explicit embedding marks. Arabic text reads right
/// to left; Latin key labels, digits and CJK inside it keep their own order.
class Bidi final {
  public:
    /// The bidirectional character types the line is resolved with.
    enum class Type { L, R, AL, EN, AN, ES, ET, CS, NSM, WS, ON };

    static Type typeOf(char32_t c);
    /// True for characters with a direction of their own (letters), false for digits, spaces,
    /// punctuation, symbols and combining marks, which take their direction from their neighbours.
    static bool isStrong(char32_t c);
    /// 1 when the first strong character is right to left (Arabic, Hebrew), else 0.
    static int paragraphLevel(const std::vector<char32_t>& line);
    /// The embedding level of every character: even reads left to right, odd right to left.
    static std::vector<int> levels(const std::vector<char32_t>& line, int paragraphLevel);
    /// Where items with these levels go on screen: the item indices from left to right (each
    /// highest-level stretch reversed, then the next lower, down to the lowest odd level).
    static std::vector<int> visualOrder(const std::vector<int>& levels);
};

}  // namespace sw
