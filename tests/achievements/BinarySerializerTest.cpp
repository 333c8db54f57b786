/*
 * Tests the byte format beneath the saves from both sides. Records made here are written and read
 * back, and then whole saves are cut short or altered byte by byte. For faults that the checksum
 * would otherwise catch first, small helpers build a payload by hand and put a correct header
 * before it, so the reader gets as far as the check under test. Each such case names a part of the
 * message it expects, which shows that the right check refused it.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "achievements/BinarySerializer.h"
#include "achievements/SaveRecord.h"

namespace {

// Covers every value kind used in these tests along with their edges: both ends of the 32-bit
// range, both flags, an empty text, an empty list and a record without fields.
SaveRecord sampleRecord() {
    SaveRecord inner{"Inner", {}};
    inner.add("count", SaveValue::ofInt32(-7));
    // The explicit length of 9 (4 + 1 + 4) keeps the zero byte and what follows it; built from the
    // literal alone, the string would end after "with".
    inner.add("label", SaveValue::ofText(std::string("with\0zero", 9)));
    SaveRecord outer{"Outer", {}};
    outer.add("min", SaveValue::ofInt32(INT32_MIN));
    outer.add("max", SaveValue::ofInt32(INT32_MAX));
    outer.add("on", SaveValue::ofBool(true));
    outer.add("off", SaveValue::ofBool(false));
    outer.add("empty", SaveValue::ofText(""));
    outer.add("items", SaveValue::ofRecords({inner, SaveRecord{"Empty", {}}}));
    outer.add("none", SaveValue::ofRecords({}));
    return outer;
}

// Lowest byte first: 0x12345678 is appended as 78 56 34 12. The shifts make this independent of
// the byte order of the machine.
void putU32(std::string& out, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFFu));
    }
}

// A text is its length in bytes, then the bytes with no terminator: "R" becomes 01 00 00 00 52.
void putText(std::string& out, const std::string& text) {
    putU32(out, static_cast<std::uint32_t>(text.size()));
    out += text;
}

// A payload behind a sound header, so that the reader's own checks are what is tested.
std::string withHeader(const std::string& payload) {
    // The layout is 8 bytes of magic, a two-byte version (1, low byte first), the payload length
    // at bytes 10 to 13 and the checksum at 14 to 17. The payload therefore starts at byte 18.
    std::string out(BinarySerializer::kMagic);
    out.push_back(1);
    out.push_back(0);
    putU32(out, static_cast<std::uint32_t>(payload.size()));
    putU32(out, BinarySerializer::checksum(payload));
    return out + payload;
}

TEST(BinarySerializer, RoundTripKeepsClassNamesFieldsAndValues) {
    const SaveRecord record = sampleRecord();
    const std::string bytes = BinarySerializer::write(record);
    EXPECT_EQ(bytes.substr(0, 8), "GEARSAVE");
    const SaveReadResult read = BinarySerializer::read(bytes);
    ASSERT_TRUE(read.record.has_value()) << read.error;
    EXPECT_EQ(*read.record, record);
}

// The digits 1 to 9 are the customary check input for CRC-32, so this pins the exact variant;
// another polynomial or starting value would make existing saves unreadable.
TEST(BinarySerializer, ChecksumIsTheCommonCrc32) {
    EXPECT_EQ(BinarySerializer::checksum("123456789"), 0xCBF43926u);
    EXPECT_EQ(BinarySerializer::checksum(""), 0u);
}

// Runs from no bytes at all to one byte short, so the cut falls in each part of the header and at
// each place in the payload.
TEST(BinarySerializer, EveryTruncationIsRefused) {
    const std::string bytes = BinarySerializer::write(sampleRecord());
    for (std::size_t length = 0; length < bytes.size(); ++length) {
        const SaveReadResult read = BinarySerializer::read(std::string_view(bytes).substr(0, length));
        EXPECT_FALSE(read.record.has_value()) << "length " << length;
        EXPECT_FALSE(read.error.empty());
    }
}

TEST(BinarySerializer, EveryFlippedByteIsRefused) {
    const std::string bytes = BinarySerializer::write(sampleRecord());
    for (std::size_t at = 0; at < bytes.size(); ++at) {
        // The masks flip the lowest bit, the highest bit and all eight. Damage within a single
        // payload byte always changes a CRC-32; damage in the header has to be caught by the
        // magic, version, length or checksum comparison.
        for (unsigned mask : {0x01u, 0x80u, 0xFFu}) {
            std::string damaged = bytes;
            // The cast to unsigned char avoids sign extension where char is signed, so that the
            // mask works on the plain byte value.
            damaged[at] = static_cast<char>(static_cast<unsigned char>(damaged[at]) ^ mask);
            EXPECT_FALSE(BinarySerializer::read(damaged).record.has_value())
                << "byte " << at << " mask " << mask;
        }
    }
}

// A complete byte string and the reason for its refusal. The bytes are built when the cases are
// registered, before any test runs.
struct Damage {
    const char* name;
    std::string bytes;
    const char* reason;  // a part of the message
};

class BinarySerializerDamage : public ::testing::TestWithParam<Damage> {};

TEST_P(BinarySerializerDamage, IsRefusedWithAReason) {
    const SaveReadResult read = BinarySerializer::read(GetParam().bytes);
    EXPECT_FALSE(read.record.has_value());
    EXPECT_NE(read.error.find(GetParam().reason), std::string::npos) << read.error;
}

std::string hugeLength() {
    std::string bytes = BinarySerializer::write(sampleRecord());
    // These four bytes are the payload length in the header. Set to FF they claim 4294967295
    // bytes, which the reader must compare with the data at hand without overflowing.
    for (int i = 10; i < 14; ++i) {
        bytes[static_cast<std::size_t>(i)] = '\xFF';
    }
    return bytes;
}

// The field count is written as given and need not match the fields that follow, which lets a case
// claim 4294967295 fields and supply none.
std::string recordWith(std::uint32_t fieldCount, const std::string& fields) {
    std::string payload;
    putText(payload, "R");
    putU32(payload, fieldCount);
    return withHeader(payload + fields);
}

// The kind is one byte between the name and the value. The value is taken as raw bytes, so it may
// be too short or not fit the kind.
std::string field(const std::string& name, std::uint8_t kind, const std::string& value) {
    std::string out;
    putText(out, name);
    out.push_back(static_cast<char>(kind));
    return out + value;
}

std::string u32(std::uint32_t value) {
    std::string out;
    putU32(out, value);
    return out;
}

// With a depth of 1 this gives an outer record whose list holds one empty record. The outermost
// record isn't counted, so the depth is the number of lists one inside the other.
std::string deeplyNested(int depth) {
    // Each level is a record "R" with one list field holding the next level.
    std::string payload;
    for (int i = 0; i < depth; ++i) {
        putText(payload, "R");
        putU32(payload, 1);
        putText(payload, "f");
        payload.push_back(4);
        putU32(payload, 1);
    }
    putText(payload, "R");
    putU32(payload, 0);
    return withHeader(payload);
}

// "WrongMagic" is padded to 18 bytes, the size of a full header, because anything shorter would be
// refused for its length before the magic was looked at.
INSTANTIATE_TEST_SUITE_P(
    Cases, BinarySerializerDamage,
    ::testing::Values(
        Damage{"Empty", "", "too short"}, Damage{"WrongMagic", "GEARSAVF" + std::string(10, '\0'), "magic"},
        Damage{"OtherFile", "just some text that is long enough", "magic"},
        Damage{"NewerVersion",
               [] {
                   std::string b = BinarySerializer::write(sampleRecord());
                   b[8] = 2;
                   return b;
               }(),
               "version"},
        Damage{"HugeLength", hugeLength(), "payload"},
        Damage{"ExtraBytes", BinarySerializer::write(sampleRecord()) + "x", "payload"},
        Damage{"HugeFieldCount", recordWith(0xFFFFFFFFu, ""), "more fields"},
        Damage{"HugeTextLength", recordWith(1, u32(0x7FFFFFFFu) + "name"), "longer than the data"},
        Damage{"HugeListCount", recordWith(1, field("f", 4, u32(0xFFFFFFF0u))), "more records"},
        Damage{"UnknownKind", recordWith(1, field("f", 9, u32(0))), "unknown value kind"},
        Damage{"FlagOfTwo", recordWith(1, field("f", 2, std::string(1, '\2'))), "neither 0 nor 1"},
        Damage{"StrayBytes", recordWith(0, "zz"), "stray bytes"},
        Damage{"TooDeep", deeplyNested(BinarySerializer::kMaxDepth + 1), "nested too deeply"}),
    [](const auto& c) { return std::string(c.param.name); });

// The counterpart of the "TooDeep" case: exactly the limit must pass and one level more must fail,
// so an off-by-one in either direction is noticed.
TEST(BinarySerializer, NestingUpToTheLimitIsRead) {
    EXPECT_TRUE(BinarySerializer::read(deeplyNested(BinarySerializer::kMaxDepth)).record.has_value());
}

}  // namespace
