/*
 * Runs a list of plays and returns their results in the order of the list, whatever order they
 * finish in. With one job or at most one play everything runs in this process; otherwise forked
 * workers each get the index of a play through one pipe and send the result back as JSON through
 * another. A single poll loop in playAll starts workers, collects results, hands out the next
 * index and replaces workers that died. A separate class shows progress and an estimate of the
 * time left on a terminal.
 */
#include "bot/PlayPool.h"

#include <poll.h>
#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <nlohmann/json.hpp>
#include <thread>

namespace app {

namespace {

// Everything of a result, for the way from the child back to the pool.
nlohmann::json toWire(const PooledPlay& play) {
    // fromWire reads these keys back by name and falls back to a default for a missing one, so a
    // new field has to be added to both functions. A play without a result sends the error alone.
    nlohmann::json wire;
    wire["error"] = play.error;
    if (!play.result) {
        return wire;
    }
    const PlayResult& r = *play.result;
    wire["result"] = {
        {"level", r.level},
        {"seed", r.seed},
        {"player", r.player},
        {"result", r.result},
        {"why", r.why},
        {"violationFrame", r.violationFrame},
        {"violations", r.violations},
        {"score", r.score},
        {"finalScore", r.finalScore},
        {"movesUsed", r.movesUsed},
        {"secondsUsed", r.secondsUsed},
        {"movesLimited", r.movesLimited},
        {"timeLimited", r.timeLimited},
        {"movesAllowed", r.movesAllowed},
        {"secondsAllowed", r.secondsAllowed},
        {"mode", r.mode},
        {"levelType", r.levelType},
        {"goal", r.goal},
        {"scoreToReach", r.scoreToReach},
        {"frames", r.frames},
        {"swaps", r.swaps},
        {"megaGearTaps", r.megaGearTaps},
        {"reshuffles", r.reshuffles},
        {"cascades", r.cascades},
        {"mispredictions", r.mispredictions},
        {"hintsPlayed", r.hintsPlayed},
        {"finalSummary", r.finalSummary},
        {"recording", r.recording},
        {"progressUnsaved", r.progressUnsaved},
    };
    return wire;
}

PooledPlay fromWire(const std::string& text) {
    PooledPlay play;
    // The last argument turns exceptions off: malformed text comes back as a discarded value,
    // which becomes an error of this one play.
    const auto wire = nlohmann::json::parse(text, nullptr, false);
    if (wire.is_discarded() || !wire.is_object()) {
        play.error = "a play's process ended without a result";
        return play;
    }
    play.error = wire.value("error", "");
    if (!wire.contains("result")) {
        return play;
    }
    const auto& w = wire["result"];
    PlayResult r;
    r.level = w.value("level", 0);
    // The type of the default decides the type read, so the seed needs a 64-bit one to keep its
    // full range.
    r.seed = w.value("seed", std::uint64_t{0});
    r.player = w.value("player", "");
    r.result = w.value("result", "");
    r.why = w.value("why", "");
    r.violationFrame = w.value("violationFrame", -1L);
    r.violations = w.value("violations", std::vector<std::string>{});
    r.score = w.value("score", 0);
    r.finalScore = w.value("finalScore", 0);
    r.movesUsed = w.value("movesUsed", 0);
    r.secondsUsed = w.value("secondsUsed", 0);
    r.movesLimited = w.value("movesLimited", false);
    r.timeLimited = w.value("timeLimited", false);
    r.movesAllowed = w.value("movesAllowed", -1);
    r.secondsAllowed = w.value("secondsAllowed", -1);
    r.mode = w.value("mode", "");
    r.levelType = w.value("levelType", "");
    r.goal = w.value("goal", "");
    r.scoreToReach = w.value("scoreToReach", 0);
    r.frames = w.value("frames", 0L);
    r.swaps = w.value("swaps", 0);
    r.megaGearTaps = w.value("megaGearTaps", 0);
    r.reshuffles = w.value("reshuffles", 0);
    r.cascades = w.value("cascades", 0);
    r.mispredictions = w.value("mispredictions", 0);
    r.hintsPlayed = w.value("hintsPlayed", 0);
    r.finalSummary = w.value("finalSummary", "");
    r.recording = w.value("recording", "");
    r.progressUnsaved = w.value("progressUnsaved", false);
    play.result = std::move(r);
    return play;
}

PooledPlay playHere(const PlaySettings& settings) {
    PooledPlay play;
    play.result = playLevel(settings, play.error);
    return play;
}

void writeAll(int fd, const std::string& text) {
    std::size_t written = 0;
    while (written < text.size()) {
        // A pipe may take only part of a long text, so each round goes on where the last one
        // stopped. An interrupted call is simply repeated.
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return;
        }
        written += static_cast<std::size_t>(n);
    }
}

// False means the other end closed, or reading failed, before size bytes had come. For a worker
// that is the sign that no more plays follow.
bool readAll(int fd, void* into, std::size_t size) {
    auto* bytes = static_cast<char*>(into);
    std::size_t got = 0;
    while (got < size) {
        const ssize_t n = ::read(fd, bytes + got, size - got);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        got += static_cast<std::size_t>(n);
    }
    return true;
}

// A child process that plays one play after another, as the pool hands them out: a play's index comes down
// one pipe, its result goes back up the other, framed by its length. Reusing the process spares a fork, a
// start and a fresh heap per play, which cost more than many short plays themselves.
struct Worker {
    pid_t pid = -1;
    int tasks = -1;    // the pool writes the index of the next play here
    int results = -1;  // and reads its result here
    // Index of the play handed out and not yet answered; empty while the worker is idle.
    std::optional<std::size_t> playing;
    // Bytes read so far that do not yet make a whole result.
    std::string received;
};

[[noreturn]] void serve(const std::vector<PlaySettings>& plays, int tasks, int results) {
    std::uint64_t index = 0;
    // The index alone is enough, because fork gave this process its own copy of plays. It travels
    // as raw bytes, both ends being the same program.
    while (readAll(tasks, &index, sizeof index) && index < plays.size()) {
        const std::string text = toWire(playHere(plays[index])).dump();
        // A text of 512 bytes goes out as "512", a newline and then the text, so the reader knows
        // where the result ends.
        writeAll(results, std::to_string(text.size()) + "\n" + text);
    }
    // The parent's buffers, files and exit handlers are not this process's to flush.
    ::_exit(0);
}

// On failure the descriptors opened so far are closed again and worker is left as it was.
bool startWorker(const std::vector<PlaySettings>& plays, const std::vector<Worker>& others, Worker& worker) {
    int down[2];
    int up[2];
    if (::pipe(down) != 0) {
        return false;
    }
    if (::pipe(up) != 0) {
        ::close(down[0]);
        ::close(down[1]);
        return false;
    }
    const pid_t pid = ::fork();
    if (pid < 0) {
        for (int fd : {down[0], down[1], up[0], up[1]}) {
            ::close(fd);
        }
        return false;
    }
    if (pid == 0) {
        // The other workers' pipes stay with the pool: a worker that held them would keep them from closing.
        for (const auto& other : others) {
            ::close(other.tasks);
            ::close(other.results);
        }
        ::close(down[1]);
        ::close(up[0]);
        // Does not return, so the child never reaches the pool's code below.
        serve(plays, down[0], up[1]);
    }
    ::close(down[0]);
    ::close(up[1]);
    // With the child's ends closed here, the child alone holds the writing end of its results
    // pipe, and its death reads as end of file.
    worker = Worker{pid, down[1], up[0], std::nullopt, {}};
    return true;
}

void hand(Worker& worker, std::size_t index) {
    // A fixed 64-bit width, matching the index that serve reads.
    const std::uint64_t wire = index;
    std::string bytes(sizeof wire, '\0');
    std::memcpy(bytes.data(), &wire, sizeof wire);
    writeAll(worker.tasks, bytes);
    worker.playing = index;
}

// Reads what the worker has sent. A whole result comes out as soon as it is complete; the worker's end of
// the pipe closing (it died) comes out as `closed`.
std::optional<std::string> readResult(Worker& worker, bool& closed) {
    char buffer[4096];
    // One read per call, made after poll reported the pipe ready: a second one could block the
    // whole pool. A result longer than the buffer builds up in received over several calls.
    const ssize_t n = ::read(worker.results, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) {
        return std::nullopt;
    }
    if (n <= 0) {
        closed = true;
        return std::nullopt;
    }
    worker.received.append(buffer, static_cast<std::size_t>(n));
    const auto newline = worker.received.find('\n');
    if (newline == std::string::npos) {
        return std::nullopt;
    }
    std::size_t length = 0;
    const char* digits = worker.received.data();
    if (std::from_chars(digits, digits + newline, length).ec != std::errc{}) {
        closed = true;  // not a worker of ours speaking: treat it as gone
        return std::nullopt;
    }
    // After "5", a newline and "hel", only 3 of the 5 bytes are there, so the call waits for more.
    if (worker.received.size() - newline - 1 < length) {
        return std::nullopt;
    }
    std::string text = worker.received.substr(newline + 1, length);
    worker.received.erase(0, newline + 1 + length);
    return text;
}

// Closing the pipes comes first: an idle worker then sees the end of its tasks and exits. Waiting
// before that would block for good. waitpid also clears the dead process from the system's table.
void stop(Worker& worker) {
    ::close(worker.tasks);
    ::close(worker.results);
    int status = 0;
    while (::waitpid(worker.pid, &status, 0) < 0 && errno == EINTR) {
    }
}

}  // namespace

