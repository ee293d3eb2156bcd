#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/serialize/NrbfTypes.h"

namespace sw {

/// One member of a class record. A primitive member keeps its value in `value` (booleans as 0 or
/// 1), a string member in `text`, an array of primitives in `elements`.
struct NrbfMember {
    std::string name;
    NrbfBinaryType kind = NrbfBinaryType::Primitive;
    NrbfPrimitive type = NrbfPrimitive::Int32;  // the element type for arrays; unused for strings
    std::int64_t value = 0;
    std::string text;
    std::vector<std::int64_t> elements;
};

/// A serializable object as one class record of a binary object stream: the library it comes
/// from, its class name and its members in stored order.
class NrbfClassRecord final {
public:
    NrbfClassRecord() = default;
    NrbfClassRecord(std::string library, std::string className)
        : libraryName(std::move(library)), className(std::move(className)) {}

    std::string libraryName;
    std::string className;
    std::vector<NrbfMember> members;

    void addPrimitive(std::string name, NrbfPrimitive type, std::int64_t value = 0);
    void addString(std::string name, std::string text = {});
    void addPrimitiveArray(std::string name, NrbfPrimitive elementType,
                           std::vector<std::int64_t> elements = {});

    /// The member of that name, or null.
    const NrbfMember* find(const std::string& name) const;

    /// True when both have the same class name and the same member names, kinds and types in order.
    bool sameShape(const NrbfClassRecord& other) const;
};

}  // namespace sw
