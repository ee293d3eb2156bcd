#pragma once
#include <cstdint>

namespace sw {

/// Record type tags of the .NET binary object stream (the first byte of every record).
enum class NrbfRecordType : std::uint8_t {
    SerializedStreamHeader = 0,
    ClassWithMembersAndTypes = 5,
    BinaryObjectString = 6,
    MemberReference = 9,
    MessageEnd = 11,
    BinaryLibrary = 12,
    ArraySinglePrimitive = 15,
};

/// How a class member is typed in a class record. We read and write these three kinds only.
enum class NrbfBinaryType : std::uint8_t {
    Primitive = 0,
    String = 1,
    PrimitiveArray = 7,
};

/// The primitive types this serializer reads and writes: the whole-number ones.
enum class NrbfPrimitive : std::uint8_t {
    Boolean = 1,
    Byte = 2,
    Int16 = 7,
    Int32 = 8,
    Int64 = 9,
};

/// Bytes one value of the primitive takes in the stream; 0 for a type we do not handle.
constexpr int nrbfPrimitiveSize(NrbfPrimitive p) {
    switch (p) {
        case NrbfPrimitive::Boolean:
            return 1;
        case NrbfPrimitive::Byte:
            return 1;
        case NrbfPrimitive::Int16:
            return 2;
        case NrbfPrimitive::Int32:
            return 4;
        case NrbfPrimitive::Int64:
            return 8;
    }
    return 0;
}

constexpr bool nrbfIsSupportedPrimitive(std::uint8_t code) {
    return nrbfPrimitiveSize(static_cast<NrbfPrimitive>(code)) != 0;
}

constexpr const char* nrbfPrimitiveName(NrbfPrimitive p) {
    switch (p) {
        case NrbfPrimitive::Boolean:
            return "Boolean";
        case NrbfPrimitive::Byte:
            return "Byte";
        case NrbfPrimitive::Int16:
            return "Int16";
        case NrbfPrimitive::Int32:
            return "Int32";
        case NrbfPrimitive::Int64:
            return "Int64";
    }
    return "?";
}

}  // namespace sw
