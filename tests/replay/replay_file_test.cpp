// The replay file: what is written reads back the same, and anything foreign, truncated, damaged,
// of another version or with contents a replay must not carry is refused with a message.
#include "replay/replay_file.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace twofold::replay {
namespace {

ReplayFile Sample() {
    ReplayFile r;
    r.programVersion = "0.1.0";
    r.configHash = 0x0123456789abcdefull;
    r.seed = 18446744073709551615ull;
    r.startTime = "2027-01-31T10:00:00";
    r.window = true;
    r.developerKeys = true;
    r.guide = true;
    r.frameSeconds = 1.0 / 60;
    r.dataFiles = {{"db1.db", std::string("\0\1\2binary", 9)}, {"prefs.json", "{\"a\":1}"}};
    r.adsConfig = "{\"fillRate\":1}";
    r.steps = {1, 1, 1, 0, 2, 2, 60, 1};
    r.watchFrom = 5;
    ReplayEvent move;
    move.frame = 0;
    move.kind = ReplayEventKind::PointerMove;
    move.x = 540.25f;
    move.y = -0.0f;
    ReplayEvent down = move;
    down.kind = ReplayEventKind::PointerDown;
    down.pointerId = 3;
    ReplayEvent key;
    key.frame = 4;
    key.kind = ReplayEventKind::KeyDown;
    key.key = 17;
    ReplayEvent focus;
    focus.frame = 4;
    focus.kind = ReplayEventKind::Focus;
    focus.on = true;
    ReplayEvent press;
    press.frame = 7;
    press.kind = ReplayEventKind::Press;
    press.text = "playButton";
    ReplayEvent tool;
    tool.frame = 8;  // after the last frame
    tool.kind = ReplayEventKind::Tool;
    tool.text = "place 0 0 \"8\"";
    ReplayEvent pad;
    pad.frame = 5;
    pad.kind = ReplayEventKind::PadAdded;
    pad.pointerId = 2;
    pad.text = "Virtual pad";
    ReplayEvent button = pad;
    button.kind = ReplayEventKind::PadButtonDown;
    button.text.clear();
    button.key = 1;
    ReplayEvent stick = button;
    stick.kind = ReplayEventKind::PadAxisMoved;
    stick.key = 1;
    stick.x = -0.75f;
    ReplayEvent unplug = button;
    unplug.kind = ReplayEventKind::PadRemoved;
    unplug.key = 0;
    ReplayEvent clock;
    clock.frame = 7;
    clock.kind = ReplayEventKind::LocalTime;
    clock.text = LocalTimeAnchor{"2027-02-01T08:00:00", 0.1}.ToText();
    r.events = {move, down, key, focus, pad, button, stick, unplug, press, clock, tool};
    r.digests = {{0, 1}, {3, 0xffffffffffffffffull}, {7, 2}};
    r.finalState = "state Play\nscore 0e0\n";
    return r;
}

std::string Refusal(std::string_view bytes) {
    std::string error;
    const auto r = ReadReplay(bytes, error);
    EXPECT_FALSE(r) << "accepted";
    EXPECT_FALSE(error.empty());
    return error;
}

TEST(ReplayFileTest, WhatIsWrittenReadsBackTheSame) {
    for (const ReplayFile& r : {Sample(), ReplayFile{.frameSeconds = 0.5}}) {
        std::string error;
        const auto back = ReadReplay(WriteReplay(r), error);
        ASSERT_TRUE(back) << error;
        EXPECT_EQ(*back, r);
    }
}

TEST(ReplayFileTest, ForeignAndOtherVersionFilesAreRefusedByName) {
    const std::string good = WriteReplay(Sample());
    std::string olderVersion = good, version2 = good, newerVersion = good;
    olderVersion[8] = 1;
    version2[8] = 2;
    newerVersion[8] = 4;
    const struct {
        std::string bytes, message;
    } cases[] = {
        {"", "not a Twofold replay file"},
        {"\x89PNG\r\n\x1a\n....", "not a Twofold replay file"},
        {"TFREPLA", "not a Twofold replay file"},
        {"TFREPLAY", "truncated"},
        {olderVersion, "format version 1, recorded before a tap on the start-block picker only chose"},
        {olderVersion, "no longer plays the same; this game reads version 3"},
        {version2, "format version 2, recorded while the local time stood still for the whole run"},
        {newerVersion, "format version 4; this game reads version 3"},
        {good + "x", "bytes after its end"},
    };
    for (const auto& c : cases) EXPECT_NE(Refusal(c.bytes).find(c.message), std::string::npos) << c.message;
}

TEST(ReplayFileTest, EveryTruncationAndEveryChangedByteIsRefused) {
    const std::string good = WriteReplay(Sample());
    for (size_t n = 0; n < good.size(); ++n) Refusal(good.substr(0, n));
    // Flipping bits anywhere: the checksum (or the header before it) refuses the file.
    for (size_t i = 0; i < good.size(); ++i)
        for (const int bit : {0x01, 0x80}) {
            std::string bad = good;
            bad[i] = static_cast<char>(bad[i] ^ bit);
            Refusal(bad);
        }
}

// Files whose checksum holds but whose content makes no sense, or would write outside the replay's
// own folder, are refused too.
TEST(ReplayFileTest, ContentsThatMakeNoSenseAreRefused) {
    const struct {
        const char* what;
        void (*edit)(ReplayFile&);
        const char* message;
    } cases[] = {
        {"path",
         [](ReplayFile& r) {
             r.dataFiles.push_back({"../prefs.json", ""});
         },
         "plain file name"},
        {"absolute",
         [](ReplayFile& r) {
             r.dataFiles.push_back({"/etc/passwd", ""});
         },
         "plain file name"},
        {"hidden",
         [](ReplayFile& r) {
             r.dataFiles.push_back({".profile", ""});
         },
         "plain file name"},
        {"twice",
         [](ReplayFile& r) {
             r.dataFiles.push_back({"db1.db", ""});
         },
         "twice"},
        {"late event", [](ReplayFile& r) { r.events.back().frame = 9; }, "after the last frame"},
        {"late digest", [](ReplayFile& r) { r.digests.back().frame = 8; }, "out of order"},
        {"frame time", [](ReplayFile& r) { r.frameSeconds = 0; }, "frame time"},
        {"pointer", [](ReplayFile& r) { r.events[0].x = 1.0f / 0.0f; }, "pointer position"},
        {"stick", [](ReplayFile& r) { r.events[6].x = 1.5f; }, "controller stick"},
        {"stick axis", [](ReplayFile& r) { r.events[6].key = 2; }, "controller stick"},
        {"pad button", [](ReplayFile& r) { r.events[5].key = 99; }, "controller button"},
        {"huge step", [](ReplayFile& r) { r.steps[0] = kMaxStepsPerFrame + 1; }, "clock steps"},
        {"watch after the end", [](ReplayFile& r) { r.watchFrom = 9; }, "the frame to watch from"},
        {"local time", [](ReplayFile& r) { r.events[9].text = "2027-02-30T08:00:00 1"; }, "a local time"},
        {"clock reading", [](ReplayFile& r) { r.events[9].text = "2027-02-01T08:00:00 -1"; }, "a local time"},
    };
    for (const auto& c : cases) {
        ReplayFile r = Sample();
        c.edit(r);
        EXPECT_NE(Refusal(WriteReplay(r)).find(c.message), std::string::npos) << c.what;
    }
}

// `n` as the file's variable-length number: seven bits a byte, low first.
std::string VarInt(uint64_t n) {
    std::string out;
    for (;; n >>= 7) {
        out.push_back(static_cast<char>((n & 0x7f) | (n >= 0x80 ? 0x80 : 0)));
        if (n < 0x80) return out;
    }
}

// The sample's body with the byte at `at` (counted from the body's end) replaced by `with`, sealed
// again with a good length and checksum.
std::string WithBodyByteReplaced(size_t at, uint8_t expected, std::string_view with) {
    const std::string good = WriteReplay(Sample());
    size_t start = 12, length = 0;
    for (int shift = 0;; shift += 7) {
        const auto b = static_cast<uint8_t>(good[start++]);
        length |= static_cast<size_t>(b & 0x7f) << shift;
        if (b < 0x80) break;
    }
    std::string body = good.substr(start, length);
    const size_t i = body.size() - at;
    EXPECT_EQ(static_cast<uint8_t>(body[i]), expected) << "the sample's layout changed";
    body.replace(i, 1, with);
    std::string out = good.substr(0, 12) + VarInt(body.size()) + body;
    const uint64_t sum = Fnv1a(out);
    for (int b = 0; b < 8; ++b) out.push_back(static_cast<char>(sum >> (8 * b)));
    return out;
}

// 2^64 - k: added to a frame number, it wraps round to k frames earlier.
std::string WrappingStep(uint64_t k) {
    return VarInt(0 - k);
}

// A step so large that adding it wraps round to an earlier frame is refused, not read as going
// back in time (written again it would not read back the same).
TEST(ReplayFileTest, StepsThatWrapRoundAreRefused) {
    // From the body's end: the final state (its length and 21 bytes), then the last digest's
    // 8 bytes after its one-byte step (4: frame 3 to 7). Frame 3 + 2^64 - 3 is frame 0.
    EXPECT_NE(Refusal(WithBodyByteReplaced(1 + 21 + 8 + 1, 4, WrappingStep(3))).find("out of order"),
              std::string::npos);
    // Before the digests (their count and three entries of 9 bytes): the last event, a tool line
    // (its step 1 from frame 7, kind 9, text of 1 + 13 bytes). Frame 7 + 2^64 - 6 is frame 1.
    const size_t toolStep = 1 + 21 + 27 + 1 + 14 + 1 + 1;
    EXPECT_NE(Refusal(WithBodyByteReplaced(toolStep, 1, WrappingStep(6))).find("after the last frame"),
              std::string::npos);
}

TEST(ReplayFileTest, ALocalTimeAnchorReadsBackExactlyAndRefusesWhatIsNoTime) {
    const LocalTimeAnchor a{"2027-01-31T23:59:59", 1.0 / 3};
    const auto back = LocalTimeAnchor::Parse(a.ToText());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->start, a.start);
    EXPECT_EQ(back->clockSeconds, a.clockSeconds) << "the clock reading to the last bit";
    for (const char* text : {"", "2027-01-31T23:59:59", "2027-01-31T23:59:59 ", "2027-01-31T23:59:59 x",
                             "2027-01-31T23:59:59 1 2", "2027-01-31T24:00:00 1", "2027-01-31T23:59:59 inf",
                             "2027-01-31T23:59:59 nan", "2027-01-31 23:59:59 1"})
        EXPECT_FALSE(LocalTimeAnchor::Parse(text)) << text;
}

TEST(ReplayFileTest, OnlyPlainFileNamesAreSafe) {
    for (const char* name : {"db1.db", "prefs.json", "remote_config.json", "a-b_c.1"})
        EXPECT_TRUE(IsSafeDataFileName(name)) << name;
    for (const char* name : {"", ".", "..", "../x", "a/b", ".hidden", "a\\b", "sp ace", "nul\n"})
        EXPECT_FALSE(IsSafeDataFileName(name)) << name;
    EXPECT_FALSE(IsSafeDataFileName(std::string(101, 'a')));
}

}  // namespace
}  // namespace twofold::replay
