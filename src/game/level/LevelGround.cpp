#include "game/level/LevelGround.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace sw {

namespace {

constexpr float kNan = std::numeric_limits<float>::quiet_NaN();
// A row owns the ground edges within this distance of its line.
constexpr float kBandHalfHeight = 2.5f;

std::vector<float> crossings(const std::vector<Vec2>& poly, float x) {
    std::vector<float> ys;
    for (std::size_t i = 0; i < poly.size(); ++i) {
        const Vec2 a = poly[i], b = poly[(i + 1) % poly.size()];
        if ((a.x <= x && x < b.x) || (b.x <= x && x < a.x))
            ys.push_back(a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x));
    }
    return ys;
}

bool inside(const std::vector<Vec2>& poly, Vec2 p) {
    const std::vector<float> ys = crossings(poly, p.x);
    return std::count_if(ys.begin(), ys.end(), [&](float y) { return y > p.y; }) % 2 == 1;
}

float distanceToOutline(const std::vector<Vec2>& poly, Vec2 p) {
    float best = std::numeric_limits<float>::max();
    for (std::size_t i = 0; i < poly.size(); ++i) {
        const Vec2 a = poly[i], b = poly[(i + 1) % poly.size()], ab = b - a, ap = p - a;
        const float len2 = ab.x * ab.x + ab.y * ab.y;
        const float t = len2 > 0 ? std::clamp((ap.x * ab.x + ap.y * ab.y) / len2, 0.f, 1.f) : 0.f;
        best = std::min(best, (p - (a + ab * t)).length());
    }
    return best;
}

}  // namespace

LevelGround::LevelGround(const LevelMapData& map, float topLine)
    : m_map(map), m_rows(static_cast<int>(std::lround((topLine - BOTTOM_LINE) / ROW_SPACING)) + 1) {}

float LevelGround::surface(int row, float x) const {
    float best = kNan;
    for (const GroundPolygon& g : m_map.ground)
        for (float y : crossings(g.points, x))
            if (std::abs(y - line(row)) < kBandHalfHeight && !(y <= best)) best = y;
    return best;
}

float LevelGround::underside(int row, float x) const {
    float best = kNan;
    for (const GroundPolygon& g : m_map.ground)
        for (float y : crossings(g.points, x))
            if (std::abs(y - line(row)) < kBandHalfHeight && !(y >= best)) best = y;
    return best;
}

bool LevelGround::touchesSolid(Vec2 p, float radius) const {
    for (const GroundPolygon& g : m_map.ground)
        if (inside(g.points, p) || distanceToOutline(g.points, p) < radius) return true;
    for (const ObstacleShape& o : m_map.obstacles)
        if (inside(o.points, p) || distanceToOutline(o.points, p) < radius) return true;
    return false;
}

}  // namespace sw
