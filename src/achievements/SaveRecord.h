#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct SaveRecord;

// One stored value: a 32-bit integer, a flag, a text or a list of records.
struct SaveValue {
    enum class Kind : std::uint8_t { Int32 = 1, Bool = 2, Text = 3, RecordList = 4 };

    Kind kind = Kind::Int32;
    std::int32_t int32 = 0;
    bool flag = false;
    std::string text;
    std::vector<SaveRecord> records;

    // Defined below SaveRecord: building a value needs the record type complete.
    static SaveValue ofInt32(std::int32_t value);
    static SaveValue ofBool(bool value);
    static SaveValue ofText(std::string value);
    static SaveValue ofRecords(std::vector<SaveRecord> value);

    friend bool operator==(const SaveValue&, const SaveValue&) = default;
};

struct SaveField {
    std::string name;
    SaveValue value;

    friend bool operator==(const SaveField&, const SaveField&) = default;
};

// A plain record as the save files keep it: the name of its class and its named fields in order, so that a
// file says what it holds and a reader can tell a record of another kind.
struct SaveRecord {
    std::string className;
    std::vector<SaveField> fields;

    void add(std::string name, SaveValue value) { fields.push_back({std::move(name), std::move(value)}); }

    friend bool operator==(const SaveRecord&, const SaveRecord&) = default;
};

inline SaveValue SaveValue::ofInt32(std::int32_t value) {
    SaveValue result;
    result.kind = Kind::Int32;
    result.int32 = value;
    return result;
}

inline SaveValue SaveValue::ofBool(bool value) {
    SaveValue result;
    result.kind = Kind::Bool;
    result.flag = value;
    return result;
}

inline SaveValue SaveValue::ofText(std::string value) {
    SaveValue result;
    result.kind = Kind::Text;
    result.text = std::move(value);
    return result;
}

inline SaveValue SaveValue::ofRecords(std::vector<SaveRecord> value) {
    SaveValue result;
    result.kind = Kind::RecordList;
    result.records = std::move(value);
    return result;
}
