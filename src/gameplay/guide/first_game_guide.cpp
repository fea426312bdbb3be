/*
 * Runs a three-step lesson on the live game: shoot any block, shoot one that merges, then shoot
 * once more with the waiting queue pointed out. Update drives it by watching the game's shot and
 * merge counts; the guide shoots nothing itself and changes the game only by replacing the first
 * queued block in PrepareMerge. step_ holds the running step and is empty before and after the
 * lesson, while decided_ records that the choice to run it or not has been made. Finishing,
 * skipping or signs of earlier play store a preference that stops later runs.
 */
#include "gameplay/guide/first_game_guide.h"

#include <array>

#include "base/numbers/big_number.h"
#include "base/numbers/game_block_extension.h"
#include "engine/canvas/canvas.h"
#include "engine/input/gamepad.h"
#include "engine/input/input_actions.h"
#include "engine/prefs/player_prefs.h"
#include "engine/render/camera.h"
#include "engine/tween/tween.h"
#include "flow/game/game_manager.h"
#include "gameplay/board/board.h"
#include "gameplay/queue/cell_queue_controller.h"
#include "gameplay/statistics/gameplay_statistics.h"
#include "services/ads/local_ad_service.h"
#include "ui/manager/ui_manager.h"
#include "ui/widgets/ui_theme.h"
#include "ui/widgets/ui_widgets.h"

