#pragma once

#include "engine/Component.h"
#include "engine/InputField.h"
#include "engine/Ref.h"

class ObjectiveGamePlayMode;

// The chooser that opens when the player spends a mega gear: each of its buttons names a gear number, and the
// pick clears every gear of that number. The board ignores the player while it is open. If the level ends
// first, the chooser closes without touching the finished level.
class MegaGearBox : public engine::Component {
public:
    void setMode(ObjectiveGamePlayMode& objectiveGamePlayMode);
    // The field's text is the gear number to clear.
    void useMegaGear(const engine::InputField& inputField);

protected:
    void onStart() override;
    void onUpdate() override;

private:
    void closeAfterLevelEnd();

    engine::Ref<ObjectiveGamePlayMode> gamePlayMode;
};
