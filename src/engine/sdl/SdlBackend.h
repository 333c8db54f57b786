#pragma once

#include <memory>

#include "engine/Backend.h"

namespace engine {

// The window backend: a real window, mouse and touch, text and sound. Answers nullptr (with the reason in
// error) when no window can be opened.
std::unique_ptr<Backend> createWindowBackend(std::string& error);

}  // namespace engine
