#include "engine/Persistence.h"

#include <emscripten.h>

#include <cstdlib>
#include <system_error>

// The folder is an IndexedDB-backed file system: reads and writes go to memory, and a sync copies every
// changed file to IndexedDB. Only one sync runs at a time; a save made during one is carried by the next.
// Module.gearworkStorage tells the page (and the browser test) whether everything saved has been stored.
// Only the tab that plays reads and writes the store (playing-tab.js): it reads it once it plays, and once
// it gives up, it never writes again.

// clang-format off
// The page's start-up script (pre.js) mounts the default data folder and reads it from IndexedDB before
// the game starts; another folder is mounted here and read from IndexedDB in the background.
EM_JS(void, gearworkMountStorage, (const char* folder), {
    const path = UTF8ToString(folder);
    if (Module.gearworkStorage && Module.gearworkStorage.path === path) {
        return;
    }
    Module.gearworkMountStorage(path, () => {});
});

EM_JS(void, gearworkSyncStorage, (), {
    const storage = Module.gearworkStorage;
    const tab = Module.gearworkPlayingTab;
    if (!storage || !storage.loaded || (tab && !tab.mayWrite())) {
        return;
    }
    if (storage.syncing) {
        storage.again = true;
        return;
    }
    storage.syncing = true;
    const done = (error) => {
        if (error) {
            storage.error = String(error);
            storage.failure = storage.failure || storage.error;
            console.error("gearwork: the game cannot be saved to the browser's storage: " + error);
        }
        if (storage.again) {
            storage.again = false;
            FS.syncfs(false, done);
            return;
        }
        storage.syncing = false;
        storage.stored += 1;
    };
    FS.syncfs(false, done);
});

// The first failure, once: the player is told on screen, and more of the same would say nothing new.
EM_JS(char*, gearworkTakeStorageFailure, (), {
    const storage = Module.gearworkStorage;
    if (!storage || !storage.failure || storage.told) {
        return 0;
    }
    storage.told = true;
    return stringToNewUTF8(storage.failure);
});
// clang-format on

namespace engine::persistence {

void restore(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    gearworkMountStorage(folder.c_str());
}

void flush() {
    gearworkSyncStorage();
}

std::string takeFailure() {
    char* failure = gearworkTakeStorageFailure();
    if (failure == nullptr) {
        return {};
    }
    std::string text(failure);
    std::free(failure);
    return text;
}

}  // namespace engine::persistence
