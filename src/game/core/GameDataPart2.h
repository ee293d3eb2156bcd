#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/serialize/NrbfClassRecord.h"

namespace sw {
/// The record of save file 2: the visited-screen flags, the advertising-consent choice and the
/// reserved members, which are kept and written back exactly as they were read.
class GameDataPart2 final {
  public:
    bool settingsAccessed = false;
    bool instructionsAccessed = false;
    bool userHasMadeGDPRChoice = false;
    bool userWantsPersonalisedAds = false;
    bool userWantsNonPersonalisedAds = false;
    bool reservedBool5 = false;
    bool reservedBool6 = false;
    bool reservedBool7 = false;
    bool emptyBool8 = false;
    bool emptyBool9 = false;
    std::int32_t emptyInt0 = 0;
    std::int32_t emptyInt1 = 0;
    std::int32_t emptyInt2 = 0;
    std::int32_t emptyInt3 = 0;
    std::int32_t emptyInt4 = 0;
    std::int32_t emptyInt5 = 0;
    std::int32_t emptyInt6 = 0;
    std::int32_t emptyInt7 = 0;
    std::int32_t emptyInt8 = 0;
    std::int32_t emptyInt9 = 0;

    /// Reserved integer 0..9 by number; numbers outside that range are taken as the nearest one.
    std::int32_t& emptyInt(int pIndex);
    std::int32_t emptyInt(int pIndex) const;

    /// The class record's name and its 20 members in stored order, values empty.
    static const sw::NrbfClassRecord& shape();

    sw::NrbfClassRecord toRecord() const;
    std::vector<std::uint8_t> encode() const;
    /// Fills out from a stream; on failure out is untouched and error says why.
    static bool decode(std::span<const std::uint8_t> bytes, GameDataPart2& out, std::string& error);
    static GameDataPart2 fromRecord(const sw::NrbfClassRecord& record);

  private:
    std::array<bool*, 10> flags();
};

}  // namespace sw
