/*
 * Writes a record tree as a header plus payload and reads it back with checks at each step. write
 * encodes the payload first and then puts the header in front; read checks size, magic, version,
 * length and checksum in that order before a Reader parses the payload. Reader::record and
 * Reader::value call each other to follow nested records, sharing one position that only moves
 * forward and one error that stops the parse. The put functions and the Reader mirror each other,
 * so a change to the layout must be made in both.
 */
#include "achievements/BinarySerializer.h"

#include <array>
#include <utility>

namespace {

void putU8(std::string& out, std::uint8_t value) {
    out.push_back(static_cast<char>(value));
}

// The low byte goes first whatever the machine's own byte order: 1 becomes 01 00.
void putU16(std::string& out, std::uint16_t value) {
    for (int shift = 0; shift < 16; shift += 8) {
        out.push_back(static_cast<char>((value >> shift) & 0xFFu));
    }
}

// Same order with four bytes: 300 is 0x12C and becomes 2C 01 00 00.
void putU32(std::string& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) {
        out.push_back(static_cast<char>((value >> shift) & 0xFFu));
    }
}

// The length goes in front and no terminator follows, so a text may contain zero bytes. "abc"
// takes 4 + 3 = 7 bytes.
void putText(std::string& out, std::string_view text) {
    putU32(out, static_cast<std::uint32_t>(text.size()));
    out.append(text);
}

void putRecord(std::string& out, const SaveRecord& record) {
    putText(out, record.className);
    putU32(out, static_cast<std::uint32_t>(record.fields.size()));
    for (const SaveField& field : record.fields) {
        putText(out, field.name);
        // The enum's number itself is stored and Reader::value switches on it, so renumbering a
        // kind would change the meaning of existing saves.
        putU8(out, static_cast<std::uint8_t>(field.value.kind));
        switch (field.value.kind) {
            case SaveValue::Kind::Int32:
                // Negative numbers keep their bit pattern: -2 is stored as FE FF FF FF, and the
                // cast back in Reader::value gives -2 again.
                putU32(out, static_cast<std::uint32_t>(field.value.int32));
                break;
            case SaveValue::Kind::Bool:
                putU8(out, field.value.flag ? 1 : 0);
                break;
            case SaveValue::Kind::Text:
                putText(out, field.value.text);
                break;
            case SaveValue::Kind::RecordList:
                putU32(out, static_cast<std::uint32_t>(field.value.records.size()));
                for (const SaveRecord& item : field.value.records) {
                    // A nested record has the same full form as the outermost one, class name
                    // included, which lets Reader::record parse both.
                    putRecord(out, item);
                }
                break;
        }
    }
}

// Reads from a byte range that it never leaves; the first failure stops everything and keeps its reason.
class Reader {
public:
    explicit Reader(std::string_view bytes) : bytes_(bytes) {}

    bool failed() const { return !error_.empty(); }
    const std::string& error() const { return error_; }
    std::size_t remaining() const { return bytes_.size() - position_; }

    // Returns false so that a check can end with "return fail(...)". The position in the message
    // counts from the start of the payload, so the place in the file is 18 bytes, the header size,
    // further on.
    bool fail(std::string reason) {
        if (error_.empty()) {
            error_ = std::move(reason) + " at byte " + std::to_string(position_);
        }
        return false;
    }

