/*
 * Collects dispatched input, notes from the host and the result of each frame in one ReplayFile,
 * and converts input events to the file's form and back. The number of entries in steps serves as
 * the current frame number: notes made before a frame and input dispatched in it carry the same
 * number, and the frame-end handler then adds the entry that closes it. Once detached, the
 * recorder ignores further notes.
 */
#include "replay/replay_recorder.h"

#include <cmath>
#include <iterator>
#include <utility>

#include "engine/time/clock.h"
#include "replay/game_state_text.h"

namespace twofold::replay {

// The first switch names the kind; the second copies just the fields that kind uses, so the others
// keep their defaults.
ReplayEvent ToReplayEvent(const engine::InputEvent& e, uint32_t frame) {
    using K = engine::InputEvent::Kind;
    ReplayEvent r;
    r.frame = frame;
    switch (e.kind) {
        case K::PointerDown:
            r.kind = ReplayEventKind::PointerDown;
            break;
        case K::PointerMove:
            r.kind = ReplayEventKind::PointerMove;
            break;
        case K::PointerUp:
            r.kind = ReplayEventKind::PointerUp;
            break;
        case K::KeyDown:
            r.kind = ReplayEventKind::KeyDown;
            break;
        case K::KeyUp:
            r.kind = ReplayEventKind::KeyUp;
            break;
        case K::PadAdded:
            r.kind = ReplayEventKind::PadAdded;
            break;
        case K::PadRemoved:
            r.kind = ReplayEventKind::PadRemoved;
            break;
        case K::PadButtonDown:
            r.kind = ReplayEventKind::PadButtonDown;
            break;
        case K::PadButtonUp:
            r.kind = ReplayEventKind::PadButtonUp;
            break;
        case K::PadAxisMoved:
            r.kind = ReplayEventKind::PadAxisMoved;
            break;
    }
    // Copied for every kind, because pad events carry the controller's id here.
    r.pointerId = e.pointerId;
    switch (e.kind) {
        case K::PadAdded:
            r.text = e.padName;
            break;
        case K::PadButtonDown:
        case K::PadButtonUp:
            r.key = static_cast<uint16_t>(e.padButton);
            break;
        case K::PadAxisMoved:
            r.key = static_cast<uint16_t>(e.padAxis);
            r.x = e.axisValue;
            break;
        case K::PadRemoved:
            break;
        default:
            r.x = e.screenPosition.x;
            r.y = e.screenPosition.y;
            r.key = static_cast<uint16_t>(e.key);
            break;
    }
    return r;
}

namespace {

// Called only for the five pad kinds, so its default branch can be nothing but a button going down
// or up.
engine::InputEvent ToPadEvent(const ReplayEvent& e) {
    using K = engine::InputEvent::Kind;
    engine::InputEvent r;
    r.pointerId = e.pointerId;
    switch (e.kind) {
        case ReplayEventKind::PadAdded:
            r.kind = K::PadAdded;
            r.padName = e.text;
            break;
        case ReplayEventKind::PadRemoved:
            r.kind = K::PadRemoved;
            break;
        case ReplayEventKind::PadAxisMoved:
            r.kind = K::PadAxisMoved;
            r.padAxis = e.key == 0 ? engine::PadAxis::LeftX : engine::PadAxis::LeftY;
            r.axisValue = e.x;
            break;
        default:
            r.kind = e.kind == ReplayEventKind::PadButtonDown ? K::PadButtonDown : K::PadButtonUp;
            // The reader refuses buttons the engine does not know.
            r.padButton = static_cast<engine::PadButton>(e.key);
            break;
    }
    return r;
}

}  // namespace

engine::InputEvent ToInputEvent(const ReplayEvent& e) {
    using K = engine::InputEvent::Kind;
    engine::InputEvent r;
    switch (e.kind) {
        case ReplayEventKind::PointerDown:
            r.kind = K::PointerDown;
            break;
        case ReplayEventKind::PointerUp:
            r.kind = K::PointerUp;
            break;
        case ReplayEventKind::KeyDown:
            r.kind = K::KeyDown;
            break;
        case ReplayEventKind::KeyUp:
            r.kind = K::KeyUp;
            break;
        case ReplayEventKind::PadAdded:
        case ReplayEventKind::PadRemoved:
        case ReplayEventKind::PadButtonDown:
        case ReplayEventKind::PadButtonUp:
        case ReplayEventKind::PadAxisMoved:
            return ToPadEvent(e);
        // ReplayPlayer::Apply deals with switches, presses, tools and the local time itself, which
        // leaves pointer moves for this branch.
        default:
            r.kind = K::PointerMove;
            break;
    }
    r.pointerId = e.pointerId;
    r.screenPosition = {e.x, e.y};
    // A key the engine does not know reads as none (Input ignores it).
    r.key = e.key < static_cast<uint16_t>(engine::KeyCode::Count) ? static_cast<engine::KeyCode>(e.key)
                                                                  : engine::KeyCode::None;
    return r;
}

ReplayRecorder::ReplayRecorder(engine::Scene& scene, engine::EventSystem& events, ReplayFile start)
    : scene_(scene), events_(events), replay_(std::move(start)) {
    // What describes the start is kept; the per-frame lists begin empty, because their first
    // entries have to count from frame 0.
    replay_.steps.clear();
    replay_.events.clear();
    replay_.digests.clear();
    // The baseline for the first frame's step count: time that passed before the recorder was made
    // is not counted.
    last_clock_ = scene_.clock().Now();
    input_ = events_.onDispatch.Add([this](const engine::InputEvent& e) {
        // Dispatched at the start of the frame that is running; it is counted at its end.
        replay_.events.push_back(ToReplayEvent(e, replay_.frames()));
    });
    frame_end_ = scene_.onFrameEnd.Add([this] {
        // The clock stands still during a frame. Both hosts move it in whole steps, so the
        // division is a whole number but for rounding.
        const double now = scene_.clock().Now();
        // With frameSeconds at 1/60, a clock that moved by 0.05 gives 3, and a quotient of 2.9999
        // is rounded to 3 as well.
        const double steps = std::round((now - last_clock_) / replay_.frameSeconds);
        last_clock_ = now;
        // A clock that stood still or went back gives 0, so a negative number is never cast.
        replay_.steps.push_back(steps > 0 ? static_cast<uint32_t>(steps) : 0);
        const uint64_t digest = GameStateDigest(scene_);
        // The frame that just ended is frames() - 1, since steps has already grown. Digests A, A,
        // B for frames 0 to 2 are stored as A at 0 and B at 2.
        if (replay_.digests.empty() || replay_.digests.back().digest != digest)
            replay_.digests.push_back({replay_.frames() - 1, digest});
        // An interval of 0 turns checkpoints off; with 100 they come after 100, 200 and so on
        // completed frames.
        if (checkpoint_ && checkpoint_frames_ > 0 && replay_.frames() % checkpoint_frames_ == 0) {
            ReplayFile sofar = replay_;
            sofar.finalState = GameStateText(scene_);
            checkpoint_(sofar);
        }
        if (!at_frame_end_.empty()) {
            ReplayFile sofar = replay_;
            sofar.finalState = GameStateText(scene_);
            // The list is emptied before the calls, so a callback that calls AtFrameEnd again is
            // served at the next frame's end and does not change the list being walked.
            for (const auto& take : std::exchange(at_frame_end_, {})) take(sofar);
        }
    });
}

ReplayRecorder::~ReplayRecorder() {
    Detach();
}

// Finish and the destructor both come here, and the flag makes the second call do nothing. The
// handlers capture this, so they must be removed before the recorder goes away.
void ReplayRecorder::Detach() {
    if (!attached_) return;
    attached_ = false;
    scene_.onFrameEnd.Remove(frame_end_);
    events_.onDispatch.Remove(input_);
}

void ReplayRecorder::SetCheckpoints(uint32_t frames, std::function<void(const ReplayFile&)> save) {
    checkpoint_frames_ = frames;
    checkpoint_ = std::move(save);
}

void ReplayRecorder::AtFrameEnd(std::function<void(const ReplayFile&)> take) {
    // After detaching, no further frame end is heard, so the callback is dropped uncalled.
    if (attached_) at_frame_end_.push_back(std::move(take));
}

void ReplayRecorder::NoteSwitch(ReplayEventKind kind, bool on) {
    if (!attached_) return;
    ReplayEvent e;
    e.frame = replay_.frames();  // before the next frame
    e.kind = kind;
    e.on = on;
    replay_.events.push_back(e);
}

void ReplayRecorder::NoteText(ReplayEventKind kind, const std::string& text) {
    if (!attached_) return;
    ReplayEvent e;
    e.frame = replay_.frames();
    e.kind = kind;
    e.text = text;
    replay_.events.push_back(e);
}

// Searches from the back, so an earlier use of the same line stays recorded.
void ReplayRecorder::WithdrawTool(const std::string& scriptLine) {
    auto& events = replay_.events;
    for (auto it = events.rbegin(); it != events.rend(); ++it)
        if (it->kind == ReplayEventKind::Tool && it->text == scriptLine) {
            // The base() of a reverse iterator points one element past it, so stepping on once
            // first gives the forward iterator of the match.
            events.erase(std::next(it).base());
            return;
        }
}

ReplayFile ReplayRecorder::Finish() {
    Detach();
    replay_.finalState = GameStateText(scene_);
    return replay_;
}

}  // namespace twofold::replay
