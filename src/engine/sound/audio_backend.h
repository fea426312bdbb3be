#pragma once
// What the platform does with sound. The engine's audio sources talk to one installed backend;
// without one (or with the null backend) everything is silent, so the game runs headless.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// A loaded clip as the backend knows it; 0 means none.
using ClipHandle = uint32_t;

class AudioBackend {
  public:
    virtual ~AudioBackend() = default;
    // Prepares the clip stored at `path` (a file in the resource folder). Backends may defer the
    // actual decoding until the clip is first played. Returns 0 when the file cannot be used.
    virtual ClipHandle Load(const std::string& path) = 0;
    // Plays a clip once; one-shots overlap freely. volume 0..1.
    virtual void PlayOneShot(ClipHandle clip, float volume) = 0;
    // The single music channel: replaces what plays, from the beginning.
    virtual void PlayMusic(ClipHandle clip, float volume, bool loop) = 0;
    virtual void StopMusic() = 0;
    virtual void PauseMusic() = 0;
    virtual void ResumeMusic() = 0;
    virtual bool IsMusicPlaying() const = 0;
    virtual void SetMusicVolume(float volume) = 0;
};

// Records what would have been played: the headless backend and tests read it. It keeps the
// last kKeptEvents events (at least), so hours of headless games do not pile them up.
class RecordingAudioBackend : public AudioBackend {
  public:
    struct Event {
        enum class Kind { OneShot, MusicStart, MusicStop, MusicPause, MusicResume, MusicVolume };
        Kind kind;
        std::string clip;  // the clip's file path without folder and extension
        float volume = 0;
        bool loop = false;
    };

    static constexpr size_t kKeptEvents = 4096;

    // The same path gives the same handle.
    ClipHandle Load(const std::string& path) override;
    void PlayOneShot(ClipHandle clip, float volume) override;
    void PlayMusic(ClipHandle clip, float volume, bool loop) override;
    void StopMusic() override;
    void PauseMusic() override;
    void ResumeMusic() override;
    bool IsMusicPlaying() const override { return music_playing_; }
    void SetMusicVolume(float volume) override;

    const std::vector<Event>& events() const { return events_; }
    // Names of the one-shots played so far, in order.
    std::vector<std::string> OneShots() const;
    void Clear() { events_.clear(); }

  private:
    std::string NameOf(ClipHandle clip) const;
    void Note(Event event);
    std::vector<std::string> paths_;  // index = handle - 1
    std::vector<Event> events_;
    bool music_playing_ = false;
};

class Audio {
  public:
    // The backend every audio source uses (not owned); null means silence.
    static void SetBackend(AudioBackend* backend);
    static AudioBackend* backend();
    // The folder that clip paths are relative to (the build's asset folder by default).
    static void SetResourceFolder(std::string folder);
    static const std::string& resourceFolder();
};

}  // namespace engine
