#include "game/core/GameData.h"

#include <algorithm>
#include <cstdio>

#include "engine/serialize/NrbfReader.h"
#include "engine/serialize/NrbfWriter.h"

namespace sw {
namespace {
constexpr bool GameData::*LOCKS[GameData::LEVEL_COUNT] = {
    &GameData::levelLocked_01, &GameData::levelLocked_02, &GameData::levelLocked_03,
    &GameData::levelLocked_04, &GameData::levelLocked_05, &GameData::levelLocked_06,
    &GameData::levelLocked_07, &GameData::levelLocked_08, &GameData::levelLocked_09,
    &GameData::levelLocked_10, &GameData::levelLocked_11, &GameData::levelLocked_12,
    &GameData::levelLocked_13, &GameData::levelLocked_14, &GameData::levelLocked_15,
    &GameData::levelLocked_16};
constexpr std::int32_t GameData::*TROPHIES[GameData::LEVEL_COUNT] = {
    &GameData::trophyGained_01, &GameData::trophyGained_02, &GameData::trophyGained_03,
    &GameData::trophyGained_04, &GameData::trophyGained_05, &GameData::trophyGained_06,
    &GameData::trophyGained_07, &GameData::trophyGained_08, &GameData::trophyGained_09,
    &GameData::trophyGained_10, &GameData::trophyGained_11, &GameData::trophyGained_12,
    &GameData::trophyGained_13, &GameData::trophyGained_14, &GameData::trophyGained_15,
    &GameData::trophyGained_16};

std::size_t slotOf(int pLevel) {
    return static_cast<std::size_t>(std::clamp(pLevel, 1, GameData::LEVEL_COUNT) - 1);
}

std::string twoDigits(int n) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "%02d", n);
    return buf;
}
}  // namespace

bool& GameData::levelLocked(int pLevel) {
    return this->*LOCKS[slotOf(pLevel)];
}
bool GameData::levelLocked(int pLevel) const {
    return this->*LOCKS[slotOf(pLevel)];
}
std::int32_t& GameData::trophyGained(int pLevel) {
    return this->*TROPHIES[slotOf(pLevel)];
}
std::int32_t GameData::trophyGained(int pLevel) const {
    return this->*TROPHIES[slotOf(pLevel)];
}

const sw::NrbfClassRecord& GameData::shape() {
    static const sw::NrbfClassRecord s = [] {
        sw::NrbfClassRecord r(LIBRARY_NAME, "GameData");
        r.addPrimitive("selectedLevelNumber", NrbfPrimitive::Int32);
        r.addPrimitive("highScore", NrbfPrimitive::Int64);
        r.addPrimitive("currentLanguageSelection", NrbfPrimitive::Int32);
        r.addPrimitive("currentRiderGender", NrbfPrimitive::Int32);
        r.addPrimitive("currentMusicSetting", NrbfPrimitive::Int32);
        r.addPrimitive("currentDetailLevel", NrbfPrimitive::Int32);
        for (int i = 1; i <= LEVEL_COUNT; ++i)
            r.addPrimitive("levelLocked_" + twoDigits(i), NrbfPrimitive::Boolean);
        for (int i = 1; i <= LEVEL_COUNT; ++i)
            r.addPrimitive("trophyGained_" + twoDigits(i), NrbfPrimitive::Int32);
        return r;
    }();
    return s;
}

sw::NrbfClassRecord GameData::toRecord() const {
    sw::NrbfClassRecord r = shape();
    std::size_t k = 0;
    r.members[k++].value = selectedLevelNumber;
    r.members[k++].value = highScore;
    r.members[k++].value = currentLanguageSelection;
    r.members[k++].value = currentRiderGender;
    r.members[k++].value = currentMusicSetting;
    r.members[k++].value = currentDetailLevel;
    for (int level = 1; level <= LEVEL_COUNT; ++level) r.members[k++].value = levelLocked(level) ? 1 : 0;
    for (int level = 1; level <= LEVEL_COUNT; ++level) r.members[k++].value = trophyGained(level);
    return r;
}

GameData GameData::fromRecord(const sw::NrbfClassRecord& r) {
    GameData d;
    std::size_t k = 0;
    d.selectedLevelNumber = static_cast<std::int32_t>(r.members[k++].value);
    d.highScore = r.members[k++].value;
    d.currentLanguageSelection = static_cast<std::int32_t>(r.members[k++].value);
    d.currentRiderGender = static_cast<std::int32_t>(r.members[k++].value);
    d.currentMusicSetting = static_cast<std::int32_t>(r.members[k++].value);
    d.currentDetailLevel = static_cast<std::int32_t>(r.members[k++].value);
    for (int level = 1; level <= LEVEL_COUNT; ++level) d.levelLocked(level) = r.members[k++].value != 0;
    for (int level = 1; level <= LEVEL_COUNT; ++level)
        d.trophyGained(level) = static_cast<std::int32_t>(r.members[k++].value);
    return d;
}

std::vector<std::uint8_t> GameData::encode() const {
    return sw::NrbfWriter::write(toRecord());
}

bool GameData::decode(std::span<const std::uint8_t> bytes, GameData& out, std::string& error) {
    sw::NrbfClassRecord r;
    if (!sw::NrbfReader::read(bytes, shape(), r, error)) return false;
    out = fromRecord(r);
    return true;
}

}  // namespace sw
