/*
 * Packs a ReplayFile into one string of bytes and reads it back. The layout is a magic word, a
 * four-byte version, the body's length, the body, and an eight-byte hash of all that comes before
 * it. The body has no field tags, so WriteBody and ReadBody must agree on the order and width of
 * each field, and a changed layout needs a new version. ReadReplay checks the envelope first and
 * only then parses the body, where counts, ranges and frame order are tested before use.
 */
#include "replay/replay_file.h"

#include <bit>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/input/gamepad.h"
#include "engine/time/local_date_time.h"

namespace twofold::replay {
namespace {

constexpr std::string_view kMagic = "TFREPLAY";
constexpr size_t kMaxText = 64u << 20;
constexpr uint16_t kMaxKey = 1024;
constexpr uint64_t kPadButtons = static_cast<uint64_t>(engine::PadButton::Count);
constexpr uint64_t kPadAxes = 2;  // the left stick's two axes

// Why a file of an earlier version would not play the same any more: the player is told rather
// than shown a difference on some frame.
constexpr std::pair<uint32_t, std::string_view> kRetiredVersions[] = {
    {1,
     "recorded before a tap on the start-block picker only chose the block (Play pays for it), "
     "so its run no longer plays the same"},
    {2,
     "recorded while the local time stood still for the whole run (it now moves on with the game "
     "clock), so its run may play differently"},
};

std::string OtherVersionMessage(uint32_t version) {
    std::string message = "the replay file has format version " + std::to_string(version);
    for (const auto& [retired, reason] : kRetiredVersions)
        if (retired == version) message.append(", ").append(reason);
    return message + "; this game reads version " + std::to_string(ReplayFile::kVersion);
}

class Writer {
  public:
    void Bytes(std::string_view b) { out_.append(b); }
    void U8(uint8_t v) { out_.push_back(static_cast<char>(v)); }
    // Low byte first whatever the machine's own order: 0x1234 in two bytes is 34 12.
    void Fixed(uint64_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) U8(static_cast<uint8_t>(v >> (8 * i)));
    }
    // Seven bits per byte, lowest first, with the top bit set while more follow. 300 becomes AC
    // 02: its low seven bits are 2C, plus 80, then 300 >> 7 is 2.
    void Var(uint64_t v) {
        while (v >= 0x80) {
            U8(static_cast<uint8_t>(v | 0x80));
            v >>= 7;
        }
        U8(static_cast<uint8_t>(v));
    }
    void Text(std::string_view s) {
        Var(s.size());
        Bytes(s);
    }
    void F32(float f) { Fixed(std::bit_cast<uint32_t>(f), 4); }
    void F64(double d) { Fixed(std::bit_cast<uint64_t>(d), 8); }
    std::string& out() { return out_; }

  private:
    std::string out_;
};

// Reads with every length checked against what is left; the first failure sticks.
class Reader {
  public:
    // Holds only a view, so the bytes have to outlive the reader.
    explicit Reader(std::string_view in) : in_(in) {}
    bool ok() const { return ok_; }
    bool done() const { return pos_ == in_.size(); }
    size_t left() const { return in_.size() - pos_; }
    uint8_t U8() {
        if (!Need(1)) return 0;
        return static_cast<uint8_t>(in_[pos_++]);
    }
    uint64_t Fixed(int bytes) {
        if (!Need(static_cast<size_t>(bytes))) return 0;
        uint64_t v = 0;
        // The step through uint8_t keeps a char above 0x7f from being sign-extended over the
        // higher bytes.
        for (int i = 0; i < bytes; ++i)
            v |= static_cast<uint64_t>(static_cast<uint8_t>(in_[pos_++])) << (8 * i);
        return v;
    }
    uint64_t Var() {
        uint64_t v = 0;
        // Ten bytes of seven bits cover a 64-bit value, at shifts 0 to 63. AC 02 gives 2C + (2 <<
        // 7), which is 44 + 256 = 300.
        for (int shift = 0; shift < 64; shift += 7) {
            const uint8_t b = U8();
            if (!ok_) return 0;
            v |= static_cast<uint64_t>(b & 0x7f) << shift;
            if (!(b & 0x80)) return v;
        }
        ok_ = false;  // more than ten bytes
        return 0;
    }
    std::string Text() {
        const uint64_t n = Var();
        // The length is checked against the bytes left before the string is made, so a false
        // length cannot cause a large allocation.
        if (!ok_ || n > kMaxText || !Need(n)) return Fail(), std::string();
        std::string s(in_.substr(pos_, n));
        pos_ += n;
        return s;
    }
    float F32() { return std::bit_cast<float>(static_cast<uint32_t>(Fixed(4))); }
    double F64() { return std::bit_cast<double>(Fixed(8)); }
    void Fail() { ok_ = false; }

