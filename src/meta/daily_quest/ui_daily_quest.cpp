/*
 * Builds the daily-quest popup and keeps its rows in step with the quest goals.
 * BuildDailyQuestScreen creates the rows without data; Initialise fills them once the manager's
 * quests are loaded, either on the load signal or from OnEnable when loading finished earlier. A
 * filled row points into the manager's list and listens to its goal, so progress and claims redraw
 * it without polling. A tap goes to DailyQuestManager::Claim, and the goal's signals bring the
 * result back to the row.
 */
#include "meta/daily_quest/ui_daily_quest.h"

#include "locale/number_style.h"
#include "meta/daily_quest/daily_quest_manager.h"
#include "ui/frames/screen_frames.h"
#include "ui/widgets/ui_theme.h"
#include "ui/widgets/ui_widgets.h"

namespace twofold {

namespace Theme = Kelvor::UI::Theme;
namespace Widgets = Kelvor::UI::Widgets;
using engine::Vector2;

namespace {

void SetShown(engine::GameObject* go, bool shown) {
    if (go && go->activeSelf() != shown) go->SetActive(shown);
}

constexpr float kItemWidth = 820, kItemHeight = 210, kItemStep = 222;

// Children are created back to front: the 170-wide glow comes before the 140-wide disc and so
// shows as a 15-unit rim around it, with the icon and target text on top. The glow, claim marker
// and check mark start hidden until Fill and Refresh decide on them.
UIDailyQuestItem* MakeItem(engine::Transform* parent, QuestID id, float y) {
    engine::Button* b =
        Widgets::MakeButton(parent, "quest" + std::string(QuestIDName(id)) + "Button", {},
                            {kItemWidth, kItemHeight}, {0, y}, Widgets::ButtonStyle::Secondary);
    auto* item = b->gameObject()->AddComponent<UIDailyQuestItem>();
    item->button = b;
    engine::Transform* t = b->transform();

    engine::GameObject* glow = Widgets::MakeRect("specialEffect", t, {170, 170}, {-310, 0});
    auto* glowImage = glow->AddComponent<engine::Image>();
    glowImage->shape = engine::ImageShape::Circle;
    glowImage->color = Theme::kCombo;
    // Raycasts pass through, so a tap on the glow still reaches the row's button; the disc, bar
    // and marker do the same.
    glowImage->raycastTarget = false;
    glow->SetActive(false);
    item->specialEffect = glow;
    engine::GameObject* disc = Widgets::MakeRect("iconDisc", t, {140, 140}, {-310, 0});
    auto* discImage = disc->AddComponent<engine::Image>();
    discImage->shape = engine::ImageShape::Circle;
    discImage->color = Theme::kPanelInset;
    discImage->raycastTarget = false;
    item->iconDisc = discImage;
    item->icon = Widgets::MakeIcon(t, "icon", "", 64, Theme::kCoin, {140, 140}, {-310, 0});
    item->targetText = Widgets::MakeText(t, "target", {}, 46, Theme::kTitle, {140, 70}, {-310, 0});

    item->description = Widgets::MakeText(t, "description", {}, 38, Theme::kTitle, {430, 64}, {-25, 42},
                                          engine::TextAnchor::MiddleLeft);
    engine::GameObject* bar = Widgets::MakeRect("bar", t, {430, 44}, {-25, -40});
    Widgets::AddRounded(bar, Theme::kPanelInset, 22)->raycastTarget = false;
    engine::GameObject* fill = Widgets::MakeRect("fill", bar->transform(), {430, 44});
    engine::Image* fillImage = Widgets::AddRounded(fill, Theme::kToastIconBadge[2], 22);
    fillImage->raycastTarget = false;
    fillImage->filled = true;
    fillImage->fillMethod = engine::FillMethod::Horizontal;
    item->fillImage = fillImage;
    item->progressText = Widgets::MakeText(bar->transform(), "progress", {}, 32, Theme::kTitle, {430, 44});

    engine::GameObject* coin = Widgets::MakeRect("coin", t, {50, 50}, {270, 42});
    Widgets::AddCoinDisc(coin, 4);
    item->rewardText = Widgets::MakeText(t, "reward", {}, 44, Theme::kCoin, {110, 64}, {355, 42},
                                         engine::TextAnchor::MiddleLeft);
    engine::GameObject* marker = Widgets::MakeRect("claimMarker", t, {200, 70}, {300, -40});
    Widgets::AddRounded(marker, Theme::kAccent, 35)->raycastTarget = false;
    Widgets::MakeText(marker->transform(), "label", locale::Msg("CLAIM"), 38, Theme::kTitle, {200, 70});
    marker->SetActive(false);
    item->claimMarker = marker;
    engine::Text* check = Widgets::MakeIcon(t, "checkMark", Theme::kIconCheck, 70, Theme::kToastIconBadge[2],
                                            {100, 100}, {300, -40});
    check->gameObject()->SetActive(false);
    item->checkMark = check->gameObject();
    return item;
}

}  // namespace

// May be called again with the same or another entry: the old listeners and click handler are
// removed before new ones are added, so one tap claims once. Unhook has to come first because it
// compares against the previous data_.
void UIDailyQuestItem::Fill(DailyQuestData::Data& data) {
    Unhook();
    data_ = &data;
    if (auto* t = icon.Get()) t->text = data.icon;
    if (auto* t = description.Get()) t->SetMessage(data.description);
    if (auto* t = rewardText.Get())
        t->SetMessage(locale::Number(locale::GroupedInteger(static_cast<int>(data.rewardAmount))));
    const std::string target = data.goal ? data.goal->goalValueToString() : "";
    // The label "if" marks a target at or past the end of the number scale; such a quest gets the
    // glow and keeps its glyph instead of a coloured block. A missing goal gives an empty target,
    // which is not special.
    const bool special = target == "if";
    SetShown(specialEffect.Get(), special);
    if (auto* t = targetText.Get()) {
        t->text = target;
        SetShown(t->gameObject(), data.id == QuestID::CreateBlock && !special);
    }
    // The create quest shows its target block in place of the glyph.
    const bool block = data.id == QuestID::CreateBlock && !special;
    if (auto* t = icon.Get()) SetShown(t->gameObject(), !block);
    if (auto* g = dynamic_cast<QuestGoalBigNumber*>(data.goal.get()); g && block && blockColor)
        if (auto* disc = iconDisc.Get()) {
            disc->color = blockColor(g->goalValue);
            // The value reads as on a block of that colour: dark or white, whichever stands out.
            if (auto* t = targetText.Get(); t && blockInk) t->color = blockInk(disc->color);
        }
    if (QuestGoal* goal = data.goal.get()) {
        // The callbacks hold a reference that yields null once the row is gone, so a late signal
        // does nothing.
        engine::Ref<UIDailyQuestItem> self(this);
        changed_ = goal->OnChanged.Add([self] {
            if (UIDailyQuestItem* i = self.Get()) i->Refresh();
        });
        claimState_ = goal->OnClaimable.Add([self](bool claimable) {
            if (UIDailyQuestItem* i = self.Get()) i->OnClaimState(claimable);
        });
        hooked_ = goal;
    }
    if (engine::Button* b = button.Get()) {
        b->onClick.Remove(click_);
        // The handler keeps the entry's address, so the quest list must not move or drop its
        // entries while the row can be tapped.
        DailyQuestData::Data* entry = &data;
        click_ = b->onClick.Add([entry] { DailyQuestManager::Claim(*entry); });
    }
    Refresh();
}

// Reads everything from the quest entry, so it can be repeated freely; an unfilled row, or one
// without a goal, stays as it is.
void UIDailyQuestItem::Refresh() {
    if (!data_ || !data_->goal) return;
    const QuestGoal& g = *data_->goal;
    if (auto* t = progressText.Get()) t->text = g.currentAmountToString() + "/" + g.amountToString();
    SetShown(claimMarker.Get(), data_->isClaimable());
    SetShown(checkMark.Get(), data_->isClaim());
    if (auto* f = fillImage.Get()) f->fillAmount = g.GetProgress();
}

// Receives true when the goal becomes reached and false when it is claimed, so false shows the
// check mark. Refresh then sets both marks again from the entry, whose state has the last word.
void UIDailyQuestItem::OnClaimState(bool claimable) {
    SetShown(claimMarker.Get(), claimable);
    SetShown(checkMark.Get(), !claimable);
    Refresh();
}

// Forgets the goal in either case, so a second call removes nothing. hooked_ is only compared, not
// dereferenced, until it is known to match the entry's current goal.
void UIDailyQuestItem::Unhook() {
    // The goal may have been replaced since (a stored claim): only the one still in the list is ours.
    if (hooked_ && data_ && data_->goal.get() == hooked_) {
        hooked_->OnChanged.Remove(changed_);
        hooked_->OnClaimable.Remove(claimState_);
    }
    hooked_ = nullptr;
}

// Unhook reads through data_ into the manager's list, so it runs only while questDatas still finds
// that list.
void UIDailyQuestItem::OnDestroy() {
    if (DailyQuestManager::questDatas()) Unhook();
    if (engine::Button* b = button.Get()) b->onClick.Remove(click_);
}

void UIDailyQuest::Awake() {
    engine::Ref<UIDailyQuest> self(this);
    loadDone_ = DailyQuestManager::OnLoadDone.Add([self] {
        if (UIDailyQuest* q = self.Get()) q->Initialise();
    });
}

// Covers a screen first enabled after the load signal has gone out; later enablings just redraw
// the rows.
void UIDailyQuest::OnEnable() {
    if (!isInit && DailyQuestManager::Instance() && DailyQuestManager::Instance()->isLoaded) Initialise();
    for (auto& item : items)
        if (UIDailyQuestItem* i = item.Get()) i->Refresh();
}

void UIDailyQuest::OnDestroy() {
    DailyQuestManager::OnLoadDone.Remove(loadDone_);
}

// Pairs rows and quests by index up to the shorter list. Without a quest list isInit stays false,
// so the next OnEnable can try again; a further load signal fills the rows anew.
void UIDailyQuest::Initialise() {
    DailyQuestData* quests = DailyQuestManager::questDatas();
    if (!quests) return;
    for (size_t i = 0; i < items.size() && i < quests->datas.size(); ++i)
        if (UIDailyQuestItem* item = items[i].Get()) item->Fill(quests->datas[i]);
    isInit = true;
}

engine::GameObject* BuildDailyQuestScreen(engine::Transform* parent,
                                          std::function<engine::Color(BigNumber)> blockColor,
                                          std::function<engine::Color(engine::Color)> blockInk) {
    Kelvor::UI::ScreenFrame f =
        Kelvor::UI::BuildPopupFrame(parent, Kelvor::UI::UIName::DailyQuest, locale::Msg("Daily quests"),
                                    {940, Theme::kMenuPopupHeight}, true);
    f.panel->SetAnchoredPosition({0, Theme::kMenuPopupLift});
    auto* screen = f.root->AddComponent<UIDailyQuest>();
    screen->container = f.body;
    for (int i = 0; i < kQuestCount; ++i)
        screen->items.emplace_back(
            MakeItem(f.body, static_cast<QuestID>(i), 440 - kItemStep * static_cast<float>(i)));
    // Both functions may be empty: without blockColor the disc and the numerals keep the colours
    // MakeItem gave them, and blockInk alone has no effect.
    for (auto& item : screen->items) {
        item->blockColor = blockColor;
        item->blockInk = blockInk;
    }
    return f.root;
}

}  // namespace twofold
