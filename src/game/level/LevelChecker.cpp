#include "game/level/LevelChecker.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <limits>

#include "game/level/LevelGround.h"
#include "game/level/LevelSpecifics.h"

namespace sw {

namespace {

using LS = LevelSpecifics;

// Items per level: collectables with the trophy, arc cells (five to an arc), creature entries (two to
// a spider).
constexpr std::array<int, LS::NUM_LEVEL_ENTRIES> kCollectables = {12, 19, 30, 14, 17, 27, 25, 22, 34,
                                                                  30, 22, 41, 46, 35, 34, 41, 94};
constexpr std::array<int, LS::NUM_LEVEL_ENTRIES> kArcCells = {5,  0, 0, 0,  5, 5, 0, 5, 5,
                                                              10, 5, 5, 10, 0, 5, 5, 5};
constexpr std::array<int, LS::NUM_LEVEL_ENTRIES> kCreatures = {2, 0, 0, 0, 2, 2, 2, 0, 2,
                                                               7, 0, 3, 6, 1, 6, 7, 9};

constexpr float kBottomLine = LevelGround::BOTTOM_LINE;
constexpr float kRowSpacing = LevelGround::ROW_SPACING;
constexpr float kScreenHalfWidth = 12.f;
constexpr float kWrapReach = 13.f;      // the frame wraps 0.75 past an edge, a wheel ahead of it
constexpr float kBikeStartX = -10.25f;  // the frame's first-frame x
constexpr float kLevelEndX = 5.25f;     // where the bike stops and the flag stands
constexpr float kTrophyX = 6.f;
constexpr float kMaxClimb = 0.4663f;  // tan 25 degrees
constexpr float kHeadroom = 3.f;      // clear height for a bike in a jump
constexpr float kReach = 2.75f;       // how high over its row a rider can reach an item
constexpr float kObstacleHeight = 0.6f;
// A hazard must stand this far into its row from the edge a rider comes in by, so that it is on
// the screen for a moment before the bike can touch it (the camera takes a quarter second to
// scroll to a new band of rows).
constexpr float kHazardLeadIn = 3.f;

std::size_t idx(int level) {
    return static_cast<std::size_t>(std::clamp(level, 0, LS::NUM_LEVEL_ENTRIES - 1));
}

std::string fmt(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
    return buf;
}

class Checker {
  public:
    Checker(const LevelMapData& map, int level)
        : m_map(map),
          m_level(level),
          m_top(LS::MAP_TOP_GROUND_LINE[idx(level)]),
          m_ground(map, m_top),
          m_rows(m_ground.rowCount()) {}

    std::vector<std::string> run() {
        counts();
        rows();
        startAndFinish();
        trophy();
        collectables();
        arcs();
        creatures();
        obstacles();
        decoration();
        return m_faults;
    }

  private:
    const LevelMapData& m_map;
    int m_level;
    float m_top;
    LevelGround m_ground;
    int m_rows;
    std::vector<std::string> m_faults;

    void fault(const std::string& what) {
        m_faults.push_back("level " + std::to_string(m_level) + ": " + what);
    }

    float line(int row) const { return m_ground.line(row); }
    int rowOf(float y) const { return static_cast<int>(std::floor((y - kBottomLine) / kRowSpacing)); }
    bool isRow(int row) const { return row >= 0 && row < m_rows; }

    float surface(int row, float x) const { return m_ground.surface(row, x); }
    float underside(int row, float x) const { return m_ground.underside(row, x); }
    bool touchesSolid(Vec2 p, float radius) const { return m_ground.touchesSolid(p, radius); }
    bool flatAround(int row, float x, float halfWidth) const {
        for (float d = -halfWidth; d <= halfWidth + 1e-4f; d += 0.25f)
            if (!(std::abs(surface(row, x + d) - line(row)) < 0.01f)) return false;
        return true;
    }

    void counts() {
        const int entries = [&] {
            int n = 0;
            for (const CreaturePlacement& c : m_map.creatures) n += c.type == LS::SPIDER_BODY ? 2 : 1;
            return n;
        }();
        const int have[3] = {static_cast<int>(m_map.collectables.size()),
                             static_cast<int>(m_map.arcs.size()) * 5, entries};
        const int want[3] = {kCollectables[idx(m_level)], kArcCells[idx(m_level)], kCreatures[idx(m_level)]};
        const char* what[3] = {"collectables", "arc cells", "creature entries"};
        for (int i = 0; i < 3; ++i)
            if (have[i] != want[i])
                fault("has " + std::to_string(have[i]) + " " + what[i] + ", the level needs " +
                      std::to_string(want[i]));
    }

