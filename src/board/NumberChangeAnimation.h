#pragma once

#include "engine/Component.h"
#include "engine/Label.h"
#include "engine/Ref.h"

// Flickers a random digit on a label twice a second, as a decoration.
class NumberChangeAnimation : public engine::Component {
public:
    engine::Ref<engine::Label> numberText;

    void play();

protected:
    void onCreate() override;
    void onStart() override;
};
