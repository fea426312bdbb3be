/*
 * Plays and inspects a running game from script lines: some commands tap the board through screen
 * points as a player would, others edit blocks directly, wait for a condition or write the state
 * as JSON. Conditions are parsed once into closures, which `until` and `autoplay` test before each
 * frame they run. Commands find the controller, board and queue when they need them, so a script
 * may start before a game exists. DumpGameState empties the lists of sounds, impacts, ad messages
 * and analytics events as it reports them, so calling it changes what the next dump shows.
 */
#include "app/game/game_script_commands.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <deque>
#include <fstream>
#include <random>
#include <string_view>
#include <vector>

#include "app/game/ads_script_commands.h"
#include "app/script/builtin_commands.h"
#include "app/script/script_runner.h"
#include "audio/sound_manager.h"
#include "audio/vibration_manager.h"
#include "base/numbers/game_block_extension.h"
#include "data/data_manager.h"
#include "data/user_statistics.h"
#include "engine/app/application.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/selectable.h"
#include "engine/input/gamepad.h"
#include "engine/prefs/player_prefs.h"
#include "engine/render/camera.h"
#include "engine/time/local_date_time.h"
#include "flow/game/game_manager.h"
#include "game_core/game.h"
#include "gameplay/board/board.h"
#include "gameplay/controller/gameplay_controller.h"
#include "gameplay/guide/first_game_guide.h"
#include "gameplay/queue/cell_queue_controller.h"
#include "gameplay/screens/ui_gameplay.h"
#include "gameplay/statistics/gameplay_statistics.h"
#include "locale/language.h"
#include "meta/challenge/daily_challenge.h"
#include "meta/daily_quest/daily_quest_manager.h"
#include "meta/daily_reward/daily_reward.h"
#include "meta/shop/store_manager.h"
#include "meta/shop/ui_lucky_spin.h"
#include "meta/stats/stats_keeper.h"
#include "services/ads/local_ad_service.h"
#include "services/review/review_service.h"
#include "ui/animation/reduced_motion_setting.h"
#include "ui/core/ui_object.h"
#include "ui/manager/screens_view.h"
#include "ui/manager/ui_manager.h"

