#pragma once
#include <cmath>

// An arc cell's stage (0 green .. 3 live) at a level time, worked out from the stage lengths of
// each timer type as the level tables define them, for tests to compare the game against.
inline int arcStageAt(int timerType, int shift, float levelTime) {
    static const int S[15][4] = {{4, 4, 4, 4}, {3, 3, 3, 3},  {2, 2, 2, 2},  {1, 1, 1, 1}, {4, 4, 4, 6},
                                 {4, 4, 4, 8}, {5, 5, 5, 10}, {6, 6, 6, 12}, {1, 1, 1, 2}, {2, 2, 2, 4},
                                 {3, 3, 3, 6}, {4, 4, 4, 4},  {4, 4, 4, 4},  {4, 4, 4, 4}, {4, 4, 4, 4}};
    const int* s = S[timerType < 0 ? 0 : (timerType > 14 ? 14 : timerType)];
    const int cycle = s[0] + s[1] + s[2] + s[3];
    int t = shift + static_cast<int>(std::floor(levelTime));
    if (t >= cycle) t %= cycle;
    if (t < s[0]) return 0;
    if (t < s[0] + s[1]) return 1;
    if (t < s[0] + s[1] + s[2]) return 2;
    return 3;
}