PlayPool::PlayPool(int jobCount) : jobs(std::max(jobCount, 1)) {}

int PlayPool::availableCores() {
#ifdef __EMSCRIPTEN__
    // A page has no processes to start: its plays run one after another.
    return 1;
#else
    // The affinity mask counts the cores this process may run on, which can be fewer than the
    // machine has. hardware_concurrency may return 0 when it does not know, hence the floor of 1.
    cpu_set_t set;
    if (::sched_getaffinity(0, sizeof set, &set) == 0) {
        return std::max(CPU_COUNT(&set), 1);
    }
    return static_cast<int>(std::max(std::thread::hardware_concurrency(), 1u));
#endif
}

std::vector<PooledPlay> PlayPool::playAll(const std::vector<PlaySettings>& plays, const Progress& progress) {
    std::vector<PooledPlay> results(plays.size());
    int done = 0;
    // Called once per completed or lost play. Results are stored by index, while progress hears of
    // them in the order they finish.
    const auto finished = [&](std::size_t index, PooledPlay play) {
        results[index] = std::move(play);
        ++done;
        if (progress) {
            progress(done, plays[index]);
        }
    };
    if (jobs == 1 || plays.size() <= 1) {
        for (std::size_t index = 0; index < plays.size(); ++index) {
            finished(index, playHere(plays[index]));
            if (results[index].result && results[index].result->result == "stopped") {
                break;  // the player closed the window: the plays that follow are not wanted
            }
        }
        return results;
    }
    std::vector<Worker> workers;
    std::size_t next = 0;
    const auto handNext = [&](Worker& worker) {
        if (next < plays.size()) {
            hand(worker, next++);
        }
    };
    // Goes on until every play is handed out and no worker still owes a result.
    while (next < plays.size() || std::any_of(workers.begin(), workers.end(),
                                              [](const Worker& w) { return w.playing.has_value(); })) {
        // Also replaces workers that died, as long as plays are left. Starting stops when the
        // plays run out, so 2 plays with 4 jobs start only 2 workers.
        while (next < plays.size() && static_cast<int>(workers.size()) < jobs) {
            Worker worker;
            if (!startWorker(plays, workers, worker)) {
                // No process to spare: this one plays here.
                finished(next, playHere(plays[next]));
                ++next;
                continue;
            }
            handNext(worker);
            workers.push_back(std::move(worker));
        }
        std::vector<pollfd> waiting;
        for (const auto& worker : workers) {
            waiting.push_back(pollfd{worker.results, POLLIN, 0});
        }
        // The list is empty when every play so far had to run in this process. After a failed
        // poll, an interrupted one included, revents says nothing, so the round starts over.
        if (waiting.empty() || ::poll(waiting.data(), waiting.size(), -1) < 0) {
            continue;
        }
        // Backwards, because erasing worker i shifts the ones after it, and those have been dealt
        // with. The lower indexes still match waiting.
        for (std::size_t i = waiting.size(); i-- > 0;) {
            // Any event counts, not just POLLIN: poll reports a hang-up unasked, and that is how a
            // dead worker shows.
            if (waiting[i].revents == 0) {
                continue;
            }
            Worker& worker = workers[i];
            bool closed = false;
            if (auto text = readResult(worker, closed)) {
                // The index is saved before handNext overwrites it. The worker gets its next play
                // before the result is parsed, so it need not stand idle meanwhile.
                const std::size_t index = *worker.playing;
                worker.playing.reset();
                handNext(worker);
                finished(index, fromWire(*text));
            } else if (closed) {
                // The play is reported as lost and not tried again.
                if (worker.playing) {
                    PooledPlay lost;
                    lost.error = "the play of level " + std::to_string(plays[*worker.playing].level) +
                                 " ended abnormally";
                    finished(*worker.playing, std::move(lost));
                }
                stop(worker);
                workers.erase(workers.begin() + static_cast<std::ptrdiff_t>(i));
            }
        }
    }
    for (auto& worker : workers) {
        stop(worker);
    }
    return results;
}

