/*
 * Builds the shop popup from the store's item list: a frame, three tab buttons, and a strip with
 * one page per tab, each filled with rows of equal height. After that the rows keep themselves
 * current, as UIStoreItem reads its item's progress on each Update, while buying goes through the
 * StoreBuyButton that carries the item's id. The Coins page may also hold the lucky spin, which is
 * told of tab changes so that its bar moves only in view. Layout runs from the top down, with each
 * builder returning the y where its rows end.
 */
#include "meta/shop/ui_shop.h"

#include <algorithm>

#include "locale/number_style.h"
#include "meta/shop/store_manager.h"
#include "meta/shop/ui_lucky_spin.h"
#include "ui/frames/screen_frames.h"
#include "ui/tabs/ui_tabs.h"
#include "ui/widgets/ui_theme.h"
#include "ui/widgets/ui_widgets.h"

namespace twofold {

namespace Theme = Kelvor::UI::Theme;
namespace Widgets = Kelvor::UI::Widgets;

// Polls the progress, so a watched video shows up without any event. With a price of 5, a count of
// 2 gives "2/5" and a fill of 0.4; a count of 7 is capped to "5/5" and a full bar.
void UIStoreItem::Update() {
    if (item.buyType != StoreItem::BuyType::Ads) return;
    const int32_t count = item.currentValueToBuy();
    // Numbers only: the same in every language.
    const std::string text = std::to_string(std::min(count, item.price)) + "/" + std::to_string(item.price);
    // Assigned only on a change, so the text is not set anew each frame.
    if (engine::Text* t = countText.Get(); t && t->text != text) t->text = text;
    if (engine::Image* f = fillImage.Get())
        f->fillAmount =
            item.price > 0
                ? std::clamp(static_cast<float>(count) / static_cast<float>(item.price), 0.0f, 1.0f)
                : 1;
}

namespace {

// One item's row: its picture, description, price in videos and the videos watched toward it.
void BuildItemRow(engine::Transform* parent, const StoreItem& item, float y, float rowHeight) {
    // Parts are placed from the row's centre, whose edges are at -410 and 410: the picture spans
    // -390 to -250, the text and bar -240 to 160, the button 195 to 385. Their heights are fixed,
    // so only the row's background shrinks when rowHeight does.
    constexpr float kWidth = 820;
    engine::GameObject* row = Widgets::MakeRect(item.id + "Row", parent, {kWidth, rowHeight}, {0, y});
    Widgets::AddRounded(row, Theme::kSecondary, 40)->raycastTarget = false;
    engine::Transform* t = row->transform();
    engine::GameObject* disc = Widgets::MakeRect("thumbDisc", t, {140, 140}, {-320, 0});
    auto* discImage = disc->AddComponent<engine::Image>();
    discImage->shape = engine::ImageShape::Circle;
    discImage->color = Theme::kPanelInset;
    discImage->raycastTarget = false;
    Widgets::MakeIcon(t, "thumb", item.thumb.c_str(), 64, Theme::kCoin, {140, 140}, {-320, 0});
    // The description comes from the store's settings, looked up by its English text.
    Widgets::MakeText(t, "description", locale::Msg(item.description), 38, Theme::kTitle, {400, 64},
                      {-40, 45}, engine::TextAnchor::MiddleLeft);
    auto* view = row->AddComponent<UIStoreItem>();
    // A copy, so the row does not depend on the list it was built from staying alive.
    view->item = item;
    engine::GameObject* bar = Widgets::MakeRect("bar", t, {400, 44}, {-40, -40});
    Widgets::AddRounded(bar, Theme::kPanelInset, 22)->raycastTarget = false;
    engine::GameObject* fill = Widgets::MakeRect("fill", bar->transform(), {400, 44});
    engine::Image* fillImage = Widgets::AddRounded(fill, Theme::kToastIconBadge[2], 22);
    fillImage->raycastTarget = false;
    fillImage->filled = true;
    // Empty, like the count text below, until the first Update fills both in.
    fillImage->fillAmount = 0;
    view->fillImage = fillImage;
    view->countText = Widgets::MakeText(bar->transform(), "count", {}, 32, Theme::kTitle, {400, 44});
    engine::Button* buy = Widgets::MakeButton(t, item.id + "Button", {}, {190, 130}, {290, 0});
    Widgets::MakeIcon(buy->transform(), "video", Theme::kIconVideo, 50, Theme::kTitle, {80, 80}, {-40, 0});
    Widgets::MakeText(buy->transform(), "price", locale::Number(locale::GroupedInteger(item.price)), 50,
                      Theme::kTitle, {80, 80}, {40, 0});
    // The button knows its item by id alone, so ids have to be distinct for the right item to be
    // bought.
    buy->gameObject()->AddComponent<StoreBuyButton>()->id = item.id;
}

// One tab: the items it takes, the object name of its button, from which the page's name is also
// made, and its label's source text.
struct ShopTabEntry {
    StoreItem::Tab tab;
    const char* button;
    const char* label;
};
// The order here is the order on screen and gives each tab its index. The labels are only marked
// for translation; the lookup in BuildShopScreen must use the same "shop tab" context to find
// them.
constexpr ShopTabEntry kTabs[] = {
    {StoreItem::Tab::Boosters, "tabBoosters", locale::MarkC("shop tab", "BOOSTERS")},
    {StoreItem::Tab::Themes, "tabThemes", locale::MarkC("shop tab", "THEMES")},
    {StoreItem::Tab::Coins, "tabCoins", locale::MarkC("shop tab", "COINS")}};
// Shared by the visible area, the strip and the pages, and the row layout takes its top and bottom
// from it, 500 and -500.
constexpr engine::Vector2 kPageSize{860, 1000};

}  // namespace

float BuildShopItemsPage(engine::Transform* page, const std::vector<const StoreItem*>& items, float top,
                         float bottom) {
    // Rows share the page's height between `top` and `bottom`: full size for up to four, closer
    // together past that.
    constexpr float kFullStep = 245, kGap = 25;
    const float height = top - bottom;
    // At least one, so an empty page does not divide by zero; it then returns `top` unchanged.
    const float count = static_cast<float>(std::max<size_t>(items.size(), 1));
    // On a page 1000 high, four items would get 250 each and are held to 245, which makes rows of
    // 220. Five get 200 each, so rows of 175.
    const float step = std::min(kFullStep, height / count);
    float y = top - step / 2;
    for (const StoreItem* item : items) {
        BuildItemRow(page, *item, y, step - kGap);
        y -= step;
    }
    // After the loop y is the centre of the next free slot; half a step up is the end of the last
    // one. Three full rows from 500 end at -235.
    return y + step / 2;
}

float BuildShopCoinsTab(engine::Transform* page, const std::vector<const StoreItem*>& items,
                        const std::optional<LuckySpinConfig>& spin) {
    constexpr float kSpinHeight = 320, kGap = 25;
    const float top = kPageSize.y / 2, bottom = -kPageSize.y / 2;
    if (!spin) return BuildShopItemsPage(page, items, top, bottom);
    // The lucky spin follows the rows, which leave it room at the foot of the page.
    const float end = BuildShopItemsPage(page, items, top, bottom + kSpinHeight + kGap);
    BuildLuckySpinPanel(page, *spin, {820, kSpinHeight}, {0, end - kGap - kSpinHeight / 2});
    return end;
}

engine::GameObject* BuildShopScreen(engine::Transform* parent, const InGameStoreConfigs& shop,
                                    const std::optional<LuckySpinConfig>& spin) {
    Kelvor::UI::ScreenFrame f = Kelvor::UI::BuildPopupFrame(
        parent, Kelvor::UI::UIName::Shop, locale::Msg("Shop"), {940, Theme::kMenuPopupHeight}, true);
    f.panel->SetAnchoredPosition({0, Theme::kMenuPopupLift});

    // The tab view: a strip of pages inside the visible area, which also takes the swipes that
    // start between the rows.
    engine::GameObject* view = Widgets::MakeRect("shopTabs", f.body, kPageSize, {0, -58});
    view->AddComponent<engine::Image>()->color = engine::Color(0, 0, 0, 0);
    engine::GameObject* strip = Widgets::MakeRect("pages", view->transform(), kPageSize);
    auto* tabs = view->AddComponent<Kelvor::UI::UITabs>();
    tabs->tabView = view->transform();
    tabs->tabContents = strip->transform();

    engine::GameObject* focus = Widgets::MakeRect("tabFocus", f.body, {180, 10}, {-280, 450});
    Widgets::AddRounded(focus, Theme::kAccent, 5)->raycastTarget = false;
    tabs->tabFocus = focus->transform();

    for (size_t i = 0; i < std::size(kTabs); ++i) {
        const ShopTabEntry& entry = kTabs[i];
        // Centres the three buttons at -280, 0 and 280; a fourth entry in kTabs would need another
        // spacing.
        const float x = (static_cast<float>(i) - 1) * 280;
        engine::Button* button =
            Widgets::MakeButton(f.body, entry.button, locale::MsgC("shop tab", entry.label), {260, 96},
                                {x, 494}, Widgets::ButtonStyle::Secondary);
        if (auto* l = button->transform()->Find("label"))
            if (auto* text = l->gameObject()->GetComponent<engine::Text>()) {
                text->fontSize = 36;
                text->minFontSize = 18;  // "POTENCIADORES" fits the tab
            }
        tabs->tabButtons.emplace_back(button);

        engine::GameObject* page =
            Widgets::MakeRect(std::string(entry.button) + "Page", strip->transform(), kPageSize);
        // Buttons and pages are appended in the same pass, so one index means the same tab in both
        // lists.
        tabs->tabItems.emplace_back(page->AddComponent<Kelvor::UI::UITabItem>());
        // Pointers into shop.items, used only while the page is built.
        std::vector<const StoreItem*> items;
        // Only videos buy here: an item of another price is not on sale, so it is not listed.
        for (const StoreItem& item : shop.items)
            if (item.tab == entry.tab && item.buyType == StoreItem::BuyType::Ads) items.push_back(&item);
        if (entry.tab == StoreItem::Tab::Coins) {
            BuildShopCoinsTab(page->transform(), items, spin);
            // Finds nothing when no spin was configured, and then no listener is added.
            if (auto* panel = page->GetComponentInChildren<UILuckySpin>(true)) {
                const int index = static_cast<int>(i);
                // The first tab is the one shown at the start and no change is reported for it, so
                // the spin gets its initial visibility here. Coins has index 2, so its bar begins
                // at rest.
                panel->SetInView(index == 0);
                engine::Ref<UILuckySpin> ref(panel);
                // The listener belongs to the tabs and holds the panel by Ref, so a destroyed
                // panel is skipped.
                tabs->OnTabChanged.Add([ref, index](int active) {
                    if (UILuckySpin* p = ref.Get()) p->SetInView(active == index);
                });
            }
        } else
            BuildShopItemsPage(page->transform(), items, kPageSize.y / 2, -kPageSize.y / 2);
    }
    // The highlight starts under the first tab.
    if (engine::Button* first = tabs->tabButtons.front().Get()) {
        // The position is relative to the parent, so it is set after the move. As first sibling
        // the highlight is drawn behind the button's label, and at -34 it lies near the lower edge
        // of the 96 high button.
        focus->transform()->SetParent(first->transform(), false);
        focus->transform()->SetAsFirstSibling();
        focus->transform()->SetAnchoredPosition({0, -34});
    }
    return f.root;
}

}  // namespace twofold
