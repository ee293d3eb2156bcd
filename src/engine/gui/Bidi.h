#pragma once
#include <vector>

namespace sw {

/// Orders a line that mixes left-to-right and right-to-left writing, through GNU FriBidi's
/// implementation of the Unicode bidirectional algorithm (one paragraph, one line). Arabic text
/// reads right to left; Latin key labels, digits and CJK inside it keep their own order.
class Bidi final {
  public:
    /// The bidirectional character types the text layout looks at. Boundary neutrals (joiners,
    /// soft hyphens) read as marks, separators as spaces and the explicit formatting characters as
    /// other neutrals.
    enum class Type { L, R, AL, EN, AN, ES, ET, CS, NSM, WS, ON };

    static Type typeOf(char32_t c);
    /// True for characters with a direction of their own (letters), false for digits, spaces,
    /// punctuation, symbols and combining marks, which take their direction from their neighbours.
    static bool isStrong(char32_t c);
    /// 1 when the first strong character is right to left (Arabic, Hebrew), else 0.
    static int paragraphLevel(const std::vector<char32_t>& line);
    /// The embedding level of every character: even reads left to right, odd right to left.
    /// Spaces at the end of the line are back at the paragraph's level.
    static std::vector<int> levels(const std::vector<char32_t>& line, int paragraphLevel);
    /// Where items with these levels go on screen: the item indices from left to right (each
    /// highest-level stretch reversed, then the next lower, down to the lowest odd level).
    static std::vector<int> visualOrder(const std::vector<int>& levels);
};

}  // namespace sw
