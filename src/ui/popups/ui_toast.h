#pragma once
// A toast: a pill near the top with an icon and a text, coloured by its kind. Each toast is a
// fresh copy that disposes of itself once its hide has completed.
#include <array>
#include <string>

#include "engine/canvas/graphic.h"
#include "engine/core/object.h"
#include "locale/message.h"
#include "ui/core/ui_object.h"

namespace twofold {

namespace Kelvor::UI {

class UIToast : public UIObject {
  public:
    engine::Ref<engine::Transform> mRectTransform;
    // The icon glyph (icon font); its "picture" is the glyph text.
    engine::Ref<engine::Text> icon;
    std::array<std::string, kToastTypeCount> iconSprites;
    engine::Ref<engine::Text> toastText;
    std::array<engine::Color, kToastTypeCount> textColors;
    ToastType toastType = ToastType::Normal;
    locale::Message showText;

    // The pill and the icon's badge, tinted per kind.
    engine::Ref<engine::Image> background;
    std::array<engine::Color, kToastTypeCount> backgroundColors;
    engine::Ref<engine::Image> iconBadge;
    std::array<engine::Color, kToastTypeCount> iconColors;
    int slot = 0;  // row among the toasts visible together, 0 at the top

    void UpdateType(ToastType kind, const locale::Message& text);
    // What the toast shows now, in the active language.
    std::string ShownText() const;

  protected:
    void OnStateChange(UIState state) override;
};

}  // namespace Kelvor::UI

}  // namespace twofold
