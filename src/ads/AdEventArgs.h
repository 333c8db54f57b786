#pragma once

#include <string>

// The arguments of an advert's events: none for most, the client's message for a failed load.
struct AdEventArgs {};

struct AdFailedToLoadEventArgs {
    std::string message;
};
