#include "engine/gui/Bidi.h"

#include <fribidi.h>

#include <algorithm>

namespace sw {

namespace {

std::vector<FriBidiChar> toFribidi(const std::vector<char32_t>& line) {
    return std::vector<FriBidiChar>(line.begin(), line.end());
}

std::vector<FriBidiCharType> typesOf(const std::vector<FriBidiChar>& text) {
    std::vector<FriBidiCharType> types(text.size());
    if (!text.empty())
        fribidi_get_bidi_types(text.data(), static_cast<FriBidiStrIndex>(text.size()), types.data());
    return types;
}

}  // namespace

Bidi::Type Bidi::typeOf(char32_t c) {
    switch (fribidi_get_bidi_type(static_cast<FriBidiChar>(c))) {
        case FRIBIDI_TYPE_LTR:
            return Type::L;
        case FRIBIDI_TYPE_RTL:
            return Type::R;
        case FRIBIDI_TYPE_AL:
            return Type::AL;
        case FRIBIDI_TYPE_EN:
            return Type::EN;
        case FRIBIDI_TYPE_AN:
            return Type::AN;
        case FRIBIDI_TYPE_ES:
            return Type::ES;
        case FRIBIDI_TYPE_ET:
            return Type::ET;
        case FRIBIDI_TYPE_CS:
            return Type::CS;
        case FRIBIDI_TYPE_NSM:
        case FRIBIDI_TYPE_BN:
            return Type::NSM;
        case FRIBIDI_TYPE_WS:
        case FRIBIDI_TYPE_SS:
        case FRIBIDI_TYPE_BS:
            return Type::WS;
        default:
            return Type::ON;
    }
}

bool Bidi::isStrong(char32_t c) {
    const Type t = typeOf(c);
    return t == Type::L || t == Type::R || t == Type::AL;
}

int Bidi::paragraphLevel(const std::vector<char32_t>& line) {
    const std::vector<FriBidiCharType> types = typesOf(toFribidi(line));
    if (types.empty()) return 0;
    return fribidi_get_par_direction(types.data(), static_cast<FriBidiStrIndex>(types.size())) ==
                   FRIBIDI_PAR_RTL
               ? 1
               : 0;
}

std::vector<int> Bidi::levels(const std::vector<char32_t>& line, int paragraphLevel) {
    const int n = static_cast<int>(line.size());
    if (n == 0) return {};
    std::vector<FriBidiChar> text = toFribidi(line);
    const std::vector<FriBidiCharType> types = typesOf(text);
    std::vector<FriBidiBracketType> brackets(n);
    fribidi_get_bracket_types(text.data(), n, types.data(), brackets.data());
    FriBidiParType direction = paragraphLevel % 2 ? FRIBIDI_PAR_RTL : FRIBIDI_PAR_LTR;
    std::vector<FriBidiLevel> lv(n, static_cast<FriBidiLevel>(paragraphLevel));
    std::vector<int> out(n, paragraphLevel);
    if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), n, &direction, lv.data()) == 0)
        return out;  // out of memory: the whole line at the paragraph's level still reads
    // The reorder step resets the spaces at the end of the line to the paragraph's level; only
    // the levels are wanted from it here.
    if (fribidi_reorder_line(0, types.data(), n, 0, direction, lv.data(), nullptr, nullptr) == 0) return out;
    std::copy(lv.begin(), lv.end(), out.begin());
    return out;
}

std::vector<int> Bidi::visualOrder(const std::vector<int>& levels) {
    const int n = static_cast<int>(levels.size());
    std::vector<FriBidiStrIndex> map(n);
    for (int i = 0; i < n; ++i) map[i] = i;
    if (n == 0) return {};
    // The items are whole runs, not characters: typed as strong letters, nothing is reset at the
    // line's end and only the levels decide the order.
    const std::vector<FriBidiCharType> types(n, FRIBIDI_TYPE_LTR);
    std::vector<FriBidiLevel> lv(n);
    int lowest = levels[0];
    for (int i = 0; i < n; ++i) {
        lv[i] = static_cast<FriBidiLevel>(std::clamp(levels[i], 0, FRIBIDI_BIDI_MAX_EXPLICIT_LEVEL + 1));
        lowest = std::min(lowest, levels[i]);
    }
    const FriBidiParType base = lowest % 2 ? FRIBIDI_PAR_RTL : FRIBIDI_PAR_LTR;
    std::vector<int> order(n);
    for (int i = 0; i < n; ++i) order[i] = i;
    if (fribidi_reorder_line(0, types.data(), n, 0, base, lv.data(), nullptr, map.data()) == 0) return order;
    for (int i = 0; i < n; ++i) order[i] = map[i];
    return order;
}

}  // namespace sw
