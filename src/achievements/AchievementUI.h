#pragma once

#include <string>

#include "achievements/AchievementComponent.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"

// The achievements screen: fills one row per achievement of the manager in use, in list order, with the
// achieved or the locked medal.
class AchievementUI : public engine::Component {
public:
    // Child i is the row of achievement i; rows that are missing are made from rowTemplate.
    engine::Ref<engine::SceneObject> achievementsHolder;
    AchievementMedals achievementMedals;
    std::string rowTemplate = "AchievementRow";
    float rowSpacing = 0.72f;  // scene units between the centres of made rows

    // The close button: the screen goes away.
    void close();

protected:
    void onStart() override;

private:
    engine::Ref<engine::SceneObject> rowAt(int index);
};
