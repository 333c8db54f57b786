#include "engine/sdl/FontLookup.h"

namespace engine {

// The page has no fontconfig: its two faces are packed with it, at the paths where Debian keeps them.
std::optional<std::filesystem::path> findFontFile(bool bold) {
    return std::filesystem::path(bold ? "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
                                      : "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
}

}  // namespace engine
