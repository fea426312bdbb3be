#pragma once
// A recorded run: where it started (seed, local time, the data folder's files, the configuration's
// hash) and, frame by frame, the clock steps, every input that reached the game and a digest of the
// game's state. The byte layout is described in docs/REPLAY_FORMAT.md; reading refuses anything
// foreign, truncated, damaged or of another version with a message, never by crashing.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace twofold::replay {

enum class ReplayEventKind : uint8_t {
    PointerDown = 1,
    PointerMove = 2,
    PointerUp = 3,
    KeyDown = 4,
    KeyUp = 5,
    Focus = 6,      // the application gained (on) or lost focus
    Pause = 7,      // the application was paused (on) or resumed
    Press = 8,      // a button pressed by its object name (scripts)
    Tool = 9,       // a test tool's script line that edits the game directly
    PadAdded = 10,  // a game controller plugged in (text: its name)
    PadRemoved = 11,
    PadButtonDown = 12,  // key: the engine's PadButton
    PadButtonUp = 13,
    PadAxisMoved = 14,  // key: the engine's PadAxis, x: its value
    LocalTime = 15,     // the local time was set again (text: LocalTimeAnchor, below)
};

struct ReplayEvent {
    uint32_t frame = 0;  // the frame before which (or at whose start) it reached the game
    ReplayEventKind kind = ReplayEventKind::PointerMove;
    int32_t pointerId = -1;  // the controller's id for pad events
    float x = 0, y = 0;      // canvas pixels, y down
    uint16_t key = 0;        // engine::KeyCode
    bool on = false;         // Focus, Pause
    std::string text;        // Press: the button's name; Tool: the script line

    bool operator==(const ReplayEvent&) const = default;
};

struct ReplayDigest {
    uint32_t frame = 0;  // the state after this frame and every later one up to the next entry
    uint64_t digest = 0;
    bool operator==(const ReplayDigest&) const = default;
};

struct ReplayFile {
    // Raised when a recorded run would no longer play the same; the reasons: docs/REPLAY_FORMAT.md.
    static constexpr uint32_t kVersion = 3;

    std::string programVersion;
    uint64_t configHash = 0;  // content of the configuration assets
    uint64_t seed = 0;
    std::string startTime;       // the local date-time the run read as now
    bool window = false;         // recorded in a window (else headless)
    bool developerKeys = false;  // --dev: the developer keys reached the game
    bool guide = false;          // the first-game guide was part of the run (a profile's first game shows it)
    double frameSeconds = 0;     // one clock step
    std::vector<std::pair<std::string, std::string>> dataFiles;  // name, content
    std::string adsConfig;        // content of the ad service settings given at the start; empty: none
    std::vector<uint32_t> steps;  // clock steps before each frame
    // Where a player watching it wants to start (a kept daily-challenge try: the frame the run
    // took the try up on); the window runs the frames before it unseen. 0: from the start.
    uint32_t watchFrom = 0;
    std::vector<ReplayEvent> events;
    std::vector<ReplayDigest> digests;  // one entry where the digest changes
    std::string finalState;             // the state text after the last frame

    uint32_t frames() const { return static_cast<uint32_t>(steps.size()); }
    bool operator==(const ReplayFile&) const = default;
};

// Limits that keep a hostile file from asking for unbounded memory.
inline constexpr uint32_t kMaxReplayFrames = 20'000'000;     // over three days at 60 frames a second
inline constexpr uint32_t kMaxStepsPerFrame = 60 * 60 * 60;  // an hour of steps in one frame
inline constexpr size_t kMaxReplayBytes = 256u << 20;
inline constexpr size_t kMaxDataFiles = 64;

std::string WriteReplay(const ReplayFile& replay);
// The replay in `bytes`, or nullopt with `error` saying why it is refused.
std::optional<ReplayFile> ReadReplay(std::string_view bytes, std::string& error);

// A recorded run's local time from a clock reading on: `start` at `clockSeconds`, moving on with the
// clock. Written as "2027-01-31T10:00:00 12.5" (the reading exact).
struct LocalTimeAnchor {
    std::string start;
    double clockSeconds = 0;
    std::string ToText() const;
    // Only a real date-time and a finite reading that is not negative.
    static std::optional<LocalTimeAnchor> Parse(std::string_view text);
};

// A plain file name of the data folder that a replay may carry: letters, digits, '.', '_', '-',
// not starting with '.', at most 100 characters (never a path).
bool IsSafeDataFileName(std::string_view name);

// FNV-1a, 64 bits.
uint64_t Fnv1a(std::string_view bytes, uint64_t seed = 14695981039346656037ull);

}  // namespace twofold::replay
