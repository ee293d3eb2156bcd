// Checks level maps against the rules every level keeps (assets/levels/README.md) and prints each
// fault. For a level designer: run it on the map being edited before riding it.
//
//   sw_level_check [--level N] FILE.tmx...
//
// The level a file plays comes from its name (LevelMap09.tmx is level 1); --level names it for a
// file called anything else. Exit status 0 when every map keeps every rule, 1 when a map breaks one
// or cannot be read, 2 on a bad command line.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "game/level/LevelChecker.h"
#include "game/level/LevelMapData.h"

using namespace sw;

int main(int argc, char** argv) {
    int forced = -1;
    std::vector<std::string> files;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--level" && i + 1 < argc) {
            char* end = nullptr;
            const long v = std::strtol(argv[++i], &end, 10);
            if (*end != '\0' || v < 0 || v > 16) {
                std::fprintf(stderr, "sw_level_check: --level takes a level number 0 to 16\n");
                return 2;
            }
            forced = static_cast<int>(v);
        } else if (!a.empty() && a[0] == '-') {
            std::fprintf(stderr, "usage: sw_level_check [--level N] FILE.tmx...\n");
            return 2;
        } else {
            files.push_back(a);
        }
    }
    if (files.empty()) {
        std::fprintf(stderr, "usage: sw_level_check [--level N] FILE.tmx...\n");
        return 2;
    }
    int broken = 0;
    for (const std::string& file : files) {
        const int level = forced >= 0 ? forced : LevelChecker::levelForMapFile(file);
        if (level < 0) {
            std::printf("%s: cannot tell which level this map is; name it LevelMapNN.tmx or give --level\n",
                        file.c_str());
            ++broken;
            continue;
        }
        std::ifstream in(file, std::ios::binary);
        if (!in) {
            std::printf("%s: cannot be opened\n", file.c_str());
            ++broken;
            continue;
        }
        std::ostringstream text;
        text << in.rdbuf();
        const LevelMapReadResult read = LevelMapReader::parse(text.str(), file);
        if (!read) {
            std::printf("%s\n", read.error.c_str());
            ++broken;
            continue;
        }
        const std::vector<std::string> faults = LevelChecker::check(*read.map, level);
        for (const std::string& f : faults) std::printf("%s: %s\n", file.c_str(), f.c_str());
        if (faults.empty())
            std::printf("%s: level %d keeps every rule\n", file.c_str(), level);
        else
            ++broken;
    }
    return broken == 0 ? 0 : 1;
}
