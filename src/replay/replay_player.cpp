/*
 * Runs a recording against a live game and reports where the two part. The host calls BeforeFrame,
 * runs the frame and calls AfterFrame until HasFrame is false, then Finish once. The positions of
 * the next frame, event and digest entry only move forward, so one player serves one run.
 */
#include "replay/replay_player.h"

#include <sstream>
#include <vector>

#include "replay/game_state_text.h"
#include "replay/replay_recorder.h"

namespace twofold::replay {
namespace {

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

const char* KindName(ReplayEventKind k) {
    return k == ReplayEventKind::Press ? "press" : "tool";
}

}  // namespace

// Lines are paired by position, so one inserted line can make those after it differ too. Recorded
// a, b against replayed a, c, d gives "- b", "+ c", "+ d"; maxLines counts positions, and each can
// add two lines.
std::string StateDifference(const std::string& recorded, const std::string& replayed, size_t maxLines) {
    const std::vector<std::string> a = Lines(recorded), b = Lines(replayed);
    std::string out;
    size_t shown = 0;
    for (size_t i = 0; i < std::max(a.size(), b.size()) && shown < maxLines; ++i) {
        const std::string* x = i < a.size() ? &a[i] : nullptr;
        const std::string* y = i < b.size() ? &b[i] : nullptr;
        if (x && y && *x == *y) continue;
        if (x) out += "  - " + *x + "\n";
        if (y) out += "  + " + *y + "\n";
        ++shown;
    }
    return out;
}

ReplayPlayer::ReplayPlayer(const ReplayFile& replay, engine::Scene& scene, engine::EventSystem& events,
                           ReplayActions actions)
    : replay_(replay), scene_(scene), events_(events), actions_(std::move(actions)) {}

// Only the first call counts, so the frame and the reason that Finish reports belong together.
void ReplayPlayer::Differs(uint32_t frame, const std::string& why) {
    if (first_difference_) return;
    first_difference_ = frame;
    why_ = why;
}

void ReplayPlayer::Apply(const ReplayEvent& e) {
    switch (e.kind) {
        case ReplayEventKind::Focus:
            if (actions_.focus) actions_.focus(e.on);
            break;
        case ReplayEventKind::Pause:
            if (actions_.pause) actions_.pause(e.on);
            break;
        case ReplayEventKind::LocalTime:
            // The reader let only well-formed ones through.
            if (const auto anchor = LocalTimeAnchor::Parse(e.text); anchor && actions_.localTime)
                actions_.localTime(*anchor);
            break;
        case ReplayEventKind::Press:
        case ReplayEventKind::Tool: {
            const auto& act = e.kind == ReplayEventKind::Press ? actions_.press : actions_.tool;
            // A missing handler counts as a failed action, while a missing focus or pause handler
            // is passed over.
            if (!act || !act(e.text))
                Differs(e.frame, std::string("the recorded ") + KindName(e.kind) + " \"" + e.text +
                                     "\" could not be done");
            break;
        }
        default:
            events_.Enqueue(ToInputEvent(e));
            break;
    }
}

void ReplayPlayer::BeforeFrame() {
    // In recorded order: switches and presses act at once, input waits for the frame's start, as
    // it did when recorded.
    while (event_ < replay_.events.size() && replay_.events[event_].frame <= next_)
        Apply(replay_.events[event_++]);
}

// Digests are stored only where they change, so the entry in force is the last one at or before
// this frame: with entries at 0, 5 and 9, frame 6 is checked against the one at 5.
void ReplayPlayer::AfterFrame() {
    while (digest_ + 1 < replay_.digests.size() && replay_.digests[digest_ + 1].frame <= next_) ++digest_;
    if (digest_ < replay_.digests.size() && replay_.digests[digest_].frame <= next_ &&
        GameStateDigest(scene_) != replay_.digests[digest_].digest)
        Differs(next_, "the game state differs after it");
    ++next_;
}

ReplayVerdict ReplayPlayer::Finish() {
    while (event_ < replay_.events.size()) Apply(replay_.events[event_++]);
    ReplayVerdict v;
    // Read after the remaining events, since a press or tool edit made after the last frame can
    // still change the state.
    const std::string state = GameStateText(scene_);
    const bool finalSame = state == replay_.finalState;
    // Checked before the final state, so that a run cut short is named as the reason.
    if (next_ < replay_.frames()) Differs(next_, "the run ended before the recording did");
    if (!finalSame && !first_difference_) Differs(next_, "the final state differs");
    v.same = !first_difference_ && finalSame;
    v.firstDifferentFrame = first_difference_;
    if (!v.same) {
        // A differing final state has set first_difference_ above, so the optional holds a value
        // whenever v.same is false.
        v.message = "the replay differs from the recording from frame " + std::to_string(*first_difference_) +
                    " on (" + why_ + ")";
        if (!finalSame)
            v.message += "; the final state differs:\n" + StateDifference(replay_.finalState, state);
        else
            v.message += "; the final state is the same";
    }
    return v;
}

}  // namespace twofold::replay
