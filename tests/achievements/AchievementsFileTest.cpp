/*
 * Checks how the achievement list is turned into save bytes and back. The path has two layers:
 * AchievementsFile maps the list to a SaveRecord of named fields, and BinarySerializer turns that
 * record into bytes. The round trips use both layers through encode and decode. The damage tests
 * step in between them, changing the record and then serialising it properly, so that the bytes
 * are sound and only the meaning is wrong.
 */
#include <gtest/gtest.h>

#include <string>

#include "achievements/AchievementsFile.h"
#include "achievements/BinarySerializer.h"

namespace {

// One flag is set and one is not, the numbers are not consecutive, and one text holds multi-byte
// characters, so a mixed-up flag, a number derived from the position or a byte-wise text error
// would break the round trip.
Achievements twoAchievements() {
    return Achievements{{{1, "First", "The first one", true}, {7, "Second", "Ünïcode — text", false}}};
}

TEST(AchievementsFile, RoundTrip) {
    const AchievementsReadResult read = AchievementsFile::decode(AchievementsFile::encode(twoAchievements()));
    ASSERT_TRUE(read.achievements.has_value()) << read.error;
    EXPECT_EQ(*read.achievements, twoAchievements());
}

// A list without entries must decode to a present but empty value, which is different from the
// absent value that stands for a refused save.
TEST(AchievementsFile, AnEmptyListIsASave) {
    const AchievementsReadResult read = AchievementsFile::decode(AchievementsFile::encode(Achievements{}));
    ASSERT_TRUE(read.achievements.has_value());
    EXPECT_TRUE(read.achievements->achievements.empty());
}

TEST(AchievementsFile, RecordsTheClassAndFieldNames) {
    const SaveRecord record = AchievementsFile::toRecord(twoAchievements());
    EXPECT_EQ(record.className, "Achievements");
    ASSERT_EQ(record.fields.size(), 1u);
    EXPECT_EQ(record.fields[0].name, "achievements");
    const SaveRecord& entry = record.fields[0].value.records.at(0);
    EXPECT_EQ(entry.className, "AchievementType");
    std::vector<std::string> names;
    for (const SaveField& f : entry.fields) {
        names.push_back(f.name);
    }
    // The order is checked too, because the damage cases below address the fields by position: 1
    // is the name and 3 the flag.
    EXPECT_EQ(names, (std::vector<std::string>{"achievementNumber", "achievementName", "description",
                                               "isAchieved"}));
    const std::string bytes = AchievementsFile::encode(twoAchievements());
    for (const char* name : {"Achievements", "AchievementType", "achievementNumber", "achievementName",
                             "description", "isAchieved"}) {
        EXPECT_NE(bytes.find(name), std::string::npos) << name;
    }
}

// One way to spoil a sound record, with a part of the error message it must lead to. The change is
// a plain function pointer, so the lambdas given for it can't capture anything.
struct Mangle {
    const char* name;
    void (*change)(SaveRecord&);
    const char* reason;
};

// Returns a reference into the record, so changes made through it alter the record itself. It
// needs a list field with at least one entry.
SaveRecord& firstEntry(SaveRecord& record) {
    return record.fields[0].value.records[0];
}

class AchievementsFileMangled : public ::testing::TestWithParam<Mangle> {};

TEST_P(AchievementsFileMangled, IsNotAnAchievementsSave) {
    SaveRecord record = AchievementsFile::toRecord(twoAchievements());
    GetParam().change(record);
    // Written by the serializer after the change, so length and checksum fit the spoiled record
    // and the refusal has to come from the checks on classes, fields and types.
    const AchievementsReadResult read = AchievementsFile::decode(BinarySerializer::write(record));
    EXPECT_FALSE(read.achievements.has_value());
    EXPECT_NE(read.error.find(GetParam().reason), std::string::npos) << read.error;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AchievementsFileMangled,
    ::testing::Values(
        Mangle{"OtherClass", [](SaveRecord& r) { r.className = "Settings"; }, "not Achievements"},
        Mangle{"NoList", [](SaveRecord& r) { r.fields.clear(); }, "achievements is missing"},
        Mangle{"ListIsText", [](SaveRecord& r) { r.fields[0].value = SaveValue::ofText("x"); }, "wrong type"},
        Mangle{"EntryOfOtherClass", [](SaveRecord& r) { firstEntry(r).className = "Level"; },
               "not an AchievementType"},
        Mangle{"MissingFlag", [](SaveRecord& r) { firstEntry(r).fields.pop_back(); },
               "isAchieved is missing"},
        Mangle{"RenamedField", [](SaveRecord& r) { firstEntry(r).fields[1].name = "title"; },
               "achievementName is missing"},
        Mangle{"FlagAsNumber", [](SaveRecord& r) { firstEntry(r).fields[3].value = SaveValue::ofInt32(1); },
               "wrong type"},
        Mangle{"DoubledField",
               [](SaveRecord& r) { firstEntry(r).add("isAchieved", SaveValue::ofBool(false)); }, "twice"}),
    [](const auto& c) { return std::string(c.param.name); });

TEST(AchievementsFile, FieldsMayComeInAnyOrderAndUnknownOnesAreSkipped) {
    SaveRecord record = AchievementsFile::toRecord(twoAchievements());
    auto& fields = firstEntry(record).fields;
    // Puts the flag first and the number last, so a reader that went by position instead of by
    // name would meet the wrong types.
    std::swap(fields[0], fields[3]);
    firstEntry(record).add("addedLater", SaveValue::ofInt32(5));
    const AchievementsReadResult read = AchievementsFile::decode(BinarySerializer::write(record));
    ASSERT_TRUE(read.achievements.has_value()) << read.error;
    EXPECT_EQ(*read.achievements, twoAchievements());
}

}  // namespace
