// The recording backend of headless runs: it keeps the newest events, in order, however many
// games play through it, and a clip loaded again keeps its handle.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/sound/audio_backend.h"

namespace {

using engine::RecordingAudioBackend;

TEST(RecordingAudioBackend, KeepsTheNewestEventsInOrderWithoutGrowing) {
    RecordingAudioBackend backend;
    const engine::ClipHandle shot = backend.Load("sounds/shoot.wav");
    constexpr size_t kPlayed = RecordingAudioBackend::kKeptEvents * 5 + 7;
    size_t most = 0;
    for (size_t i = 0; i < kPlayed; ++i) {
        backend.PlayOneShot(shot, static_cast<float>(i));
        most = std::max(most, backend.events().size());
    }
    EXPECT_LE(most, 2 * RecordingAudioBackend::kKeptEvents);
    const auto& events = backend.events();
    ASSERT_GE(events.size(), RecordingAudioBackend::kKeptEvents);
    // The newest ones, none missing between them.
    for (size_t k = 0; k < events.size(); ++k)
        ASSERT_EQ(events[k].volume, static_cast<float>(kPlayed - events.size() + k)) << k;
    EXPECT_EQ(events.back().clip, "shoot");
}

TEST(RecordingAudioBackend, AClipLoadedAgainKeepsItsHandle) {
    RecordingAudioBackend backend;
    const engine::ClipHandle a = backend.Load("sounds/shoot.wav"), b = backend.Load("sounds/merge.wav");
    EXPECT_NE(a, b);
    EXPECT_EQ(backend.Load("sounds/shoot.wav"), a);
    backend.PlayOneShot(backend.Load("sounds/merge.wav"), 1);
    EXPECT_EQ(backend.OneShots(), std::vector<std::string>{"merge"});
}

}  // namespace
