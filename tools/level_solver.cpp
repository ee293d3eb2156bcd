// Finds or refreshes the stored solution of each level: a search over the deterministic headless
// ride for an input script that reaches the end line, run as many rides at once as asked. Prints each
// level's best time, score and fuse margin.
//
//   sw_level_solver [--levels 0,3-5] [--jobs N] [--write] [--from-stored] [--rounds N] [--assets DIR]
//   sw_level_solver --eval LEVEL SCRIPT      ride one script and print how it ended
//
// --write stores each solution found beside its map as levels/LevelMapNN.solution.txt;
// --from-stored starts each level's search from its stored solution instead of plain full throttle.
// A solution is named after its level's map, not the level: level 5's is LevelMap03.solution.txt,
// and --eval notes a script that is another level's.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "LevelList.h"
#include "app/RideReplay.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "game/level/LevelSpecifics.h"

using namespace sw;
namespace fs = std::filesystem;

namespace {

constexpr long kMaxFrames = 12000;  // 200 seconds: fruit and clocks keep a long level's fuse alight
// The start lights turn green about two and a half seconds in; holding throttle from the first
// frame is refused until then, so plans start their throttle here.
constexpr long kThrottleFrom = 150;
constexpr long kJumpFrames = 8;

// A ride plan: full throttle from the start, with jumps and stretches of braking.
struct Plan {
    std::vector<long> jumps;                    // frames where Space goes down
    std::vector<std::pair<long, long>> brakes;  // (first frame, length) with Left instead of Right

