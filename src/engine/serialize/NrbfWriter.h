#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/serialize/NrbfClassRecord.h"

namespace sw {

/// Writes one class record as a complete .NET binary object stream, byte for byte what the .NET
/// binary formatter writes for a serializable class with these public fields in this order:
/// stream header, library, class with members and types, the member values (primitives inline,
/// each string as its own string record, each array as a reference to an array record that
/// follows the class record), message end.
class NrbfWriter final {
public:
    /// The formatter numbers objects as it meets them: the root object is 1, its library 2, and
    /// the strings and arrays of its members follow from 3 in member order.
    static constexpr std::int32_t kRootObjectId = 1;
    static constexpr std::int32_t kLibraryId = 2;
    static constexpr std::int32_t kFirstMemberObjectId = 3;

    static std::vector<std::uint8_t> write(const NrbfClassRecord& record);

    /// Appends a string as the format stores it: its UTF-8 length in 7-bit groups, then the bytes.
    static void appendLengthPrefixedString(std::vector<std::uint8_t>& out, std::string_view s);
    static void appendInt32(std::vector<std::uint8_t>& out, std::int32_t v);
    /// Appends a primitive value little-endian in the width of its type (booleans as 0 or 1).
    static void appendPrimitive(std::vector<std::uint8_t>& out, NrbfPrimitive type, std::int64_t v);
};

}  // namespace sw
