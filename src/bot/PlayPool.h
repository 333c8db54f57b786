#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "bot/AutoplayRun.h"

namespace app {

// One play as the pool hands it back: its result, or why it could not start.
struct PooledPlay {
    std::optional<PlayResult> result;
    std::string error;
};

// Plays many headless plays side by side, at most `jobs` at a time, in as many child processes: the game
// keeps the level being played in statics, so two plays cannot run at once in one process, but one process
// may play one after another. Each play has its own seed and data folder, so its result is the same whatever
// the number of jobs; results come back in the order of the list.
class PlayPool {
public:
    // Called after every finished play with the number done so far and the settings of the last one.
    using Progress = std::function<void(int done, const PlaySettings& last)>;

    explicit PlayPool(int jobs);

    // With one job the plays run one after the other in this process, and stop at a play whose window was
    // closed: the plays after it have neither a result nor an error.
    std::vector<PooledPlay> playAll(const std::vector<PlaySettings>& plays, const Progress& progress = {});

    // The processors this process may run on.
    static int availableCores();

private:
    int jobs;
};

// "level 12, 340 of 3000 plays, about 1:05 left" on standard error while the plays run, written over
// itself; nothing when standard error is not a terminal.
class PlayProgressLine {
public:
    explicit PlayProgressLine(int total);
    ~PlayProgressLine();
    PlayProgressLine(const PlayProgressLine&) = delete;
    PlayProgressLine& operator=(const PlayProgressLine&) = delete;

    void update(int done, const PlaySettings& last);

private:
    int total;
    bool shown;
    double started;
    bool written = false;
};

}  // namespace app