    std::string script() const {
        std::vector<std::pair<long, long>> b = brakes;
        std::sort(b.begin(), b.end());
        std::ostringstream s;
        s << "# sparkwheel input script: a level solution found by sw_level_solver\n";
        long f = kThrottleFrom;
        for (const auto& [from, len] : b) {
            if (from < f) continue;  // overlapping brakes merge into the earlier one
            if (from > f) s << f << " key hold " << (from - f) << " Right\n";
            s << from << " key hold " << len << " Left\n";
            f = from + len;
        }
        s << f << " key hold " << (kMaxFrames - f) << " Right\n";
        std::vector<long> j = jumps;
        std::sort(j.begin(), j.end());
        for (long t : j) s << t << " key hold " << kJumpFrames << " Space\n";
        return s.str();
    }
};

// The plan behind a script this solver wrote (holds of Left are brakes, holds of Space jumps), so
// a stored solution can be the starting point of a new search.
std::optional<Plan> planFromScript(const std::string& path) {
    std::ifstream in(path);
    if (!in) return std::nullopt;
    Plan p;
    for (std::string line; std::getline(in, line);) {
        std::istringstream ls(line);
        long frame = 0, length = 0;
        std::string key, hold, name;
        if (!(ls >> frame >> key >> hold >> length >> name) || key != "key" || hold != "hold") continue;
        if (name == "Space")
            p.jumps.push_back(frame);
        else if (name == "Left")
            p.brakes.push_back({frame, length});
    }
    return p;
}

struct Scored {
    Plan plan;
    RideOutcome out;
    double progress = 0;
};

double progressOf(const RideOutcome& o) {
    if (o.completed) return 1e6 - static_cast<double>(o.frames);
    // Rows climbed first, then how far along the row the bike got.
    return o.highestRow * 30.0 + std::clamp(o.x + 12.0, 0.0, 25.0);
}

std::string tempDir() {
    static const fs::path dir = fs::temp_directory_path() / ("sw-solver-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    return dir.string();
}

RideOutcome rideScript(int level, const std::string& script, int slot) {
    const std::string base = tempDir() + "/ride" + std::to_string(slot);
    {
        std::ofstream f(base + ".txt");
        f << script;
    }
    fs::remove_all(base + "-data");
    return RideReplay::ride(level, base + ".txt", base + "-data", kMaxFrames);
}

// Rides every plan, `jobs` at a time, each in a child process of its own so that rides never share
// the game's singletons.
std::vector<RideOutcome> rideAll(int level, const std::vector<Plan>& plans, int jobs) {
    std::vector<RideOutcome> outs(plans.size());
    std::vector<std::pair<pid_t, int>> running;  // child, read end of its pipe
    std::vector<std::size_t> whose;
    std::size_t next = 0;
    auto reap = [&](std::size_t k) {
        RideOutcome o;
        std::size_t got = 0;
        while (got < sizeof o) {
            const ssize_t n = ::read(running[k].second, reinterpret_cast<char*>(&o) + got, sizeof o - got);
            if (n <= 0) break;
            got += static_cast<std::size_t>(n);
        }
        ::close(running[k].second);
        ::waitpid(running[k].first, nullptr, 0);
        if (got == sizeof o) outs[whose[k]] = o;
        running.erase(running.begin() + static_cast<std::ptrdiff_t>(k));
        whose.erase(whose.begin() + static_cast<std::ptrdiff_t>(k));
    };
    while (next < plans.size() || !running.empty()) {
        while (next < plans.size() && static_cast<int>(running.size()) < jobs) {
            int fds[2];
            if (::pipe(fds) != 0) break;
            const pid_t pid = ::fork();
            if (pid == 0) {
                ::close(fds[0]);
                Log::setEchoToStderr(false);
                const RideOutcome o = rideScript(level, plans[next].script(), static_cast<int>(next));
                if (::write(fds[1], &o, sizeof o) != static_cast<ssize_t>(sizeof o)) ::_exit(1);
                ::_exit(0);
            }
            ::close(fds[1]);
            running.push_back({pid, fds[0]});
            whose.push_back(next);
            ++next;
        }
        if (!running.empty()) reap(0);
    }
    return outs;
}

// Ways to get past the place where a ride ended: jump earlier, or wait a while before going on.
std::vector<Plan> variations(const Scored& s) {
    std::vector<Plan> out;
    const long end = s.out.frames;
    for (long d = 6; d <= 120; d += 6) {
        Plan p = s.plan;
        if (end - d > kThrottleFrom) {
            p.jumps.push_back(end - d);
            out.push_back(p);
        }
    }
    for (long d = 20; d <= 200; d += 30)
        for (long len : {30L, 60L, 100L, 150L}) {
            Plan p = s.plan;
            if (end - d > kThrottleFrom) {
                p.brakes.push_back({end - d, len});
                out.push_back(p);
            }
        }
    // A jump that got in the way can go again.
    for (std::size_t i = 0; i < s.plan.jumps.size(); ++i) {
        Plan p = s.plan;
        p.jumps.erase(p.jumps.begin() + static_cast<std::ptrdiff_t>(i));
        out.push_back(p);
    }
    return out;
}

// A finished ride counts only when a fresh process, riding the script the way the tests do, also
// finishes it: a ride that differs between the two is too close a call to store.
bool confirmed(int level, const Plan& plan) {
    const std::string path = tempDir() + "/confirm.txt";
    {
        std::ofstream f(path);
        f << plan.script();
    }
    static const std::string self = fs::read_symlink("/proc/self/exe").string();
    const std::string cmd = "\"" + self + "\" --assets \"" + Resources::root() + "\" --eval " +
                            std::to_string(level) + " \"" + path + "\" > /dev/null 2>&1";
    return std::system(cmd.c_str()) == 0;
}

// Puts the best first, after making sure that a ride said to finish really does.
void rank(int level, std::vector<Scored>& all) {
    for (bool again = true; again;) {
        std::stable_sort(all.begin(), all.end(),
                         [](const Scored& a, const Scored& b) { return a.progress > b.progress; });
        again = false;
        if (!all.empty() && all[0].out.completed && !confirmed(level, all[0].plan)) {
            all[0].out.completed = false;
            all[0].progress = progressOf(all[0].out);
            again = true;
        }
    }
}

Scored solve(int level, int jobs, int rounds, const Plan& start) {
    std::vector<Scored> beam{{start, {}, 0}};
    beam[0].out = rideAll(level, {beam[0].plan}, 1)[0];
    beam[0].progress = progressOf(beam[0].out);
    rank(level, beam);
    Scored best = beam[0];
    int stale = 0;  // rounds without getting further
    for (int round = 0; round < rounds && !best.out.completed && stale < 3; ++round) {
        std::vector<Plan> plans;
        for (const Scored& s : beam)
            for (Plan& p : variations(s)) plans.push_back(std::move(p));
        const std::vector<RideOutcome> outs = rideAll(level, plans, jobs);
        std::vector<Scored> all;
        for (std::size_t i = 0; i < plans.size(); ++i)
            all.push_back({plans[i], outs[i], progressOf(outs[i])});
        for (const Scored& s : beam) all.push_back(s);
        rank(level, all);
        beam.assign(all.begin(),
                    all.begin() + static_cast<std::ptrdiff_t>(std::min<std::size_t>(4, all.size())));
        // Creeping along a row by a few tenths while the fuse runs out is not getting further.
        if (beam[0].progress > best.progress + 0.5)
            stale = 0;
        else
            ++stale;
        if (beam[0].progress > best.progress) best = beam[0];
        std::fprintf(stderr, "  level %d round %d: best row %d x %.1f%s\n", level, round + 1,
                     best.out.highestRow, best.out.x, best.out.completed ? " (completed)" : "");
    }
    return best;
}

std::string solutionPath(int level) {
    // Beside the map: "Prefabs/Levels/LevelMap09" -> <assets>/levels/LevelMap09.solution.txt
    const std::string name = LevelSpecifics::getMapPrefabName(level);
    return Resources::root() + "/levels/" + name.substr(name.rfind('/') + 1) + ".solution.txt";
}

// Solutions are named after maps, and most levels play a map of another number: a script handed
// over by the level's number is easily another level's, which rides into a crash here.
void warnIfAnotherLevelsSolution(int level, const std::string& script) {
    const std::string file = fs::path(script).filename().string();
    const auto fileOf = [](int l) { return fs::path(solutionPath(l)).filename().string(); };
    if (file == fileOf(level)) return;
    for (int other : parseLevelList("0-16"))
        if (file == fileOf(other)) {
            std::fprintf(stderr,
                         "sw_level_solver: note: %s is the stored solution of level %d; level %d's is %s\n",
                         file.c_str(), other, level, fileOf(level).c_str());
            return;
        }
}

void printRow(int level, const RideOutcome& o) {
    if (o.completed)
        std::printf("%5d  %8.2f  %8lld  %8.2f\n", level, static_cast<double>(o.frames) / 60.0,
                    static_cast<long long>(o.score), static_cast<double>(o.fuseLeft));
    else
        std::printf("%5d  unsolved (reached row %d, x %.1f, after %ld frames)\n", level, o.highestRow, o.x,
                    o.frames);
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<int> levels = parseLevelList("0-16");
    int jobs = std::max(1L, std::min(6L, sysconf(_SC_NPROCESSORS_ONLN)));
    int rounds = 30;
    bool write = false;
    bool fromStored = false;
    std::string assets = SPARKWHEEL_SOURCE_ASSETS;
    tempDir();  // made once here, so every ride's child process shares it
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "sw_level_solver: %s needs a value\n", a.c_str());
                std::exit(2);
            }
            return argv[++i];
        };
        if (a == "--levels")
            levels = parseLevelList(value());
        else if (a == "--jobs")
            jobs = std::max(1, std::atoi(value().c_str()));
        else if (a == "--rounds")
            rounds = std::max(0, std::atoi(value().c_str()));
        else if (a == "--write")
            write = true;
        else if (a == "--from-stored")
            fromStored = true;
        else if (a == "--assets")
            assets = value();
        else if (a == "--eval" && i + 2 < argc) {
            Resources::setRoot(assets);
            Log::setEchoToStderr(false);
            const int level = std::atoi(argv[++i]);
            warnIfAnotherLevelsSolution(level, argv[i + 1]);
            const RideOutcome o = RideReplay::ride(level, argv[++i], tempDir() + "/eval-data", kMaxFrames);
            std::printf("level  time (s)     score  fuse (s)\n");
            printRow(level, o);
            fs::remove_all(tempDir());
            return o.completed ? 0 : 1;
        } else {
            std::fprintf(
                stderr,
                "usage: sw_level_solver [--levels 0,3-5] [--jobs N] [--rounds N] [--write] [--from-stored] "
                "[--assets DIR]\n"
                "       sw_level_solver --eval LEVEL SCRIPT\n");
            return 2;
        }
    }
    Resources::setRoot(assets);
    Log::setEchoToStderr(false);
    std::printf("level  time (s)     score  fuse (s)\n");
    int unsolved = 0;
    for (int level : levels) {
        // Refreshing starts from the stored solution when there is one: often it needs only a touch.
        const Plan start = fromStored ? planFromScript(solutionPath(level)).value_or(Plan{}) : Plan{};
        const Scored best = solve(level, jobs, rounds, start);
        printRow(level, best.out);
        std::fflush(stdout);
        if (!best.out.completed) {
            ++unsolved;
            continue;
        }
        if (write) {
            std::ofstream f(solutionPath(level));
            f << best.plan.script();
            if (!f) std::fprintf(stderr, "sw_level_solver: cannot write %s\n", solutionPath(level).c_str());
        }
    }
    fs::remove_all(tempDir());
    return unsolved == 0 ? 0 : 1;
}