    void rows() {
        if (std::isnan(surface(m_rows - 1, 0.f)) || !std::isnan(surface(m_rows, 0.f)))
            fault("the top ground row must be the row of line " + fmt(m_top));
        for (int row = 0; row < m_rows; ++row) {
            const std::string r = "row " + std::to_string(row) + " (line " + fmt(line(row)) + ")";
            bool missing = false, band = false, steep = false, cramped = false;
            for (float x = -kWrapReach; x <= kWrapReach; x += 0.05f) {
                const float s = surface(row, x);
                if (std::isnan(s)) {
                    if (!missing) fault(r + " has no ground at x " + fmt(x));
                    missing = true;
                    continue;
                }
                if (!band && (s - line(row) < -0.5f || s - line(row) > 1.5f)) {
                    fault(r + " leaves its band (-0.5 .. +1.5 of its line) at x " + fmt(x));
                    band = true;
                }
                const float next = surface(row, x + 0.05f);
                if (!steep && !std::isnan(next) && (next - s) / 0.05f > kMaxClimb) {
                    fault(r + " climbs steeper than 25 degrees at x " + fmt(x));
                    steep = true;
                }
                if (!cramped && row + 1 < m_rows && underside(row + 1, x) - s < kHeadroom) {
                    fault(r + " has less than " + fmt(kHeadroom) + " units under the row above at x " +
                          fmt(x));
                    cramped = true;
                }
            }
            // Leaving the right edge of a row lands on the left edge of the next at the same height.
            if (row + 1 < m_rows)
                for (float d = -1.f; d <= 1.f; d += 0.25f) {
                    const float out = surface(row, kScreenHalfWidth + d) - line(row);
                    const float in = surface(row + 1, -kScreenHalfWidth + d) - line(row + 1);
                    if (!(std::abs(out - in) < 0.05f)) {
                        fault(r + " does not meet row " + std::to_string(row + 1) + " at the wrap (offset " +
                              fmt(d) + ")");
                        break;
                    }
                }
        }
    }

    void startAndFinish() {
        if (!flatAround(0, kBikeStartX, 1.5f))
            fault("the bike's start (x " + fmt(kBikeStartX) + ") is not flat ground");
        if (!flatAround(m_rows - 1, kLevelEndX, 1.5f))
            fault("the top row is not flat at its line around the level end (x " + fmt(kLevelEndX) + ")");
        const MapMarker* finish = m_map.findMarker("finish");
        if (!finish || std::abs(finish->position.x - kLevelEndX) > 1e-3f ||
            std::abs(finish->position.y - m_top) > 1e-3f)
            fault("needs a \"finish\" marker at (" + fmt(kLevelEndX) + ", " + fmt(m_top) + ")");
        const MapMarker* start = m_map.findMarker("start");
        if (!start || std::abs(start->position.x - kBikeStartX) > 1e-3f ||
            std::abs(start->position.y - kBottomLine) > 1e-3f)
            fault("needs a \"start\" marker at (" + fmt(kBikeStartX) + ", " + fmt(kBottomLine) + ")");
    }

    void trophy() {
        int found = 0;
        for (const CollectablePlacement& c : m_map.collectables) {
            if (c.item < 38 || c.item > 41) continue;
            ++found;
            if (c.item != 38) fault("collectable \"" + c.name + "\": maps place a gold trophy (38) only");
            if (static_cast<float>(c.x) != kTrophyX || static_cast<float>(c.y) != m_top + 1.f)
                fault("the trophy must be at (" + fmt(kTrophyX) + ", " + fmt(m_top + 1.f) +
                      "), one row above the top "
                      "ground line; it is at (" +
                      std::to_string(c.x) + ", " + std::to_string(c.y) + ")");
        }
        if (found != 1) fault("has " + std::to_string(found) + " trophies; a level has exactly one");
    }

