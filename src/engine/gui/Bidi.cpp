#include "engine/gui/Bidi.h"

#include <algorithm>

namespace sw {

namespace {

using T = Bidi::Type;

bool in(char32_t c, char32_t lo, char32_t hi) {
    return c >= lo && c <= hi;
}

// The Arabic blocks: letters are AL, with digits, marks and a few signs set apart.
T arabicType(char32_t c) {
    if (in(c, 0x0600, 0x0605) || in(c, 0x0660, 0x0669) || in(c, 0x066B, 0x066C) || c == 0x06DD || c == 0x08E2)
        return T::AN;
    if (in(c, 0x06F0, 0x06F9)) return T::EN;
    if (c == 0x060C) return T::CS;
    if (c == 0x0609 || c == 0x060A || c == 0x066A) return T::ET;
    if (c == 0x06DE || c == 0x06E9 || c == 0xFD3E || c == 0xFD3F) return T::ON;
    if (in(c, 0x0610, 0x061A) || in(c, 0x064B, 0x065F) || c == 0x0670 || in(c, 0x06D6, 0x06DC) ||
        in(c, 0x06DF, 0x06E4) || in(c, 0x06E7, 0x06E8) || in(c, 0x06EA, 0x06ED) || in(c, 0x08D3, 0x08E1) ||
        in(c, 0x08E3, 0x08FF))
        return T::NSM;
    return T::AL;
}

T asciiType(char32_t c) {
    if (c >= '0' && c <= '9') return T::EN;
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) return T::L;
    switch (c) {
        case '+':
        case '-':
            return T::ES;
        case '#':
        case '$':
        case '%':
            return T::ET;
        case ',':
        case '.':
        case '/':
        case ':':
            return T::CS;
        case ' ':
        case '\t':
            return T::WS;
        default:
            return T::ON;
    }
}

// Punctuation, symbols and spacing outside ASCII; L for everything not listed.
T otherType(char32_t c) {
    if (c == 0x00A0 || c == 0x202F || c == 0x2044 || c == 0xFE50 || c == 0xFE52 || c == 0xFE55 ||
        c == 0xFF0C || c == 0xFF0E || c == 0xFF0F || c == 0xFF1A)
        return T::CS;
    if (in(c, 0x00A2, 0x00A5) || c == 0x00B0 || c == 0x00B1 || in(c, 0x2030, 0x2034) ||
        in(c, 0x20A0, 0x20CF) || c == 0x2213 || c == 0xFE5F || in(c, 0xFE69, 0xFE6A) ||
        in(c, 0xFF03, 0xFF05) || in(c, 0xFFE0, 0xFFE1) || in(c, 0xFFE5, 0xFFE6))
        return T::ET;
    if (c == 0x00B2 || c == 0x00B3 || c == 0x00B9 || c == 0x2070 || in(c, 0x2074, 0x2079) ||
        in(c, 0x2080, 0x2089) || in(c, 0xFF10, 0xFF19))
        return T::EN;
    if (c == 0x2212 || in(c, 0x207A, 0x207B) || in(c, 0x208A, 0x208B) || in(c, 0xFE62, 0xFE63) ||
        c == 0xFF0B || c == 0xFF0D)
        return T::ES;
    if (in(c, 0x2000, 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x205F || c == 0x3000) return T::WS;
    if (c == 0x200E) return T::L;
    if (c == 0x200F) return T::R;
    // Combining marks, joiners and variation selectors follow the character they sit on.
    if (in(c, 0x0300, 0x036F) || in(c, 0x0483, 0x0489) || in(c, 0x200B, 0x200D) || in(c, 0x2060, 0x206F) ||
        in(c, 0x20D0, 0x20FF) || in(c, 0x302A, 0x302D) || in(c, 0x3099, 0x309A) || in(c, 0xFE00, 0xFE0F) ||
        in(c, 0xFE20, 0xFE2F))
        return T::NSM;
    if (c == 0x00AA || c == 0x00B5 || c == 0x00BA) return T::L;
    if (in(c, 0x00A1, 0x00BF) || c == 0x00D7 || c == 0x00F7 || in(c, 0x2010, 0x205E) ||
        in(c, 0x2100, 0x215F) || in(c, 0x2189, 0x2BFF) || in(c, 0x3001, 0x3004) || in(c, 0x3008, 0x3020) ||
        c == 0x3030 || in(c, 0x303D, 0x303F) || in(c, 0x309B, 0x309C) || c == 0x30A0 || c == 0x30FB ||
        in(c, 0xFE10, 0xFE19) || in(c, 0xFE30, 0xFE6F) || in(c, 0xFF01, 0xFF0A) || in(c, 0xFF1B, 0xFF20) ||
        in(c, 0xFF3B, 0xFF40) || in(c, 0xFF5B, 0xFF65) || in(c, 0xFFE2, 0xFFE4) || in(c, 0xFFE8, 0xFFEE) ||
        in(c, 0xFFF9, 0xFFFD) || in(c, 0x1F000, 0x1FAFF))
        return T::ON;
    return T::L;
}

bool isNeutral(T t) {
    return t == T::WS || t == T::ON;
}

}  // namespace

Bidi::Type Bidi::typeOf(char32_t c) {
    if (c < 0x80) return asciiType(c);
    if (in(c, 0x0591, 0x05BD)) return T::NSM;
    if (in(c, 0x0590, 0x05FF) || in(c, 0xFB1D, 0xFB4F) || in(c, 0x10800, 0x10FFF) || in(c, 0x1E800, 0x1EDFF))
        return T::R;
    if (in(c, 0x0600, 0x06FF) || in(c, 0x0750, 0x077F) || in(c, 0x08A0, 0x08FF) || in(c, 0xFB50, 0xFDFF) ||
        in(c, 0xFE70, 0xFEFE) || in(c, 0x1EE00, 0x1EEFF))
        return arabicType(c);
    return otherType(c);
}

bool Bidi::isStrong(char32_t c) {
    const T t = typeOf(c);
    return t == T::L || t == T::R || t == T::AL;
}

int Bidi::paragraphLevel(const std::vector<char32_t>& line) {
    for (char32_t c : line) {
        const T t = typeOf(c);
        if (t == T::L) return 0;
        if (t == T::R || t == T::AL) return 1;
    }
    return 0;
}

std::vector<int> Bidi::levels(const std::vector<char32_t>& line, int paragraphLevel) {
    const int n = static_cast<int>(line.size());
    const T embedding = paragraphLevel % 2 ? T::R : T::L;
    std::vector<T> t(n);
    for (int i = 0; i < n; ++i) t[i] = typeOf(line[i]);
    const std::vector<T> original = t;

    // Weak types: marks take their base's type; digits after Arabic letters are Arabic numbers.
    T lastStrong = embedding;
    for (int i = 0; i < n; ++i) {
        if (t[i] == T::NSM) t[i] = i == 0 ? embedding : t[i - 1];
        if (t[i] == T::L || t[i] == T::R || t[i] == T::AL) lastStrong = t[i];
        if (t[i] == T::EN && lastStrong == T::AL) t[i] = T::AN;
    }
    for (T& x : t)
        if (x == T::AL) x = T::R;
    // One separator between two numbers of a kind joins them ("1.5", "1,000").
    for (int i = 1; i + 1 < n; ++i) {
        if (t[i - 1] == T::EN && t[i + 1] == T::EN && (t[i] == T::ES || t[i] == T::CS)) t[i] = T::EN;
        if (t[i - 1] == T::AN && t[i + 1] == T::AN && t[i] == T::CS) t[i] = T::AN;
    }
    // Terminators next to a European number belong to it ("50%", "$3").
    for (int i = 0; i < n;) {
        if (t[i] != T::ET) {
            ++i;
            continue;
        }
        int j = i;
        while (j < n && t[j] == T::ET) ++j;
        if ((i > 0 && t[i - 1] == T::EN) || (j < n && t[j] == T::EN))
            std::fill(t.begin() + i, t.begin() + j, T::EN);
        i = j;
    }
    for (T& x : t)
        if (x == T::ES || x == T::ET || x == T::CS) x = T::ON;
    lastStrong = embedding;
    for (int i = 0; i < n; ++i) {
        if (t[i] == T::L || t[i] == T::R) lastStrong = t[i];
        if (t[i] == T::EN && lastStrong == T::L) t[i] = T::L;
    }

    // Neutrals between two stretches of one direction take it; otherwise the line's direction.
    auto sideOf = [](T x) { return x == T::L ? T::L : T::R; };
    for (int i = 0; i < n;) {
        if (!isNeutral(t[i])) {
            ++i;
            continue;
        }
        int j = i;
        while (j < n && isNeutral(t[j])) ++j;
        const T before = i == 0 ? embedding : sideOf(t[i - 1]);
        const T after = j == n ? embedding : sideOf(t[j]);
        std::fill(t.begin() + i, t.begin() + j, before == after ? before : embedding);
        i = j;
    }

    std::vector<int> lv(n, paragraphLevel);
    for (int i = 0; i < n; ++i) {
        if (paragraphLevel % 2 == 0)
            lv[i] = paragraphLevel + (t[i] == T::R ? 1 : t[i] == T::AN || t[i] == T::EN ? 2 : 0);
        else
            lv[i] = paragraphLevel + (t[i] == T::L || t[i] == T::AN || t[i] == T::EN ? 1 : 0);
    }
    // Spaces at the end of the line go back to the line's own level.
    for (int i = n - 1; i >= 0 && original[i] == T::WS; --i) lv[i] = paragraphLevel;
    return lv;
}

std::vector<int> Bidi::visualOrder(const std::vector<int>& levels) {
    const int n = static_cast<int>(levels.size());
    std::vector<int> order(n);
    for (int i = 0; i < n; ++i) order[i] = i;
    if (n == 0) return order;
    const int highest = *std::max_element(levels.begin(), levels.end());
    int lowestOdd = highest + 1;
    for (int l : levels)
        if (l % 2) lowestOdd = std::min(lowestOdd, l);
    for (int level = highest; level >= lowestOdd; --level)
        for (int i = 0; i < n;) {
            if (levels[order[i]] < level) {
                ++i;
                continue;
            }
            int j = i;
            while (j < n && levels[order[j]] >= level) ++j;
            std::reverse(order.begin() + i, order.begin() + j);
            i = j;
        }
    return order;
}

}  // namespace sw
