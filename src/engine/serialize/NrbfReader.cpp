#include "engine/serialize/NrbfReader.h"

#include <map>
#include <set>

namespace sw {

namespace {

// A bounds-checked cursor: the first failed read records why and every later read fails too,
// so the parser can run straight through a record and look at the outcome once.
class Cursor final {
  public:
    explicit Cursor(std::span<const std::uint8_t> bytes) : m_bytes(bytes) {}

    bool ok() const { return m_error.empty(); }
    const std::string& error() const { return m_error; }
    std::size_t offset() const { return m_pos; }
    std::size_t remaining() const { return m_bytes.size() - m_pos; }
    bool atEnd() const { return m_pos == m_bytes.size(); }

    void fail(const std::string& why) {
        if (ok()) m_error = why + " at byte " + std::to_string(m_pos);
    }

    std::uint8_t byte(const char* what) {
        if (!need(1, what)) return 0;
        return m_bytes[m_pos++];
    }

    // Little-endian, sign-extended from the type's width.
    std::int64_t primitive(NrbfPrimitive type, const char* what) {
        const int size = nrbfPrimitiveSize(type);
        if (!need(static_cast<std::size_t>(size), what)) return 0;
        std::uint64_t u = 0;
        for (int i = 0; i < size; ++i) u |= static_cast<std::uint64_t>(m_bytes[m_pos + i]) << (8 * i);
        m_pos += static_cast<std::size_t>(size);
        switch (type) {
            case NrbfPrimitive::Boolean:
                if (u > 1) fail(std::string(what) + " holds " + std::to_string(u) + ", not a boolean");
                return static_cast<std::int64_t>(u);
            case NrbfPrimitive::Byte:
                return static_cast<std::int64_t>(u);
            case NrbfPrimitive::Int16:
                return static_cast<std::int16_t>(u);
            case NrbfPrimitive::Int32:
                return static_cast<std::int32_t>(u);
            case NrbfPrimitive::Int64:
                return static_cast<std::int64_t>(u);
        }
        return 0;
    }

    std::int32_t int32(const char* what) {
        return static_cast<std::int32_t>(primitive(NrbfPrimitive::Int32, what));
    }

    std::string lengthPrefixedString(const char* what) {
        // The length takes one to five bytes of seven bits each and never exceeds 2^31 - 1.
        std::uint32_t len = 0;
        for (int i = 0; i < 5; ++i) {
            const std::uint8_t b = byte(what);
            if (!ok()) return {};
            if (i == 4 && (b & 0xF8u)) {
                fail(std::string("bad length of ") + what);
                return {};
            }
            len |= static_cast<std::uint32_t>(b & 0x7Fu) << (7 * i);
            if (!(b & 0x80u)) break;
        }
        if (!need(len, what)) return {};
        std::string s(reinterpret_cast<const char*>(m_bytes.data() + m_pos), len);
        m_pos += len;
        return s;
    }

    void expectRecord(NrbfRecordType type, const char* name) {
        const std::uint8_t got = peek(name);
        if (ok() && got != static_cast<std::uint8_t>(type))
            fail(std::string("expected ") + name + " record (type " + std::to_string(static_cast<int>(type)) +
                 "), found type " + std::to_string(got));
        if (ok()) ++m_pos;
    }

    std::uint8_t peek(const char* what) {
        if (!need(1, what)) return 0;
        return m_bytes[m_pos];
    }

  private:
    bool need(std::size_t n, const char* what) {
        if (!ok()) return false;
        if (remaining() < n) {
            fail(std::string("stream ends inside ") + what);
            return false;
        }
        return true;
    }

    std::span<const std::uint8_t> m_bytes;
    std::size_t m_pos = 0;
    std::string m_error;
};

// Object ids seen so far: each may be defined once, and references must name a string defined earlier.
struct ObjectIds {
    std::set<std::int32_t> used;
    std::map<std::int32_t, std::string> strings;

