#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/serialize/NrbfClassRecord.h"

namespace sw {
/// The record of save file 1: selected level, high score, the four settings, the lock and the
/// trophy of every level. Lives only for the length of one load or save.
class GameData final {
  public:
    static constexpr int LEVEL_COUNT = 16;
    /// The code library named in every save file's library record.
    static constexpr const char* LIBRARY_NAME =
        "SparkwheelGame, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";

    std::int32_t selectedLevelNumber = 0;
    std::int64_t highScore = 0;
    std::int32_t currentLanguageSelection = 0;
    std::int32_t currentRiderGender = 0;
    std::int32_t currentMusicSetting = 0;
    std::int32_t currentDetailLevel = 0;
    // The lock of each level, in level order: true while it cannot be played.
    bool levelLocked_01 = false;
    bool levelLocked_02 = false;
    bool levelLocked_03 = false;
    bool levelLocked_04 = false;
    bool levelLocked_05 = false;
    bool levelLocked_06 = false;
    bool levelLocked_07 = false;
    bool levelLocked_08 = false;
    bool levelLocked_09 = false;
    bool levelLocked_10 = false;
    bool levelLocked_11 = false;
    bool levelLocked_12 = false;
    bool levelLocked_13 = false;
    bool levelLocked_14 = false;
    bool levelLocked_15 = false;
    bool levelLocked_16 = false;
    // The trophy of each level, in level order (none, bronze, silver, gold).
    std::int32_t trophyGained_01 = 0;
    std::int32_t trophyGained_02 = 0;
    std::int32_t trophyGained_03 = 0;
    std::int32_t trophyGained_04 = 0;
    std::int32_t trophyGained_05 = 0;
    std::int32_t trophyGained_06 = 0;
    std::int32_t trophyGained_07 = 0;
    std::int32_t trophyGained_08 = 0;
    std::int32_t trophyGained_09 = 0;
    std::int32_t trophyGained_10 = 0;
    std::int32_t trophyGained_11 = 0;
    std::int32_t trophyGained_12 = 0;
    std::int32_t trophyGained_13 = 0;
    std::int32_t trophyGained_14 = 0;
    std::int32_t trophyGained_15 = 0;
    std::int32_t trophyGained_16 = 0;

    /// The lock and the trophy of a level by number; numbers outside 1..16 are taken as the
    /// nearest level.
    bool& levelLocked(int pLevel);
    bool levelLocked(int pLevel) const;
    std::int32_t& trophyGained(int pLevel);
    std::int32_t trophyGained(int pLevel) const;

    /// The class record's name and its 38 members in stored order, values empty.
    static const sw::NrbfClassRecord& shape();

    sw::NrbfClassRecord toRecord() const;
    std::vector<std::uint8_t> encode() const;
    /// Fills out from a stream; on failure out is untouched and error says why.
    static bool decode(std::span<const std::uint8_t> bytes, GameData& out, std::string& error);
    static GameData fromRecord(const sw::NrbfClassRecord& record);
};

}  // namespace sw
