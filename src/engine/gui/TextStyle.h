#pragma once
#include <algorithm>
#include <cmath>

#include "engine/render/Color.h"

namespace sw {

enum class TextAlign { Left, Center, Right };
enum class TextVAlign { Top, Middle, Bottom };

/// Pixel insets between a box's edge and its text.
struct Padding {
    int left = 0, right = 0, top = 0, bottom = 0;
};

/// How a text box looks: font size, text colour, the panel behind it and where the text sits.
struct TextStyle {
    /// Font size in pixels; used when fontSizeRelative is 0.
    int fontSize = 24;
    /// Font size as a fraction of the screen height (0.05 = 5%), so text keeps its place on any screen.
    float fontSizeRelative = 0.f;
    Color textColor = Color::white();
    /// The panel drawn behind the text; alpha 0 draws none.
    Color background = Color::clear();
    Padding padding;
    TextAlign align = TextAlign::Center;
    TextVAlign vAlign = TextVAlign::Middle;

    /// The font size in pixels on a screen of that height (at least 1).
    int pixelSize(int screenHeight) const {
        if (fontSizeRelative > 0.f)
            return std::max(
                1, static_cast<int>(std::lround(fontSizeRelative * static_cast<float>(screenHeight))));
        return std::max(1, fontSize);
    }
};

}  // namespace sw