    bool u8(std::uint8_t& value) {
        if (remaining() < 1) {
            return fail("the data ends early");
        }
        value = static_cast<std::uint8_t>(bytes_[position_++]);
        return true;
    }
    bool u32(std::uint32_t& value) {
        // Checked before any byte is taken, so on failure the position still points at the start
        // of the number.
        if (remaining() < 4) {
            return fail("the data ends early");
        }
        value = 0;
        for (int i = 0; i < 4; ++i) {
            // The inner cast to an unsigned byte comes first because char may be signed: 0xFF
            // would otherwise widen to 0xFFFFFFFF and set the higher bytes too.
            value |= static_cast<std::uint32_t>(static_cast<std::uint8_t>(bytes_[position_++])) << (8 * i);
        }
        return true;
    }
    bool text(std::string& value) {
        std::uint32_t length = 0;
        if (!u32(length)) {
            return false;
        }
        // Compares with what is left instead of adding length to the position, so a huge length
        // cannot wrap around. The position already stands behind the length here, and the error
        // names that place.
        if (length > remaining()) {
            return fail("a text is longer than the data");
        }
        value.assign(bytes_.substr(position_, length));
        position_ += length;
        return true;
    }

    // Expects an empty record, since fields are appended. On failure it may be left half filled,
    // and the callers then drop it.
    bool record(SaveRecord& out, int depth) {
        // The outermost record has depth 0 and a record in its list depth 1, so depth 16 is still
        // accepted and 17 is refused. This bounds the recursion and with it the use of the stack.
        if (depth > BinarySerializer::kMaxDepth) {
            return fail("records are nested too deeply");
        }
        std::uint32_t fieldCount = 0;
        if (!text(out.className) || !u32(fieldCount)) {
            return false;
        }
        // A field takes at least its name's length and its kind: a count beyond that cannot be real.
        constexpr std::size_t kSmallestField = 4 + 1;
        // With 12 bytes left, at most 12 / 5 = 2 fields are accepted. The check comes before
        // reserve, so a damaged count cannot ask for a huge allocation; dividing avoids a product
        // that could overflow where size_t has 32 bits.
        if (fieldCount > remaining() / kSmallestField) {
            return fail("more fields than the data can hold");
        }
        out.fields.reserve(fieldCount);
        for (std::uint32_t i = 0; i < fieldCount; ++i) {
            SaveField field;
            if (!text(field.name) || !value(field.value, depth)) {
                return false;
            }
            out.fields.push_back(std::move(field));
        }
        return true;
    }

private:
    bool value(SaveValue& out, int depth) {
        std::uint8_t kind = 0;
        if (!u8(kind)) {
            return false;
        }
        switch (kind) {
            case static_cast<std::uint8_t>(SaveValue::Kind::Int32): {
                std::uint32_t raw = 0;
                if (!u32(raw)) {
                    return false;
                }
                out = SaveValue::ofInt32(static_cast<std::int32_t>(raw));
                return true;
            }
            case static_cast<std::uint8_t>(SaveValue::Kind::Bool): {
                std::uint8_t raw = 0;
                if (!u8(raw)) {
                    return false;
                }
                // Only the two bytes that putRecord writes are accepted, instead of taking any
                // non-zero byte as true.
                if (raw > 1) {
                    return fail("a flag is neither 0 nor 1");
                }
                out = SaveValue::ofBool(raw == 1);
                return true;
            }
            case static_cast<std::uint8_t>(SaveValue::Kind::Text): {
                std::string text;
                // The local variable hides the method of the same name, hence this->.
                if (!this->text(text)) {
                    return false;
                }
                out = SaveValue::ofText(std::move(text));
                return true;
            }
            case static_cast<std::uint8_t>(SaveValue::Kind::RecordList): {
                std::uint32_t count = 0;
                if (!u32(count)) {
                    return false;
                }
                // A record takes at least its class name's length and its field count.
                constexpr std::size_t kSmallestRecord = 4 + 4;
                // With 20 bytes left, at most 20 / 8 = 2 records pass.
                if (count > remaining() / kSmallestRecord) {
                    return fail("more records than the data can hold");
                }
                std::vector<SaveRecord> items;
                items.reserve(count);
                for (std::uint32_t i = 0; i < count; ++i) {
                    SaveRecord item;
                    // The depth grows only here, on entering a list's record; fields of one record
                    // share its depth.
                    if (!record(item, depth + 1)) {
                        return false;
                    }
                    items.push_back(std::move(item));
                }
                out = SaveValue::ofRecords(std::move(items));
                return true;
            }
            default:
                return fail("unknown value kind " + std::to_string(kind));
        }
    }