    bool claim(Cursor& c, std::int32_t id, const char* what) {
        if (id <= 0)
            c.fail(std::string(what) + " has object id " + std::to_string(id));
        else if (!used.insert(id).second)
            c.fail(std::string(what) + " reuses object id " + std::to_string(id));
        return c.ok();
    }
};

void readHeaderAndLibrary(Cursor& c, std::int32_t& rootId, std::int32_t& libraryId, NrbfClassRecord& out) {
    c.expectRecord(NrbfRecordType::SerializedStreamHeader, "stream header");
    rootId = c.int32("stream header");
    const std::int32_t headerId = c.int32("stream header");
    const std::int32_t major = c.int32("stream header");
    const std::int32_t minor = c.int32("stream header");
    if (!c.ok()) return;
    if (rootId <= 0) return c.fail("root object id " + std::to_string(rootId) + " is not positive");
    if (headerId != -1)
        return c.fail("header id " + std::to_string(headerId) + ": streams with headers are not handled");
    if (major != 1 || minor != 0)
        return c.fail("unsupported format version " + std::to_string(major) + "." + std::to_string(minor));

    c.expectRecord(NrbfRecordType::BinaryLibrary, "library");
    libraryId = c.int32("library");
    out.libraryName = c.lengthPrefixedString("library name");
    if (c.ok() && (libraryId <= 0 || libraryId == rootId))
        c.fail("library id " + std::to_string(libraryId) + " is not a fresh positive id");
}

void readClassInfo(Cursor& c, std::int32_t rootId, std::int32_t libraryId, const NrbfClassRecord& expected,
                   NrbfClassRecord& out) {
    c.expectRecord(NrbfRecordType::ClassWithMembersAndTypes, "class with members and types");
    const std::int32_t objectId = c.int32("class record");
    if (c.ok() && objectId != rootId)
        return c.fail("class record id " + std::to_string(objectId) + " is not the root id " +
                      std::to_string(rootId));
    out.className = c.lengthPrefixedString("class name");
    if (c.ok() && out.className != expected.className)
        return c.fail("class is \"" + out.className + "\", expected \"" + expected.className + "\"");
    const std::int32_t count = c.int32("member count");
    if (c.ok() && count != static_cast<std::int32_t>(expected.members.size()))
        return c.fail("class has " + std::to_string(count) + " members, expected " +
                      std::to_string(expected.members.size()));
    if (!c.ok()) return;

    out.members = expected.members;
    for (std::size_t i = 0; i < out.members.size() && c.ok(); ++i) {
        const std::string name = c.lengthPrefixedString("member name");
        if (c.ok() && name != expected.members[i].name)
            c.fail("member " + std::to_string(i + 1) + " is \"" + name + "\", expected \"" +
                   expected.members[i].name + "\"");
    }
    for (std::size_t i = 0; i < out.members.size() && c.ok(); ++i) {
        const std::uint8_t kind = c.byte("member binary types");
        if (c.ok() && kind != static_cast<std::uint8_t>(expected.members[i].kind))
            c.fail("member \"" + expected.members[i].name + "\" has binary type " + std::to_string(kind) +
                   ", expected " + std::to_string(static_cast<int>(expected.members[i].kind)));
    }
    for (std::size_t i = 0; i < out.members.size() && c.ok(); ++i) {
        if (expected.members[i].kind == NrbfBinaryType::String) continue;
        const std::uint8_t type = c.byte("member primitive types");
        if (c.ok() && type != static_cast<std::uint8_t>(expected.members[i].type))
            c.fail("member \"" + expected.members[i].name + "\" has primitive type " + std::to_string(type) +
                   ", expected " + nrbfPrimitiveName(expected.members[i].type));
    }
    const std::int32_t classLibrary = c.int32("class library id");
    if (c.ok() && classLibrary != libraryId)
        c.fail("class refers to library " + std::to_string(classLibrary) + ", the stream declares " +
               std::to_string(libraryId));
}

void readStringMember(Cursor& c, ObjectIds& ids, NrbfMember& m) {
    const std::uint8_t type = c.byte("string member");
    if (!c.ok()) return;
    const std::int32_t id = c.int32("string member");
    if (type == static_cast<std::uint8_t>(NrbfRecordType::BinaryObjectString)) {
        m.text = c.lengthPrefixedString("string member");
        if (ids.claim(c, id, "string")) ids.strings[id] = m.text;
    } else if (type == static_cast<std::uint8_t>(NrbfRecordType::MemberReference)) {
        // The formatter writes a string met twice once and refers back to it.
        const auto it = ids.strings.find(id);
        if (c.ok() && it == ids.strings.end())
            c.fail("member \"" + m.name + "\" refers to object " + std::to_string(id) +
                   ", not an earlier string");
        else if (c.ok())
            m.text = it->second;
    } else {
        c.fail("member \"" + m.name + "\" holds a record of type " + std::to_string(type) + ", not a string");
    }
}

void readArrayRecord(Cursor& c, std::map<std::int32_t, NrbfMember*>& pending) {
    c.expectRecord(NrbfRecordType::ArraySinglePrimitive, "array of primitives");
    const std::int32_t id = c.int32("array record");
    const std::int32_t length = c.int32("array record");
    const std::uint8_t type = c.byte("array record");
    if (!c.ok()) return;
    const auto it = pending.find(id);
    if (it == pending.end())
        return c.fail("array record " + std::to_string(id) + " is not referred to by any member");
    NrbfMember& m = *it->second;
    if (type != static_cast<std::uint8_t>(m.type))
        return c.fail("array of member \"" + m.name + "\" holds primitive type " + std::to_string(type) +
                      ", expected " + nrbfPrimitiveName(m.type));
    const auto size = static_cast<std::size_t>(nrbfPrimitiveSize(m.type));
    if (length < 0 || static_cast<std::size_t>(length) > c.remaining() / size)
        return c.fail("array of member \"" + m.name + "\" claims " + std::to_string(length) + " elements");
    m.elements.resize(static_cast<std::size_t>(length));
    for (std::int64_t& e : m.elements) e = c.primitive(m.type, "array elements");
    pending.erase(it);
}

}  // namespace

bool NrbfReader::read(std::span<const std::uint8_t> bytes, const NrbfClassRecord& expected,
                      NrbfClassRecord& out, std::string& error) {
    Cursor c(bytes);
    std::int32_t rootId = 0;
    std::int32_t libraryId = 0;
    readHeaderAndLibrary(c, rootId, libraryId, out);
    if (c.ok()) readClassInfo(c, rootId, libraryId, expected, out);

    ObjectIds ids;
    ids.used = {rootId, libraryId};
    std::map<std::int32_t, NrbfMember*> pendingArrays;
    for (std::size_t i = 0; i < out.members.size() && c.ok(); ++i) {
        NrbfMember& m = out.members[i];
        m.text.clear();
        m.elements.clear();
        m.value = 0;
        switch (m.kind) {
            case NrbfBinaryType::Primitive:
                m.value = c.primitive(m.type, ("member \"" + m.name + "\"").c_str());
                break;
            case NrbfBinaryType::String:
                readStringMember(c, ids, m);
                break;
            case NrbfBinaryType::PrimitiveArray: {
                c.expectRecord(NrbfRecordType::MemberReference, "member reference");
                const std::int32_t id = c.int32("member reference");
                if (c.ok() && ids.claim(c, id, "array")) pendingArrays[id] = &m;
                break;
            }
        }
    }
    while (c.ok() && !pendingArrays.empty()) readArrayRecord(c, pendingArrays);

    // A reader of this format stops at the message end: whatever follows it (padding a copy tool
    // left, say) is not part of the message and does not make the record unreadable.
    c.expectRecord(NrbfRecordType::MessageEnd, "message end");
    error = c.error();
    return c.ok();
}

}  // namespace sw