    void collectables() {
        for (const CollectablePlacement& c : m_map.collectables) {
            const std::string what = "collectable \"" + c.name + "\" at (" + std::to_string(c.x) + ", " +
                                     std::to_string(c.y) + ")";
            if (c.x < -11 || c.x > 11) fault(what + " is outside the column (x -11 .. 11)");
            const int v = c.effect & LS::VERTICAL_MASK, h = c.effect & LS::HORIZONTAL_MASK;
            if (c.effect != 0 && c.effect != 1 && c.effect != 2 && c.effect != 16 && c.effect != 17 &&
                c.effect != 18)
                fault(what + " has the offset effect " + std::to_string(c.effect) +
                      " (0, 1, 2, 16, 17 or 18)");
            if (c.item >= 38) continue;  // the trophy stands on the top row by its own rule
            const float r = LevelChecker::collectableTriggerRadius(c.item);
            const float x = static_cast<float>(c.x) + (h == LS::HORIZ_RT_HALF      ? 0.5f
                                                       : h == LS::HORIZ_RT_QUARTER ? 0.25f
                                                                                   : 0.f);
            const float y = static_cast<float>(c.y);
            // Everywhere its motion takes it: the wave goes a unit either way.
            const float lo = v == LS::VERTICAL_SIN ? y - 1.f : (v == LS::VERTICAL_UP_HALF ? y + 0.5f : y);
            const float hi = v == LS::VERTICAL_SIN ? y + 1.f : (v == LS::VERTICAL_UP_HALF ? y + 0.5f : y);
            for (float py = lo; py <= hi + 1e-4f; py += 0.1f)
                if (touchesSolid({x, py}, r)) {
                    fault(what + " touches the ground or an obstacle at y " + fmt(py));
                    break;
                }
            const int row = rowOf(y);
            if (!isRow(row)) {
                fault(what + " is not over any ground row");
                continue;
            }
            const float above = (lo + hi) / 2 - surface(row, x);
            if (!(above > 0.f) || above > kReach)
                fault(what + " is out of reach of row " + std::to_string(row) + " (" + fmt(above) +
                      " over it)");
        }
    }

    // A hazard whose reach runs from minX to maxX on a row: on screen before a rider arriving at the
    // row's left edge (or starting the level) can touch it, and within the column.
    void hazardInView(const std::string& what, int row, float minX, float maxX) {
        const float from = row == 0 ? kBikeStartX + 1.5f + kHazardLeadIn : -kScreenHalfWidth + kHazardLeadIn;
        if (minX < from)
            fault(what + " can reach x " + fmt(minX) +
                  ", too close to where the rider comes in (keep it right of x " + fmt(from) + ")");
        if (maxX > kScreenHalfWidth) fault(what + " goes past the right edge of the screen");
    }

    void arcs() {
        for (const ArcPlacement& a : m_map.arcs) {
            const std::string what =
                "arc \"" + a.name + "\" at (" + std::to_string(a.x) + ", " + std::to_string(a.y) + ")";
            const int row = rowOf(static_cast<float>(a.y));
            if (!isRow(row) || static_cast<float>(a.y) != line(row)) {
                fault(what + " must stand on a row's line");
                continue;
            }
            // Cells are a unit square from the map x; the column stands on flat ground and its top
            // node sits against the underside of the row above.
            const float cx = static_cast<float>(a.x) + 0.5f;
            if (!flatAround(row, cx, 0.5f)) fault(what + " does not stand on flat ground");
            if (row + 1 < m_rows) {
                const float ceiling = underside(row + 1, cx);
                if (!(ceiling >= static_cast<float>(a.y) + 4.f && ceiling <= static_cast<float>(a.y) + 5.f))
                    fault(what + ": its top node does not meet the row above");
            }
            if (a.timer != 0 && a.timer != 1 && a.timer != 2 && a.timer != 9)
                fault(what + " uses timer " + std::to_string(a.timer) + " (0, 1, 2 or 9)");
            if (a.shift != 0 && a.shift != 2 && a.shift != 5)
                fault(what + " uses shift " + std::to_string(a.shift) + " (0, 2 or 5)");
            hazardInView(what, row, static_cast<float>(a.x), static_cast<float>(a.x) + 1.f);
        }
    }

    void creatures() {
        for (const CreaturePlacement& c : m_map.creatures) {
            const std::string what =
                "creature \"" + c.name + "\" at (" + std::to_string(c.x) + ", " + std::to_string(c.y) + ")";
            const float x = static_cast<float>(c.x), y = static_cast<float>(c.y);
            const int row = rowOf(y);
            if (!isRow(row)) {
                fault(what + " is not over any ground row");
                continue;
            }
            float minX = x - 0.5f, maxX = x + 0.5f;
            if (c.type == LS::SPIDER_BODY) {
                // The body drops to a unit under its cell and climbs 1.5 over it; its thread hangs
                // from the row above.
                if ((y - 1.f) - surface(row, x) < 0.5f) fault(what + ": the dropped spider hits the ground");
                if (row + 1 < m_rows && (underside(row + 1, x) > y + 2.5f || underside(row + 1, x) < y + 2.f))
                    fault(what + ": the spider's thread must hang from the row above");
            } else if (c.type == LS::CATERPILLAR || c.type == LS::PENGUIN) {
                // They stand half a unit up, on flat ground at their line.
                if (!(std::abs(surface(row, x) - line(row)) < 0.01f) || y != line(row))
                    fault(what + " must stand on flat ground at its row's line");
                if (c.type == LS::PENGUIN)
                    minX = x - static_cast<float>(c.cycle) - 0.5f;  // slides its cycle to the left
            } else if (c.type == LS::BIRD) {
                // Flies half its cycle in units either side of its cell.
                minX = x - static_cast<float>(c.cycle) / 2 - 0.5f;
                maxX = x + static_cast<float>(c.cycle) / 2 + 0.5f;
                if (y - line(row) < 2.f) fault(what + ": a bird flies at least 2 units over its row");
            }
            if (c.type == LS::PENGUIN || c.type == LS::CATERPILLAR)
                for (float px = minX; px <= maxX; px += 0.5f)
                    if (!(std::abs(surface(row, px) - line(row)) < 0.75f)) {
                        fault(what + " moves over ground it cannot follow at x " + fmt(px));
                        break;
                    }
            hazardInView(what, row, minX, maxX);
        }
    }

