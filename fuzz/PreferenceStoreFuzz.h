#pragma once

// What opening the preference store must hold to on any file in its place: no crash; a file of ours is loaded
// and saves again; a damaged one is set aside with every byte kept and a fresh store started; anything else
// is left exactly as it was, with the game running on values in memory; the player is told whenever the store
// is not the file as it was. Shared by the fuzzer and the corpus replay test.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/Log.h"
#include "engine/PreferenceStore.h"

namespace fuzzing {

namespace detail {

// One folder for the whole process, emptied before each input and removed at its end.
struct StoreFolder {
    std::filesystem::path path;
    StoreFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "gearwork-fuzz-prefs-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) {
            path = pattern;
        }
    }
    ~StoreFolder() {
        std::error_code error;
        std::filesystem::remove_all(path, error);
    }
    StoreFolder(const StoreFolder&) = delete;
    StoreFolder& operator=(const StoreFolder&) = delete;
};

inline const std::filesystem::path& storeFolder() {
    static const StoreFolder folder;
    return folder.path;
}

inline std::string bytesOf(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline std::string checkStoreOver(const std::filesystem::path& folder, const std::string& bytes) {
    const auto file = folder / "preferences.sqlite3";
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
    engine::Log log;
    {
        engine::PreferenceStore store(file, log);
        const bool toldPlayer = !store.takeNoticeForPlayer().empty();
        if (store.setAside()) {
            if (bytesOf(*store.setAside()) != bytes) {
                return "a damaged file set aside without all its bytes";
            }
            if (!store.isPersistent() || !toldPlayer) {
                return "a damaged file set aside without a fresh store, or without telling the player";
            }
        } else if (!store.isPersistent()) {
            if (bytesOf(file) != bytes || std::filesystem::exists(folder / "preferences.sqlite3-wal")) {
                return "a file refused but changed";
            }
            if (!toldPlayer) {
                return "a file refused without telling the player";
            }
            return {};
        }
        // Whatever was read, this run's changes are kept from now on.
        store.setInt("FuzzLevel", 7);
        store.setString("FuzzText", "kept");
        if (!store.saveBeforeClosing()) {
            return "a usable store that does not save";
        }
    }
    engine::Log againLog;
    engine::PreferenceStore again(file, againLog);
    if (!again.isPersistent() || again.setAside() || again.getInt("FuzzLevel") != 7 ||
        again.getString("FuzzText") != "kept") {
        return "a store that does not read back what it saved";
    }
    return {};
}

}  // namespace detail

// Empty when the store behaved; otherwise what went wrong.
inline std::string checkPreferenceStore(const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path& folder = detail::storeFolder();
    if (folder.empty()) {
        return "no temporary folder for the store";
    }
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        std::filesystem::remove_all(entry.path(), error);
    }
    return detail::checkStoreOver(folder, std::string(reinterpret_cast<const char*>(data), size));
}

}  // namespace fuzzing
