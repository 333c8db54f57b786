#pragma once

#include <functional>

#include "engine/Component.h"

// The full-screen card of a shown house advert: its close button or the back key takes it away and tells the
// advert.
class AdCard : public engine::Component {
public:
    void setOnClose(std::function<void()> onClose) { onClose_ = std::move(onClose); }
    bool closed() const { return closed_; }
    void close();

protected:
    void onUpdate() override;

private:
    std::function<void()> onClose_;
    bool closed_ = false;
};
