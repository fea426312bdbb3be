// The replay file: what is written reads back the same, and anything foreign, truncated, damaged,
// of another version or with contents a replay must not carry is refused with a message.
#include "replay/replay_file.h"

#include <gtest/gtest.h>

#include <string>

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
    r.frameSeconds = 1.0 / 60;
    r.dataFiles = {{"db1.db", std::string("\0\1\2binary", 9)}, {"prefs.json", "{\"a\":1}"}};
    r.adsConfig = "{\"fillRate\":1}";
    r.steps = {1, 1, 1, 0, 2, 2, 60, 1};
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
    r.events = {move, down, key, focus, pad, button, stick, unplug, press, tool};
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
    std::string otherVersion = good;
    otherVersion[8] = 2;
    const struct {
        std::string bytes, message;
    } cases[] = {
        {"", "not a Twofold replay file"},
        {"\x89PNG\r\n\x1a\n....", "not a Twofold replay file"},
        {"TFREPLA", "not a Twofold replay file"},
        {"TFREPLAY", "truncated"},
        {otherVersion, "format version 2; this game reads version 1"},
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
    };
    for (const auto& c : cases) {
        ReplayFile r = Sample();
        c.edit(r);
        EXPECT_NE(Refusal(WriteReplay(r)).find(c.message), std::string::npos) << c.what;
    }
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
