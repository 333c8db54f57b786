/*
 * Plays one level with the bot in an engine of its own and turns a set of such plays into figures.
 * A play runs in a fixed order: data folder, backend, engine, stored choices, scenes, level start,
 * bot, then frames until the bot finishes, the window closes or the frame limit is reached. The
 * level's own summary and the bot's tally are then merged into one PlayResult, which needs the
 * engine still alive. The summarising half works on finished results alone and touches no engine.
 */
#include "bot/AutoplayRun.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <numeric>
#include <utility>

#include "app/DemoScene.h"
#include "app/HomeScene.h"
#include "app/LevelStart.h"
#include "app/PlayerChoicesKeeper.h"
#include "app/SavingNotice.h"
#include "app/TileDemoScenes.h"
#include "boardmodel/GearType.h"
#include "bot/AutoPlayer.h"
#include "engine/Backend.h"
#include "engine/DataFolder.h"
#include "engine/Engine.h"
#include "engine/PreferenceStore.h"
#include "engine/Resources.h"
#include "engine/SceneObject.h"
#include "engine/Storage.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/sdl/SdlBackend.h"
#include "gameplay/Objective.h"
#include "gameplay/ObjectiveGamePlayMode.h"
#include "levels/LevelSetup.h"
#include "levels/PlayerChoices.h"

