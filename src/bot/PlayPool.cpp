#include "bot/PlayPool.h"

#include <poll.h>
#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <thread>

namespace app {

namespace {

// Everything of a result, for the way from the child back to the pool.
nlohmann::json toWire(const PooledPlay& play) {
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
    };
    return wire;
}

PooledPlay fromWire(const std::string& text) {
    PooledPlay play;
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

// One play running in a child process, its result arriving through a pipe.
struct Child {
    std::size_t index = 0;
    pid_t pid = -1;
    int fd = -1;
    std::string received;
};

bool start(const PlaySettings& settings, std::size_t index, Child& child) {
    int ends[2];
    if (::pipe(ends) != 0) {
        return false;
    }
    const pid_t pid = ::fork();
    if (pid < 0) {
        ::close(ends[0]);
        ::close(ends[1]);
        return false;
    }
    if (pid == 0) {
        ::close(ends[0]);
        writeAll(ends[1], toWire(playHere(settings)).dump());
        ::close(ends[1]);
        // The parent's buffers, files and exit handlers are not this process's to flush.
        ::_exit(0);
    }
    ::close(ends[1]);
    child = Child{index, pid, ends[0], {}};
    return true;
}

// Reads what the child has sent; true once it has closed its end.
bool readSome(Child& child) {
    char buffer[4096];
    const ssize_t n = ::read(child.fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) {
        return false;
    }
    if (n > 0) {
        child.received.append(buffer, static_cast<std::size_t>(n));
        return false;
    }
    return true;
}

PooledPlay finish(Child& child) {
    ::close(child.fd);
    int status = 0;
    while (::waitpid(child.pid, &status, 0) < 0 && errno == EINTR) {
    }
    PooledPlay play = fromWire(child.received);
    if (!play.result && play.error.empty()) {
        play.error = "the play of level " + std::to_string(child.index) + " ended abnormally";
    }
    return play;
}

}  // namespace

PlayPool::PlayPool(int jobCount) : jobs(std::max(jobCount, 1)) {}

int PlayPool::availableCores() {
#ifdef __EMSCRIPTEN__
    // A page has no processes to start: its plays run one after another.
    return 1;
#else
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
    std::vector<Child> running;
    std::size_t next = 0;
    while (next < plays.size() || !running.empty()) {
        while (next < plays.size() && static_cast<int>(running.size()) < jobs) {
            Child child;
            if (start(plays[next], next, child)) {
                running.push_back(std::move(child));
            } else {
                // No process to spare: this one plays here.
                finished(next, playHere(plays[next]));
            }
            ++next;
        }
        std::vector<pollfd> waiting;
        for (const auto& child : running) {
            waiting.push_back(pollfd{child.fd, POLLIN, 0});
        }
        if (waiting.empty() || ::poll(waiting.data(), waiting.size(), -1) < 0) {
            continue;
        }
        for (std::size_t i = waiting.size(); i-- > 0;) {
            if (waiting[i].revents == 0 || !readSome(running[i])) {
                continue;
            }
            const std::size_t index = running[i].index;
            PooledPlay play = finish(running[i]);
            running.erase(running.begin() + static_cast<std::ptrdiff_t>(i));
            finished(index, std::move(play));
        }
    }
    return results;
}

namespace {

double secondsNow() {
    using Clock = std::chrono::steady_clock;
    return std::chrono::duration<double>(Clock::now().time_since_epoch()).count();
}

}  // namespace

PlayProgressLine::PlayProgressLine(int totalPlays)
    : total(totalPlays), shown(::isatty(STDERR_FILENO) == 1), started(secondsNow()) {}

PlayProgressLine::~PlayProgressLine() {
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
    const int left = static_cast<int>(elapsed / done * (total - done) + 0.5);
    std::fprintf(stderr, "\r\033[Kgearwork: level %d, %d of %d plays, about %d:%02d left", last.level, done,
                 total, left / 60, left % 60);
    std::fflush(stderr);
    written = true;
}

}  // namespace app
