#include "app/StoredRide.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "engine/core/Resources.h"

namespace sw {

namespace {

constexpr const char* kMagic = "# sparkwheel ride 1";
constexpr const char* kTrailer = "# end of ride";
constexpr std::uintmax_t kMaxMapBytes = 16u << 20;  // as the game reads maps at most

std::uint64_t fnv1a(std::uint64_t h, const std::string& bytes) {
    for (unsigned char c : bytes) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}
constexpr std::uint64_t kFnvBasis = 14695981039346656037ull;

std::string hex(std::uint64_t v) {
    char buf[17];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(v));
    return buf;
}

// A float written so that it reads back to the same bits.
std::string exactFloat(float f) {
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, f);
    return std::string(buf, r.ptr);
}

template <class T>
bool parseNumber(const std::string& s, T& out) {
    const char* end = s.data() + s.size();
    const auto r = std::from_chars(s.data(), end, out);
    return r.ec == std::errc() && r.ptr == end;
}

bool parseHex(const std::string& s, std::uint64_t& out) {
    if (s.size() != 16) return false;
    const char* end = s.data() + s.size();
    const auto r = std::from_chars(s.data(), end, out, 16);
    return r.ec == std::errc() && r.ptr == end;
}

// The "# bike" lines after the input: "# bike start F g0 g1 g2 g3", then "# bike F KIND VALUE"
// in frame order, every frame within the ride.
bool parseBikeLines(const std::string& body, long endFrame, BikeTimeline& bike, std::string& error) {
    std::istringstream in(body);
    std::string line;
    bool started = false;
    std::int64_t last = 0;
    while (std::getline(in, line)) {
        if (line.compare(0, 7, "# bike ") != 0) continue;
        std::istringstream fields(line.substr(7));
        std::vector<std::string> f;
        for (std::string w; fields >> w;) f.push_back(w);
        const auto bad = [&] {
            error = "bad bike line \"" + line + "\"";
            return false;
        };
        if (!f.empty() && f[0] == "start") {
            std::int64_t frame = 0;
            BikeTimeline::Grades g{};
            if (started || f.size() != 6 || !parseNumber(f[1], frame) || frame < 1 || frame > endFrame)
                return bad();
            for (int i = 0; i < 4; ++i)
                if (!parseNumber(f[static_cast<std::size_t>(i) + 2], g[static_cast<std::size_t>(i)]) ||
                    g[static_cast<std::size_t>(i)] < 0 || g[static_cast<std::size_t>(i)] > 3)
                    return bad();
            bike.begin(frame, g);
            started = true;
            last = frame;
            continue;
        }
        std::int64_t frame = 0;
        std::int32_t kind = 0;
        float value = 0.f;
        if (!started || f.size() != 3 || !parseNumber(f[0], frame) || !parseNumber(f[1], kind) ||
            !parseNumber(f[2], value) || frame < last || frame > endFrame || kind < 0 ||
            kind >= BikeTimeline::KIND_COUNT || !std::isfinite(value))
            return bad();
        // A part is handed to the ghost's bike as the item's type number, so it must be one.
        if (kind == BikeTimeline::PART &&
            (value != std::floor(value) || value < -2147483648.f || value >= 2147483648.f))
            return bad();
        bike.add(frame, kind, value);
        last = frame;
    }
    return true;
}

}  // namespace

std::string StoredRide::toText() const {
    std::ostringstream body;
    body << kMagic << '\n'
         << "# seed " << seed << '\n'
         << "# start-level " << startLevel << '\n'
         << "# window " << windowWidth << 'x' << windowHeight << '\n'
         << "# fingerprint " << hex(fingerprint) << '\n'
         << "# level " << level << '\n'
         << "# end " << (completed ? "complete" : "gameover") << '\n'
         << "# frames " << endFrame << '\n'
         << "# score " << score << '\n'
         << "# time-left " << exactFloat(timeLeft) << '\n'
         << script.toText();
    std::string text = body.str();
    if (!text.empty() && text.back() != '\n') text += '\n';
    if (bike.begun()) {
        const BikeTimeline::Grades& g = bike.startGrades();
        text += "# bike start " + std::to_string(bike.startFrame()) + ' ' + std::to_string(g[0]) + ' ' +
                std::to_string(g[1]) + ' ' + std::to_string(g[2]) + ' ' + std::to_string(g[3]) + '\n';
        for (const BikeTimeline::Event& e : bike.events())
            text += "# bike " + std::to_string(e.frame) + ' ' + std::to_string(e.kind) + ' ' +
                    exactFloat(e.value) + '\n';
    }
    text += "# check " + hex(fnv1a(kFnvBasis, text)) + '\n';
    text += kTrailer;
    text += '\n';
    return text;
}

