#pragma once

#include <iosfwd>

#include "app/CommandLine.h"
#include "bot/AutoplayOptions.h"

namespace app {

// --autoplay and --report: the bot's plays, their lines and summaries, the recording of a single play and the
// difficulty report. Answers the exit status: 0, 2 when a play cannot start, 3 when a play broke the
// quiet-board invariants or got stuck.
int runAutoplay(const Options& options, const AutoplayOptions& autoplay, std::ostream& out,
                std::ostream& err);

}  // namespace app
