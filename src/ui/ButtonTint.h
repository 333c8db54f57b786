#pragma once

#include "engine/Button.h"
#include "engine/Component.h"
#include "engine/Image.h"
#include "engine/Math.h"
#include "engine/Ref.h"

// Lets a button's picture show its state: greyed while the button takes no presses, darker while held. The
// button itself stays invisible over the picture.
class ButtonTint : public engine::Component {
public:
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Image> image;
    engine::Color normal = engine::Color::white();
    engine::Color pressed{0.75f, 0.75f, 0.75f, 1};
    engine::Color disabled{0.45f, 0.45f, 0.45f, 0.6f};

protected:
    void onUpdate() override;
};
