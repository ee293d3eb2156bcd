#pragma once
#include <array>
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
    std::array<bool, LEVEL_COUNT> levelLocked{};           // stored as levelLocked_01 .. levelLocked_16
    std::array<std::int32_t, LEVEL_COUNT> trophyGained{};  // stored as trophyGained_01 .. trophyGained_16

    /// The class record's name and its 38 members in stored order, values empty.
    static const sw::NrbfClassRecord& shape();

    sw::NrbfClassRecord toRecord() const;
    std::vector<std::uint8_t> encode() const;
    /// Fills out from a stream; on failure out is untouched and error says why.
    static bool decode(std::span<const std::uint8_t> bytes, GameData& out, std::string& error);
    static GameData fromRecord(const sw::NrbfClassRecord& record);
};

}  // namespace sw