namespace twofold::app {
namespace {

using Kelvor::UI::UIName;

// Labels are a shortened form: the 16384 block reads "16K". A change too small to alter the label
// therefore does not show in a dump.
std::string Label(BigNumber v) {
    return GameBlockExtension::To2048String(v);
}

// Joins the words from `from` up to but not including `to`. For `until idle 5` the callers pass to
// = 2 - 1, which gives "idle" and leaves the timeout out of the message.
std::string JoinArgs(const ScriptArgs& args, size_t from, size_t to) {
    std::string out;
    for (size_t i = from; i < to && i < args.size(); ++i) out += (out.empty() ? "" : " ") + args[i];
    return out;
}

// Sounds played since the previous dump, in order: the last kKeptSounds of them. Every run
// listens (a window played for hours included), and only a dump empties the list.
constexpr size_t kKeptSounds = 1000;
std::deque<std::string>& PlayedSounds() {
    static std::deque<std::string> played;
    return played;
}
void NotePlayedSound(const std::string& name) {
    std::deque<std::string>& played = PlayedSounds();
    if (played.size() >= kKeptSounds) played.pop_front();
    played.push_back(name);
}

// The whole text has to be a number: "1.5" passes, "1.5s" fails because `p` stops short of the
// end, and a leading space fails because from_chars skips none. from_chars also reads "inf" and
// "nan", which isfinite turns away.
bool ParseDouble(const std::string& text, double& out) {
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && p == end && std::isfinite(out);
}

// Refuses trailing text as ParseDouble does, but "3x" has already written 3 to `out` by then, so
// `out` means nothing after a false. A number too large for int is reported through `ec` and fails
// as well.
bool ParseInt(const std::string& text, int& out) {
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && p == end;
}

// A block value: a plain number ("64", "1024"), or the label of a block ("16K" is the 16384
// block, as the dump shows it), so a label copied from a dump makes a block that merges.
bool ParseBlockValue(const std::string& text, BigNumber& out) {
    // Splits the text at the first character that is neither a digit nor a dot: "16K" gives the
    // mantissa "16" and the unit "K". A minus sign is neither, so "-4" has no digits and is
    // refused.
    size_t digits = 0;
    while (digits < text.size() &&
           (std::isdigit(static_cast<unsigned char>(text[digits])) || text[digits] == '.'))
        ++digits;
    double mantissa = 0;
    if (digits == 0 || !ParseDouble(text.substr(0, digits), mantissa) || mantissa <= 0) return false;
    const std::string unit = text.substr(digits);
    if (unit.empty()) {
        // A plain number goes in as written and skips the label search below, so it is not checked
        // for being a value that doubling can reach.
        out = BigNumber(mantissa, 0).compressed();
        return true;
    }
    const auto known = std::find(BigNumber::abbreviations.begin(), BigNumber::abbreviations.end(), unit);
    if (known == BigNumber::abbreviations.end()) return false;
    // A step along the abbreviations adds 3 to the exponent, so the unit at index 2 gives 6. The
    // result is an estimate that bounds the search: read as a decimal, "16K" is 16000, while the
    // block it stands for is 16384. Searching up to twice the estimate leaves room for that gap.
    const BigNumber approximate =
        BigNumber(mantissa, static_cast<int64_t>(known - BigNumber::abbreviations.begin()) * 3).compressed();
    // Doubled the way merges double, so the block equals the board's own blocks of that label.
    for (BigNumber block = BigNumber::two; !block.IsInfinity() && !(block > approximate * 2.0);
         block = (block * 2.0).compressed()) {
        // Comparing texts leaves the rounding to the function that made the label. For "17K" the
        // values 2, 4, 8 and so on up to 32768 are tried; if none prints as that text, 65536 is
        // above 2 * 17000 and the label is refused.
        if (GameBlockExtension::To2048String(block) == text) {
            out = block;
            return true;
        }
    }
    return false;
}

// Pointers borrowed for the length of one command or one frame. Board and queue can be null even
// with a controller, so callers check the ones they use.
struct GameObjects {
    GameplayController* controller = nullptr;
    Board* board = nullptr;
    CellQueueController* queue = nullptr;
};

// Board and queue are taken from the controller's own references and not searched for in the
// scene, so they belong to the controller found. Without a controller the three stay null.
GameObjects FindGame(engine::Scene& scene) {
    GameObjects g;
    g.controller = scene.FindObjectOfType<GameplayController>(true);
    if (g.controller) {
        g.board = g.controller->board.Get();
        g.queue = g.controller->queueController.Get();
    }
    return g;
}

// Canvas pixels (y down) of a world point, through the playfield camera.
engine::Vector2 ScreenOf(engine::Vector3 world) {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return {};
    const engine::Vector3 s = camera->WorldToScreenPoint(world);
    return {s.x, s.y};
}

// The slot's local position goes through the board's transform, so taps still land on the slot
// when the board is moved or scaled.
engine::Vector3 SlotWorld(const Board& board, Vector2Int slot) {
    return board.transform()->TransformPoint(board.GetLocalPosition(slot));
}

// Returns false with `error` set, before a tap is sent, if the point lies off the canvas; points
// on its edge count as inside. True means that the tap was sent, not that the game acted on it.
// The tap runs a frame itself, so callers add no Step of their own.
bool TapWorld(ScriptContext& ctx, engine::Vector3 world, std::string& error) {
    const engine::Vector2 p = ScreenOf(world);
    if (p.x < 0 || p.y < 0 || p.x > engine::kReferenceCanvasSize.x || p.y > engine::kReferenceCanvasSize.y) {
        error = "the point is outside the screen";
        return false;
    }
    ctx.host.Tap(p);
    return true;
}

// Several objects may carry the same name, and one visible one is enough.
bool ScreenVisible(engine::Scene& scene, UIName name) {
    for (auto* screen : scene.FindObjectsOfType<Kelvor::UI::UIObject>())
        if (screen->name == name && screen->IsVisible()) return true;
    return false;
}

// Four things have to hold at once: the board is ready, nothing waits in its process list, the
// queue is ready and the in-game state is Ready. The pointers are tested first, so a scene without
// a game is simply not idle.
bool BoardIdle(const GameObjects& g) {
    return g.board && g.queue && g.board->isBoardReady() && g.board->model().waitProcessList().empty() &&
           g.queue->Ready() && GameplayController::state() == GamePlayState::Ready;
}

// A condition of `until` and `autoplay`: "state NAME", "ingame NAME", "screen NAME" or "idle".
// Returns the number of words it took, 0 when the words do not form one.
using Condition = std::function<bool()>;
size_t ParseCondition(engine::Scene& scene, const ScriptArgs& args, Condition& out, std::string& error) {
    if (args.empty()) {
        error = "a condition is missing";
        return 0;
    }
    if (args[0] == "idle") {
        // The closure keeps a reference to the scene, which therefore has to outlive the
        // condition. The game is looked up again at each test, because it may not exist yet when
        // the line is parsed.
        out = [&scene] { return BoardIdle(FindGame(scene)); };
        return 1;
    }
    // Passed on before the two-word check, since this condition takes three words and has its own
    // usage text.
    if (args[0] == "ad") return ParseAdCondition(args, out, error);
    if (args.size() < 2) {
        error = "usage: state NAME | ingame NAME | screen NAME | ad PLACEMENT STATE | idle";
        return 0;
    }
    const std::string& what = args[0];
    const std::string& name = args[1];
    if (what == "state") {
        // Names are resolved while the line is parsed, so a misspelt one fails at once and not
        // after the timeout.
        const auto s = GameStateFromName(name);
        if (!s) {
            error = "unknown game state \"" + name + "\"";
            return 0;
        }
        out = [s] { return GameManager::State() == *s; };
        return 2;
    }
    if (what == "ingame") {
        // Tries the states by number and compares their names. SWAP has to remain the highest
        // value: a state numbered after it would be reported as unknown here.
        for (int i = 0; i <= static_cast<int>(GamePlayState::SWAP); ++i) {
            const auto s = static_cast<GamePlayState>(i);
            if (GamePlayStateName(s) != name) continue;
            out = [s] { return GameplayController::state() == s; };
            return 2;
        }
        error = "unknown in-game state \"" + name + "\"";
        return 0;
    }
    if (what == "screen") {
        const auto n = Kelvor::UI::UINameFromText(name);
        if (!n) {
            error = "unknown screen \"" + name + "\"";
            return 0;
        }
        out = [&scene, n] { return ScreenVisible(scene, *n); };
        return 2;
    }
    error = "unknown condition \"" + what + "\"";
    return 0;
}

// "<condition> TIMEOUT"
bool ParseConditionAndTimeout(engine::Scene& scene, const ScriptArgs& args, Condition& condition,
                              double& timeout, std::string& error) {
    const size_t used = ParseCondition(scene, args, condition, error);
    if (used == 0) return false;
    // The timeout has to be the one word left after the condition. For `screen NAME 10`, `used` is
    // 2, args[2] is "10" and the size is 3. Negative values and those above 86400 are refused.
    if (args.size() != used + 1 || !ParseDouble(args[used], timeout) || timeout < 0 || timeout > 86400) {
        error = "the timeout (seconds) is missing or wrong";
        return false;
    }
    return true;
}

// Shoots with a tap, as a player does, so the command succeeds once the tap is sent, whether or
// not the game was ready for a shot. Scripts that need the shot to count wait for `idle` first.
ScriptStatus Shoot(ScriptContext& ctx, const ScriptArgs& args) {
    int column = -1;
    if (args.size() != 1 || !ParseInt(args[0], column) || column < 0 || column >= Board::boardX)
        return ScriptStatus::Fail("usage: shoot COLUMN (0-4)");
    GameObjects g = FindGame(ctx.host.scene());
    if (!g.board) return ScriptStatus::Fail("there is no board");
    std::string error;
    // Over the column, at the board's middle row.
    if (!TapWorld(ctx, SlotWorld(*g.board, {column, Board::boardY / 2}), error))
        return ScriptStatus::Fail(error);
    return ScriptStatus::Ok();
}

// Unlike `shoot`, the row is the caller's choice. Only the grid bounds are checked, so an empty
// slot can be tapped too.
ScriptStatus TapSlot(ScriptContext& ctx, const ScriptArgs& args) {
    int x = -1, y = -1;
    if (args.size() != 2 || !ParseInt(args[0], x) || !ParseInt(args[1], y) || !Board::InGrid({x, y}))
        return ScriptStatus::Fail("usage: tap-slot X Y (0-4, 0-6)");
    GameObjects g = FindGame(ctx.host.scene());
    if (!g.board) return ScriptStatus::Fail("there is no board");
    std::string error;
    if (!TapWorld(ctx, SlotWorld(*g.board, {x, y}), error)) return ScriptStatus::Fail(error);
    return ScriptStatus::Ok();
}

ScriptStatus Until(ScriptContext& ctx, const ScriptArgs& args) {
    Condition condition;
    double timeout = 0;
    std::string error;
    if (!ParseConditionAndTimeout(ctx.host.scene(), args, condition, timeout, error))
        return ScriptStatus::Fail(error + " (usage: until CONDITION TIMEOUT)");
    const double frame = Host::FrameSeconds();
    // The condition is tested before the quit request and the timeout, so one that already holds
    // succeeds without running a frame, even with a timeout of 0. `waited` adds up frame lengths
    // and not wall-clock time: with frames of 0.02 s and a timeout of 0.05, three frames run
    // before the wait fails at 0.06.
    for (double waited = 0; !condition(); waited += frame) {
        // Closed window, SIGTERM: the run ends as the player asked.
        if (engine::Application::isQuitRequested()) return ScriptStatus::Stop();
        if (waited >= timeout)
            return ScriptStatus::Fail("timed out waiting for: " + JoinArgs(args, 0, args.size() - 1));
        ctx.host.Step();
    }
    return ScriptStatus::Ok();
}

// Presses the confirm button of a visible target or new-range popup, the close cross of a
// full-screen ad over them once it shows, or the rating sheet's close button; whether one was pressed (the
// press ran a frame).
bool ConfirmMilestonePopup(ScriptContext& ctx) {
    engine::Scene& scene = ctx.host.scene();
    // Searching the scene for a button costs a hit test per candidate: look only while an ad or a
    // popup is up.
    const services::LocalAdService* ads = services::LocalAdService::Current();
    // The ad is tried first because it covers the popups. If its close button cannot be pressed
    // yet, the search falls through to the sheet and the popups below.
    if (ads && ads->presentation())
        if (engine::Button* close = FindButtonToPress(scene, "adCloseButton")) {
            ctx.host.PressButton(*close);
            // The frame lets the press take effect before the caller tests its condition again.
            ctx.host.Step();
            return true;
        }
    // The rating sheet, asked for after a few minutes of play, is closed without stars.
    if (const services::ReviewService* review = services::ReviewService::Current();
        review && review->sheetShown())
        if (engine::Button* close = FindButtonToPress(scene, "reviewCloseButton")) {
            ctx.host.PressButton(*close);
            ctx.host.Step();
            return true;
        }
    // shown[i] belongs to popups[i], and the loops below run to 2, so a further popup means
    // changing the two arrays and both bounds together.
    bool shown[2] = {false, false};
    const std::pair<UIName, const char*> popups[] = {{UIName::NewQueueBlock, "OKButton"},
                                                     {UIName::NextBlock, "playButton"}};
    // Both are popups: while one shows it is on the manager's stack.
    Kelvor::UI::UIManager* manager = Kelvor::UI::UIManager::Instance();
    if (!manager) return false;
    for (const Kelvor::UI::UIObject* screen : manager->StackScreens())
        for (size_t i = 0; i < 2; ++i)
            if (screen->name == popups[i].first && screen->IsVisible()) shown[i] = true;
    // Goes by the order of `popups` and not of the stack, so with both showing NewQueueBlock is
    // confirmed first. One press per call is enough, since the caller comes back in its next pass.
    for (size_t i = 0; i < 2; ++i) {
        if (!shown[i]) continue;
        engine::Button* b = FindButtonToPress(scene, popups[i].second);
        // A popup whose button takes no press yet is passed over, so the other one still gets its
        // chance in this call.
        if (!b) continue;
        ctx.host.PressButton(*b);
        ctx.host.Step();
        return true;
    }
    return false;
}

ScriptStatus Autoplay(ScriptContext& ctx, const ScriptArgs& args) {
    Condition condition;
    double timeout = 0;
    std::string error;
    if (!ParseConditionAndTimeout(ctx.host.scene(), args, condition, timeout, error))
        return ScriptStatus::Fail(error + " (usage: autoplay CONDITION TIMEOUT)");
    // The generator outlives the call, so a second `autoplay` in the same run carries on with the
    // sequence and does not repeat the first one's columns.
    static std::mt19937_64 rng;
    static bool seeded = false;
    // The seed is taken at the first `autoplay` and not at start-up, so draws already made from
    // the queue's generator can influence which columns are chosen.
    if (!seeded) {
        // Follows the run's --seed without drawing from the generator the queue deals with.
        std::mt19937_64 copy = BlockRandom::Engine();
        rng.seed(copy());
        seeded = true;
    }
    const double frame = Host::FrameSeconds();
    engine::Ref<GameplayController> controller;
    // A pass that taps, one that confirms a popup and one that merely steps each count one frame
    // against the timeout, because `continue` still runs the loop's increment.
    for (double waited = 0; !condition(); waited += frame) {
        if (engine::Application::isQuitRequested()) return ScriptStatus::Stop();
        if (waited >= timeout)
            return ScriptStatus::Fail("autoplay timed out waiting for: " +
                                      JoinArgs(args, 0, args.size() - 1));
        // The milestone popups of a new highest block are confirmed as a player would, once their
        // buttons take taps.
        if (ConfirmMilestonePopup(ctx)) continue;
        // The game's objects live as long as the scene: found once, looked up by id afterwards.
        if (!controller.Get()) controller = FindGame(ctx.host.scene()).controller;
        // Board and queue are fetched anew in each pass through the controller reference. If the
        // controller is gone they stay null, BoardIdle is false and the loop goes on stepping.
        GameObjects g;
        if ((g.controller = controller.Get())) {
            g.board = g.controller->board.Get();
            g.queue = g.controller->queueController.Get();
        }
        // BoardIdle does not test the controller, but `g` has a board and a queue only when it has
        // a controller, so g.controller may be used inside this branch.
        if (BoardIdle(g)) {
            // Rebuilt for each shot, since the test takes the head block's value as well as the
            // column.
            std::vector<int> open;
            const BigNumber head = g.queue->GetTopCellValue();
            for (int c = 0; c < Board::boardX; ++c)
                if (g.controller->CheckShootable(Column(c), head)) open.push_back(c);
            if (!open.empty()) {
                // The upper bound is inclusive, hence size() - 1: with columns 0, 2 and 3 open it
                // draws an index from 0 to 2. The empty check above is needed because 0 - 1 would
                // wrap round to a huge index.
                const int column = open[std::uniform_int_distribution<size_t>(0, open.size() - 1)(rng)];
                if (!TapWorld(ctx, SlotWorld(*g.board, {column, Board::boardY / 2}), error))
                    return ScriptStatus::Fail(error);
                continue;  // the tap ran a frame
            }
        }
        // Reached while the board is busy or when no column takes the head block. Time still has
        // to pass here, or the loop would not see the game change.
        ctx.host.Step();
    }
    return ScriptStatus::Ok();
}

ScriptStatus Place(ScriptContext& ctx, const ScriptArgs& args) {
    const std::optional<SlotEditArgs> edit = ReadSlotEditArgs(args);
    if (!edit) return ScriptStatus::Fail("usage: place X Y VALUE");
    const auto [x, y, value] = *edit;
    GameObjects g = FindGame(ctx.host.scene());
    if (!g.board) return ScriptStatus::Fail("there is no board");
    if (g.board->GetCell(x, y)) return ScriptStatus::Fail("the slot is not empty");
    // Row 0 needs no support, while a block at y = 2 needs one at y = 1. The y > 0 test comes
    // first, so the board is not asked for row -1.
    if (y > 0 && !g.board->GetCell(x, y - 1))
        return ScriptStatus::Fail("the block would float: the slot below is empty");
    if (!g.board->PlaceBlock({x, y}, value)) return ScriptStatus::Fail("the block could not be made");
    // The frame gives the game a chance to react to the new block before the next script line
    // runs.
    ctx.host.Step();
    return ScriptStatus::Ok();
}

ScriptStatus SetBlock(ScriptContext& ctx, const ScriptArgs& args) {
    const std::optional<SlotEditArgs> edit = ReadSlotEditArgs(args);
    if (!edit) return ScriptStatus::Fail("usage: set-block X Y VALUE");
    const auto [x, y, value] = *edit;
    GameObjects g = FindGame(ctx.host.scene());
    if (!g.board) return ScriptStatus::Fail("there is no board");
    // The opposite of the check in Place: this command changes a block where it rests, so the slot
    // has to be taken and the one below needs no look.
    if (!g.board->GetCell(x, y)) return ScriptStatus::Fail("the slot is empty");
    g.board->SetBlockValue({x, y}, value);
    ctx.host.Step();
    return ScriptStatus::Ok();
}

ScriptStatus Queue(ScriptContext& ctx, const ScriptArgs& args) {
    const std::optional<BigNumber> queued = ReadQueueArgs(args);
    if (!queued) return ScriptStatus::Fail("usage: queue VALUE");
    const BigNumber value = *queued;
    GameObjects g = FindGame(ctx.host.scene());
    // preShootCells holds the cells waiting to be shot. Without one there is no head to give the
    // value to, so the command fails before reaching the controller.
    if (!g.controller || !g.queue || g.queue->preShootCells.empty())
        return ScriptStatus::Fail("the queue is empty");
    g.controller->SetFirstBlockQueue(value);
    ctx.host.Step();
    return ScriptStatus::Ok();
}

ScriptStatus Dump(ScriptContext& ctx, const ScriptArgs& args) {
    if (args.size() != 1) return ScriptStatus::Fail("usage: dump FILE");
    // The file is opened before the state is gathered. A path that cannot be written therefore
    // fails while the lists of sounds, messages and events are still full, and a later dump can
    // report them.
    std::ofstream out(args[0]);
    if (!out) return ScriptStatus::Fail("cannot write " + args[0]);
    out << DumpGameState(ctx.host.scene()).dump(2) << "\n";
    if (!out) return ScriptStatus::Fail("cannot write " + args[0]);
    return ScriptStatus::Ok();
}

nlohmann::json ProfileJson() {
    nlohmann::json j = nlohmann::json::object();
    PlayerStatistics* p = DataManager::playerStatistics();
    if (!p) return j;
    // Get needs the type at compile time, so the field's runtime type picks the branch. A field of
    // a type not named here is left out without an error; a new kind of profile field needs its
    // own branch to appear in dumps.
    for (const auto& field : p->_data) {
        const std::string& id = field->id();
        const std::type_index type = field->GetValueType();
        if (type == typeid(int32_t)) {
            int32_t v = 0;
            p->Get<int32_t>(id, v);
            j[id] = v;
        } else if (type == typeid(float)) {
            float v = 0;
            p->Get<float>(id, v);
            j[id] = v;
        } else if (type == typeid(bool)) {
            bool v = false;
            p->Get<bool>(id, v);
            j[id] = v;
        } else if (type == typeid(BigNumber)) {
            BigNumber v;
            p->Get<BigNumber>(id, v);
            // Written as a label like the board's blocks, so the text can be compared with them
            // but does not carry the exact number.
            j[id] = Label(v);
        } else if (type == typeid(std::string)) {
            std::string v;
            p->Get<std::string>(id, v);
            j[id] = v;
        }
    }
    return j;
}

nlohmann::json PrefsJson() {
    nlohmann::json j = nlohmann::json::object();
    // The init-capture `&key = key` is there because C++17 does not let a lambda capture a
    // structured binding by its name. The visit stores the value under its own type, so numbers
    // stay numbers in the JSON.
    for (const auto& [key, value] : engine::PlayerPrefs::Snapshot())
        std::visit([&j, &key = key](const auto& v) { j[key] = v; }, value);
    return j;
}

// Names of the buttons a tap could press now.
nlohmann::json ButtonsJson(engine::Scene& scene) {
    nlohmann::json names = nlohmann::json::array();
    std::vector<std::string> seen;
    for (engine::Button* b : scene.FindObjectsOfType<engine::Button>()) {
        const std::string& name = b->gameObject()->name();
        // Presses go by name, so a name is listed once, and skipping known names saves repeating
        // the hit test. A name that could not be pressed is not remembered and is tried again if
        // another button carries it.
        if (std::find(seen.begin(), seen.end(), name) != seen.end()) continue;
        if (FindButtonToPress(scene, name) != nullptr) {
            seen.push_back(name);
            names.push_back(name);
        }
    }
    return names;
}

}  // namespace

// What the HUD's score, best and coin texts show at this moment (empty without a HUD).
nlohmann::json HudJson(engine::Scene& scene) {
    nlohmann::json hud = nlohmann::json::object();
    for (auto* ui : scene.FindObjectsOfType<UIGameplay>()) {
        // A missing text leaves its key out. If the search finds more than one UIGameplay, the
        // last one that has the text decides the value.
        if (auto* t = ui->scoreText.Get()) hud["score"] = t->text;
        if (auto* t = ui->hiScoreText.Get()) hud["best"] = t->text;
        if (auto* t = ui->coinText.Get()) hud["coins"] = t->text;
    }
    return hud;
}

static nlohmann::json QuestsJson() {
    nlohmann::json j = nlohmann::json::array();
    // Goals give their amounts as text, which is converted so that the dump holds numbers. A quest
    // without a goal is reported as 0 of 0 with an empty target.
    if (const DailyQuestData* quests = DailyQuestManager::questDatas())
        for (const DailyQuestData::Data& d : quests->datas)
            j.push_back({{"id", QuestIDName(d.id)},
                         {"description", d.description.English()},
                         {"progress", d.goal ? std::stoi(d.goal->currentAmountToString()) : 0},
                         {"goal", d.goal ? std::stoi(d.goal->amountToString()) : 0},
                         {"target", d.goal ? d.goal->goalValueToString() : ""},
                         {"reward", static_cast<int>(d.rewardAmount)},
                         {"claimable", d.isClaimable()},
                         {"claimed", d.isClaim()}});
    return j;
}

static nlohmann::json ShopJson() {
    nlohmann::json j = nlohmann::json::array();
    // Relies on inGameStoreData being set whenever the manager exists; the scene assembly fills it
    // in as soon as it has created the StoreManager.
    if (const StoreManager* m = StoreManager::Instance())
        for (const StoreItem& item : m->inGameStoreData->items)
            j.push_back({{"id", item.id}, {"price", item.price}, {"count", item.currentValueToBuy()}});
    return j;
}

static nlohmann::json SpinJson(engine::Scene& scene) {
    nlohmann::json j = nlohmann::json::object();
    const UILuckySpin* spin = scene.FindObjectOfType<UILuckySpin>(true);
    const Kelvor::UI::UIMultiReward* wheel = spin ? spin->wheel.Get() : nullptr;
    // This one test covers both pointers: without a screen the wheel is null too, so `spin` may be
    // dereferenced below. The section is then an empty object.
    if (!wheel) return j;
    j["multiplier"] = wheel->currentValue;
    j["text"] = Kelvor::UI::UIMultiReward::MultiplierText(wheel->currentValue);
    j["rolling"] = wheel->IsRolling();
    j["state"] = UILuckySpin::StateName(spin->state());
    j["baseCoins"] = spin->baseCoins;
    j["lastPayout"] = spin->lastPayout();
    return j;
}

static nlohmann::json DailyRewardJson() {
    nlohmann::json j = nlohmann::json::object();
    if (const DailyReward* d = DailyReward::Instance()) {
        j["position"] = d->rewardData->claimToDayIndex;
        // JSON null while no reward is ready, so a reader can tell that case from a real id.
        j["readyId"] = d->rewardIDReady() ? nlohmann::json(*d->rewardIDReady()) : nlohmann::json();
        j["ready"] = d->IsRewardReady();
        j["claimedToday"] = d->rewardData->claimToday;
    }
    return j;
}

static BigNumber ProfileBigNumber(const std::string& id) {
    // Zero is what remains when there is no profile, so the records then print as the label of
    // zero.
    BigNumber v = BigNumber::zero;
    if (PlayerStatistics* p = DataManager::playerStatistics()) p->Get<BigNumber>(id, v);
    return v;
}

static nlohmann::json StatsJson() {
    nlohmann::json j = nlohmann::json::object();
    const StatsKeeper* k = StatsKeeper::Instance();
    if (!k) return j;
    // Every value a goal can name, then the exact forms: the records as block labels, seconds.
    for (const auto& [name, value] : k->Values()) j[name] = value;
    // These keys are written after the loop, so they replace a value of the same name that came
    // from Values().
    j["bestScore"] = Label(ProfileBigNumber(PlayerStatisticsIds::HISCORE));
    j["bestBlock"] = Label(ProfileBigNumber(PlayerStatisticsIds::BESTBLOCK));
    j["playSeconds"] = k->stats().playSeconds;
    j["user"] = {{"level", UserStatistics::Level()},
                 {"win", UserStatistics::WinCount()},
                 {"lose", UserStatistics::LoseCount()}};
    return j;
}

static nlohmann::json AchievementsJson() {
    nlohmann::json j = nlohmann::json::array();
    const StatsKeeper* k = StatsKeeper::Instance();
    if (!k) return j;
    // Taken once before the loop, so the achievements are measured against the same set of values.
    const StatValues values = k->Values();
    for (const Achievement& a : k->book().list())
        j.push_back({{"id", a.id},
                     {"unlocked", k->book().Unlocked(a.id)},
                     {"progress", k->book().Progress(a, values)}});
    return j;
}

static nlohmann::json ChallengeJson() {
    const engine::LocalDateTime now = engine::LocalClock::Now();
    const DailyChallengeRecord record = DailyChallengeRecord::Load();
    const std::string today = DailyChallengeRecord::DateOf(now);
    // Starts from the record's own JSON and adds to it, so the keys below replace fields of the
    // same names.
    nlohmann::json j = nlohmann::json::parse(record.ToJson());
    j["today"] = today;
    // Written as text because readers that hold JSON numbers as doubles lose digits above 2^53.
    j["seed"] = std::to_string(DailyChallengeRecord::SeedFor(today));
    // Null until the record has a last result to share.
    j["share"] = record.last ? nlohmann::json(ShareText(*record.last)) : nlohmann::json();
    j["clipboard"] = engine::Application::lastCopiedText();
    return j;
}

// Also works without a game: the board is then made of empty strings and the queue is an empty
// array. Sections whose source is missing come out empty or without their keys, so a script can
// dump on the loading screen or in a menu.
nlohmann::json DumpGameState(engine::Scene& scene) {
    nlohmann::json j;
    j["gameState"] = GameStateName(GameManager::State());
    j["lastGameState"] = GameStateName(GameManager::LastState());
    j["gamePlayState"] = GamePlayStateName(GameplayController::state());
    // The clock's own reading, so a run's speed against game time can be measured from outside.
    j["time"] = scene.time().realtimeSinceStartup;

    const GameObjects g = FindGame(scene);
    const twofold::Game* game = g.controller ? g.controller->game() : nullptr;
    nlohmann::json board = nlohmann::json::array();
    // Rows go out from y = 0 upwards, so board[y][x] in the JSON is slot (x, y) and the first row
    // is the bottom one, against the order seen on screen.
    for (int y = 0; y < Board::boardY; ++y) {
        nlohmann::json row = nlohmann::json::array();
        for (int x = 0; x < Board::boardX; ++x) {
            // Read from the game's model and not from the Board component. Zero marks an empty
            // slot and is printed as an empty string, not as a label.
            const BigNumber v = game ? game->board().ValueAt(x, y) : BigNumber::zero;
            row.push_back(v > BigNumber::zero ? Label(v) : "");
        }
        board.push_back(row);
    }
    j["board"] = board;
    nlohmann::json queue = nlohmann::json::array();
    if (game)
        for (const BigNumber& v : game->queue()) queue.push_back(Label(v));
    j["queue"] = queue;

    if (const GameplayStatistics* s = GameplayController::statistics()) {
        j["score"] = Label(s->score());
        j["hiScore"] = Label(s->hiScore);
        j["highestBlock"] = Label(s->HiBlockValue());
        j["range"] = {{"min", Label(s->minBlockQueue)}, {"max", Label(s->maxBlockQueue)}};
    }
    j["hud"] = HudJson(scene);
    j["profile"] = ProfileJson();
    nlohmann::json screens = Kelvor::UI::ScreensView();
    // The dialog becomes a key of its own beside `screens`. It is copied before the erase, and
    // erasing a key that is absent does nothing, so that call needs no check.
    if (screens.contains("dialog")) j["dialog"] = screens["dialog"];
    screens.erase("dialog");
    j["screens"] = screens;
    j["buttons"] = ButtonsJson(scene);
    const FirstGameGuide* guide = scene.FindObjectOfType<FirstGameGuide>(true);
    // Holds a value only if there is a guide and it is at a step. The title check below relies on
    // this: once `step` is set, `guide` cannot be null.
    const std::optional<int> step = guide ? guide->step() : std::nullopt;
    j["tutorial"] = {{"step", step ? nlohmann::json(*step) : nlohmann::json()},
                     {"done", FirstGameGuide::done()}};
    if (step && !guide->title().empty()) {  // the texts while they show
        j["tutorial"]["title"] = guide->title();
        j["tutorial"]["hint"] = guide->hint();
    }
    // The list is copied into the JSON before it is cleared; the other way round the section would
    // come out empty.
    j["sounds"] = PlayedSounds();
    PlayedSounds().clear();
    j["prefs"] = PrefsJson();
    j["gamepad"] = {{"connected", engine::Gamepad::count()}, {"rumbles", engine::Gamepad::rumbles()}};
    // The impacts felt since the last dump, as the sounds.
    nlohmann::json impacts = nlohmann::json::array();
    for (VibrationManager::Impact i : VibrationManager::Felt())
        impacts.push_back(VibrationManager::ImpactName(i));
    VibrationManager::Felt().clear();
    j["impacts"] = impacts;
    j["reducedMotion"] = ReducedMotionSetting::isOn();
    j["language"] = locale::ActiveLanguage();
    j["ads"] = AdsDumpJson();
    j["opened"] = OpenedDumpJson();
    j["analytics"] = AnalyticsDumpJson();
    j["remote"] = RemoteDumpJson();
    j["dailyReward"] = DailyRewardJson();
    j["quests"] = QuestsJson();
    j["shop"] = ShopJson();
    j["spin"] = SpinJson(scene);
    if (const DailyQuestManager* m = DailyQuestManager::Instance())
        j["questsClaimable"] = m->clampableCount();
    j["stats"] = StatsJson();
    j["achievements"] = AchievementsJson();
    j["challenge"] = ChallengeJson();
    return j;
}

std::optional<SlotEditArgs> ReadSlotEditArgs(const ScriptArgs& args) {
    SlotEditArgs edit;
    // The || chain stops at the first failure, so InGrid sees coordinates that have both parsed.
    // An edit that fails halfway is dropped whole, and callers get either three usable values or
    // none. The slot's contents are not looked at here, so no game is needed.
    if (args.size() != 3 || !ParseInt(args[0], edit.x) || !ParseInt(args[1], edit.y) ||
        !Board::InGrid({edit.x, edit.y}) || !ParseBlockValue(args[2], edit.value))
        return std::nullopt;
    return edit;
}

std::optional<BigNumber> ReadQueueArgs(const ScriptArgs& args) {
    BigNumber value;
    // The value follows the same rules as for `place` and `set-block`, so `queue 16K` gives a
    // block equal to the board's own. Whether there is a queue is left to the command.
    if (args.size() != 1 || !ParseBlockValue(args[0], value)) return std::nullopt;
    return value;
}

void RegisterGameScriptCommands() {
    // Registration may run more than once, and the flag keeps the listener single; added twice, it
    // would note each sound twice.
    static bool listening = false;
    if (!listening) {
        SoundManager::OnPlayed.Add(NotePlayedSound);
        listening = true;
    }
    ScriptRunner::AddCommand("shoot", "shoot COLUMN  taps over column 0-4 at the board's height", Shoot);
    ScriptRunner::AddCommand("tap-slot", "tap-slot X Y  taps the centre of board slot (x, y)", TapSlot);
    ScriptRunner::AddCommand("until", "until CONDITION TIMEOUT  waits for state/ingame/screen NAME or idle",
                             Until);
    ScriptRunner::AddCommand(
        "autoplay", "autoplay CONDITION TIMEOUT  shoots random open columns until it holds", Autoplay);
    ScriptRunner::AddCommand("place", "place X Y VALUE  puts a resting block on an empty slot", Place);
    ScriptRunner::AddCommand("set-block", "set-block X Y VALUE  changes a block's value", SetBlock);
    ScriptRunner::AddCommand("queue", "queue VALUE  sets the queue's head block", Queue);
    ScriptRunner::AddCommand("dump", "dump FILE  writes the game's state as JSON", Dump);
    RegisterAdsScriptCommands();
}

}  // namespace twofold::app
