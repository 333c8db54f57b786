#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "achievements/AchievementManager.h"
#include "achievements/AchievementsFile.h"
#include "app/AchievementCatalogue.h"
#include "engine/Engine.h"
#include "engine/Storage.h"
#include "engine/World.h"
#include "support/FileBytes.h"
#include "support/TestEngine.h"

using testing_support::readBytes;
using testing_support::TempDir;
using testing_support::TestEngine;
using testing_support::writeBytes;

namespace {

namespace fs = std::filesystem;

// The disk as a power cut leaves it: a file keeps only the bytes it held at its last fsync, and a rename
// lasts only once its folder has been synced, or (the other case the disk may choose) at once.
class Disk {
public:
    explicit Disk(const fs::path& folder) {
        for (const auto& entry : fs::directory_iterator(folder)) {
            const std::string content = readBytes(entry.path());
            names[entry.path().filename().string()] = addFile(content, content);
        }
        syncedNames = names;
    }

    void create(const std::string& name) { names[name] = addFile({}, {}); }
    void write(const std::string& name, const std::string& bytes) { files[names.at(name)].written += bytes; }
    void sync(const std::string& name) { files[names.at(name)].synced = files[names.at(name)].written; }
    void rename(const std::string& from, const std::string& to) {
        names[to] = names.at(from);
        names.erase(from);
    }
    void syncFolder() { syncedNames = names; }

    // What a restart finds, with the renames that were not yet synced kept or lost.
    std::map<std::string, std::string> afterPowerLoss(bool renamesKept) const {
        std::map<std::string, std::string> found;
        for (const auto& [name, file] : renamesKept ? names : syncedNames) {
            found[name] = files[file].synced;
        }
        return found;
    }

private:
    struct File {
        std::string synced;
        std::string written;
    };
    std::size_t addFile(std::string synced, std::string written) {
        files.push_back({std::move(synced), std::move(written)});
        return files.size() - 1;
    }

    std::vector<File> files;
    std::map<std::string, std::size_t> names;
    std::map<std::string, std::size_t> syncedNames;
};

// Passes every call on to the system and writes down what reached the disk, step by step.
class DiskJournal : public engine::StorageCalls {
public:
    struct Step {
        enum class Kind { Create, Write, Sync, Rename, SyncFolder } kind;
        std::string name;
        std::string other;  // the bytes written, or the new name
    };

    int createTemporary(std::string& pathTemplate) override {
        const int descriptor = StorageCalls::createTemporary(pathTemplate);
        if (descriptor >= 0) {
            open[descriptor] = nameOf(pathTemplate);
            steps.push_back({Step::Kind::Create, open[descriptor], {}});
        }
        return descriptor;
    }
    ssize_t write(int descriptor, const void* bytes, std::size_t size) override {
        const ssize_t written = StorageCalls::write(descriptor, bytes, size);
        if (written > 0) {
            steps.push_back(
                {Step::Kind::Write, open.at(descriptor),
                 std::string(static_cast<const char*>(bytes), static_cast<std::size_t>(written))});
        }
        return written;
    }
    int fsync(int descriptor) override {
        if (syncsDropped) {
            return 0;  // as a writer without its fsync calls: nothing is flushed
        }
        const int result = StorageCalls::fsync(descriptor);
        if (result == 0) {
            const std::string& name = open.at(descriptor);
            steps.push_back({name.empty() ? Step::Kind::SyncFolder : Step::Kind::Sync, name, {}});
        }
        return result;
    }
    int close(int descriptor) override {
        open.erase(descriptor);
        return StorageCalls::close(descriptor);
    }
    int rename(const std::string& from, const std::string& to) override {
        const int result = StorageCalls::rename(from, to);
        if (result == 0) {
            steps.push_back({Step::Kind::Rename, nameOf(from), nameOf(to)});
        }
        return result;
    }
    int openFolder(const std::string& path) override {
        const int descriptor = StorageCalls::openFolder(path);
        if (descriptor >= 0) {
            open[descriptor] = {};  // the folder itself
        }
        return descriptor;
    }

    static void replay(const Step& step, Disk& disk) {
        switch (step.kind) {
            case Step::Kind::Create:
                disk.create(step.name);
                break;
            case Step::Kind::Write:
                disk.write(step.name, step.other);
                break;
            case Step::Kind::Sync:
                disk.sync(step.name);
                break;
            case Step::Kind::Rename:
                disk.rename(step.name, step.other);
                break;
            case Step::Kind::SyncFolder:
                disk.syncFolder();
                break;
        }
    }

