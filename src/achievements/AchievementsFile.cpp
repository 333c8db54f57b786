/*
 * Turns the achievements list into bytes and back in two steps, with a generic record as the
 * middle form. Writing goes through toRecord to BinarySerializer::write; reading goes through
 * BinarySerializer::read to fromRecord, which checks class names, field names and kinds before it
 * accepts an entry. A failed read carries a reason and no list. Both directions must agree on the
 * names, so a field renamed on one side alone makes saves unreadable.
 */
#include "achievements/AchievementsFile.h"

#include <utility>

#include "achievements/BinarySerializer.h"

namespace {

// Both names are written into saves and compared on reading, so changing one makes existing saves
// fail the class check.
constexpr std::string_view kAchievementsClass = "Achievements";
constexpr std::string_view kAchievementTypeClass = "AchievementType";

// Finds the one field of that name and kind; a missing, doubled or differently typed field makes the record
// unreadable.
const SaveValue* field(const SaveRecord& record, std::string_view name, SaveValue::Kind kind,
                       std::string& error) {
    const SaveValue* found = nullptr;
    for (const SaveField& candidate : record.fields) {
        if (candidate.name != name) {
            continue;
        }
        if (found != nullptr) {
            error = record.className + "." + std::string(name) + " appears twice";
            return nullptr;
        }
        // The scan goes on after a match, because a second field of that name has to be noticed.
        // The pointer leads into the record and holds only while that record lives unchanged.
        found = &candidate.value;
    }
    if (found == nullptr) {
        error = record.className + "." + std::string(name) + " is missing";
    } else if (found->kind != kind) {
        error = record.className + "." + std::string(name) + " has the wrong type";
        found = nullptr;
    }
    return found;
}

std::optional<AchievementType> achievementFrom(const SaveRecord& record, std::string& error) {
    if (record.className != kAchievementTypeClass) {
        error = "an entry of the list is a '" + record.className + "', not an AchievementType";
        return std::nullopt;
    }
    const SaveValue* number = field(record, "achievementNumber", SaveValue::Kind::Int32, error);
    // Each lookup runs only if the one before it succeeded, so error keeps the first problem: with
    // achievementName missing, description and isAchieved are not looked up. Fields may come in
    // any order, and fields with other names are ignored.
    const SaveValue* name = number ? field(record, "achievementName", SaveValue::Kind::Text, error) : nullptr;
    const SaveValue* description =
        name ? field(record, "description", SaveValue::Kind::Text, error) : nullptr;
    const SaveValue* achieved =
        description ? field(record, "isAchieved", SaveValue::Kind::Bool, error) : nullptr;
    // A non-null last pointer proves that all four were found, so the dereferences below need no
    // checks of their own.
    if (achieved == nullptr) {
        return std::nullopt;
    }
    return AchievementType{number->int32, name->text, description->text, achieved->flag};
}

}  // namespace

SaveRecord AchievementsFile::toRecord(const Achievements& achievements) {
    std::vector<SaveRecord> entries;
    entries.reserve(achievements.achievements.size());
    // List order is kept, since an achievement is addressed by its position.
    for (const AchievementType& achievement : achievements.achievements) {
        SaveRecord entry{std::string(kAchievementTypeClass), {}};
        entry.add("achievementNumber", SaveValue::ofInt32(achievement.achievementNumber));
        entry.add("achievementName", SaveValue::ofText(achievement.achievementName));
        entry.add("description", SaveValue::ofText(achievement.description));
        entry.add("isAchieved", SaveValue::ofBool(achievement.isAchieved));
        entries.push_back(std::move(entry));
    }
    SaveRecord record{std::string(kAchievementsClass), {}};
    record.add("achievements", SaveValue::ofRecords(std::move(entries)));
    return record;
}

AchievementsReadResult AchievementsFile::fromRecord(const SaveRecord& record) {
    AchievementsReadResult result;
    if (record.className != kAchievementsClass) {
        result.error = "the file holds a '" + record.className + "', not Achievements";
        return result;
    }
    const SaveValue* list = field(record, "achievements", SaveValue::Kind::RecordList, result.error);
    if (list == nullptr) {
        return result;
    }
    Achievements achievements;
    achievements.achievements.reserve(list->records.size());
    for (const SaveRecord& entry : list->records) {
        auto achievement = achievementFrom(entry, result.error);
        if (!achievement) {
            return result;
        }
        achievements.achievements.push_back(std::move(*achievement));
    }
    // The list reaches the result only after every entry was accepted: if the third of five is
    // bad, the caller gets its error and no list, not the first two. An empty list is accepted.
    result.achievements = std::move(achievements);
    return result;
}

std::string AchievementsFile::encode(const Achievements& achievements) {
    return BinarySerializer::write(toRecord(achievements));
}

AchievementsReadResult AchievementsFile::decode(std::string_view bytes) {
    SaveReadResult read = BinarySerializer::read(bytes);
    if (!read.record) {
        return {std::nullopt, std::move(read.error)};
    }
    return fromRecord(*read.record);
}
