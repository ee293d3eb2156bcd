#include "engine/serialize/NrbfWriter.h"

namespace sw {

namespace {
void appendRecordType(std::vector<std::uint8_t>& out, NrbfRecordType t) {
    out.push_back(static_cast<std::uint8_t>(t));
}
}  // namespace

void NrbfWriter::appendInt32(std::vector<std::uint8_t>& out, std::int32_t v) {
    appendPrimitive(out, NrbfPrimitive::Int32, v);
}

void NrbfWriter::appendPrimitive(std::vector<std::uint8_t>& out, NrbfPrimitive type, std::int64_t v) {
    if (type == NrbfPrimitive::Boolean) {
        out.push_back(v != 0 ? 1 : 0);
        return;
    }
    const auto u = static_cast<std::uint64_t>(v);
    for (int i = 0; i < nrbfPrimitiveSize(type); ++i) out.push_back(static_cast<std::uint8_t>(u >> (8 * i)));
}

void NrbfWriter::appendLengthPrefixedString(std::vector<std::uint8_t>& out, std::string_view s) {
    auto len = static_cast<std::uint32_t>(s.size());
    do {
        std::uint8_t b = len & 0x7Fu;
        len >>= 7;
        if (len) b |= 0x80u;
        out.push_back(b);
    } while (len);
    out.insert(out.end(), s.begin(), s.end());
}

std::vector<std::uint8_t> NrbfWriter::write(const NrbfClassRecord& record) {
    std::vector<std::uint8_t> out;
    out.reserve(64 + record.libraryName.size() + record.className.size() + record.members.size() * 32);

    // Stream header: root object, no header object (-1), format version 1.0.
    appendRecordType(out, NrbfRecordType::SerializedStreamHeader);
    appendInt32(out, kRootObjectId);
    appendInt32(out, -1);
    appendInt32(out, 1);
    appendInt32(out, 0);

    appendRecordType(out, NrbfRecordType::BinaryLibrary);
    appendInt32(out, kLibraryId);
    appendLengthPrefixedString(out, record.libraryName);

    appendRecordType(out, NrbfRecordType::ClassWithMembersAndTypes);
    appendInt32(out, kRootObjectId);
    appendLengthPrefixedString(out, record.className);
    appendInt32(out, static_cast<std::int32_t>(record.members.size()));
    for (const NrbfMember& m : record.members) appendLengthPrefixedString(out, m.name);
    for (const NrbfMember& m : record.members) out.push_back(static_cast<std::uint8_t>(m.kind));
    // The extra type information follows in member order, only for the kinds that carry one.
    for (const NrbfMember& m : record.members)
        if (m.kind != NrbfBinaryType::String) out.push_back(static_cast<std::uint8_t>(m.type));
    appendInt32(out, kLibraryId);

    std::int32_t nextId = kFirstMemberObjectId;
    std::vector<std::pair<std::int32_t, const NrbfMember*>> arrays;
    for (const NrbfMember& m : record.members) {
        switch (m.kind) {
            case NrbfBinaryType::Primitive:
                appendPrimitive(out, m.type, m.value);
                break;
            case NrbfBinaryType::String:
                appendRecordType(out, NrbfRecordType::BinaryObjectString);
                appendInt32(out, nextId++);
                appendLengthPrefixedString(out, m.text);
                break;
            case NrbfBinaryType::PrimitiveArray:
                appendRecordType(out, NrbfRecordType::MemberReference);
                arrays.emplace_back(nextId, &m);
                appendInt32(out, nextId++);
                break;
        }
    }
    // Referenced arrays are written after the object that refers to them, in the order met.
    for (const auto& [id, m] : arrays) {
        appendRecordType(out, NrbfRecordType::ArraySinglePrimitive);
        appendInt32(out, id);
        appendInt32(out, static_cast<std::int32_t>(m->elements.size()));
        out.push_back(static_cast<std::uint8_t>(m->type));
        for (std::int64_t e : m->elements) appendPrimitive(out, m->type, e);
    }

    appendRecordType(out, NrbfRecordType::MessageEnd);
    return out;
}

}  // namespace sw