    std::vector<Step> steps;
    bool syncsDropped = false;

private:
    static std::string nameOf(const std::string& path) { return fs::path(path).filename().string(); }

    std::map<int, std::string> open;
};

std::vector<bool> flags(const Achievements& achievements) {
    std::vector<bool> result;
    for (const auto& achievement : achievements.achievements) {
        result.push_back(achievement.isAchieved);
    }
    return result;
}

std::vector<bool> flagsOnly(std::initializer_list<int> positions) {
    std::vector<bool> result(10, false);
    for (int position : positions) {
        result[static_cast<std::size_t>(position)] = true;
    }
    return result;
}

AchievementManager& startManager(TestEngine& test) {
    auto root = test.world().createObject("Home");
    AchievementManager& manager = app::addAchievementManager(*root);
    test.step();
    return manager;
}

// The achievements a fresh start reads from the folder as the power cut left it.
std::vector<bool> flagsAfterRestart(const std::map<std::string, std::string>& files) {
    TempDir folder;
    for (const auto& [name, content] : files) {
        writeBytes(folder.path() / name, content);
    }
    TestEngine test(1, folder.path());
    return flags(startManager(test).achievementData);
}

// An unlock saves twice (the previous generation, then the file itself). The power is cut after every step
// of those writes that reached the disk, with the unflushed bytes dropped: a restart must find the
// achievements as they were before the unlock or after it, and the file itself must be the old or the new
// one. Once the save has returned, the unlock is the game's to keep: a cut then, whether the disk keeps
// unsynced renames or not, must find the new file. Answers the cuts where that does not hold.
std::vector<std::string> cutsThatLoseTheUnlock(bool syncsDropped) {
    TempDir data;
    std::optional<Disk> disk;
    auto journal = std::make_shared<DiskJournal>();
    journal->syncsDropped = syncsDropped;
    std::string oldFile;
    {
        TestEngine test(1, data.path());
        AchievementManager& manager = startManager(test);
        EXPECT_TRUE(manager.setAchievement(2));
        oldFile = readBytes(data.path() / AchievementManager::kFileName);
        disk.emplace(data.path());
        test.engine().storage().useCalls(journal);
        EXPECT_TRUE(manager.setAchievement(5));
        test.engine().storage().useCalls(std::make_shared<engine::StorageCalls>());
    }
    const std::string newFile = readBytes(data.path() / AchievementManager::kFileName);
    EXPECT_NE(oldFile, newFile);
    EXPECT_GE(journal->steps.size(), syncsDropped ? 4u : 8u);

    const std::string fileName(AchievementManager::kFileName);
    std::vector<std::string> lost;
    for (std::size_t cut = 0; cut <= journal->steps.size(); ++cut) {
        for (bool renamesKept : {false, true}) {
            const auto files = disk->afterPowerLoss(renamesKept);
            const std::string where =
                "cut after step " + std::to_string(cut) + (renamesKept ? ", renames kept" : "");
            if (!files.count(fileName) || (files.at(fileName) != oldFile && files.at(fileName) != newFile)) {
                lost.push_back(where + ": the file is neither the old nor the new one");
            }
            const auto restarted = flagsAfterRestart(files);
            if (restarted != flagsOnly({2}) && restarted != flagsOnly({2, 5})) {
                lost.push_back(where + ": the restart reads other achievements");
            }
            const bool saveReturned = cut == journal->steps.size();
            if (saveReturned && (!files.count(fileName) || files.at(fileName) != newFile)) {
                lost.push_back(where + ": the save had returned, yet the file is not the new one");
            }
        }
        if (cut < journal->steps.size()) {
            DiskJournal::replay(journal->steps[cut], *disk);
        }
    }
    return lost;
}

TEST(AchievementPowerLoss, EveryCutLeavesTheOldOrTheNewAchievements) {
    EXPECT_EQ(cutsThatLoseTheUnlock(false), std::vector<std::string>{});
}

// The test itself is worth something only if it tells a writer that never flushes from one that does.
TEST(AchievementPowerLoss, AWriterWithoutItsSyncsIsCaught) {
    EXPECT_NE(cutsThatLoseTheUnlock(true), std::vector<std::string>{});
}

}  // namespace
