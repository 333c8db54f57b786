#pragma once

#include <string>

#include "ads/Advert.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"

// The banner's size: the client's smart size (the full width of the screen, the height the client chooses)
// or the standard strip.
enum class AdSize { SMART_BANNER, STANDARD_BANNER };
enum class AdPosition { TOP, BOTTOM };

// A strip advert that shows itself at its edge of the screen once it has loaded, and goes with destroy.
class BannerView : public Advert {
public:
    static constexpr float kHeight = 0.5f;
    static constexpr float kStandardWidth = 3.2f;
    // The width the house banner's template is laid out for; the strip is stretched to its size.
    static constexpr float kTemplateWidth = 5.625f;

    BannerView(engine::Ref<AdClient> client, std::string unitId, AdSize size, AdPosition position)
        : Advert(std::move(client), std::move(unitId)), size_(size), position_(position) {}

    AdSize size() const { return size_; }
    AdPosition position() const { return position_; }
    // The strip while it is shown.
    engine::Ref<engine::SceneObject> strip() const { return strip_; }

protected:
    void onLoaded() override;
    void onDestroyed() override;

private:
    void removeStrip();

    AdSize size_;
    AdPosition position_;
    engine::Ref<engine::SceneObject> strip_;
};
