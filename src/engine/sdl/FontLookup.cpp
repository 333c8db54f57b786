/*
 * Asks fontconfig for the best match to a scalable, upright DejaVu Sans and returns the path of
 * its file, with unique pointers releasing the patterns and the configuration on each way out.
 */
#include "engine/sdl/FontLookup.h"

#include <fontconfig/fontconfig.h>

#include <memory>

namespace engine {

namespace {

struct PatternFree {
    void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
using PatternPtr = std::unique_ptr<FcPattern, PatternFree>;

struct ConfigFree {
    void operator()(FcConfig* config) const { FcConfigDestroy(config); }
};
using ConfigPtr = std::unique_ptr<FcConfig, ConfigFree>;

}  // namespace

std::optional<std::filesystem::path> findFontFile(bool bold) {
    // A configuration of our own rather than the library's shared one, so that nothing is left behind.
    ConfigPtr config(FcInitLoadConfigAndFonts());
    PatternPtr wanted(FcPatternCreate());
    if (!config || !wanted) {
        return std::nullopt;
    }
    FcPatternAddString(wanted.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>("DejaVu Sans"));
    FcPatternAddInteger(wanted.get(), FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(wanted.get(), FC_SLANT, FC_SLANT_ROMAN);
    FcPatternAddBool(wanted.get(), FC_SCALABLE, FcTrue);
    // FcFontMatch expects both substitutions to have run, in this order: first the configuration's
    // rules, then defaults for whatever the pattern still lacks.
    FcConfigSubstitute(config.get(), wanted.get(), FcMatchPattern);
    FcDefaultSubstitute(wanted.get());
    FcResult result = FcResultNoMatch;
    PatternPtr found(FcFontMatch(config.get(), wanted.get(), &result));
    FcChar8* file = nullptr;
    // The string belongs to the found pattern and is not freed here; the path copies it before the
    // pattern is destroyed on return.
    if (!found || FcPatternGetString(found.get(), FC_FILE, 0, &file) != FcResultMatch || file == nullptr) {
        return std::nullopt;
    }
    return std::filesystem::path(reinterpret_cast<const char*>(file));
}

}  // namespace engine
