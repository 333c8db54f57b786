// Draws every family of the game's art and writes it to the file named on the command line, at build time.
#include <filesystem>
#include <iostream>
#include <string>

#include "art/AchievementArt.h"
#include "art/ArtFile.h"
#include "art/ArtSet.h"
#include "art/GearArt.h"
#include "art/HomeArt.h"
#include "art/HudArt.h"
#include "art/ResultArt.h"
#include "art/TileArt.h"
#include "engine/Engine.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: gearwork_art_file FILE\n";
        return 2;
    }
    const std::filesystem::path file = argv[1];
    // Set before the register calls: registerTileArt, for one, builds its set in a static on the
    // first call only, so a later change would not reach it.
    app::ArtSet::drawEverything = true;
    engine::EngineConfig config;
    // A bare file name has an empty parent path, which puts this folder in the working directory.
    config.dataDir = file.parent_path() / "gearwork-art-file-data";
    {
        // The inner scope destroys the engine before its data folder is removed below.
        engine::Engine engine(config);
        app::registerAchievementArt(engine.resources());
        app::registerGearArt(engine.resources());
        app::registerHomeArt(engine.resources());
        app::registerHudArt(engine.resources());
        app::registerResultArt(engine.resources());
        app::registerTileArt(engine.resources());
    }
    std::error_code ignored;
    // The error code overload reports instead of throwing, so a folder that cannot be removed does
    // not fail the run.
    std::filesystem::remove_all(config.dataDir, ignored);
    std::string error;
    if (!app::writeArtFile(file, app::drawnFamilies(), error)) {
        std::cerr << "gearwork_art_file: " << error << '\n';
        return 1;
    }
    return 0;
}