namespace {

double secondsNow() {
    using Clock = std::chrono::steady_clock;
    // The steady clock does not jump when the system time is set; only differences between two
    // calls are used.
    return std::chrono::duration<double>(Clock::now().time_since_epoch()).count();
}

}  // namespace

PlayProgressLine::PlayProgressLine(int totalPlays)
    : total(totalPlays), shown(::isatty(STDERR_FILENO) == 1), started(secondsNow()) {}

PlayProgressLine::~PlayProgressLine() {
    // Wipes the line only if one was shown, so redirected output gets no control characters.
    if (written) {
        std::fprintf(stderr, "\r\033[K");
        std::fflush(stderr);
    }
}

void PlayProgressLine::update(int done, const PlaySettings& last) {
    if (!shown || done <= 0) {
        return;
    }
    const double elapsed = secondsNow() - started;
    // The average so far is carried over to the rest: 10 of 40 plays in 30 s leave 30 * 3 = 90 s,
    // shown as 1:30. The check above keeps done from being 0 here.
    const int left = static_cast<int>(elapsed / done * (total - done) + 0.5);
    std::fprintf(stderr, "\r\033[Kgearwork: level %d, %d of %d plays, about %d:%02d left", last.level, done,
                 total, left / 60, left % 60);
    std::fflush(stderr);
    written = true;
}

}  // namespace app
