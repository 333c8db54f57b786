#pragma once

#include <array>
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Image.h"
#include "engine/Ref.h"

class Gear;
class ObjectiveGamePlayMode;

// Shows what a big clearing reached, over the board: a dual match's whole rows and columns sweep across in
// light, and a mega gear's firing rings every gear it took. Drawing only, on the HUD's canvas: no gear, score
// or timing depends on it.
class ClearEffects : public engine::Component {
public:
    static constexpr float kSeconds = 0.5f;

    // Effects shown so far, by kind.
    int sweepsShown() const { return sweeps; }
    int ringsShown() const { return rings; }

protected:
    void onStart() override;
    void onUpdate() override;
    void onDestroy() override;

private:
    struct Flash {
        engine::Ref<engine::Image> image;
        float age = 0;
        bool sweep = false;
    };
    void onGearRemoved(std::shared_ptr<Gear> gear);
    void showFrame();
    void addFlash(engine::Vec2 at, engine::Vec2 size, bool sweep, engine::Image::FillOrigin origin);

    engine::Ref<ObjectiveGamePlayMode> mode;
    std::vector<std::pair<int, int>> removedCells;
    bool megaFired = false;
    std::vector<Flash> flashes;
    int sweeps = 0;
    int rings = 0;
};