namespace twofold {

namespace {

namespace Widgets = Kelvor::UI::Widgets;
namespace Theme = Kelvor::UI::Theme;
using engine::Vector2;
using engine::Vector3;

constexpr const char* kIconHandDown = "\xef\x82\xa7";  // hand-o-down
constexpr Vector2 kPanelSize{960, 330};
constexpr Vector2 kPanelOffset{0, 470};  // from the canvas's centre: over the board's empty top rows
constexpr float kPointerBob = 26;

// The columns a set-up looks at, the middle first.
constexpr std::array<int, 5> kColumnsByNearness{2, 1, 3, 0, 4};

// Steps count from 1, so a step's title is at index step - 1.
constexpr const char* kTitles[FirstGameGuide::kSteps] = {
    locale::Mark("Tap a column to shoot the block"),
    locale::Mark("Same numbers merge and double"),
    locale::Mark("The next blocks wait here"),
};

std::string Label(const BigNumber& value) {
    return GameBlockExtension::To2048String(value);
}

}  // namespace

bool FirstGameGuide::done() {
    // Only the key's presence counts, not its value.
    return engine::PlayerPrefs::HasKey(kDoneKey);
}

void FirstGameGuide::Awake() {
    Build();
    SetVisible(false);
}

void FirstGameGuide::OnDestroy() {
    // The canvas is created without this component as its parent, so it is destroyed by hand here.
    if (engine::GameObject* r = root_.Get()) engine::Destroy(r);
}

void FirstGameGuide::Build() {
    engine::GameObject* canvasObject = engine::GameObject::CreateUI("GuideCanvas");
    // Above the game's screens; it hides itself whenever one of them covers the board.
    canvasObject->AddComponent<engine::Canvas>()->sortingOrder = 1;
    root_ = engine::Ref<engine::GameObject>(canvasObject);
    engine::Transform* top = canvasObject->transform();

    engine::Image* panel = Widgets::MakePanel(top, "guidePanel", kPanelSize, kPanelOffset);
    panel->color.a = 0.94f;
    panel->raycastTarget = false;  // a tap through it reaches the board's column
    engine::Transform* p = panel->transform();
    engine::Text* title = Widgets::MakeText(p, "guideTitle", {}, Theme::kBodySize + 4, Theme::kTitle,
                                            {kPanelSize.x - 60, 80}, {0, 105});
    title->bestFit = true;
    title_ = engine::Ref<engine::Text>(title);
    engine::Text* hint = Widgets::MakeText(p, "guideHint", {}, 36, Theme::kBody, {kPanelSize.x - 300, 170},
                                           {-110, -60}, engine::TextAnchor::MiddleLeft);
    hint->wrap = true;
    hint->bestFit = true;
    hint->bold = false;
    hint_ = engine::Ref<engine::Text>(hint);
    engine::Button* skip = Widgets::MakeButton(p, "skipGuideButton", locale::Msg("Skip"), {220, 100},
                                               {340, -70}, Widgets::ButtonStyle::Secondary);
    skip_ = engine::Ref<engine::Button>(skip);
    skipLabel_ = engine::Ref<engine::Text>(skip->gameObject()->GetComponentInChildren<engine::Text>());
    if (engine::Text* label = skipLabel_.Get()) label->minFontSize = 21;  // "Überspringen" fits the button
    // The button's handler can outlive the guide, so it goes through a checked reference.
    engine::Ref<FirstGameGuide> self(this);
    skip->onClick.Add([self] {
        if (FirstGameGuide* g = self.Get()) g->Skip();
    });

    // Two nested objects keep two movements apart: PointAt places the outer one, and the endless
    // bob moves only the hand inside it. The pointer hangs from the canvas, not the panel, so it
    // can reach any column.
    engine::GameObject* pointer = Widgets::MakeRect("guidePointer", top, {140, 140});
    engine::Text* hand =
        Widgets::MakeIcon(pointer->transform(), "hand", kIconHandDown, 110, Theme::kTitle, {140, 140});
    hand->outline = true;
    hand->outlineColor = engine::Color(0, 0, 0, 0.6f);
    engine::tween::DOLocalMoveY(hand->transform(), kPointerBob, 0.45f)
        .SetLoops(-1, engine::LoopType::Yoyo)
        .SetEase(engine::Ease::InOutSine)
        .SetDecorative();
    pointer_ = engine::Ref<engine::GameObject>(pointer);
}

std::string FirstGameGuide::title() const {
    const engine::GameObject* r = root_.Get();
    return r && r->activeSelf() && title_.Get() ? title_.Get()->text : "";
}

std::string FirstGameGuide::hint() const {
    const engine::GameObject* r = root_.Get();
    return r && r->activeSelf() && hint_.Get() ? hint_.Get()->text : "";
}

// True only in play, with no ad on display, no normal screen open, and the gameplay screen as the
// uppermost visible one in the stack.
bool FirstGameGuide::BoardInView() const {
    if (GameManager::State() != GameState::Play) return false;
    const services::LocalAdService* ads = services::LocalAdService::Current();
    if (ads && ads->presentation()) return false;
    Kelvor::UI::UIManager* manager = Kelvor::UI::UIManager::Instance();
    if (!manager || !manager->ShownNormalScreens().empty()) return false;
    const Kelvor::UI::UIObject* shown = nullptr;
    for (const Kelvor::UI::UIObject* screen : manager->StackScreens())
        if (screen->IsVisible()) shown = screen;
    return shown && shown->name == Kelvor::UI::UIName::Gameplay;
}

void FirstGameGuide::Update() {
    GameplayController* c = controller.Get();
    const Game* game = c ? c->game() : nullptr;
    // Hidden without a running game, and for good once the guide has ended or was never needed.
    if (!game || (decided_ && !step_)) return SetVisible(false);
    const bool inView = BoardInView();
    // All these must hold before a step may start or end, so the texts and the pointer never
    // change while blocks are still moving.
    const bool waitsForShot = inView && GameplayController::state() == GamePlayState::Ready &&
                              game->phase() == GamePhase::Ready && game->queueReady();
    if (!decided_) {
        if (!waitsForShot) return;
        // Set before the checks below, so they run once and a player found to need no guide is not
        // asked about again.
        decided_ = true;
        if (done()) return;
        const GameplayStatistics* stats = GameplayController::statistics();
        const Board* board = c->board.Get();
        // Someone who has played before: a best score, or an unfinished game brought back.
        if ((stats && stats->hiScore > BigNumber::zero) || (board && board->GetCellCount() > 0)) {
            engine::PlayerPrefs::SetInt(kDoneKey, 1);
            return;
        }
        Begin();
    }
    SetVisible(inView);
    // Leaving before the counts are read keeps the stored ones as they were, so a shot that
    // settles behind another screen is still noticed when the board comes back.
    if (!inView) return;
    if (engine::ActionDown(engine::InputAction::NextFocus)) return Skip();
    // A controller plugged in during the guide is named from then on.
    if (engine::Gamepad::connected() != padNamed_) ShowStep(*step_);

    const GameCounts& counts = game->counts();
    if (counts.shots < shots_) {
        // A new game (a restart, or home and back): the guide starts again on its fresh board.
        shots_ = counts.shots;
        merges_ = counts.merges;
        stepDone_ = false;
        ShowStep(1);
    }
    // A shot only marks the step as done; moving on waits until the game is ready again. With 3
    // shots stored and 4 counted, merged_ is cleared here and then gathers this shot's merges.
    // merges_ still holds the last update's count at this point, so a merge counted together with
    // the shot is not lost.
    if (counts.shots > shots_) {
        shots_ = counts.shots;
        stepDone_ = true;
        merged_ = false;
    }
    // The shot's merges come while its blocks move.
    if (stepDone_ && counts.merges > merges_) merged_ = true;
    merges_ = counts.merges;
    if (!stepDone_ || !waitsForShot) return;
    // The step's shot has settled: on to the next, or its set-up again when it did not merge.
    stepDone_ = false;
    // The first step asks for any shot, merged or not, because its block gives PrepareMerge
    // something to aim at.
    if (*step_ == 1) {
        PrepareMerge();
    } else if (*step_ == 2) {
        if (merged_)
            ShowStep(3);
        else
            PrepareMerge();
    } else {
        Finish();
    }
}

// Takes the current counts as the starting point, so earlier shots do not complete the first step.
void FirstGameGuide::Begin() {
    const Game* game = controller.Get()->game();
    shots_ = game->counts().shots;
    merges_ = game->counts().merges;
    ShowStep(1);
}

// Also called again for the same step when a gamepad comes or goes, to change the wording. Steps 1
// and 3 place the pointer here; step 2 leaves it to PrepareMerge, so a repeat keeps it on the
// chosen column.
void FirstGameGuide::ShowStep(int step) {
    step_ = step;
    padNamed_ = engine::Gamepad::connected();
    if (engine::Text* t = title_.Get()) t->SetMessage(locale::Msg(kTitles[step - 1]));
    // Each hint is one whole text, with and without the controller's buttons.
    locale::Message hint;
    if (step == 1) {
        hint = padNamed_ ? locale::Msg(
                               "Mouse or touch: tap a column. Keys: ← → aim, Space shoots. Pad: "
                               "stick aims, A shoots. Tab skips.")
                         : locale::Msg(
                               "Mouse or touch: tap a column. Keys: ← → aim, Space shoots. Tab "
                               "skips.");
        PointAtColumn(Column(2));
    } else if (step == 2) {
        locale::Message withPad = locale::Msg(
            // TRANSLATORS: {value} is a block's number, e.g. 8.
            "Shoot the {value} onto the {value}: tap that column, or aim with ← → and press Space (pad: A). "
            "Tab skips.");
        locale::Message withoutPad = locale::Msg(
            // TRANSLATORS: {value} is a block's number, e.g. 8.
            "Shoot the {value} onto the {value}: tap that column, or aim with ← → and press Space. "
            "Tab skips.");
        hint = padNamed_ ? withPad : withoutPad;
        // prepared_ must already hold the block's value, which is why PrepareMerge sets it before
        // showing step 2.
        hint.With("value", Label(prepared_));
    } else {
        hint = padNamed_ ? locale::Msg(
                               "The big one is shot next, the small one after it. Tap a column or press "
                               "Space (pad: A) to play on. Tab skips.")
                         : locale::Msg(
                               "The big one is shot next, the small one after it. Tap a column or press "
                               "Space to play on. Tab skips.");
        const CellQueueController* q = controller.Get()->queueController.Get();
        // The front waiting cell can be missing, and then the pointer stays where it was.
        if (q && !q->preShootCells.empty() && q->preShootCells.front())
            PointAt(q->preShootCells.front()->worldPosition() + Vector3{0.55f, 0.7f, 0});
    }
    if (engine::Text* h = hint_.Get()) h->SetMessage(std::move(hint));
    if (engine::Text* label = skipLabel_.Get())
        label->SetMessage(step == kSteps ? locale::Msg("Done") : locale::Msg("Skip"));
}

// Makes a merge possible by matching the next block to one already on the board. It takes the
// first column with a block, going outwards from the middle, and finds that column's top. With 4
// in row 0 and 2 in row 1, the top is 2, so the block to shoot becomes 2 unless it is one already.
void FirstGameGuide::PrepareMerge() {
    GameplayController* c = controller.Get();
    const Game* game = c->game();
    for (int x : kColumnsByNearness) {
        // The column's top block: the shot lands on it.
        BigNumber top = BigNumber::zero;
        // Rows are read upwards and each filled one replaces the last, so top ends as the highest
        // block.
        for (int y = 0; y < Board::boardY; ++y)
            if (const BigNumber v = game->board().ValueAt(x, y); v > BigNumber::zero) top = v;
        if (!(top > BigNumber::zero)) continue;
        if (!(game->Head() == top)) c->SetFirstBlockQueue(top);
        prepared_ = top;
        ShowStep(2);
        PointAtColumn(Column(x));
        return;
    }
    Finish();  // no block to merge with (it cannot happen after a shot): nothing left to show
}

void FirstGameGuide::Skip() {
    Finish();
}

// The shared end for a skipped and a completed guide, and both count as done. Clearing step_ while
// decided_ is set makes Update keep the guide hidden from then on.
void FirstGameGuide::Finish() {
    step_.reset();
    decided_ = true;
    engine::PlayerPrefs::SetInt(kDoneKey, 1);
    SetVisible(false);
}

// Points just above the column's first empty slot: with rows 0 and 1 filled, that is row 2. The
// search stops at the last row, so a full column still gives a valid slot.
void FirstGameGuide::PointAtColumn(Column column) {
    const Board* board = controller.Get() ? controller.Get()->board.Get() : nullptr;
    if (!board) return;
    int y = 0;
    while (y < Board::boardY - 1 && board->GetCell(column.index(), y)) ++y;
    const Vector3 slot = board->transform()->TransformPoint(board->GetLocalPosition({column.index(), y}));
    PointAt(slot + Vector3{0, 0.75f, 0});
}

void FirstGameGuide::PointAt(Vector3 world) {
    engine::GameObject* pointer = pointer_.Get();
    const engine::Camera* camera = engine::Camera::main();
    if (!pointer || !camera) return;
    // Screen points are reference-canvas pixels, y down; the canvas's are y up from its centre.
    const Vector3 s = camera->WorldToScreenPoint(world);
    // The x axis only shifts, while y also flips: a screen point of (640, 300) becomes (100, 660).
    pointer->transform()->SetAnchoredPosition({s.x - 540, (1920 - s.y) - 960});
}

void FirstGameGuide::SetVisible(bool visible) {
    // Update calls this every frame, so the object is switched only when its state really changes.
    if (engine::GameObject* r = root_.Get(); r && r->activeSelf() != visible) r->SetActive(visible);
}

}  // namespace twofold
