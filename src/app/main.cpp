#include <iostream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/Game.h"

int main(int argc, char** argv) {
    std::vector<std::string> arguments(argv + 1, argv + argc);
    std::string error;
    auto options = app::parseCommandLine(arguments, error);
    if (!options) {
        std::cerr << "gearwork: " << error << '\n';
        return 2;
    }
    if (options->help) {
        std::cout << app::usage();
        return 0;
    }
    return app::runGame(*options);
}