  private:
    // A failed reader stays failed and its reads return zero or empty, which lets ReadBody read
    // several fields and test ok() once. Comparing n with left() instead of adding it to pos_
    // keeps a huge n from overflowing.
    bool Need(uint64_t n) {
        if (ok_ && n <= left()) return true;
        ok_ = false;
        return false;
    }
    std::string_view in_;
    size_t pos_ = 0;
    bool ok_ = true;
};

bool IsPointer(ReplayEventKind k) {
    return k == ReplayEventKind::PointerDown || k == ReplayEventKind::PointerMove ||
           k == ReplayEventKind::PointerUp;
}
bool IsKey(ReplayEventKind k) {
    return k == ReplayEventKind::KeyDown || k == ReplayEventKind::KeyUp;
}
bool IsSwitch(ReplayEventKind k) {
    return k == ReplayEventKind::Focus || k == ReplayEventKind::Pause;
}
// Relies on the controller kinds standing together in the enum, from PadAdded to PadAxisMoved.
bool IsPad(ReplayEventKind k) {
    return k >= ReplayEventKind::PadAdded && k <= ReplayEventKind::PadAxisMoved;
}
bool IsNamed(ReplayEventKind k) {
    return k == ReplayEventKind::Press || k == ReplayEventKind::Tool || k == ReplayEventKind::LocalTime;
}

// Puts the sign in the lowest bit so that UnZigZag can restore it: 3 becomes 6, and halving 6
// gives 3 again.
uint64_t ZigZag(int32_t v) {
    return (static_cast<uint64_t>(static_cast<uint32_t>(v)) << 1) ^
           static_cast<uint64_t>(v < 0 ? ~0ull : 0ull);
}
int32_t UnZigZag(uint64_t v) {
    return static_cast<int32_t>(static_cast<uint32_t>(v >> 1) ^
                                static_cast<uint32_t>(-static_cast<int64_t>(v & 1)));
}

void WriteBody(Writer& w, const ReplayFile& r) {
    w.Text(r.programVersion);
    w.Fixed(r.configHash, 8);
    w.Fixed(r.seed, 8);
    w.Text(r.startTime);
    // One bit for each flag: window and guide without developerKeys is 1 + 4 = 5, and ReadBody
    // refuses a value above 7.
    w.U8(static_cast<uint8_t>((r.window ? 1 : 0) | (r.developerKeys ? 2 : 0) | (r.guide ? 4 : 0)));
    w.F64(r.frameSeconds);
    w.Var(r.dataFiles.size());
    for (const auto& [name, content] : r.dataFiles) {
        w.Text(name);
        w.Text(content);
    }
    w.Text(r.adsConfig);
    // Clock steps as runs of equal steps: a headless run is one run.
    std::vector<std::pair<uint64_t, uint32_t>> runs;
    // Steps 1, 1, 1, 2 are written as two runs, (3, 1) and (1, 2).
    for (uint32_t s : r.steps) {
        if (!runs.empty() && runs.back().second == s)
            ++runs.back().first;
        else
            runs.emplace_back(1, s);
    }
    w.Var(runs.size());
    for (const auto& [count, step] : runs) {
        w.Var(count);
        w.Var(step);
    }
    w.Var(r.watchFrom);
    w.Var(r.events.size());
    uint32_t frame = 0;
    for (const ReplayEvent& e : r.events) {
        // Frames are stored as distances from the previous event: 10, 10, 25 become 10, 0, 15. The
        // subtraction is unsigned, so the events must be in frame order.
        w.Var(e.frame - frame);
        frame = e.frame;
        w.U8(static_cast<uint8_t>(e.kind));
        if (IsPointer(e.kind)) {
            w.Var(ZigZag(e.pointerId));
            w.F32(e.x);
            w.F32(e.y);
        } else if (IsKey(e.kind)) {
            w.Var(e.key);
        } else if (IsSwitch(e.kind)) {
            w.U8(e.on ? 1 : 0);
        } else if (IsPad(e.kind)) {
            w.Var(ZigZag(e.pointerId));
            if (e.kind == ReplayEventKind::PadAdded) w.Text(e.text);
            if (e.kind == ReplayEventKind::PadButtonDown || e.kind == ReplayEventKind::PadButtonUp ||
                e.kind == ReplayEventKind::PadAxisMoved)
                w.Var(e.key);
            if (e.kind == ReplayEventKind::PadAxisMoved) w.F32(e.x);
        } else {
            w.Text(e.text);
        }
    }
    w.Var(r.digests.size());
    frame = 0;
    for (const ReplayDigest& d : r.digests) {
        w.Var(d.frame - frame);
        frame = d.frame;
        w.Fixed(d.digest, 8);
    }
    w.Text(r.finalState);
}

// The body's fields in order; false with `error` at the first that does not make sense.
bool ReadBody(Reader& in, ReplayFile& r, std::string& error) {
    auto bad = [&](const std::string& what) {
        error = "the replay file is damaged (" + what + ")";
        return false;
    };
    r.programVersion = in.Text();
    r.configHash = in.Fixed(8);
    r.seed = in.Fixed(8);
    r.startTime = in.Text();
    const uint8_t flags = in.U8();
    r.frameSeconds = in.F64();
    if (!in.ok()) return bad("header");
    if (flags > 7) return bad("recording flags");
    r.window = (flags & 1) != 0;
    r.developerKeys = (flags & 2) != 0;
    r.guide = (flags & 4) != 0;
    // Phrased as a negated range so that NaN, for which both comparisons are false, is refused
    // too.
    if (!(r.frameSeconds > 0 && r.frameSeconds <= 1)) return bad("frame time");
    const uint64_t files = in.Var();
    if (!in.ok() || files > kMaxDataFiles) return bad("data files");
    for (uint64_t i = 0; i < files; ++i) {
        std::string name = in.Text();
        std::string content = in.Text();
        if (!in.ok()) return bad("data files");
        if (!IsSafeDataFileName(name)) return bad("a data file name that is not a plain file name");
        for (const auto& f : r.dataFiles)
            if (f.first == name) return bad("a data file twice");
        r.dataFiles.emplace_back(std::move(name), std::move(content));
    }
    r.adsConfig = in.Text();
    const uint64_t runs = in.Var();
    if (!in.ok() || runs > kMaxReplayFrames) return bad("clock steps");
    uint64_t frames = 0;
    for (uint64_t i = 0; i < runs; ++i) {
        const uint64_t count = in.Var();
        const uint64_t step = in.Var();
        // A run's count is compared with the frames still allowed, so the sum cannot wrap and
        // steps cannot grow past kMaxReplayFrames. A zero count would add nothing, and WriteBody
        // never makes one.
        if (!in.ok() || count == 0 || step > kMaxStepsPerFrame || count > kMaxReplayFrames - frames)
            return bad("clock steps");
        frames += count;
        r.steps.insert(r.steps.end(), count, static_cast<uint32_t>(step));
    }
    const uint64_t watchFrom = in.Var();
    if (!in.ok() || watchFrom > frames) return bad("the frame to watch from");
    r.watchFrom = static_cast<uint32_t>(watchFrom);
    const uint64_t events = in.Var();
    // Every event takes at least two bytes, so the count cannot exceed what is left.
    if (!in.ok() || events > in.left()) return bad("events");
    uint64_t frame = 0;
    r.events.reserve(events);
    for (uint64_t i = 0; i < events; ++i) {
        ReplayEvent e;
        const uint64_t delta = in.Var();
        const auto kind = static_cast<ReplayEventKind>(in.U8());
        if (!in.ok()) return bad("events");
        // An event may come before the frame after the last one (the run ended with it pending).
        // Compared before adding: a huge step must not wrap round to an earlier frame.
        if (delta > frames - frame) return bad("an event after the last frame");
        frame += delta;
        e.frame = static_cast<uint32_t>(frame);
        e.kind = kind;
        if (IsPointer(kind)) {
            e.pointerId = UnZigZag(in.Var());
            e.x = in.F32();
            e.y = in.F32();
            if (in.ok() && !(e.x >= -1e6f && e.x <= 1e6f && e.y >= -1e6f && e.y <= 1e6f))
                return bad("a pointer position");
        } else if (IsKey(kind)) {
            const uint64_t key = in.Var();
            // Checked before the cast, which would otherwise turn 65537 into key 1.
            if (in.ok() && key > kMaxKey) return bad("a key");
            e.key = static_cast<uint16_t>(key);
        } else if (IsSwitch(kind)) {
            const uint8_t on = in.U8();
            if (in.ok() && on > 1) return bad("a focus or pause event");
            e.on = on == 1;
        } else if (IsNamed(kind)) {
            e.text = in.Text();
            if (in.ok() && kind == ReplayEventKind::LocalTime && !LocalTimeAnchor::Parse(e.text))
                return bad("a local time");
        } else if (IsPad(kind)) {
            e.pointerId = UnZigZag(in.Var());
            if (kind == ReplayEventKind::PadAdded) e.text = in.Text();
            if (kind == ReplayEventKind::PadButtonDown || kind == ReplayEventKind::PadButtonUp) {
                const uint64_t button = in.Var();
                if (in.ok() && button >= kPadButtons) return bad("a controller button");
                e.key = static_cast<uint16_t>(button);
            }
            if (kind == ReplayEventKind::PadAxisMoved) {
                const uint64_t axis = in.Var();
                e.x = in.F32();
                if (in.ok() && (axis >= kPadAxes || !(e.x >= -1.0f && e.x <= 1.0f)))
                    return bad("a controller stick");
                e.key = static_cast<uint16_t>(axis);
            }
        } else {
            return bad("an unknown event kind");
        }
        if (!in.ok()) return bad("events");
        r.events.push_back(std::move(e));
    }
    const uint64_t digests = in.Var();
    // An entry takes at least nine bytes, one for the distance and eight for the digest. With 100
    // bytes left the limit is 100 / 9 + 1 = 12; a count that is still too high fails in the reads
    // below.
    if (!in.ok() || digests > in.left() / 9 + 1) return bad("state digests");
    frame = 0;
    for (uint64_t i = 0; i < digests; ++i) {
        // The first entry may have distance 0, later ones may not. With 100 frames and the last
        // entry at 90, a distance of 9 is accepted and 10 refused.
        const uint64_t delta = in.Var();
        const uint64_t digest = in.Fixed(8);
        if (!in.ok()) return bad("state digests");
        // Within the frames, after the last entry (compared before adding, so nothing wraps round).
        if (delta >= frames - frame || (i > 0 && delta == 0)) return bad("a state digest out of order");
        frame += delta;
        r.digests.push_back({static_cast<uint32_t>(frame), digest});
    }
    r.finalState = in.Text();
    if (!in.ok()) return bad("final state");
    if (!in.done()) return bad("bytes after the final state");
    return true;
}

}  // namespace

