#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/serialize/NrbfReader.h"
#include "engine/serialize/NrbfWriter.h"

using namespace sw;

namespace {

using Bytes = std::vector<std::uint8_t>;

void append(Bytes& b, std::initializer_list<int> v) {
    for (int x : v) b.push_back(static_cast<std::uint8_t>(x));
}
void append(Bytes& b, const std::string& s) {
    b.insert(b.end(), s.begin(), s.end());
}

// A small class with one member of every kind the format gives us: an Int32, a Boolean, a
// string and an array of Int32.
NrbfClassRecord smallRecord() {
    NrbfClassRecord r("Lib", "Pt");
    r.addPrimitive("x", NrbfPrimitive::Int32, 5);
    r.addPrimitive("ok", NrbfPrimitive::Boolean, 1);
    r.addString("name", "ab");
    r.addPrimitiveArray("vals", NrbfPrimitive::Int32, {1, -2});
    return r;
}

// What the .NET binary formatter writes for that class, record by record.
Bytes smallRecordBytes() {
    Bytes b;
    append(b, {0x00, 1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 1, 0, 0, 0, 0, 0, 0,
               0});                    // header: root 1, no headers, v1.0
    append(b, {0x0C, 2, 0, 0, 0, 3});  // library 2, "Lib"
    append(b, "Lib");
    append(b, {0x05, 1, 0, 0, 0, 2});  // class record, object 1, "Pt"
    append(b, "Pt");
    append(b, {4, 0, 0, 0});  // four members
    append(b, {1});
    append(b, "x");
    append(b, {2});
    append(b, "ok");
    append(b, {4});
    append(b, "name");
    append(b, {4});
    append(b, "vals");
    append(b, {0, 0, 1, 7});           // primitive, primitive, string, primitive array
    append(b, {8, 1, 8});              // Int32, Boolean, array of Int32 (strings carry none)
    append(b, {2, 0, 0, 0});           // library id
    append(b, {5, 0, 0, 0});           // x
    append(b, {1});                    // ok
    append(b, {0x06, 3, 0, 0, 0, 2});  // the string is object 3, inline
    append(b, "ab");
    append(b, {0x09, 4, 0, 0, 0});  // vals refers to object 4
    append(b, {0x0F, 4, 0, 0, 0, 2, 0, 0, 0, 8, 1, 0, 0, 0, 0xFE, 0xFF, 0xFF, 0xFF});  // after the object
    append(b, {0x0B});
    return b;
}

TEST(Nrbf, WritesTheFormattersExactBytesForASmallClass) {
    EXPECT_EQ(NrbfWriter::write(smallRecord()), smallRecordBytes());
}

TEST(Nrbf, ReadsBackEveryMemberKind) {
    NrbfClassRecord out;
    std::string error;
    const NrbfClassRecord shape = smallRecord();
    ASSERT_TRUE(NrbfReader::read(smallRecordBytes(), shape, out, error)) << error;
    EXPECT_EQ(out.libraryName, "Lib");
    EXPECT_EQ(out.className, "Pt");
    EXPECT_EQ(out.find("x")->value, 5);
    EXPECT_EQ(out.find("ok")->value, 1);
    EXPECT_EQ(out.find("name")->text, "ab");
    EXPECT_EQ(out.find("vals")->elements, (std::vector<std::int64_t>{1, -2}));
}

TEST(Nrbf, PrimitivesKeepTheirWidthSignAndExtremes) {
    NrbfClassRecord r("L", "Wide");
    r.addPrimitive("b", NrbfPrimitive::Byte, 255);
    r.addPrimitive("s", NrbfPrimitive::Int16, -32768);
    r.addPrimitive("i", NrbfPrimitive::Int32, INT32_MIN);
    r.addPrimitive("l", NrbfPrimitive::Int64, INT64_MIN);
    r.addPrimitive("h", NrbfPrimitive::Int64, INT64_MAX);
    const Bytes bytes = NrbfWriter::write(r);
    NrbfClassRecord out;
    std::string error;
    ASSERT_TRUE(NrbfReader::read(bytes, r, out, error)) << error;
    for (std::size_t i = 0; i < r.members.size(); ++i)
        EXPECT_EQ(out.members[i].value, r.members[i].value) << i;
}

TEST(Nrbf, StringLengthsUseSevenBitGroups) {
    struct Case {
        std::size_t length;
        Bytes prefix;
    } cases[] = {
        {0, {0x00}}, {127, {0x7F}}, {128, {0x80, 0x01}}, {300, {0xAC, 0x02}}, {16384, {0x80, 0x80, 0x01}}};
    for (const Case& c : cases) {
        Bytes out;
        NrbfWriter::appendLengthPrefixedString(out, std::string(c.length, 'q'));
        ASSERT_EQ(out.size(), c.prefix.size() + c.length) << c.length;
        EXPECT_EQ(Bytes(out.begin(), out.begin() + static_cast<long>(c.prefix.size())), c.prefix) << c.length;

        // A long string survives the round trip through a whole stream.
        NrbfClassRecord r("L", "S");
        r.addString("t", std::string(c.length, 'q'));
        NrbfClassRecord back;
        std::string error;
        ASSERT_TRUE(NrbfReader::read(NrbfWriter::write(r), r, back, error)) << error;
        EXPECT_EQ(back.members[0].text.size(), c.length);
    }
}

TEST(Nrbf, EveryTruncationIsRejectedWithoutReadingPastTheEnd) {
    const Bytes full = smallRecordBytes();
    const NrbfClassRecord shape = smallRecord();
    for (std::size_t n = 0; n < full.size(); ++n) {
        const Bytes cut(full.begin(), full.begin() + static_cast<long>(n));
        NrbfClassRecord out;
        std::string error;
        EXPECT_FALSE(NrbfReader::read(cut, shape, out, error)) << n;
        EXPECT_FALSE(error.empty()) << n;
    }
}

TEST(Nrbf, DamagedOrForeignStreamsAreRejectedWithAReason) {
    const NrbfClassRecord shape = smallRecord();
    const Bytes good = smallRecordBytes();
    // Offsets in smallRecordBytes(): library at 17, class record at 26, binary types at 53,
    // values at 64, the string record at 69, the array record at 82.
    struct Case {
        const char* what;
        std::size_t at;
        int value;
        const char* says;
    } cases[] = {
        {"not a header", 0, 0x05, "stream header"},
        {"format version 2", 9, 2, "version"},
        {"no library record", 17, 0x0B, "library"},
        {"class record of another kind", 26, 0x04, "class with members and types"},
        {"another class name", 32, 'Q', "class is"},
        {"one member more", 34, 5, "members, expected"},
        {"a renamed member", 39, 'X', "member 1 is"},
        {"a member of another binary type", 53, 1, "binary type"},
        {"a member of another primitive type", 57, 9, "primitive type"},
        {"another library id", 60, 7, "library"},
        {"a boolean that is not 0 or 1", 68, 2, "not a boolean"},
        {"a string member that holds no string", 69, 0x0A, "not a string"},
        {"an array record with a foreign id", 83, 9, "not referred to"},
        {"an array of another type", 91, 9, "primitive type"},
        {"an array longer than the stream", 87, 0x7F, "claims"},
        {"no message end", static_cast<std::size_t>(good.size() - 1), 0x00, "message end"},
    };
    for (const Case& c : cases) {
        Bytes bad = good;
        ASSERT_LT(c.at, bad.size()) << c.what;
        bad[c.at] = static_cast<std::uint8_t>(c.value);
        NrbfClassRecord out;
        std::string error;
        EXPECT_FALSE(NrbfReader::read(bad, shape, out, error)) << c.what;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.what << ": " << error;
    }

    // Bytes after the message end are not part of the message: the record reads as without them.
    NrbfClassRecord out, clean;
    std::string error;
    ASSERT_TRUE(NrbfReader::read(good, shape, clean, error)) << error;
    for (const Bytes& tail : {Bytes{0}, Bytes{0x0B, 0x0B}, Bytes(100, 0xEE)}) {
        Bytes trailing = good;
        trailing.insert(trailing.end(), tail.begin(), tail.end());
        ASSERT_TRUE(NrbfReader::read(trailing, shape, out, error)) << tail.size() << ": " << error;
        ASSERT_EQ(out.members.size(), clean.members.size());
        for (std::size_t i = 0; i < out.members.size(); ++i) {
            EXPECT_EQ(out.members[i].value, clean.members[i].value) << out.members[i].name;
            EXPECT_EQ(out.members[i].elements, clean.members[i].elements) << out.members[i].name;
            EXPECT_EQ(out.members[i].text, clean.members[i].text) << out.members[i].name;
        }
    }

    // A length prefix whose fifth byte overflows 32 bits.
    Bytes longPrefix(good.begin(), good.begin() + 22);
    append(longPrefix, {0xFF, 0xFF, 0xFF, 0xFF, 0x7F});
    EXPECT_FALSE(NrbfReader::read(longPrefix, shape, out, error));
    EXPECT_NE(error.find("bad length"), std::string::npos) << error;
}

TEST(Nrbf, AStringWrittenOnceAndReferredToAgainIsRead) {
    // The formatter writes a string that two members share once and refers back to it.
    NrbfClassRecord shape("L", "Two");
    shape.addString("a");
    shape.addString("b");
    Bytes b;
    append(b, {0x00, 1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 1, 0, 0, 0, 0, 0, 0, 0, 0x0C, 2, 0, 0, 0, 1, 'L'});
    append(b, {0x05, 1, 0, 0, 0, 3, 'T', 'w', 'o', 2, 0, 0, 0, 1, 'a', 1, 'b', 1, 1, 2, 0, 0, 0});
    append(b, {0x06, 3, 0, 0, 0, 2, 'h', 'i', 0x09, 3, 0, 0, 0, 0x0B});
    NrbfClassRecord out;
    std::string error;
    ASSERT_TRUE(NrbfReader::read(b, shape, out, error)) << error;
    EXPECT_EQ(out.members[1].text, "hi");

    b[b.size() - 5] = 7;  // now it refers to an object that was never written
    EXPECT_FALSE(NrbfReader::read(b, shape, out, error));
}

}  // namespace
