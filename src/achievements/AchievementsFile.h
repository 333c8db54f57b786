#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "achievements/Achievements.h"
#include "achievements/BinarySerializer.h"
#include "achievements/SaveRecord.h"

// What reading the achievements save gave: the achievements, or why the bytes are not a save of them.
struct AchievementsReadResult {
    std::optional<Achievements> achievements;
    std::string error;
};

// The content of "Achievement.dat": an Achievements record with its AchievementType records, in the game's
// binary record form. The class and field names are part of the stored format. decode is a pure function of
// the bytes, safe on any input.
class AchievementsFile {
public:
    // The largest file that can be a save: a larger one is refused before it is read.
    static constexpr std::size_t kMaxFileSize = BinarySerializer::kHeaderSize + BinarySerializer::kMaxPayload;

    static std::string encode(const Achievements& achievements);
    static AchievementsReadResult decode(std::string_view bytes);

    static SaveRecord toRecord(const Achievements& achievements);
    static AchievementsReadResult fromRecord(const SaveRecord& record);
};
