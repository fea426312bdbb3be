/*
 * Hosts the local ad service inside a scene and mirrors its state in a widget tree that is built
 * once and then updated by polling. Awake creates the service on the scene's clock, registers it
 * as the current one and builds the widgets; each Update advances the service and then calls
 * Refresh, which shows, hides and fills them. Input flows the other way: the button handlers only
 * call the service, and the screen changes when a later Refresh reads the new state. Banner tiles
 * and full-screen artwork are rebuilt only when the theme or the ad id changes, while countdowns
 * and hints follow on every refresh.
 */
#include "services/ads/house_ad_overlay.h"

#include <cmath>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/time/time.h"
#include "locale/lookup.h"

namespace twofold::services {

namespace {

using engine::Color;
using engine::Vector2;

constexpr Color kAdBackground{0.05f, 0.05f, 0.13f, 1};
constexpr Color kAdPanel{0.16f, 0.15f, 0.36f, 1};
constexpr Color kAdText{1, 1, 1, 1};
constexpr Color kAdMuted{0.70f, 0.72f, 0.90f, 1};
constexpr Color kAdAccent{1.00f, 0.62f, 0.11f, 1};
constexpr Color kBannerColor{0.10f, 0.10f, 0.24f, 1};
// Block colours of the house ads' tiles, lowest value first.
constexpr Color kTiles[] = {{0.93f, 0.36f, 0.45f, 1}, {0.98f, 0.60f, 0.20f, 1}, {0.99f, 0.83f, 0.25f, 1},
                            {0.33f, 0.80f, 0.45f, 1}, {0.22f, 0.70f, 0.93f, 1}, {0.55f, 0.42f, 0.95f, 1}};
constexpr const char* kIconClose = "\xef\x80\x8d";  // times
// ShowTheme has one branch per remainder of this count and kBannerLines one line for each, so a
// new theme has to be added in all three places.
constexpr int kThemeCount = 3;

// The anchor also serves as the pivot, so position is the offset between matching points of the
// rectangle and its parent. With anchor {1, 1} and position {-40, -40}, the top right corner sits
// 40 units inside the parent's top right corner.
engine::GameObject* Rect(const char* name, engine::Transform* parent, Vector2 size, Vector2 position,
                         Vector2 anchor = {0.5f, 0.5f}) {
    engine::GameObject* go = engine::GameObject::CreateUI(name, parent);
    engine::Transform* t = go->transform();
    t->SetAnchors(anchor, anchor);
    t->SetPivot(anchor);
    t->SetSizeDelta(size);
    t->SetAnchoredPosition(position);
    return go;
}

// Refresh runs every frame an ad shows: a text is looked up again only when it changes.
void ShowText(engine::Text* t, const locale::Message& text) {
    if (t->message() != text || t->message().empty()) t->SetMessage(text);
}

// A radius of 0 leaves the image's default shape in place.
engine::Image* Fill(engine::GameObject* go, Color color, float radius = 0) {
    auto* img = go->AddComponent<engine::Image>();
    img->color = color;
    if (radius > 0) {
        img->shape = engine::ImageShape::RoundedRectangle;
        img->cornerRadius = radius;
    }
    return img;
}

// Text that does not fit its box, such as a long translation, may shrink to half the given size:
// 40 goes down to 20 at the least.
engine::Text* Label(engine::Transform* parent, const char* name, locale::Message text, float size,
                    Color color, Vector2 box, Vector2 position) {
    auto* t = Rect(name, parent, box, position)->AddComponent<engine::Text>();
    t->SetMessage(std::move(text));
    t->fontSize = size;
    t->color = color;
    t->bestFit = true;
    t->minFontSize = size * 0.5f;
    t->wrap = true;
    return t;
}

// The value doubles with each index: 0 shows 2, 2 shows 8 and 5 shows 64. Colours repeat after
// six, so index 6 shows 128 in the colour of index 0. The index must not be negative, as it
// selects from kTiles and is a shift count.
void Tile(engine::Transform* parent, int index, float side, Vector2 position) {
    engine::Image* img = Fill(Rect("tile", parent, {side, side}, position), kTiles[index % 6], side * 0.18f);
    img->hasShadow = true;
    img->shadowColor = Color(0, 0, 0, 0.35f);
    img->shadowOffset = {0, -side * 0.08f};
    Label(img->transform(), "value", locale::Untranslated(std::to_string(2 << index)), side * 0.42f, kAdText,
          {side, side}, {});
}

}  // namespace

HouseAdOverlay* BuildHouseAdOverlay(AdServiceSettings settings) {
    engine::GameObject* go = engine::GameObject::CreateUI("AdsOverlay");
    auto* canvas = go->AddComponent<engine::Canvas>();
    // The overlay covers the other canvases only as long as they use a lower sorting order.
    canvas->sortingOrder = 1000;
    auto* overlay = go->AddComponent<HouseAdOverlay>();
    // Awake passes these settings to the service and Build takes the banner height and test label
    // from them, so they must be in place before Awake runs; later changes to this copy do not
    // resize the banner.
    overlay->settings = std::move(settings);
    return overlay;
}

// The order matters: Refresh reads the service and dereferences the widgets made by Build. Calling
// it here also hides the banner and the full-screen page, which Build leaves active, when nothing
// is showing.
void HouseAdOverlay::Awake() {
    service_ = std::make_unique<LocalAdService>(settings, engine::Scene::RequireActive().clock());
    LocalAdService::SetCurrent(service_.get());
    Build();
    Refresh();
}

void HouseAdOverlay::OnDestroy() {
    // There is no service if Awake never ran.
    if (!service_) return;
    service_->Shutdown();
    // The registration is cleared only if it still points to this service, so destroying an old
    // overlay does not unregister the service of a newer one.
    if (LocalAdService::Current() == service_.get()) LocalAdService::SetCurrent(nullptr);
}

void HouseAdOverlay::OnApplicationPause(bool paused) {
    if (service_) service_->NotifyAppState(paused ? AppState::Background : AppState::Foreground);
}

// Adds the artwork to parent without removing what is there, so the caller clears it first. All
// sizes and offsets are multiplied by scale, which keeps the layout's proportions.
void HouseAdOverlay::ShowTheme(engine::Transform* parent, int theme, float scale) {
    const Vector2 headline{900 * scale, 140 * scale}, box{900 * scale, 180 * scale};
    switch (theme % kThemeCount) {
        case 0:
            Label(parent, "headline", locale::Msg("Twofold themes"), 80 * scale, kAdText, headline,
                  {0, 270 * scale});
            Label(parent, "body",
                  locale::Msg("Forest, Candy, Starry night: pick the sky your blocks fall through."),
                  46 * scale, kAdMuted, box, {0, 110 * scale});
            // Three panels stand 260 units apart, centred on the middle one. They use colours 1, 3
            // and 5 and carry tiles 0, 2 and 4, that is the values 2, 8 and 32, so no tile has the
            // colour of its own panel.
            for (int i = 0; i < 3; ++i) {
                engine::Image* sky = Fill(
                    Rect("theme", parent, {220 * scale, 320 * scale}, {(i - 1) * 260 * scale, -160 * scale}),
                    kTiles[(i * 2 + 1) % 6], 30 * scale);
                sky->hasShadow = true;
                Tile(sky->transform(), i * 2, 110 * scale, {0, -40 * scale});
            }
            break;
        case 1:
            Label(parent, "headline", locale::Msg("Tip of the day"), 80 * scale, kAdText, headline,
                  {0, 270 * scale});
            Label(parent, "body",
                  locale::Msg("A block swallows every equal neighbour at once and doubles for each."),
                  46 * scale, kAdMuted, box, {0, 110 * scale});
            Tile(parent, 2, 170 * scale, {-200 * scale, -160 * scale});
            Tile(parent, 2, 170 * scale, {0, -160 * scale});
            Tile(parent, 4, 170 * scale, {200 * scale, -160 * scale});
            break;
        default:
            Label(parent, "headline", locale::Msg("Coming up next"), 80 * scale, kAdText, headline,
                  {0, 270 * scale});
            Label(parent, "body",
                  locale::Msg("Every colour is a value: how far up the ladder will you merge?"), 46 * scale,
                  kAdMuted, box, {0, 110 * scale});
            // Subtracting 2.5 centres the six tiles: at scale 1 they run from x = -350 to 350 in
            // steps of 140, with gaps of 20 between tiles 120 wide.
            for (int i = 0; i < 6; ++i)
                Tile(parent, i, 120 * scale, {(i - 2.5f) * 140 * scale, -160 * scale});
            break;
    }
}

// Creates every lasting widget once and keeps references for Refresh. Texts that depend on the ad
// start empty, and the artwork containers are filled later.
void HouseAdOverlay::Build() {
    engine::Transform* root = transform();
    // The banner strip along the bottom edge; it takes taps (an ad click), nothing behind it does.
    const float h = static_cast<float>(settings.bannerHeight);
    engine::GameObject* banner = Rect("adBanner", root, {1080, h}, {0, 0}, {0.5f, 0});
    Fill(banner, kBannerColor);
    banner->AddComponent<engine::Button>()->onClick.Add([this] {
        if (service_) service_->ClickBanner();
    });
    banner_ = banner;
    bannerText_ = Label(banner->transform(), "bannerText", {}, 40, kAdText, {700, h * 0.8f}, {150, 0});
    bannerText_.Get()->alignment = engine::TextAnchor::MiddleLeft;
    // The tag's offset follows the banner height: at 150 its centre is at y = 51, so its box of
    // height 40 ends 4 units below the top edge.
    Label(banner->transform(), "adTag", settings.testMode ? locale::Msg("Test ad") : locale::Msg("Ad"), 26,
          kAdMuted, {140, 40}, {-440, h * 0.5f - 24});

    engine::GameObject* full = engine::GameObject::CreateUI("adFullScreen", root);
    full->transform()->Stretch();
    Fill(full, kAdBackground);
    full->AddComponent<engine::Button>()->onClick.Add([this] {
        if (service_) service_->UserClickAd();
    });
    fullScreen_ = full;
    headerText_ = Label(full->transform(), "adHeader", {}, 40, kAdMuted, {600, 70}, {-170, 880});
    engine::Image* panel = Fill(Rect("adPanel", full->transform(), {960, 1000}, {0, 60}), kAdPanel, 60);
    panel->hasShadow = true;
    panel->shadowColor = Color(0, 0, 0, 0.5f);
    panel->shadowOffset = {0, -16};
    // The artwork gets a container of its own so that Refresh can destroy all its children for a
    // new ad without touching the panel.
    fullContent_ = Rect("adContent", panel->transform(), {960, 1000}, {});

    engine::GameObject* track = Rect("adCountdownTrack", full->transform(), {640, 28}, {0, -760});
    Fill(track, Color(1, 1, 1, 0.14f), 14);
    // The bar must stay a direct child of the track, because Refresh hides the whole countdown
    // through the bar's parent.
    engine::Image* ring = Fill(Rect("adCountdownBar", track->transform(), {640, 28}, {}), kAdAccent, 14);
    ring->filled = true;
    ring->fillMethod = engine::FillMethod::Horizontal;
    countdownRing_ = ring;
    countdownText_ = Label(full->transform(), "adCountdown", {}, 64, kAdText, {760, 120}, {0, -660});
    closeHint_ = Label(full->transform(), "adCloseHint", {}, 40, kAdMuted, {760, 80}, {0, -850});

    engine::GameObject* close = Rect("adCloseButton", full->transform(), {130, 130}, {-40, -40}, {1, 1});
    // A radius of half the side turns the square into a circle.
    Fill(close, Color(1, 1, 1, 0.16f), 65);
    closeButton_ = close->AddComponent<engine::Button>();
    closeButton_.Get()->onClick.Add([this] {
        if (service_) service_->UserClose();
    });
    closeLabel_ =
        Label(close->transform(), "icon", locale::Untranslated(kIconClose), 64, kAdText, {130, 130}, {});
    // The close symbol comes from the icon font, so the label must not keep its default text font.
    closeLabel_.Get()->font = engine::FontKind::Icon;
}

void HouseAdOverlay::Update() {
    if (!service_) return;
    // Unscaled time keeps the ad's countdown and close delay running even when the game's time
    // scale is 0. Ticking before Refresh lets the same frame draw the result.
    service_->Tick(engine::Time::unscaledDeltaTime());
    Refresh();
    // A showing ad counts its own time (reward, close button): an idle window wakes for it.
    if (service_->presentation())
        if (engine::Scene* scene = engine::Scene::Active()) scene->RequestFrameIn(0.1);
}

// Needs both the service and the widgets from Build; the references are used without null checks.
void HouseAdOverlay::Refresh() {
    const bool bannerOn = service_->bannerVisible();
    banner_.Get()->SetActive(bannerOn);
    // bannerTheme_ starts at -1, so theme 0 also counts as a change the first time. A hidden
    // banner keeps its content and reuses it if it returns with the same theme.
    if (bannerOn && bannerTheme_ != service_->bannerTheme()) {
        bannerTheme_ = service_->bannerTheme();
        static const char* kBannerLines[kThemeCount] = {
            locale::Mark("New skies for your blocks: try the Twofold themes"),
            locale::Mark("Tip: chain merges for a combo bonus"),
            locale::Mark("How high can you merge? Play Twofold today")};
        bannerText_.Get()->SetMessage(locale::Msg(kBannerLines[bannerTheme_ % kThemeCount]));
        if (bannerContent_) engine::Destroy(bannerContent_.Get());
        engine::GameObject* tiles = Rect("bannerTiles", banner_.Get()->transform(), {200, 100}, {-360, 0});
        // Each theme takes the next pair of tiles: theme 0 shows 2 and 4, theme 1 shows 8 and 16.
        // They are centred at x = -47 and 47 within their container.
        for (int i = 0; i < 2; ++i) Tile(tiles->transform(), bannerTheme_ * 2 + i, 80, {(i - 0.5f) * 94, 0});
        bannerContent_ = tiles;
    }

    const AdPresentation* p = service_->presentation();
    fullScreen_.Get()->SetActive(p != nullptr);
    if (!p) {
        // Forgetting the id makes the next presentation rebuild its artwork, whatever its id. The
        // old artwork stays in the hidden page until then.
        shownId_ = 0;
        return;
    }
    // The artwork is built once per ad; doing it on every refresh would destroy and recreate the
    // tiles each frame.
    if (shownId_ != p->id) {
        shownId_ = p->id;
        for (const auto& child : fullContent_.Get()->children()) engine::Destroy(child.get());
        ShowTheme(fullContent_.Get()->transform(), p->theme, 1);
    }
    // The kind is translated first and then inserted into the header, which has its own
    // translation, so both parts appear in the player's language.
    const std::string kind = p->format == AdFormat::Rewarded  ? locale::Tr("Rewarded video")
                             : p->format == AdFormat::AppOpen ? locale::Tr("Welcome back")
                                                              : locale::Tr("Advertisement");
    // TRANSLATORS: the header of a full-screen ad; {kind} is "Rewarded video", "Welcome back" or
    // "Advertisement".
    locale::Message header = settings.testMode ? locale::Msg("Test ad | {kind}") : locale::Msg("Ad | {kind}");
    ShowText(headerText_.Get(), header.With("kind", kind));
    const AdBehaviour& b = service_->settings().defaults;
    const bool rewarded = p->format == AdFormat::Rewarded;
    // The countdown bar is for rewarded ads only and disappears once the reward is earned.
    countdownRing_.Get()->transform()->parent()->gameObject()->SetActive(rewarded && !p->rewardEarned);
    if (rewarded) {
        // Rounding up shows 5 while 4.2 seconds are left, so the number does not reach 0 before
        // the time has run out.
        const int left = static_cast<int>(std::ceil(p->rewardLeft));
        ShowText(countdownText_.Get(), p->rewardEarned ? locale::Msg("Reward earned!")
                                                       : locale::Untranslated(std::to_string(left)));
        const double total = b.rewardedSeconds > 0 ? b.rewardedSeconds : 1;
        countdownRing_.Get()->fillAmount = static_cast<float>(p->rewardLeft / total);
        ShowText(closeHint_.Get(), p->rewardEarned ? locale::Msg("The reward is yours: close the video")
                                                   : locale::Msg("Closing now forfeits the reward"));
    } else if (p->format == AdFormat::Interstitial) {
        const int left = static_cast<int>(std::ceil(b.closeButtonDelay - p->shownFor));
        ShowText(countdownText_.Get(), {});
        // TRANSLATORS: {seconds} counts down to when the ad's close cross appears.
        locale::Message wait = locale::Msg("You can close this ad in {seconds}");
        // The service decides when the ad can close. Until it does, the hint shows at least 1, so
        // it never counts to 0 or below while the cross is still hidden.
        ShowText(closeHint_.Get(), p->canClose ? locale::Message() : wait.With("seconds", std::max(left, 1)));
    } else {
        // The countdown label is shared by all formats, so it is emptied here; otherwise the text
        // of an earlier rewarded ad would remain.
        ShowText(countdownText_.Get(), {});
        ShowText(closeHint_.Get(), locale::Msg("Tap the cross to continue to Twofold"));
    }
    // The cross follows the service's canClose for every format, so the closing rules stay in the
    // service and are not repeated here.
    closeButton_.Get()->gameObject()->SetActive(p->canClose);
}

}  // namespace twofold::services