std::optional<StoredRide> StoredRide::parse(const std::string& text, std::string& error) {
    if (text.size() > kMaxBytes) {
        error = "larger than " + std::to_string(kMaxBytes) + " bytes";
        return std::nullopt;
    }
    const std::string trailer = std::string(kTrailer) + '\n';
    if (text.size() < trailer.size() ||
        text.compare(text.size() - trailer.size(), trailer.size(), trailer) != 0) {
        error = "cut off (no end-of-ride line)";
        return std::nullopt;
    }
    const std::string withCheck = text.substr(0, text.size() - trailer.size());
    const std::size_t checkAt = withCheck.rfind("# check ");
    if (checkAt == std::string::npos || (checkAt > 0 && withCheck[checkAt - 1] != '\n')) {
        error = "no checksum line";
        return std::nullopt;
    }
    std::string checkText = withCheck.substr(checkAt + 8);
    if (!checkText.empty() && checkText.back() == '\n') checkText.pop_back();
    const std::string body = withCheck.substr(0, checkAt);
    std::uint64_t check = 0;
    if (!parseHex(checkText, check) || check != fnv1a(kFnvBasis, body)) {
        error = "checksum does not match: the file was changed";
        return std::nullopt;
    }

    std::istringstream in(body);
    std::vector<std::string> header(10);
    for (std::string& line : header)
        if (!std::getline(in, line)) {
            error = "header cut short";
            return std::nullopt;
        }
    if (header[0] != kMagic) {
        error = "not a stored ride";
        return std::nullopt;
    }
    // Each header line is "# <key> <value>".
    const auto value = [&](int i, const char* key, std::string& out) {
        const std::string prefix = std::string("# ") + key + " ";
        if (header[i].compare(0, prefix.size(), prefix) != 0) {
            error = std::string("header line ") + std::to_string(i + 1) + " should give the " + key;
            return false;
        }
        out = header[i].substr(prefix.size());
        return true;
    };
    StoredRide r;
    std::string v;
    const auto bad = [&](const char* what) {
        error = std::string("bad ") + what + " \"" + v + "\"";
        return std::nullopt;
    };
    if (!value(1, "seed", v)) return std::nullopt;
    if (!parseNumber(v, r.seed)) return bad("seed");
    if (!value(2, "start-level", v)) return std::nullopt;
    if (!parseNumber(v, r.startLevel) || r.startLevel < -1 || r.startLevel > 16) return bad("start level");
    if (!value(3, "window", v)) return std::nullopt;
    {
        const std::size_t x = v.find('x');
        if (x == std::string::npos || !parseNumber(v.substr(0, x), r.windowWidth) ||
            !parseNumber(v.substr(x + 1), r.windowHeight) || r.windowWidth < 1 || r.windowHeight < 1 ||
            r.windowWidth > 8192 || r.windowHeight > 8192)
            return bad("window size");
    }
    if (!value(4, "fingerprint", v)) return std::nullopt;
    if (!parseHex(v, r.fingerprint)) return bad("fingerprint");
    if (!value(5, "level", v)) return std::nullopt;
    if (!parseNumber(v, r.level) || r.level < 0 || r.level > 16) return bad("level");
    if (!value(6, "end", v)) return std::nullopt;
    if (v != "complete" && v != "gameover") return bad("end");
    r.completed = v == "complete";
    if (!value(7, "frames", v)) return std::nullopt;
    if (!parseNumber(v, r.endFrame) || r.endFrame < 1 || r.endFrame > kMaxFrames) return bad("frame count");
    if (!value(8, "score", v)) return std::nullopt;
    if (!parseNumber(v, r.score)) return bad("score");
    if (!value(9, "time-left", v)) return std::nullopt;
    if (!parseNumber(v, r.timeLeft) || !(r.timeLeft >= 0.f) || r.timeLeft > 1e6f) return bad("time left");

    std::string scriptError;
    auto script = InputScript::parse(body, scriptError);
    if (!script) {
        error = "input " + scriptError;
        return std::nullopt;
    }
    if (script->lastFrame() > r.endFrame) {
        error = "input goes on past the ride's last frame";
        return std::nullopt;
    }
    r.script = std::move(*script);
    if (!parseBikeLines(body, r.endFrame, r.bike, error)) return std::nullopt;
    return r;
}

bool StoredRide::betterThan(const StoredRide& other) const {
    if (score != other.score) return score > other.score;
    return timeLeft > other.timeLeft;
}

std::uint64_t StoredRide::currentFingerprint() {
    namespace fs = std::filesystem;
    std::uint64_t h = fnv1a(kFnvBasis, std::string("sparkwheel ") + SPARKWHEEL_VERSION + '\n');
    std::vector<fs::path> maps;
    std::error_code ec;
    for (fs::directory_iterator it(fs::path(Resources::root()) / "levels", ec), end; !ec && it != end;
         it.increment(ec))
        if (it->path().extension() == ".tmx") maps.push_back(it->path());
    std::sort(maps.begin(), maps.end());
    for (const fs::path& p : maps) {
        h = fnv1a(h, p.filename().string() + '\n');
        // Only a regular file is opened: a named pipe among the maps would hold the end of every
        // ride waiting for a writer. A map too large to be read stands for itself by its size.
        const bool regular = fs::is_regular_file(p, ec);
        const std::uintmax_t size = regular ? fs::file_size(p, ec) : 0;
        if (!regular || ec || size > kMaxMapBytes) {
            h = fnv1a(h, "unreadable " + std::to_string(size) + '\n');
            continue;
        }
        std::ifstream f(p, std::ios::binary);
        std::ostringstream s;
        s << f.rdbuf();
        h = fnv1a(h, s.str());
    }
    return h;
}

}  // namespace sw