    void obstacles() {
        for (const ObstacleShape& o : m_map.obstacles) {
            const std::string what = "obstacle \"" + o.name + "\"";
            float lo = 1e9f, hi = -1e9f, left = 1e9f, right = -1e9f;
            for (const Vec2 p : o.points) {
                lo = std::min(lo, p.y);
                hi = std::max(hi, p.y);
                left = std::min(left, p.x);
                right = std::max(right, p.x);
            }
            const int row = static_cast<int>(std::lround((lo - kBottomLine) / kRowSpacing));
            if (!isRow(row)) {
                fault(what + " is not on any ground row");
                continue;
            }
            for (const float x : {left + 0.01f, (left + right) / 2, right - 0.01f}) {
                const float ground = surface(row, x);
                if (!(lo <= ground + 1e-3f)) fault(what + " floats over the ground at x " + fmt(x));
                if (hi - ground > kObstacleHeight)
                    fault(what + " is taller than " + fmt(kObstacleHeight) + " to jump");
            }
            if (left <= -kScreenHalfWidth + 2.f || right >= kScreenHalfWidth - 1.f)
                fault(what + " stands at the wrap, with no run-up");
        }
    }

    void decoration() {
        for (const DecorationItem& d : m_map.decoration) {
            const std::string what = "decoration \"" + d.name + "\"";
            const int row = static_cast<int>(std::lround((d.position.y - kBottomLine) / kRowSpacing));
            if (!isRow(row)) {
                fault(what + " is not on any ground row");
                continue;
            }
            for (const float x :
                 {d.position.x - d.width / 2 + 0.01f, d.position.x, d.position.x + d.width / 2 - 0.01f}) {
                const float ground = surface(row, x);
                if (!(d.position.y <= ground + 1e-3f && d.position.y >= ground - 0.5f)) {
                    fault(what + " does not stand on the ground");
                    break;
                }
                if (row + 1 < m_rows && d.position.y + d.height >= underside(row + 1, x)) {
                    fault(what + " pokes into the row above");
                    break;
                }
            }
        }
    }
};

}  // namespace

float LevelChecker::collectableTriggerRadius(int type) {
    static const float frame[4] = {0.8f, 0.85f, 0.9f, 1.0f};
    static const float part[12] = {0.7f, 0.8f, 0.9f, 1.0f, 0.7f, 0.8f, 0.9f, 1.0f, 0.8f, 0.7f, 0.9f, 1.0f};
    if (type >= 0 && type <= 3) return 0.83f * frame[type];
    if (type >= 4 && type <= 15) return 0.61f * part[type - 4];
    if (type == 37) return 0.61f * 1.5f;
    if (type >= 38) return 0.5f;  // a trophy's picture; its trigger is meant to reach the ground
    return 0.61f;
}

int LevelChecker::levelForMapFile(const std::string& path) {
    const std::size_t at = path.rfind("LevelMap");
    if (at == std::string::npos || at + 10 > path.size()) return -1;
    const char a = path[at + 8], b = path[at + 9];
    if (a < '0' || a > '9' || b < '0' || b > '9') return -1;
    const int set = (a - '0') * 10 + (b - '0');
    for (int level = 0; level < LS::NUM_LEVEL_ENTRIES; ++level)
        if (LS::LEVEL_MAP_SETS[static_cast<std::size_t>(level)] == set) return level;
    return -1;
}

std::vector<std::string> LevelChecker::check(const LevelMapData& map, int level) {
    return Checker(map, level).run();
}

int LevelChecker::expectedCollectables(int level) {
    return kCollectables[idx(level)];
}
int LevelChecker::expectedArcCells(int level) {
    return kArcCells[idx(level)];
}
int LevelChecker::expectedCreatureEntries(int level) {
    return kCreatures[idx(level)];
}

}  // namespace sw
