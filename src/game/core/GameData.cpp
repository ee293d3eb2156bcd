#include "game/core/GameData.h"

#include <cstdio>

#include "engine/serialize/NrbfReader.h"
#include "engine/serialize/NrbfWriter.h"

namespace sw {
namespace {
std::string twoDigits(int n) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "%02d", n);
    return buf;
}
}  // namespace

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
    for (bool locked : levelLocked) r.members[k++].value = locked ? 1 : 0;
    for (std::int32_t trophy : trophyGained) r.members[k++].value = trophy;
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
    for (bool& locked : d.levelLocked) locked = r.members[k++].value != 0;
    for (std::int32_t& trophy : d.trophyGained) trophy = static_cast<std::int32_t>(r.members[k++].value);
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
