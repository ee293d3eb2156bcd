#pragma once
#include "engine/core/Vec.h"
#include "game/level/LevelMapData.h"

namespace sw {

/// The ground rows of one level's map as a rider meets them: row lines five units apart from the
/// bottom line up to the level's top ground line, each row's riding surface and underside at any x,
/// and whether a point is within reach of ground or an obstacle. It only reads the map (which must
/// outlive it); where a row has no ground at x the surface and underside are NaN.
class LevelGround final {
  public:
    static constexpr float BOTTOM_LINE = -3.f;
    static constexpr float ROW_SPACING = 5.f;

    LevelGround(const LevelMapData& map, float topLine);

    int rowCount() const { return m_rows; }
    float line(int row) const { return BOTTOM_LINE + ROW_SPACING * static_cast<float>(row); }

    /// The highest ground edge within the row's band at x.
    float surface(int row, float x) const;
    /// The lowest ground edge within the row's band at x: the ceiling over the row below.
    float underside(int row, float x) const;
    /// True when p lies inside, or nearer than `radius` to, any ground row or obstacle.
    bool touchesSolid(Vec2 p, float radius) const;

  private:
    const LevelMapData& m_map;
    int m_rows;
};

}  // namespace sw
