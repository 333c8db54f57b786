/*
 * Parses the command line and hands control to an autoplay run or to the game, whose result
 * becomes the exit code. Bad arguments or unwritable outputs end with 2, help with 0.
 */
#include <iostream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/Game.h"
#include "app/OutputPaths.h"
#ifdef GEARWORK_WITHOUT_BOT
#include "app/NoBot.h"
#else
#include "bot/AutoplayCommand.h"
#include "bot/AutoplayOptions.h"
#endif

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    std::string error;
    app::AutoplayOptions autoplay;
    auto options = app::parseCommandLine(arguments, error, app::autoplayCommandLine(autoplay));
    if (!options) {
        std::cerr << "gearwork: " << error << '\n';
        return 2;
    }
    if (options->help) {
        std::cout << app::usage() << app::autoplayUsage();
        return 0;
    }
    // Checked before either run starts, so that an output that cannot be written is reported at
    // once instead of after a whole play.
    if (!app::outputsCanBeWritten({{"--record", options->recordFile},
                                   {"--report", autoplay.reportFile},
                                   {"--screenshot", options->screenshotFile}},
                                  std::cerr)) {
        return 2;
    }
    if (autoplay.active()) {
        return app::runAutoplay(*options, autoplay, std::cout, std::cerr);
    }
    return app::runGame(*options);
}
