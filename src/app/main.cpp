#include <iostream>
#include <string>
#include <vector>

#include "bot/AutoplayCommand.h"
#include "bot/AutoplayOptions.h"
#include "app/CommandLine.h"
#include "app/Game.h"

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    std::string error;
    std::vector<std::string> gameArguments;
    auto autoplay = app::takeAutoplayOptions(arguments, gameArguments, error);
    if (!autoplay) {
        std::cerr << "gearwork: " << error << '\n';
        return 2;
    }
    auto options = app::parseCommandLine(gameArguments, error);
    if (!options) {
        std::cerr << "gearwork: " << error << '\n';
        return 2;
    }
    if (options->help) {
        std::cout << app::usage() << app::autoplayUsage();
        return 0;
    }
    if (autoplay->active()) {
        return app::runAutoplay(*options, *autoplay, std::cout, std::cerr);
    }
    return app::runGame(*options);
}
