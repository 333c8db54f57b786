#pragma once

// What the reader of "Achievement.dat" must hold to on any bytes: no crash, a reason for every refusal, and a
// save that reads back as what was read. Shared by the fuzzer and the corpus replay test.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "achievements/AchievementsFile.h"
#include "achievements/BinarySerializer.h"

namespace fuzzing {

namespace detail {

inline void putLittleEndian(std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFFu));
    }
}

// The bytes behind a sound header, so that random payloads get past the checksum to the record reader.
inline std::string withHeader(std::string_view payload) {
    std::string file(BinarySerializer::kMagic);
    putLittleEndian(file, BinarySerializer::kVersion, 2);
    putLittleEndian(file, static_cast<std::uint32_t>(payload.size()), 4);
    putLittleEndian(file, BinarySerializer::checksum(payload), 4);
    file.append(payload);
    return file;
}

inline std::string checkSave(std::string_view bytes) {
    const SaveReadResult record = BinarySerializer::read(bytes);
    if (!record.record) {
        if (record.error.empty()) {
            return "a record refused without a reason";
        }
    } else if (BinarySerializer::write(*record.record) != bytes) {
        // Every byte of a readable save is accounted for, so writing it again gives the same bytes.
        return "a record that reads but does not write back to the same bytes";
    }

    const AchievementsReadResult read = AchievementsFile::decode(bytes);
    if (!read.achievements) {
        return read.error.empty() ? "achievements refused without a reason" : std::string();
    }
    if (!record.record) {
        return "achievements read from bytes that are not a record";
    }
    const AchievementsReadResult again =
        AchievementsFile::decode(AchievementsFile::encode(*read.achievements));
    if (!again.achievements || again.achievements->achievements != read.achievements->achievements) {
        return "achievements that do not read back the same after saving them";
    }
    return {};
}

}  // namespace detail

// Empty when the reader behaved; otherwise what went wrong. The bytes are tried as a whole file and as the
// payload of a file with a sound header.
inline std::string checkAchievementsFile(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    if (std::string bad = detail::checkSave(bytes); !bad.empty()) {
        return "as a file: " + bad;
    }
    if (std::string bad = detail::checkSave(detail::withHeader(bytes)); !bad.empty()) {
        return "as a payload: " + bad;
    }
    return {};
}

}  // namespace fuzzing
