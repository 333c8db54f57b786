#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "achievements/SaveRecord.h"

// What reading a save gave: the record, or why the bytes are not one.
struct SaveReadResult {
    std::optional<SaveRecord> record;
    std::string error;
};

// The game's binary form of a record: a header (magic, version, payload length, checksum of the payload) and
// the record with its class name, field names and values. Reading is a pure function of the bytes and is safe
// on any input: every length is checked against the bytes that are there before anything is allocated, and
// nesting is limited.
class BinarySerializer {
public:
    static constexpr std::string_view kMagic = "GEARSAVE";
    static constexpr std::uint16_t kVersion = 1;
    static constexpr std::size_t kHeaderSize = 8 + 2 + 4 + 4;
    // Far above any save the game writes; a larger length can only come from damage.
    static constexpr std::size_t kMaxPayload = 16 * 1024 * 1024;
    static constexpr int kMaxDepth = 16;

    static std::string write(const SaveRecord& record);
    static SaveReadResult read(std::string_view bytes);

    // CRC-32 (the common reflected polynomial), the payload's checksum.
    static std::uint32_t checksum(std::string_view bytes);
};
