#pragma once

#include <vector>

#include "engine/Button.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"

// A few pages of help, one shown at a time, with next and previous buttons. Every opening starts at the
// first page.
class HelpScreen : public engine::Component {
public:
    // The pages in order.
    std::vector<engine::Ref<engine::SceneObject>> helpScreens;
    engine::Ref<engine::Button> nextBtn;
    engine::Ref<engine::Button> prevBtn;

    void next();
    void prev();
    // Shows the page at that position and hides every other one.
    void enableIndex(int pageIndex);
    // Puts the help away.
    void close();

    int getIndex() const { return index; }
    int pageCount() const { return static_cast<int>(helpScreens.size()); }

protected:
    void onEnable() override;

private:
    int index = 0;
};
