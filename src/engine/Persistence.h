#pragma once

#include <filesystem>
#include <string>

namespace engine::persistence {

// In a browser the data folder lives in memory and is copied to the browser's own storage; elsewhere a file
// is on disk when its write returns and these do nothing.
#ifdef __EMSCRIPTEN__
// Fills the folder from the browser's storage; returns once it has been read, before anything else reads it.
void restore(const std::filesystem::path& folder);
// Hands the folder's latest changes to the browser's storage; called after every save.
void flush();
// Why the browser's storage refused to read or keep the folder, the first time it did and only once; empty
// when it never did or this was told already.
std::string takeFailure();
#else
inline void restore(const std::filesystem::path&) {}
inline void flush() {}
inline std::string takeFailure() {
    return {};
}
#endif

}  // namespace engine::persistence
