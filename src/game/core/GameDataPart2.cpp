#include "game/core/GameDataPart2.h"

#include <algorithm>

#include "engine/serialize/NrbfReader.h"
#include "engine/serialize/NrbfWriter.h"
#include "game/core/GameData.h"

namespace sw {
namespace {
constexpr const char* FLAG_NAMES[10] = {"settingsAccessed",
                                        "instructionsAccessed",
                                        "userHasMadeGDPRChoice",
                                        "userWantsPersonalisedAds",
                                        "userWantsNonPersonalisedAds",
                                        "reservedBool5",
                                        "reservedBool6",
                                        "reservedBool7",
                                        "emptyBool8",
                                        "emptyBool9"};
constexpr std::int32_t GameDataPart2::*EMPTY_INTS[10] = {
    &GameDataPart2::emptyInt0, &GameDataPart2::emptyInt1, &GameDataPart2::emptyInt2,
    &GameDataPart2::emptyInt3, &GameDataPart2::emptyInt4, &GameDataPart2::emptyInt5,
    &GameDataPart2::emptyInt6, &GameDataPart2::emptyInt7, &GameDataPart2::emptyInt8,
    &GameDataPart2::emptyInt9};

std::size_t slotOf(int pIndex) {
    return static_cast<std::size_t>(std::clamp(pIndex, 0, 9));
}
}  // namespace

std::int32_t& GameDataPart2::emptyInt(int pIndex) {
    return this->*EMPTY_INTS[slotOf(pIndex)];
}
std::int32_t GameDataPart2::emptyInt(int pIndex) const {
    return this->*EMPTY_INTS[slotOf(pIndex)];
}

std::array<bool*, 10> GameDataPart2::flags() {
    return {&settingsAccessed,
            &instructionsAccessed,
            &userHasMadeGDPRChoice,
            &userWantsPersonalisedAds,
            &userWantsNonPersonalisedAds,
            &reservedBool5,
            &reservedBool6,
            &reservedBool7,
            &emptyBool8,
            &emptyBool9};
}

const sw::NrbfClassRecord& GameDataPart2::shape() {
    static const sw::NrbfClassRecord s = [] {
        sw::NrbfClassRecord r(GameData::LIBRARY_NAME, "GameDataPart2");
        for (const char* name : FLAG_NAMES) r.addPrimitive(name, NrbfPrimitive::Boolean);
        for (int i = 0; i < 10; ++i) r.addPrimitive("emptyInt" + std::to_string(i), NrbfPrimitive::Int32);
        return r;
    }();
    return s;
}

sw::NrbfClassRecord GameDataPart2::toRecord() const {
    sw::NrbfClassRecord r = shape();
    std::size_t k = 0;
    GameDataPart2 copy = *this;
    for (bool* f : copy.flags()) r.members[k++].value = *f ? 1 : 0;
    for (int i = 0; i < 10; ++i) r.members[k++].value = emptyInt(i);
    return r;
}

GameDataPart2 GameDataPart2::fromRecord(const sw::NrbfClassRecord& r) {
    GameDataPart2 d;
    std::size_t k = 0;
    for (bool* f : d.flags()) *f = r.members[k++].value != 0;
    for (int i = 0; i < 10; ++i) d.emptyInt(i) = static_cast<std::int32_t>(r.members[k++].value);
    return d;
}

std::vector<std::uint8_t> GameDataPart2::encode() const {
    return sw::NrbfWriter::write(toRecord());
}

bool GameDataPart2::decode(std::span<const std::uint8_t> bytes, GameDataPart2& out, std::string& error) {
    sw::NrbfClassRecord r;
    if (!sw::NrbfReader::read(bytes, shape(), r, error)) return false;
    out = fromRecord(r);
    return true;
}

}  // namespace sw
