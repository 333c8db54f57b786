#pragma once

#include <filesystem>

namespace engine::persistence {

// In a browser the data folder lives in memory and is copied to the browser's own storage; elsewhere a file
// is on disk when its write returns and these do nothing.
#ifdef __EMSCRIPTEN__
// Fills the folder from the browser's storage; returns once it has been read, before anything else reads it.
void restore(const std::filesystem::path& folder);
// Hands the folder's latest changes to the browser's storage; called after every save.
void flush();
#else
inline void restore(const std::filesystem::path&) {}
inline void flush() {}
#endif

}  // namespace engine::persistence
