#include "engine/Persistence.h"

#include <emscripten.h>

#include <cstdlib>
#include <system_error>

// The folder is an IndexedDB-backed file system: reads and writes go to memory, and a sync copies every
// changed file to IndexedDB. Only one sync runs at a time; a save made during one is carried by the next.
// Module.gearworkStorage tells the page (and the browser test) whether everything saved has been stored.
// Only the tab that plays reads and writes the store (playing-tab.js): it reads it once it plays, and when it
// gives up, it stores what is pending and never writes again.

// clang-format off
EM_JS(void, gearworkMountStorage, (const char* folder), {
    const path = UTF8ToString(folder);
    const storage = Module.gearworkStorage = { loaded: false, syncing: false, again: false, stored: 0,
                                               error: "", failure: "", told: false };
    FS.mount(IDBFS, {}, path);
    FS.syncfs(true, (error) => {
        if (error) {
            storage.error = String(error);
            storage.failure = storage.failure || storage.error;
            console.error("gearwork: the saved game cannot be read from the browser's storage: " + error);
        }
        storage.loaded = true;
    });
    const tab = Module.gearworkPlayingTab;
    if (tab) {
        tab.finishWrites = () => new Promise((finished) => {
            const whenIdle = () => {
                // A store never read has nothing to keep: writing it would empty the saved game.
                if (!storage.loaded) {
                    finished();
                    return;
                }
                if (storage.syncing) {
                    setTimeout(whenIdle, 20);
                    return;
                }
                FS.syncfs(false, (error) => {
                    if (error) {
                        console.error("gearwork: the game cannot be saved to the browser's storage: " + error);
                    }
                    storage.stored += 1;
                    finished();
                });
            };
            whenIdle();
        });
    }
});

EM_JS(int, gearworkTabPlays, (), {
    const tab = Module.gearworkPlayingTab;
    return !tab || tab.mayWrite() ? 1 : 0;
});

EM_JS(int, gearworkStorageLoaded, (), {
    return Module.gearworkStorage.loaded ? 1 : 0;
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
    // Read only once this tab plays: a copy read before another tab's last saves would undo them.
    while (gearworkTabPlays() == 0) {
        emscripten_sleep(50);
    }
    gearworkMountStorage(folder.c_str());
    // The frame loop yields to the browser anyway; here it waits, in the same way, for IndexedDB.
    while (gearworkStorageLoaded() == 0) {
        emscripten_sleep(10);
    }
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