namespace app {

namespace {

// A play's own data folder under the system's temporary folder, removed with the object.
class PlayFolder {
public:
    PlayFolder() {
        // A failed lookup or a failed mkdtemp leaves path_ empty instead of throwing; playLevel
        // tests for that before it uses the folder.
        std::error_code error;
        auto base = std::filesystem::temp_directory_path(error);
        if (error) {
            return;
        }
        std::string pattern = (base / "gearwork-autoplay-XXXXXX").string();
        // mkdtemp writes the chosen name over the X's, so it needs the string's own mutable
        // buffer, and path_ is taken from pattern only after it has succeeded.
        if (mkdtemp(pattern.data()) != nullptr) {
            path_ = pattern;
        }
    }
    ~PlayFolder() {
        if (!path_.empty()) {
            std::error_code error;
            // The error_code overload reports a failed removal through error, which is ignored
            // here: a leftover folder must not turn into an exception out of a destructor.
            std::filesystem::remove_all(path_, error);
        }
    }
    // A copy would remove the same folder a second time, possibly while the other object still
    // uses it.
    PlayFolder(const PlayFolder&) = delete;
    PlayFolder& operator=(const PlayFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

double mean(const std::vector<double>& values) {
    return values.empty() ? 0.0 : std::accumulate(values.begin(), values.end(), 0.0) / values.size();
}

// Takes its values by copy because it sorts them; the caller's order stays as it was. For 4, 1, 3,
// 2 the sorted middle pair is 2 and 3, which gives 2.5.
double median(std::vector<double> values) {
    if (values.empty()) {
        return 0.0;
    }
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2.0;
}

// Figures rounded for the printed lines, so that they read the same on every machine.
double rounded(double value) {
    // Keeps three decimals: two wins in three plays print as 0.667.
    return std::round(value * 1000.0) / 1000.0;
}

const char* shortName(GearType type) {
    switch (type) {
        case GearType::SOLID_GEAR:
            return "solid";
        case GearType::TIMER_GEAR:
            return "timer";
        case GearType::NUMBER_CHANGE_GEAR:
            return "number-change";
        case GearType::COLOR_CHANGE_GEAR:
            return "colour-change";
        case GearType::FROZEN_GEAR:
            return "frozen";
        case GearType::MEGA_GEAR:
            return "mega";
        default:
            return "normal";
    }
}

// Gear targets take precedence over the score: with them the goal reads like "3 solid, 2 frozen",
// in the order the container yields them, and an empty set of targets reads "nothing".
std::string goalOf(const Objective& objective) {
    const auto& targets = objective.getGearSpecificTarget();
    if (!targets) {
        return "score " + std::to_string(objective.getScoreToReach());
    }
    std::string goal;
    for (const auto& [type, count] : *targets) {
        goal += (goal.empty() ? "" : ", ") + std::to_string(count) + " " + shortName(type);
    }
    return goal.empty() ? "nothing" : goal;
}

}  // namespace

std::optional<PlayResult> playLevel(const PlaySettings& settings, std::string& error) {
    // Declared before the engine, so it is destroyed after it: the engine is gone by the time the
    // folder is removed, on the early returns as well. It is made even when the settings name a
    // data folder, and then stays unused.
    PlayFolder ownFolder;
    std::filesystem::path dataDir = settings.dataDir;
    if (dataDir.empty()) {
        if (ownFolder.path().empty()) {
            error = "no temporary data folder can be made for the play";
            return std::nullopt;
        }
        dataDir = ownFolder.path();
    }
    // The assignment also empties error when the folder is ready, so text left by an earlier call
    // does not survive.
    if (error = engine::prepareDataFolder(dataDir); !error.empty()) {
        return std::nullopt;
    }

    std::unique_ptr<engine::Backend> backend;
    if (settings.headless) {
        backend = settings.headlessBackend ? settings.headlessBackend()
                                           : std::make_unique<engine::HeadlessBackend>();
    } else {
        backend = engine::createWindowBackend(error);
        if (!backend) {
            error = "cannot open a window (" + error + "); run with --headless to play without one";
            return std::nullopt;
        }
    }

    engine::EngineConfig config;
    config.dataDir = dataDir;
    config.assetsDir = settings.assetsDir;
    config.seed = settings.seed;
    config.clockOffsetSeconds = settings.clockOffsetSeconds;
    config.echoLog = settings.log;
    engine::Engine engine(config, std::move(backend));
    if (!engine.writesDataFolder()) {
        std::cerr << SavingNotice::folderInUseLine(dataDir) << std::endl;
    }
    // The replacement text has to be in the resources before startLevel runs, or the level would
    // start from the shipped file.
    if (settings.levelText) {
        engine.resources().setText(LevelSetup::kLevelFile, *settings.levelText);
    }
    if (settings.reduceMotion) {
        player_choices::setReduceMotion(*settings.reduceMotion);
    }
    app::PlayerChoicesKeeper::startOn(engine);
    // Begins ahead of startLevel, so that the recording covers the play from its start.
    if (settings.record) {
        engine.startRecording();
    }
    // The same scenes as a plain run of the game, so that a replay of this play without the bot meets the
    // same game.
    registerHomeScene(engine);
    registerDemoScene(engine);
    registerTileDemoScenes(engine);
    std::string why;
    if (!startLevel(engine, settings.level, settings.control, LifeRule::NeedsALife, &why)) {
        error = "level " + std::to_string(settings.level) + " cannot be started: " + why;
        return std::nullopt;
    }
    auto mode = engine.world().findComponent<ObjectiveGamePlayMode>();
    if (!mode) {
        error = "level " + std::to_string(settings.level) + " started without a game-play mode";
        return std::nullopt;
    }

    PlayResult result;
    result.level = settings.level;
    result.seed = settings.seed;
    result.player = settings.player;
    int movesAllowed = -1;
    int secondsAllowed = -1;
    // Without an objective both limits stay at -1 and the goal stays empty. A level with gear
    // targets gets a scoreToReach of 0, which keeps it out of the share-of-target figures in
    // summarise.
    if (const auto& objective = mode->getObjective()) {
        movesAllowed = objective->getMovesToComplete();
        secondsAllowed = objective->getTimeToComplete();
        result.goal = goalOf(*objective);
        result.scoreToReach = objective->getGearSpecificTarget() ? 0 : objective->getScoreToReach();
    }
    result.movesAllowed = movesAllowed;
    result.secondsAllowed = secondsAllowed;
    result.movesLimited = movesAllowed != -1;
    result.timeLimited = secondsAllowed != -1;

    AutoPlayer::Settings bot;
    // Derives the bot's seed from the play's, so one seed fixes both while the two generators
    // start from different values. The unsigned product wraps, and as the factor is odd, different
    // play seeds still give different bot seeds; seed 0 gives 1.
    bot.seed = settings.seed * 0x9E3779B97F4A7C15ULL + 1;
    // Only a negative setting picks the default pace; an explicit 0 is kept even in a window.
    bot.secondsPerMove =
        settings.secondsPerMove >= 0 ? settings.secondsPerMove : (settings.headless ? 0 : 0.6f);
    // Any name other than "casual" plays as the expert, while result.player keeps the name as it
    // was given.
    bot.player =
        settings.player == "casual" ? AutoPlayer::PlayerModel::CASUAL : AutoPlayer::PlayerModel::EXPERT;
    auto botObject = engine.world().createObject("AutoPlayer");
    auto& player = botObject->addComponent<AutoPlayer>(bot, mode);

    long frames = 0;
    // The frame limit ends a play that would otherwise go on for ever. Leaving the loop that way
    // is recognised further down by the bot not being finished.
    while (frames < settings.maxFrames && !engine.quitRequested() && !player.finished()) {
        engine.step();
        ++frames;
    }
    // Taken before the result screen is shown, so the count covers the play alone.
    result.frames = frames;
    if (!settings.headless) {
        // Leave the result screen up for a moment before the window goes.
        const double shownUntil = engine.time().time() + 2.0;
        while (engine.time().time() < shownUntil && !engine.quitRequested()) {
            engine.step();
        }
    }

    auto summary = nlohmann::ordered_json::parse(levelSummary(engine));
    result.score = summary.value("score", 0);
    // With 20 moves allowed and 8 left, 12 were used; without a limit a counter at -13 gives -1 -
    // (-13), also 12. Seconds work the same way.
    const int movesLeft = summary.value("movesLeft", 0);
    const int timeLeft = summary.value("timeLeft", 0);
    // Both counters fall from their limit, or from -1 on a level without that limit.
    result.movesUsed = movesAllowed - movesLeft;
    result.secondsUsed = secondsAllowed - timeLeft;
    // A summary without a result reads as "playing", which matches neither ending below and leaves
    // the verdict to the bot's state.
    const std::string outcome = summary.value("result", "playing");
    result.mode = summary.value("mode", "");
    result.levelType = summary.value("levelType", "");

    const auto& tally = player.getTally();
    result.swaps = tally.swaps;
    result.megaGearTaps = tally.megaGearTaps;
    result.reshuffles = tally.reshuffles;
    result.cascades = tally.cascadeSteps;
    result.mispredictions = tally.mispredictions;
    result.hintsPlayed = tally.hintsPlayed;

    // The order of these tests decides the verdict. A broken board outranks a level that was
    // completed all the same, and the level's own ending outranks the bot's state and a closed
    // window, so closing the window on the result screen still counts as won or lost.
    if (player.getState() == AutoPlayer::State::BROKEN) {
        result.result = "broken";
        result.why = "a quiet board broke the invariants";
        result.violationFrame = player.getViolation()->frame;
        result.violations = player.getViolation()->what;
    } else if (outcome == "completed") {
        result.result = "won";
        result.finalScore = player.getFinalScore();
    } else if (outcome == "failed") {
        result.result = "lost";
    } else if (player.getState() == AutoPlayer::State::STUCK) {
        result.result = "stuck";
        result.why = player.getStuckReason();
    } else if (engine.quitRequested()) {
        result.result = "stopped";
        result.why = "the window was closed";
    } else if (!player.finished()) {
        // Neither the bot nor the player ended the play, so the loop ran into maxFrames.
        result.result = "stuck";
        result.why = "no end within " + std::to_string(settings.maxFrames) + " frames";
    } else {
        result.result = "stuck";
        result.why = "the level went away without a result";
    }
    if (settings.keepFinalSummary) {
        result.finalSummary = summary.dump();
    }
    if (settings.record) {
        result.recording = engine.recorded().format();
    }
    // saveBeforeClosing has to run first, as it is the last attempt to save; lastWriteFailed is
    // asked only when that attempt reports success.
    result.progressUnsaved = !engine.prefs().saveBeforeClosing() || engine.storage().lastWriteFailed();
    return result;
}

double PlayResult::shareUsed() const {
    // A limit of 0 or -1 is skipped, which also avoids a division by zero. With 12 of 20 moves
    // (0.6) and 45 of 60 seconds (0.75) used, the answer is 0.75.
    double share = 0;
    if (movesAllowed > 0) {
        share = static_cast<double>(movesUsed) / movesAllowed;
    }
    if (secondsAllowed > 0) {
        share = std::max(share, static_cast<double>(secondsUsed) / secondsAllowed);
    }
    return share;
}

nlohmann::ordered_json PlayResult::toJson() const {
    // The ordered JSON type keeps keys in the order they are assigned, so moving a line here
    // changes the printed output.
    nlohmann::ordered_json line;
    line["level"] = level;
    line["seed"] = seed;
    line["player"] = player;
    line["result"] = result;
    if (!why.empty()) {
        line["why"] = why;
    }
    if (result == "broken") {
        line["frame"] = violationFrame;
        line["violations"] = violations;
    }
    line["score"] = score;
    line["finalScore"] = finalScore;
    line["movesUsed"] = movesUsed;
    line["secondsUsed"] = secondsUsed;
    line["frames"] = frames;
    line["swaps"] = swaps;
    line["megaGearTaps"] = megaGearTaps;
    line["reshuffles"] = reshuffles;
    line["cascades"] = cascades;
    line["cascadesPerMove"] = rounded(cascadesPerMove());
    line["mispredictions"] = mispredictions;
    line["hintsPlayed"] = hintsPlayed;
    if (!finalSummary.empty()) {
        // Parsed again so that it nests as an object instead of appearing as one escaped string.
        line["final"] = nlohmann::ordered_json::parse(finalSummary);
    }
    return line;
}

// Expects plays of one level by one player model: limits, mode, goal and player are overwritten by
// each play, so the last one's stand. A "stopped" play counts in plays but in none of the four
// outcome counts. With no plays at all the figures stay 0.
PlaySummary summarise(int level, const std::vector<PlayResult>& results) {
    PlaySummary summary;
    summary.level = level;
    summary.plays = static_cast<int>(results.size());
    std::vector<double> scores;
    std::vector<double> moves;
    std::vector<double> seconds;
    std::vector<double> shares;
    std::vector<double> ofTarget;
    int botMoves = 0;
    int cascades = 0;
    for (const auto& play : results) {
        summary.wins += play.result == "won" ? 1 : 0;
        summary.losses += play.result == "lost" ? 1 : 0;
        summary.stuck += play.result == "stuck" ? 1 : 0;
        summary.broken += play.result == "broken" ? 1 : 0;
        summary.reshuffles += play.reshuffles;
        summary.movesLimited = summary.movesLimited || play.movesLimited;
        summary.timeLimited = summary.timeLimited || play.timeLimited;
        summary.movesAllowed = play.movesAllowed;
        summary.secondsAllowed = play.secondsAllowed;
        summary.mode = play.mode;
        summary.levelType = play.levelType;
        summary.goal = play.goal;
        summary.player = play.player;
        summary.scoreToReach = play.scoreToReach;
        shares.push_back(play.shareUsed());
        if (play.scoreToReach > 0) {
            ofTarget.push_back(static_cast<double>(play.score) / play.scoreToReach);
        }
        scores.push_back(play.score);
        moves.push_back(play.movesUsed);
        seconds.push_back(play.secondsUsed);
        botMoves += play.botMoves();
        cascades += play.cascades;
    }
    summary.meanScore = mean(scores);
    summary.medianScore = median(scores);
    summary.meanMovesUsed = mean(moves);
    summary.medianMovesUsed = median(moves);
    summary.meanSecondsUsed = mean(seconds);
    summary.medianSecondsUsed = median(seconds);
    summary.medianShareUsed = median(shares);
    summary.medianShareOfTarget = median(ofTarget);
    std::vector<std::pair<bool, double>> best;  // (lost, share used): the best play first
    for (const auto& play : results) {
        best.emplace_back(play.result != "won", play.shareUsed());
    }
    // Pairs compare their first member first and false sorts before true, so won plays lead, and
    // among them the one that used the smallest share of its limits.
    std::sort(best.begin(), best.end());
    if (!best.empty()) {
        // The tenth is rounded up, so it holds at least one play: 25 plays give 34 / 10 = 3 and
        // index 2, 5 plays give index 0. For an empty list the index would wrap around, hence the
        // test above.
        const auto& lastOfTheTenth = best[(best.size() + 9) / 10 - 1];
        summary.bestTenthWon = !lastOfTheTenth.first;
        summary.bestTenthShareUsed = lastOfTheTenth.second;
    }
    // Pools all plays instead of averaging their ratios: 10 cascades in 5 moves and none in 15
    // give 10 / 20 = 0.5, not 1.0.
    summary.cascadesPerMove = botMoves > 0 ? static_cast<double>(cascades) / botMoves : 0.0;
    return summary;
}

nlohmann::ordered_json PlaySummary::toJson() const {
    nlohmann::ordered_json line;
    line["level"] = level;
    line["player"] = player;
    line["plays"] = plays;
    line["wins"] = wins;
    line["losses"] = losses;
    line["stuck"] = stuck;
    line["broken"] = broken;
    line["winRate"] = rounded(winRate());
    line["meanScore"] = rounded(meanScore);
    line["medianScore"] = rounded(medianScore);
    line["meanMovesUsed"] = rounded(meanMovesUsed);
    line["medianMovesUsed"] = rounded(medianMovesUsed);
    line["meanSecondsUsed"] = rounded(meanSecondsUsed);
    line["medianSecondsUsed"] = rounded(medianSecondsUsed);
    line["medianShareUsed"] = rounded(medianShareUsed);
    // Without a score to reach no shares were collected, and the median's 0 would read like a real
    // figure.
    if (scoreToReach > 0) {
        line["medianShareOfTarget"] = rounded(medianShareOfTarget);
    }
    line["reshuffles"] = reshuffles;
    line["cascadesPerMove"] = rounded(cascadesPerMove);
    return line;
}

}  // namespace app
