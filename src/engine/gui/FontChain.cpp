#include "engine/gui/FontChain.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/gui/Bidi.h"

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

// Where a script's characters look first, then next.
std::vector<FontChain::Face> chainOf(Script script) {
    if (script == Script::Arabic) return {FontChain::Arabic, FontChain::Sans, FontChain::Cjk};
    if (script == Script::Cjk) return {FontChain::Cjk, FontChain::Sans, FontChain::Arabic};
    return {FontChain::Sans, FontChain::Cjk, FontChain::Arabic};
}

std::string encodeUtf8(const std::vector<char32_t>& cps) {
    std::string out;
    for (char32_t c : cps) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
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
        bool whole = len > 0 && i + len <= text.size();
        char32_t c = len == 1 ? b : b & (0x7F >> len);
        for (int k = 1; whole && k < len; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            whole = (next & 0xC0) == 0x80;
            c = (c << 6) | (next & 0x3F);
        }
        // The runs are encoded again for the shaper, so only well-formed characters go through.
        if (!whole || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
            out.push_back(0xFFFD);  // a broken byte stands for itself as a replacement mark
            ++i;
            continue;
        }
        out.push_back(c);
        i += len;
    }
    return out;
}

Script FontChain::scriptOf(char32_t c) {
    return isArabic(c)     ? Script::Arabic
           : isCjk(c)      ? Script::Cjk
           : isCyrillic(c) ? Script::Cyrillic
                           : Script::Latin;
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

bool FontChain::provides(Face face, int pixelSize, char32_t c) {
    TTF_Font* f = font(face, pixelSize);
    return f && TTF_GlyphIsProvided32(f, static_cast<Uint32>(c));
}

std::vector<FontChain::Run> FontChain::runs(const std::string& line, int pixelSize) {
    const std::vector<char32_t> cps = decodeUtf8(line);
    const int n = static_cast<int>(cps.size());
    if (n == 0) return {};
    const int paragraph = Bidi::paragraphLevel(cps);
    const std::vector<int> level = Bidi::levels(cps, paragraph);
    const std::vector<Face> lineChain = chainOf(scriptOf(cps));

    // Letters (and Arabic digits) choose by their own script; the rest waits for its neighbours.
    std::vector<int> face(n, -1);
    for (int i = 0; i < n; ++i) {
        if (!Bidi::isStrong(cps[i]) && Bidi::typeOf(cps[i]) != Bidi::Type::AN) continue;
        const std::vector<Face> chain = chainOf(scriptOf(cps[i]));
        face[i] = chain.front();  // nothing has it: the script's own font shows the gap
        for (Face f : chain)
            if (provides(f, pixelSize, cps[i])) {
                face[i] = f;
                break;
            }
    }
    const std::vector<int> strongFace = face;
    int nextStrong = -1;
    for (int i = 0; i < n; ++i) {
        if (strongFace[i] >= 0) continue;
        if (nextStrong <= i) {
            nextStrong = i + 1;
            while (nextStrong < n && strongFace[nextStrong] < 0) ++nextStrong;
        }
        std::vector<int> candidates;
        const bool hasPrev = i > 0, hasNext = nextStrong < n;
        if (hasPrev && level[i - 1] == level[i]) candidates.push_back(face[i - 1]);
        if (hasNext && level[nextStrong] == level[i]) candidates.push_back(strongFace[nextStrong]);
        if (hasPrev) candidates.push_back(face[i - 1]);
        if (hasNext) candidates.push_back(strongFace[nextStrong]);
        for (Face f : lineChain) candidates.push_back(f);
        face[i] = hasPrev ? face[i - 1] : hasNext ? strongFace[nextStrong] : lineChain.front();
        for (int f : candidates)
            if (provides(static_cast<Face>(f), pixelSize, cps[i])) {
                face[i] = f;
                break;
            }
    }

    // Runs in reading order, then placed on the screen by their levels.
    std::vector<Run> logical;
    std::vector<int> runLevels;
    for (int i = 0; i < n;) {
        int j = i;
        Run run;
        run.face = static_cast<Face>(face[i]);
        run.level = level[i];
        bool scriptSet = false;
        std::vector<char32_t> piece;
        for (; j < n && face[j] == face[i] && level[j] == level[i]; ++j) {
            piece.push_back(cps[j]);
            if (!scriptSet && Bidi::isStrong(cps[j])) {
                run.script = scriptOf(cps[j]);
                scriptSet = true;
            }
        }
        if (!scriptSet)
            run.script = run.face == Arabic ? Script::Arabic : run.face == Cjk ? Script::Cjk : Script::Latin;
        run.text = encodeUtf8(piece);
        runLevels.push_back(run.level);
        logical.push_back(std::move(run));
        i = j;
    }
    std::vector<Run> visual;
    visual.reserve(logical.size());
    for (int k : Bidi::visualOrder(runLevels)) visual.push_back(std::move(logical[k]));
    return visual;
}

TTF_Font* FontChain::shapingFont(const Run& run, int pixelSize) {
    TTF_Font* f = font(run.face, pixelSize);
    if (!f) return nullptr;
    TTF_SetFontDirection(f, run.rightToLeft() ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
    const char* tag = run.script == Script::Arabic     ? "Arab"
                      : run.script == Script::Cjk      ? "Hani"
                      : run.script == Script::Cyrillic ? "Cyrl"
                                                       : "Latn";
    TTF_SetFontScriptName(f, tag);
    return f;
}

}  // namespace sw