// The seed is the starting hash, returned unchanged for empty input; passing an earlier result
// continues that hash over more bytes. The cast makes the result the same whether char is signed
// or not.
uint64_t Fnv1a(std::string_view bytes, uint64_t seed) {
    uint64_t h = seed;
    for (char c : bytes) {
        h ^= static_cast<uint8_t>(c);
        h *= 1099511628211ull;
    }
    return h;
}

std::string LocalTimeAnchor::ToText() const {
    char reading[40];
    std::snprintf(reading, sizeof reading, "%.17g", clockSeconds);
    return start + " " + reading;
}

std::optional<LocalTimeAnchor> LocalTimeAnchor::Parse(std::string_view text) {
    constexpr size_t kDateTime = 19;
    // Nineteen characters of date and time, a space, then 1 to 39 characters of clock reading.
    if (text.size() < kDateTime + 2 || text.size() > kDateTime + 40 || text[kDateTime] != ' ')
        return std::nullopt;
    LocalTimeAnchor a;
    a.start = std::string(text.substr(0, kDateTime));
    if (!engine::LocalDateTime::Parse(a.start)) return std::nullopt;
    // strtod needs a terminated string, which a string_view does not promise.
    const std::string reading(text.substr(kDateTime + 1));
    char* end = nullptr;
    a.clockSeconds = std::strtod(reading.c_str(), &end);
    // The whole reading must have been consumed, so 12.5x is refused, as are infinity, NaN and
    // negative values.
    if (end != reading.c_str() + reading.size() || !std::isfinite(a.clockSeconds) || a.clockSeconds < 0)
        return std::nullopt;
    return a;
}

