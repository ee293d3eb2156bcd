#pragma once
#include <cstdint>
#include <span>
#include <string>

#include "engine/serialize/NrbfClassRecord.h"

namespace sw {

/// Parses a .NET binary object stream holding exactly one class record, the kind NrbfWriter
/// writes. Every record is checked: its type, the object and library ids, the class name, the
/// member count, the member names, kinds and types in order, every length, and that the message
/// end follows; bytes after the message end are ignored. No read goes past the end of the bytes.
class NrbfReader final {
public:
    /// Decodes bytes into out (library name, class name, members with values). On failure returns
    /// false with a one-line reason naming the byte offset; out is then left unspecified.
    static bool read(std::span<const std::uint8_t> bytes, const NrbfClassRecord& expectedShape,
                     NrbfClassRecord& out, std::string& error);
};

}  // namespace sw
