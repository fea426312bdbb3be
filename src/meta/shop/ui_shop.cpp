#include "meta/shop/ui_shop.h"

#include <algorithm>

#include "meta/shop/store_manager.h"
#include "meta/shop/ui_lucky_spin.h"
#include "ui/frames/screen_frames.h"
#include "ui/widgets/ui_theme.h"
#include "ui/widgets/ui_widgets.h"

namespace twofold {

namespace Theme = Kelvor::UI::Theme;
namespace Widgets = Kelvor::UI::Widgets;

void UIStoreItem::Update() {
    if (item.buyType != StoreItem::BuyType::Ads) return;
    const int32_t count = item.currentValueToBuy();
    const std::string text = std::to_string(std::min(count, item.price)) + "/" + std::to_string(item.price);
    if (engine::Text* t = countText.Get(); t && t->text != text) t->text = text;
    if (engine::Image* f = fillImage.Get())
        f->fillAmount =
            item.price > 0
                ? std::clamp(static_cast<float>(count) / static_cast<float>(item.price), 0.0f, 1.0f)
                : 1;
}

engine::GameObject* BuildShopScreen(engine::Transform* parent, const InGameStoreConfigs& shop,
                                    const std::optional<LuckySpinConfig>& spin) {
    Kelvor::UI::ScreenFrame f = Kelvor::UI::BuildPopupFrame(parent, Kelvor::UI::UIName::Shop, "Shop",
                                                            {940, spin ? 1580.0f : 1400.0f}, true);
    // Rows share the body's height above the coin area: full size for up to four items, closer
    // together past that.
    constexpr float kWidth = 820, kFullStep = 245, kGap = 25, kSpinHeight = 320;
    const float bodyHeight = spin ? 1000 : 1120;
    const float rowsCentre = spin ? (kSpinHeight + kGap) / 2 : 0;
    const float count = static_cast<float>(std::max<size_t>(shop.items.size(), 1));
    const float step = std::min(kFullStep, bodyHeight / count);
    const float rowHeight = step - kGap;
    float y = rowsCentre + std::min(400.0f, step * (count - 1) / 2);
    for (const StoreItem& item : shop.items) {
        engine::GameObject* row = Widgets::MakeRect(item.id + "Row", f.body, {kWidth, rowHeight}, {0, y});
        Widgets::AddRounded(row, Theme::kSecondary, 40)->raycastTarget = false;
        engine::Transform* t = row->transform();
        engine::GameObject* disc = Widgets::MakeRect("thumbDisc", t, {140, 140}, {-320, 0});
        auto* discImage = disc->AddComponent<engine::Image>();
        discImage->shape = engine::ImageShape::Circle;
        discImage->color = Theme::kPanelInset;
        discImage->raycastTarget = false;
        Widgets::MakeIcon(t, "thumb", item.thumb.c_str(), 64, Theme::kCoin, {140, 140}, {-320, 0});
        Widgets::MakeText(t, "description", item.description, 38, Theme::kTitle, {400, 64}, {-40, 45},
                          engine::TextAnchor::MiddleLeft);
        auto* view = row->AddComponent<UIStoreItem>();
        view->item = item;
        if (item.buyType == StoreItem::BuyType::Ads) {
            engine::GameObject* bar = Widgets::MakeRect("bar", t, {400, 44}, {-40, -40});
            Widgets::AddRounded(bar, Theme::kPanelInset, 22)->raycastTarget = false;
            engine::GameObject* fill = Widgets::MakeRect("fill", bar->transform(), {400, 44});
            engine::Image* fillImage = Widgets::AddRounded(fill, Theme::kToastIconBadge[2], 22);
            fillImage->raycastTarget = false;
            fillImage->filled = true;
            fillImage->fillAmount = 0;
            view->fillImage = fillImage;
            view->countText = Widgets::MakeText(bar->transform(), "count", "", 32, Theme::kTitle, {400, 44});
            engine::Button* buy = Widgets::MakeButton(t, item.id + "Button", "", {190, 130}, {290, 0});
            Widgets::MakeIcon(buy->transform(), "video", Theme::kIconVideo, 50, Theme::kTitle, {80, 80},
                              {-40, 0});
            Widgets::MakeText(buy->transform(), "price", std::to_string(item.price), 50, Theme::kTitle,
                              {80, 80}, {40, 0});
            buy->gameObject()->AddComponent<StoreBuyButton>()->id = item.id;
        } else {
            Widgets::MakeText(t, "soon", "Not sold yet", 34, Theme::kMuted, {400, 50}, {-40, -40},
                              engine::TextAnchor::MiddleLeft);
        }
        y -= step;
    }
    if (spin) BuildLuckySpinPanel(f.body, *spin, {kWidth, kSpinHeight}, {0, -(1340 - kSpinHeight) / 2});
    return f.root;
}

}  // namespace twofold
