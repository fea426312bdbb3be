/*
 * Builds the theme popup and keeps its marker on the theme named in the player's profile.
 * BuildThemesScreen lays out the frame, grid and marker and gives the picker a function that makes
 * entries; the entries themselves are made on the first enable. Each enable also refreshes the
 * locks and listens to the profile's current-background field, and disabling stops that. A click
 * on an open theme only asks DataManager for the change: the marker moves when the field's
 * listener is called, not from the click itself.
 */
#include "gameplay/screens/ui_background.h"

#include "data/data_manager.h"
#include "data/player_statistics.h"
#include "engine/core/scene.h"
#include "ui/frames/screen_frames.h"
#include "ui/manager/ui_manager.h"
#include "ui/widgets/ui_grid_layout.h"
#include "ui/widgets/ui_theme.h"
#include "ui/widgets/ui_widgets.h"

namespace twofold {

namespace Kelvor::UI {

// The button must be set before this runs, or no click handler is attached. The handler holds a
// Ref instead of a bare pointer, so a click that arrives after the entry is gone does nothing.
void UIBackgroundItem::Awake() {
    if (engine::Button* b = button.Get()) {
        engine::Ref<UIBackgroundItem> self(this);
        b->onClick.Add([self] {
            if (UIBackgroundItem* item = self.Get()) item->OnClick();
        });
    }
}

void UIBackgroundItem::FillData(const std::string& themeId, const std::string& name,
                                const std::string& thumb) {
    // The id ties the entry to its theme: the lock state, the click and the marker all look it up.
    id = themeId;
    // Theme names come from the themes' settings and are looked up by their English text.
    if (engine::Text* t = nameText.Get()) t->SetMessage(locale::Msg(name));
    if (engine::Image* i = image.Get()) i->sprite = thumb;
    if (engine::Button* b = button.Get()) b->gameObject()->set_name("theme" + themeId);
}

void UIBackgroundItem::ShowLocked(bool locked) {
    if (engine::GameObject* mark = lockMark.Get()) mark->SetActive(locked);
}

void UIBackgroundItem::OnClick() {
    // The lock is checked at the moment of the click, and a locked theme returns before the
    // current background is touched.
    if (!BackgroundDatas::Active().IsUnlocked(id)) {
        UIManager::ShowToast(locale::Msg("Unlock this theme in the shop"), ToastType::Warning, 2);
        return;
    }
    DataManager::ChangeBackground(id);
}

// Entries must exist before the listener is registered, because OnChanged ignores values while the
// list is empty. Locks are read again on each enable, so a theme unlocked in the meantime opens up
// here.
void UIBackground::OnEnable() {
    if (!isInit_) Init();
    for (auto& ref : items)
        if (UIBackgroundItem* item = ref.Get()) item->ShowLocked(!List().IsUnlocked(item->id));
    PlayerStatistics* profile = DataManager::playerStatistics();
    if (!profile) return;
    // Bound once and kept, so that OnDisable removes the same delegate that was registered.
    if (!listener_) listener_ = engine::Delegate<void(std::string)>::Bind(this, &UIBackground::OnField);
    listening_ = profile->RegisterListener<std::string>(PlayerStatisticsIds::CURRENTBG, listener_, true);
}

// The flag is cleared even when the profile is gone, so the next enable starts afresh.
void UIBackground::OnDisable() {
    if (!listening_) return;
    listening_ = false;
    if (PlayerStatistics* profile = DataManager::playerStatistics())
        profile->RemoveListener<std::string>(PlayerStatisticsIds::CURRENTBG, listener_);
}

// Marked as done before the checks, so OnEnable will not try again: itemParent and makeItem have
// to be set before the first enable.
void UIBackground::Init() {
    isInit_ = true;
    if (!makeItem || !itemParent) return;
    for (const BackgroundDatas::Data& d : List().items) {
        UIBackgroundItem* item = makeItem(itemParent.Get(), items.size());
        // A theme whose entry could not be made is left out, and the next one is offered the same
        // index.
        if (!item) continue;
        item->FillData(d.id, d.name, d.thumb);
        items.emplace_back(item);
    }
}

void UIBackground::OnChanged(const std::string& id) {
    if (!isInit_ || items.empty()) return;
    UIBackgroundItem* chosen = nullptr;
    for (auto& ref : items)
        if (UIBackgroundItem* item = ref.Get(); item && item->id == id) chosen = item;
    // An id that matches no entry puts the marker on the first one.
    if (!chosen) chosen = items.front().Get();
    engine::Transform* marker = currentObject.Get();
    if (!chosen || !marker) return;
    // The marker becomes a child of the entry, so it moves and resizes with it; its position is
    // reset below to centre it there.
    marker->SetParent(chosen->transform(), false);
    marker->SetAsFirstSibling();  // drawn behind the thumbnail, as its frame
    marker->SetAnchoredPosition({0, 0});
    marker->gameObject()->SetActive(true);
}

namespace {

constexpr engine::Vector2 kThumb{220, 391};
constexpr engine::Vector2 kGap{30, 39};
constexpr int kColumns = 3;

UIBackgroundItem* MakeEntry(engine::Transform* parent, size_t) {
    // Entries are made when the picker first opens: the tree wakes once its references are set.
    // The grid places and sizes them.
    engine::Scene::ConstructionScope scope(engine::Scene::RequireActive());
    engine::GameObject* entry = Widgets::MakeRect("themeEntry", parent, kThumb);
    // The picture is a child of the entry instead of being the entry itself, so the marker can sit
    // beside it as an earlier sibling and show from behind.
    engine::GameObject* face = Widgets::MakeStretched("theme", entry->transform());
    auto* image = face->AddComponent<engine::Image>();
    image->shape = engine::ImageShape::Sprite;
    engine::Button* button = Widgets::AddButton(face);
    button->targetGraphic = image;

    engine::GameObject* lock = Widgets::MakeStretched("lock", face->transform());
    // The shade takes no pointer hits, so it does not keep a click on a locked theme from the
    // button.
    Widgets::AddRounded(lock, engine::Color(0, 0, 0, 0.45f), 0)->raycastTarget = false;
    Widgets::MakeIcon(lock->transform(), "lockIcon", "\xef\x80\xa3", 90, Theme::kTitle, {140, 140},
                      {0, 40});  // lock
    Widgets::MakeText(lock->transform(), "lockHint", locale::Msg("IN THE SHOP"), 25, Theme::kTitle, {200, 44},
                      {0, -50});

    // The name on a dark strip along the picture's foot, over the lock's shade too.
    engine::GameObject* strip = Widgets::MakeRect("nameStrip", face->transform(), {0, 64}, {0, 32});
    // Anchored to the full width of the bottom edge: a width of 0 adds nothing to it, and a centre
    // 32 up with a height of 64 rests the strip on the edge.
    strip->transform()->SetAnchors({0, 0}, {1, 0});
    Widgets::AddRounded(strip, engine::Color(0, 0, 0, 0.55f), 0)->raycastTarget = false;
    engine::Text* name = Widgets::MakeText(strip->transform(), "themeName", {}, 30, Theme::kTitle, {200, 56});

    auto* item = entry->AddComponent<UIBackgroundItem>();
    item->button = button;
    item->image = image;
    item->lockMark = lock;
    item->nameText = name;
    return item;
}

}  // namespace

engine::GameObject* BuildThemesScreen(engine::Transform* parent) {
    ScreenFrame f =
        BuildPopupFrame(parent, UIName::Themes, locale::Msg("Themes"), {860, 1160}, /*withClose=*/true);
    f.panel->SetAnchoredPosition({0, Theme::kMenuPopupLift});
    // Two rows of three; the cells grow or shrink to fill the grid, the gaps stay.
    engine::GameObject* grid = Widgets::MakeRect("themeGrid", f.body, {750, 860}, {0, -20});
    auto* layout = grid->AddComponent<UIGridLayout>();
    // At this base size three columns need 3 * 220 + 2 * 30 = 720 of the 750 width, and two rows 2
    // * 391 + 39 = 821 of the 860 height.
    layout->cellSize = kThumb;
    layout->spacing = kGap;
    layout->columns = kColumns;
    auto* scaler = grid->AddComponent<UILayoutGridContentScaler>();
    scaler->axis = UILayoutGridContentScaler::Axis::Both;
    scaler->type = UILayoutGridContentScaler::Type::KeepSpace;
    // The marker frames the chosen entry whatever size the grid gives it.
    engine::GameObject* marker = Widgets::MakeStretched("currentTheme", grid->transform());
    // Being stretched, the marker is 24 larger than its parent in each direction, which leaves a
    // rim of 12 on each side.
    marker->transform()->SetSizeDelta({24, 24});
    Widgets::AddRounded(marker, Theme::kAccent, 18)->raycastTarget = false;
    // Hidden until OnChanged has an entry to put it on.
    marker->SetActive(false);

    auto* picker = f.root->AddComponent<UIBackground>();
    picker->itemParent = grid->transform();
    picker->currentObject = marker->transform();
    picker->makeItem = MakeEntry;
    return f.root;
}

}  // namespace Kelvor::UI

}  // namespace twofold
