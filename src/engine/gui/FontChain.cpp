#include "engine/gui/FontChain.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "engine/core/Log.h"

namespace fs = std::filesystem;

namespace sw {

namespace {

struct FaceInfo {
    const char* file;       // the file name as the Debian packages install it
    const char* knownPath;  // where those packages put it
    const char* fcPattern;  // what to ask fontconfig for when the file is elsewhere
};

const FaceInfo kFaces[FontChain::FaceCount] = {
    {"NotoSans-Regular.ttf", "/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf",
     "Noto Sans:style=Regular"},
    {"NotoSansArabic-Regular.ttf", "/usr/share/fonts/truetype/noto/NotoSansArabic-Regular.ttf",
     "Noto Sans Arabic:style=Regular"},
    {"DroidSansFallbackFull.ttf", "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf",
     "Droid Sans Fallback"},
};

bool isArabic(char32_t c) {
    return (c >= 0x0600 && c <= 0x06FF) || (c >= 0x0750 && c <= 0x077F) || (c >= 0x08A0 && c <= 0x08FF) ||
           (c >= 0xFB50 && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF);
}
bool isCjk(char32_t c) {
    return (c >= 0x3000 && c <= 0x30FF) || (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF);
}
bool isCyrillic(char32_t c) {
    return c >= 0x0400 && c <= 0x052F;
}

std::string fcMatch(const char* pattern) {
    const std::string cmd = std::string("fc-match -f '%{file}' '") + pattern + "' 2>/dev/null";
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return {};
    char buf[1024];
    std::string out;
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
    pclose(p);
    return out;
}

}  // namespace

FontChain& FontChain::instance() {
    static FontChain chain;
    return chain;
}

FontChain::FontChain() = default;

FontChain::~FontChain() {
    // TTF may already be shut down at exit; closing fonts then would touch freed state.
    if (TTF_WasInit())
        for (auto& [key, f] : m_fonts)
            if (f) TTF_CloseFont(f);
}

void FontChain::findFonts() {
    if (m_searched) return;
    m_searched = true;
    std::error_code ec;
    for (int i = 0; i < FaceCount; ++i) {
        if (fs::is_regular_file(kFaces[i].knownPath, ec)) {
            m_paths[i] = kFaces[i].knownPath;
            continue;
        }
        std::vector<fs::path> roots{"/usr/share/fonts", "/usr/local/share/fonts"};
        if (const char* home = std::getenv("HOME")) roots.push_back(fs::path(home) / ".local/share/fonts");
        for (const fs::path& root : roots) {
            if (!m_paths[i].empty() || !fs::is_directory(root, ec)) continue;
            for (auto it = fs::recursive_directory_iterator(root, ec);
                 it != fs::recursive_directory_iterator(); it.increment(ec))
                if (it->path().filename() == kFaces[i].file) {
                    m_paths[i] = it->path().string();
                    break;
                }
        }
        if (m_paths[i].empty()) m_paths[i] = fcMatch(kFaces[i].fcPattern);
        if (m_paths[i].empty()) Log::error(std::string("[Gui] no font found for ") + kFaces[i].file);
    }
}

const std::string& FontChain::path(Face face) {
    findFonts();
    return m_paths[face];
}

std::vector<char32_t> FontChain::decodeUtf8(const std::string& text) {
    std::vector<char32_t> out;
    for (std::size_t i = 0; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        int len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
        if (len == 0 || i + len > text.size()) {
            out.push_back(0xFFFD);  // a broken byte stands for itself as a replacement mark
            ++i;
            continue;
        }
        char32_t c = len == 1 ? b : b & (0x7F >> len);
        for (int k = 1; k < len; ++k) c = (c << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        out.push_back(c);
        i += len;
    }
    return out;
}

Script FontChain::scriptOf(const std::vector<char32_t>& cps) {
    bool cjk = false, cyr = false;
    for (char32_t c : cps) {
        if (isArabic(c)) return Script::Arabic;
        cjk = cjk || isCjk(c);
        cyr = cyr || isCyrillic(c);
    }
    return cjk ? Script::Cjk : cyr ? Script::Cyrillic : Script::Latin;
}

bool FontChain::covers(TTF_Font* font, const std::vector<char32_t>& cps) {
    if (!font) return false;
    for (char32_t c : cps)
        if (c != '\n' && c != '\r' && !TTF_GlyphIsProvided32(font, static_cast<Uint32>(c))) return false;
    return true;
}

TTF_Font* FontChain::font(Face face, int pixelSize) {
    const auto key = std::make_pair(static_cast<int>(face), pixelSize);
    if (auto it = m_fonts.find(key); it != m_fonts.end()) return it->second;
    if (!TTF_WasInit() && TTF_Init() != 0) {
        Log::error(std::string("[Gui] cannot start SDL_ttf: ") + TTF_GetError());
        return nullptr;
    }
    TTF_Font* f = nullptr;
    if (const std::string& p = path(face); !p.empty()) {
        f = TTF_OpenFont(p.c_str(), pixelSize);
        if (!f) Log::error("[Gui] cannot open font \"" + p + "\": " + TTF_GetError());
    }
    m_fonts[key] = f;
    return f;
}

TTF_Font* FontChain::fontFor(const std::string& text, int pixelSize, Face* chosen) {
    const std::vector<char32_t> cps = decodeUtf8(text);
    const Script script = scriptOf(cps);
    Face order[FaceCount] = {Sans, Cjk, Arabic};
    if (script == Script::Arabic) order[0] = Arabic, order[1] = Sans, order[2] = Cjk;
    if (script == Script::Cjk) order[0] = Cjk, order[1] = Sans, order[2] = Arabic;
    Face pick = order[0];
    TTF_Font* f = nullptr;
    for (Face face : order)
        if (TTF_Font* candidate = font(face, pixelSize); covers(candidate, cps)) {
            pick = face;
            f = candidate;
            break;
        }
    if (!f) f = font(pick, pixelSize);  // nothing covers it all: the script's own font, with gaps
    if (!f) return nullptr;
    // Arabic is shaped and laid out right to left; the other scripts left to right.
    const bool rtl = script == Script::Arabic;
    TTF_SetFontDirection(f, rtl ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
    const char* tag = script == Script::Arabic     ? "Arab"
                      : script == Script::Cjk      ? "Hani"
                      : script == Script::Cyrillic ? "Cyrl"
                                                   : "Latn";
    TTF_SetFontScriptName(f, tag);
    if (chosen) *chosen = pick;
    return f;
}

}  // namespace sw
