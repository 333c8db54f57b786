#pragma once

#include <memory>
#include <utility>

#include "engine/Component.h"

// Keeps a resolver alive for as long as the scene object of its countdown stands, so that the resolver goes
// when that object is destroyed (with the level, or by the resolver's own teardown).
class ResolverKeeper : public engine::Component {
public:
    explicit ResolverKeeper(std::shared_ptr<void> kept) : resolver(std::move(kept)) {}

private:
    std::shared_ptr<void> resolver;
};
