/*
 * Builds a round button from a rounded image, a button and a "+" text, then adds the component
 * that gives it its job.
 */
#include "gameplay/screens/coin_by_ads_button.h"

#include "engine/canvas/graphic.h"
#include "engine/canvas/selectable.h"
#include "meta/shop/ui_button_get_coin_by_ads.h"
#include "ui/widgets/ui_theme.h"
#include "ui/widgets/ui_widgets.h"

namespace twofold {

namespace Widgets = Kelvor::UI::Widgets;
namespace Theme = Kelvor::UI::Theme;

// The offset grows with the diameter, so a larger button moves further left instead of over the
// pill: a diameter of 60 gives -74. The caller gets the object, which is a child of `pill`.
engine::GameObject* MakeCoinByAdsButton(engine::Transform* pill, float diameter) {
    engine::GameObject* go =
        Widgets::MakeRect("getCoinByAdsButton", pill, {diameter, diameter}, {-diameter - 14, 0}, {0, 0.5f});
    engine::Image* face = Widgets::AddRounded(go, Theme::kAccent, diameter * 0.5f);
    face->shape = engine::ImageShape::Circle;
    face->hasShadow = true;
    face->shadowColor = Theme::kAccentShadow;
    face->shadowOffset = {0, -6};
    Widgets::AddButton(go);
    Widgets::MakeText(go->transform(), "plus", locale::Untranslated("+"), diameter * 0.8f, Theme::kTitle,
                      {diameter, diameter}, {0, 4})
        ->followsTextSize = false;  // a sign drawn as the button's picture
    go->AddComponent<UIButtonGetCoinByAds>();
    return go;
}

}  // namespace twofold
