#include "engine/serialize/NrbfClassRecord.h"

namespace sw {

void NrbfClassRecord::addPrimitive(std::string name, NrbfPrimitive type, std::int64_t value) {
    NrbfMember m;
    m.name = std::move(name);
    m.kind = NrbfBinaryType::Primitive;
    m.type = type;
    m.value = value;
    members.push_back(std::move(m));
}

void NrbfClassRecord::addString(std::string name, std::string text) {
    NrbfMember m;
    m.name = std::move(name);
    m.kind = NrbfBinaryType::String;
    m.text = std::move(text);
    members.push_back(std::move(m));
}

void NrbfClassRecord::addPrimitiveArray(std::string name, NrbfPrimitive elementType,
                                        std::vector<std::int64_t> elements) {
    NrbfMember m;
    m.name = std::move(name);
    m.kind = NrbfBinaryType::PrimitiveArray;
    m.type = elementType;
    m.elements = std::move(elements);
    members.push_back(std::move(m));
}

const NrbfMember* NrbfClassRecord::find(const std::string& name) const {
    for (const NrbfMember& m : members)
        if (m.name == name) return &m;
    return nullptr;
}

bool NrbfClassRecord::sameShape(const NrbfClassRecord& other) const {
    if (className != other.className || members.size() != other.members.size()) return false;
    for (std::size_t i = 0; i < members.size(); ++i) {
        const NrbfMember& a = members[i];
        const NrbfMember& b = other.members[i];
        if (a.name != b.name || a.kind != b.kind) return false;
        if (a.kind != NrbfBinaryType::String && a.type != b.type) return false;
    }
    return true;
}

}  // namespace sw
