#pragma once

#include <string>

#include <vector>

#include "engine/Component.h"
#include "engine/Label.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"

class Objective;

// The per-kind targets of an objective level: one entry (a picture and a count) for each special gear kind,
// entry i for the kind whose GearType value is i + 1. Used by the HUD and by the level map before a level
// opens.
class ObjectivesPanel : public engine::Component {
public:
    std::vector<engine::Ref<engine::SceneObject>> objectsToShow;
    std::vector<engine::Ref<engine::Label>> objectivesCount;
    // May be absent: then only the counts are set.
    engine::Ref<engine::Label> boardTypeText;
    // Optional: the objective in words beside the pictures ("Break 3 solid gears").
    engine::Ref<engine::Label> objectiveWords;
    static std::string wordsFor(const Objective& objective);

    // Shows the kinds the objective of that level asks for, with their counts, and hides the others.
    void setObjective(const Objective& _objective, int levelNumber);
    // Refreshes the counts of the entries on show; an entry whose target is reached stays and reads "0".
    void updateObjects(const Objective& _objective);

private:
    engine::Label* countLabel(std::size_t index) const;
};
