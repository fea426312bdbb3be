/*
 * Builds the game's screens and registers them with a new UIManager. BuildScreenLayer is the entry
 * point: it creates the common parent, the coin burst and the manager, then calls one builder per
 * screen and hands over the screen object found on each returned root. Screens without a builder
 * of their own come from the kPlaceholders table. The builders also fill in the references that
 * components such as UIToast, UILoading and UIYesNoPopup work with, so a widget changed here must
 * still be assigned to its component.
 */
#include "ui/frames/screen_layer.h"

#include <string>

#include "engine/core/scene.h"
#include "ui/frames/screen_frames.h"
#include "ui/loading/ui_coin_fx.h"
#include "ui/loading/ui_loading.h"
#include "ui/loading/ui_waiting.h"
#include "ui/popups/ui_combo_toast.h"
#include "ui/popups/ui_toast.h"
#include "ui/popups/ui_video_reward.h"
#include "ui/popups/ui_yes_no_popup.h"
#include "ui/widgets/ui_theme.h"
#include "ui/widgets/ui_widgets.h"

namespace twofold {

namespace Kelvor::UI {

using engine::Vector2;
using Widgets::ButtonStyle;

namespace {

struct Placeholder {
    UIName name;
    UIType type;
    // Message key, looked up by Title() when the screen is built. It must not be null, because
    // Title() reads its first character; an empty string stands for no title.
    const char* title;
    bool backable;
};

// Popups that the game waits on (it hides them itself, with a callback) are not closed by back.
constexpr Placeholder kPlaceholders[] = {
    {UIName::Main, UIType::Scene, "Twofold", false},
    {UIName::SelectLevel, UIType::Scene, locale::Mark("Select level"), false},
    {UIName::Gameplay, UIType::Scene, "", false},
    {UIName::Pause, UIType::Popup, locale::Mark("Paused"), false},
    {UIName::Setting, UIType::Popup, locale::Mark("Settings"), true},
    {UIName::Shop, UIType::Popup, locale::Mark("Shop"), true},
    {UIName::GameComplete, UIType::Popup, locale::Mark("Complete"), false},
    {UIName::Gameover, UIType::Popup, locale::Mark("Game over"), false},
    {UIName::Rate, UIType::Popup, locale::Mark("Rate us"), true},
    {UIName::DailyReward, UIType::Popup, locale::Mark("Daily reward"), true},
    {UIName::DailyQuest, UIType::Popup, locale::Mark("Daily quests"), true},
    {UIName::Themes, UIType::Popup, locale::Mark("Themes"), true},
    {UIName::WaitGameOver, UIType::Popup, locale::Mark("No more space"), false},
    {UIName::NextBlock, UIType::Popup, locale::Mark("New block"), false},
    {UIName::StartBlock, UIType::Popup, locale::Mark("Start block"), false},
    {UIName::Promote, UIType::Popup, locale::Mark("Special offer"), true},
    {UIName::NewQueueBlock, UIType::Popup, locale::Mark("New range"), false},
    {UIName::Statistics, UIType::Popup, locale::Mark("Statistics"), true},
    {UIName::Achievements, UIType::Popup, locale::Mark("Achievements"), true},
    {UIName::DailyChallenge, UIType::Popup, locale::Mark("Daily challenge"), true},
};

locale::Message Title(const char* title) {
    return *title ? locale::Msg(title) : locale::Message();
}

// Returns the first row with this name, or null. The pointer refers to the constant table, so it
// stays valid for the whole run.
const Placeholder* FindPlaceholder(UIName name) {
    for (const auto& p : kPlaceholders)
        if (p.name == name) return &p;
    return nullptr;
}

}  // namespace

// A name that has no row in the table gives null, so callers with arbitrary names must check.
// Scene rows get a full-screen frame and the rest a popup frame. Gameplay is the one scene built
// without the opaque background.
engine::GameObject* BuildPlaceholderScreen(engine::Transform* parent, UIName name) {
    const Placeholder* p = FindPlaceholder(name);
    if (!p) return nullptr;
    ScreenFrame f =
        p->type == UIType::Scene
            ? BuildFullScreenFrame(parent, name, p->type, Title(p->title), name != UIName::Gameplay)
            : BuildPopupFrame(parent, name, Title(p->title), {900, 900}, p->backable, p->type);
    // BuildFullScreenFrame does not set backable, so the table's value is applied here. For popups
    // it repeats what withClose has already set.
    f.screen->backable = p->backable;
    // A popup nothing has filled yet says so, instead of opening as an empty panel.
    if (p->type == UIType::Popup) {
        Widgets::MakeIcon(f.body, "soonIcon", Theme::kIconHourglass, 150, Theme::kMuted, {300, 200}, {0, 70});
        Widgets::MakeText(f.body, "soonText", locale::Msg("Coming soon"), Theme::kBodySize, Theme::kBody,
                          {700, 90}, {0, -110});
    }
    return f.root;
}

// Also handed to the manager as the builder for pooled copies, so each call must produce a
// complete toast that shares no widgets with an earlier one.
engine::GameObject* BuildToast(engine::Transform* parent) {
    engine::GameObject* root =
        Widgets::MakeRect("UIFloat-Toast", parent, Theme::kToastSize, {0, Theme::kToastTop}, {0.5f, 1});
    auto* toast = root->AddComponent<UIToast>();
    toast->name = UIName::Toast;
    toast->type = UIType::Float;
    toast->backable = false;
    toast->mRectTransform = root->transform();
    // The order follows ToastType: Normal, Warning, Success, Error. A new kind needs an entry
    // here, in the three theme colour tables and in kToastTypeCount.
    toast->iconSprites = {Theme::kIconInfo, Theme::kIconWarning, Theme::kIconCheck, Theme::kIconError};
    for (int i = 0; i < kToastTypeCount; ++i) {
        toast->textColors[static_cast<size_t>(i)] = Theme::kToastText[i];
        toast->backgroundColors[static_cast<size_t>(i)] = Theme::kToastBackground[i];
        toast->iconColors[static_cast<size_t>(i)] = Theme::kToastIconBadge[i];
    }
    // A corner radius of half the height makes the short ends full half circles.
    engine::Image* pill = Widgets::AddRounded(root, Theme::kToastBackground[0], Theme::kToastSize.y / 2);
    pill->hasShadow = true;
    pill->shadowColor = Theme::kPanelShadow;
    pill->shadowOffset = {0, -8};
    pill->raycastTarget = false;  // a toast never swallows a tap
    toast->background = pill;

    const float h = Theme::kToastSize.y;
    engine::GameObject* badge =
        Widgets::MakeRect("iconBadge", root->transform(), {h - 28, h - 28}, {14, 0}, {0, 0.5f});
    auto* badgeImage = badge->AddComponent<engine::Image>();
    badgeImage->shape = engine::ImageShape::Circle;
    badgeImage->color = Theme::kToastIconBadge[0];
    badgeImage->raycastTarget = false;
    toast->iconBadge = badgeImage;
    toast->icon = Widgets::MakeIcon(badge->transform(), "icon", Theme::kIconInfo, h * 0.46f, Theme::kTitle,
                                    {h - 28, h - 28});

    // With height h and width x, the text starts at h + 10, just past the badge, and is x - h - 50
    // wide, so it ends 40 short of the right edge. This counts from the left only because the
    // anchors and pivot are moved there below.
    engine::Text* text = Widgets::MakeText(root->transform(), "toastText", {}, 44, Theme::kToastText[0],
                                           {Theme::kToastSize.x - h - 50, h - 20}, {h + 10, 0},
                                           engine::TextAnchor::MiddleLeft);
    text->transform()->SetAnchors({0, 0.5f}, {0, 0.5f});
    text->transform()->SetPivot({0, 0.5f});
    text->wrap = true;  // a long message (a damaged file's name) takes two or three lines
    toast->toastText = text;

    // The root itself is passed as the panel, so the whole pill scales as well as fades; a popup
    // scales only its inner panel.
    AddStandardTransition(toast, root->transform());
    return root;
}

engine::GameObject* BuildComboToast(engine::Transform* parent) {
    engine::GameObject* root = Widgets::MakeRect("UIFloat-ComboToast", parent, {760, 180}, {0, 260});
    auto* screen = root->AddComponent<UIObject>();
    screen->name = UIName::ComboToast;
    screen->type = UIType::Float;
    screen->backable = false;
    // Set on the group, so taps pass through the text too, which has no such setting of its own
    // here. The standard transition is not added to this screen.
    root->AddComponent<engine::CanvasGroup>()->blocksRaycasts = false;
    auto* combo = root->AddComponent<UIComboToast>();
    combo->rectTransform = root->transform();
    engine::Text* text =
        Widgets::MakeText(root->transform(), "text", {}, Theme::kComboSize, Theme::kCombo, {760, 180});
    text->outline = true;
    text->outlineColor = engine::Color(0.35f, 0.12f, 0.0f, 0.8f);
    combo->text = text;
    engine::GameObject* img = Widgets::MakeRect("image", root->transform(), {170, 170});
    auto* image = img->AddComponent<engine::Image>();
    image->raycastTarget = false;
    image->preserveAspect = true;
    // The image starts switched off, so at first only the text object is active.
    img->SetActive(false);
    combo->image = image;
    return root;
}

engine::GameObject* BuildYesNoDialog(engine::Transform* parent) {
    // The empty title still yields a text object, because DecoratePopup always creates one. That
    // is what lets the dialog be given f.title below.
    ScreenFrame f = BuildPopupFrame(parent, UIName::YesNo, {}, {900, 660}, /*withClose=*/false);
    // Must follow BuildPopupFrame, which sets backable to the value of withClose, false here.
    f.screen->backable = true;  // back closes the dialog without a choice
    auto* dialog = f.root->AddComponent<UIYesNoPopup>();
    dialog->UIObject = f.screen;
    dialog->close = [] { UIManager::Hide(UIName::YesNo); };
    dialog->titleText = f.title;
    dialog->descriptionText =
        Widgets::MakeText(f.body, "descriptionText", {}, Theme::kBodySize, Theme::kBody, {780, 200}, {0, 70});
    dialog->descriptionText->bold = false;
    dialog->descriptionText->wrap = true;
    const Vector2 size{360, Theme::kButtonHeight};
    // Both buttons are 360 wide and centred 210 from the middle: they cover 30 to 390 on each
    // side, which leaves a gap of 60 between them and 60 to each edge of the 900 wide panel.
    auto* yes =
        Widgets::MakeButton(f.panel, "yesButton", locale::Msg("YES"), size, {210, 70}, ButtonStyle::Primary);
    auto* no =
        Widgets::MakeButton(f.panel, "noButton", locale::Msg("NO"), size, {-210, 70}, ButtonStyle::Secondary);
    // With anchor and pivot at the bottom centre, the 70 in the positions above is the distance
    // from the panel's lower edge. The buttons sit in the panel rather than the body for that
    // reason.
    for (auto* b : {yes, no}) {
        b->transform()->SetAnchors({0.5f, 0}, {0.5f, 0});
        b->transform()->SetPivot({0.5f, 0});
    }
    dialog->yesButton = yes;
    dialog->noButton = no;
    return f.root;
}

engine::GameObject* BuildVideoReward(engine::Transform* parent) {
    ScreenFrame f = BuildPopupFrame(parent, UIName::VideoReward, locale::Msg("Free reward"), {880, 1000},
                                    /*withClose=*/true);
    f.screen->available = false;
    auto* offer = f.root->AddComponent<UIVideoReward>();

    engine::GameObject* coin = Widgets::MakeRect("rewardImage", f.body, {220, 220}, {0, 170});
    Widgets::MakeIcon(coin->transform(), "glyph", Theme::kIconDollar, 120, Theme::kCoinShadow, {220, 220});
    offer->rewardImage = Widgets::AddCoinDisc(coin, 12);
    offer->rewardText = Widgets::MakeText(f.body, "rewardText", locale::Untranslated("0"), 96, Theme::kCoin,
                                          {600, 120}, {0, -16});
    offer->rewardText->outline = true;
    offer->descriptionText = Widgets::MakeText(f.body, "descriptionText", {}, Theme::kBodySize, Theme::kBody,
                                               {760, 120}, {0, -136});
    offer->descriptionText->bold = false;
    offer->descriptionText->wrap = true;

    auto* accept =
        Widgets::MakeButton(f.panel, "button", locale::Msg("WATCH"), {520, Theme::kButtonHeight}, {0, 70});
    accept->transform()->SetAnchors({0.5f, 0}, {0.5f, 0});
    accept->transform()->SetPivot({0.5f, 0});
    // The label is found by its object name. If MakeButton named it differently, this block would
    // be skipped without notice and the label would stay under the icon.
    if (auto* label = accept->transform()->Find("label"))
        if (auto* t = label->gameObject()->GetComponent<engine::Text>()) {
            t->transform()->SetAnchoredPosition({60, 0});  // clear of the video icon
            // The label now covers -110 to 230 from the button's centre. The icon, 80 wide and
            // centred at -150, covers -190 to -110, so the two meet without overlapping.
            t->transform()->SetSizeDelta({340, 120});
        }
    Widgets::MakeIcon(accept->transform(), "icon", Theme::kIconVideo, 56, Theme::kTitle, {80, 80}, {-150, 0});
    offer->button = accept;
    return f.root;
}

// One screen with two forms, each under its own child object, so that UILoading can be given both
// and either can be switched as a whole. The progress form starts active and the waiting form
// inactive.
engine::GameObject* BuildLoadingScreen(engine::Transform* parent) {
    engine::GameObject* root = MakeScreenRoot(parent, UIName::Loading, UIType::Normal);
    auto* screen = root->AddComponent<UIObject>();
    screen->name = UIName::Loading;
    screen->type = UIType::Normal;
    screen->backable = false;
    auto* loading = root->AddComponent<UILoading>();

    // Progress form: the title over an opaque background, a bar and its percentage.
    engine::GameObject* bar = Widgets::MakeStretched("processBar", root->transform());
    bar->AddComponent<engine::Image>()->color = Theme::kSceneBackground;
    Widgets::MakeText(bar->transform(), "title", locale::Untranslated("TWOFOLD"), 150, Theme::kTitle,
                      {960, 220}, {0, 260});
    engine::GameObject* track = Widgets::MakeRect("track", bar->transform(), {760, 56}, {0, -380});
    Widgets::AddRounded(track, Theme::kPanelInset, 28);
    engine::GameObject* fillObject = Widgets::MakeStretched("fill", track->transform());
    engine::Image* fill = Widgets::AddRounded(fillObject, Theme::kAccent, 28);
    // The bar's image keeps the full width of the track; fillAmount, from 0 to 1, decides how much
    // of it is drawn.
    fill->filled = true;
    fill->fillMethod = engine::FillMethod::Horizontal;
    fill->fillAmount = 0;
    loading->processBar = bar;
    loading->fill = fill;
    loading->textPercent = Widgets::MakeText(bar->transform(), "textPercent", locale::Untranslated("00 %"),
                                             48, Theme::kBody, {400, 80}, {0, -460});

    // Waiting form: a dim layer with a spinner.
    engine::GameObject* waiting = Widgets::MakeStretched("waitingObject", root->transform());
    Widgets::MakeBackdrop(waiting->transform());
    engine::GameObject* spinnerObject =
        Widgets::MakeRect("UINormal-Waiting", waiting->transform(), {220, 220});
    Widgets::AddRounded(spinnerObject, Theme::kPanel, 60)->hasShadow = true;
    // The spinner has its own screen component on a child object. BuildScreenLayer registers only
    // the one on the root; the spinner is reached through loading->waitingSpinner.
    auto* spinner = spinnerObject->AddComponent<UIWaiting>();
    spinner->backable = false;
    spinner->iconRect = Widgets::MakeIcon(spinnerObject->transform(), "icon", Theme::kIconSpinner, 110,
                                          Theme::kAccent, {130, 130})
                            ->transform();
    waiting->SetActive(false);
    loading->waitingObject = waiting;
    loading->waitingSpinner = spinner;

    AddStandardTransition(screen, nullptr);
    return root;
}

engine::GameObject* BuildCoinBurst(engine::Transform* parent) {
    engine::GameObject* root = Widgets::MakeRect("UICoinFx", parent, {10, 10}, {0, 0});
    // CoinBurst is added first because UICoinFx::Awake looks for it on the same object when coinFx
    // is unset.
    root->AddComponent<CoinBurst>();
    root->AddComponent<UICoinFx>();
    return root;
}

UIManager* BuildScreenLayer(engine::Canvas* canvas) {
    engine::Scene& scene = engine::Scene::RequireActive();
    UIManager* manager = nullptr;
    {
        // The manager wakes once everything is registered: that is when it initialises screens.
        engine::Scene::ConstructionScope scope(scene);
        engine::Transform* canvasTransform = canvas->transform();
        engine::GameObject* uiParent = Widgets::MakeStretched("UIParent", canvasTransform);
        engine::Transform* under = uiParent->transform();
        // Attached to the canvas after UIParent, and not inside it, so the coins come later among
        // the canvas's children and lie over the screens.
        BuildCoinBurst(canvasTransform);

        engine::GameObject* managerObject = engine::GameObject::Create("UIManager", canvasTransform);
        manager = managerObject->AddComponent<UIManager>();
        // These references are set inside the construction scope, so they are in place before the
        // manager wakes.
        manager->canvas = canvas;
        manager->UIParent = under;

        manager->Register(BuildLoadingScreen(under)->GetComponent<UIObject>());
        // The names come straight from the table, so BuildPlaceholderScreen finds a row for each
        // one and the result can be used without a null check.
        for (const auto& p : kPlaceholders)
            manager->Register(BuildPlaceholderScreen(under, p.name)->GetComponent<UIObject>());
        manager->Register(BuildYesNoDialog(under)->GetComponent<UIObject>());
        // BuildToast is used twice: called once for the first toast, then passed as a function so
        // that further copies can be built.
        manager->Register(BuildToast(under)->GetComponent<UIObject>(), BuildToast, /*pooledCopies=*/true);
        manager->Register(BuildComboToast(under)->GetComponent<UIObject>(), BuildComboToast);
        // Only the builder is registered; no video reward object is created at this point.
        manager->RegisterTemplate(BuildVideoReward);
    }
    return manager;
}

}  // namespace Kelvor::UI

}  // namespace twofold