    std::string_view bytes_;
    std::size_t position_ = 0;
    std::string error_;
};

constexpr std::array<std::uint32_t, 256> makeCrcTable() {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        for (int k = 0; k < 8; ++k) {
            // One step of division per bit, lowest bit first. For n = 128 seven shifts bring c
            // down to 1, and the eighth step gives 0xEDB88320, which becomes table[128].
            c = (c & 1u) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        }
        table[n] = c;
    }
    return table;
}

constexpr std::array<std::uint32_t, 256> kCrcTable = makeCrcTable();

// Does no range check: the caller must know that four bytes exist from at onwards. read knows it
// from its header size check.
std::uint32_t readU32At(std::string_view bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        value |= static_cast<std::uint32_t>(static_cast<std::uint8_t>(bytes[at + i])) << (8 * i);
    }
    return value;
}

SaveReadResult failure(std::string reason) {
    return {std::nullopt, std::move(reason)};
}

}  // namespace

std::uint32_t BinarySerializer::checksum(std::string_view bytes) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (char byte : bytes) {
        // The low byte of the running value, mixed with the next input byte, picks the table
        // entry, which does eight bit steps at once.
        crc = kCrcTable[(crc ^ static_cast<std::uint8_t>(byte)) & 0xFFu] ^ (crc >> 8);
    }
    return crc ^ 0xFFFFFFFFu;
}

std::string BinarySerializer::write(const SaveRecord& record) {
    std::string payload;
    // The payload has to be complete first, because the header in front of it holds its length and
    // checksum.
    putRecord(payload, record);
    std::string out(kMagic);
    // The header's order fixes the offsets used by read: magic at 0, version at 8, length at 10,
    // checksum at 14, payload at 18.
    putU16(out, kVersion);
    putU32(out, static_cast<std::uint32_t>(payload.size()));
    putU32(out, checksum(payload));
    out += payload;
    return out;
}

SaveReadResult BinarySerializer::read(std::string_view bytes) {
    // Must stay first: the fixed offsets read below are in range only because of it.
    if (bytes.size() < kHeaderSize) {
        return failure("the file is too short for its header (" + std::to_string(bytes.size()) + " bytes)");
    }
    if (bytes.substr(0, kMagic.size()) != kMagic) {
        return failure("the file is not a Gearwork save (wrong magic)");
    }
    const auto version = static_cast<std::uint16_t>(static_cast<std::uint8_t>(bytes[8]) |
                                                    (static_cast<std::uint8_t>(bytes[9]) << 8));
    if (version != kVersion) {
        return failure("unknown save version " + std::to_string(version));
    }
    const std::uint32_t length = readU32At(bytes, 10);
    const std::uint32_t expectedChecksum = readU32At(bytes, 14);
    const std::size_t available = bytes.size() - kHeaderSize;
    // The length must match exactly, so both a cut-off file and one with bytes added are refused.
    // A file of 118 bytes has to state 118 - 18 = 100.
    if (length > kMaxPayload || length != available) {
        return failure("the payload should be " + std::to_string(length) + " bytes but " +
                       std::to_string(available) + " are there");
    }
    const std::string_view payload = bytes.substr(kHeaderSize);
    // Checked before parsing, so damage is reported as damage and not as some odd parse error.
    if (checksum(payload) != expectedChecksum) {
        return failure("the checksum does not match (the file is damaged)");
    }
    Reader reader(payload);
    SaveRecord record;
    if (!reader.record(record, 0)) {
        return failure(reader.error());
    }
    // A record can parse well and still end before the payload does; such leftovers make the whole
    // read fail.
    if (reader.remaining() != 0) {
        return failure(std::to_string(reader.remaining()) + " stray bytes after the record");
    }
    return {std::move(record), {}};
}