// Accepts 1 to 100 letters, digits, dots, underscores and hyphens, not starting with a dot.
// Without slashes a name cannot lead into another directory: save-1.txt passes, ../save fails on
// its first character.
bool IsSafeDataFileName(std::string_view name) {
    if (name.empty() || name.size() > 100 || name.front() == '.') return false;
    for (char c : name) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                           c == '.' || c == '_' || c == '-';
        if (!plain) return false;
    }
    return true;
}

std::string WriteReplay(const ReplayFile& replay) {
    Writer body;
    WriteBody(body, replay);
    Writer w;
    w.Bytes(kMagic);
    w.Fixed(ReplayFile::kVersion, 4);
    w.Var(body.out().size());
    w.Bytes(body.out());
    // The hash is computed before Fixed appends it, so it covers magic, version, length and body
    // but not itself.
    w.Fixed(Fnv1a(w.out()), 8);
    return std::move(w.out());
}

std::optional<ReplayFile> ReadReplay(std::string_view bytes, std::string& error) {
    if (bytes.size() < kMagic.size() || bytes.substr(0, kMagic.size()) != kMagic) {
        error = "not a Twofold replay file";
        return std::nullopt;
    }
    if (bytes.size() > kMaxReplayBytes) {
        error = "the replay file is too large";
        return std::nullopt;
    }
    Reader head(bytes.substr(kMagic.size()));
    const auto version = static_cast<uint32_t>(head.Fixed(4));
    if (!head.ok()) {
        error = "the replay file is truncated";
        return std::nullopt;
    }
    // Tested before the length and the hash, so a file with another layout gets the version
    // message instead of one about damage.
    if (version != ReplayFile::kVersion) {
        error = OtherVersionMessage(version);
        return std::nullopt;
    }
    const uint64_t length = head.Var();
    // The first comparison keeps the subtraction from wrapping. With 20 bytes left, a length of 12
    // leaves the eight for the hash, and 13 counts as truncated.
    if (!head.ok() || length > head.left() || head.left() - length < 8) {
        error = "the replay file is truncated";
        return std::nullopt;
    }
    // The length field varies in size, so the body's start is found from what the reader has left.
    // For a body of 300 bytes it is 8 + 4 + 2 = 14, the hash starts at 314 and the file must be
    // 322 bytes.
    const size_t bodyStart = bytes.size() - head.left();
    const size_t checked = bodyStart + length;
    if (bytes.size() != checked + 8) {
        error = "the replay file has bytes after its end";
        return std::nullopt;
    }
    Reader tail(bytes.substr(checked));
    if (tail.Fixed(8) != Fnv1a(bytes.substr(0, checked))) {
        error = "the replay file is damaged (checksum)";
        return std::nullopt;
    }
    ReplayFile r;
    // This reader sees the body alone, so done() means the body's end and no field can run into
    // the hash.
    Reader body(bytes.substr(bodyStart, length));
    if (!ReadBody(body, r, error)) return std::nullopt;
    return r;
}

}  // namespace twofold::replay
