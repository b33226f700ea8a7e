#pragma once
// Sound through SDL_mixer. Clips are WAV/OGG files in the package's audio folder, named without
// extension ("click" → audio/click.wav, else audio/click.ogg). Without an audio device (headless,
// or none found) everything still "plays" silently for the clip's length and is recorded, for tests.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"

/// One sound source on an object: plays clips or loops music; mute keeps it playing silently.
/// Disabling or destroying the source stops its sound.
class AudioSource : public Behaviour {
public:
    std::string clip;
    /// Loops `clip` until stopped (music).
    bool loop = false;
    bool mute = false;
    float volume = 1.0f;
    bool playOnAwake = false;

    /// Starts `clip` from the beginning (replacing what this source played).
    void Play();
    /// Plays another clip once on top, without changing `clip`; stops with the source.
    void PlayOneShot(const std::string& clipName, float volumeScale = 1.0f);
    void Stop();
    bool isPlaying() const;

protected:
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

private:
    void ApplyVolume();
    int channel_ = -1;
    uint64_t serial_ = 0;  // identifies our play on the channel
    bool playing_ = false;
    double startedAt_ = 0;
    float length_ = 0;
    std::vector<std::pair<int, uint64_t>> oneShots_;
};

namespace Audio {
/// What was started (clip names, in order) since the last ClearRecord; muted plays are marked.
struct Played {
    std::string clip;
    bool muted;
    bool music;
};
const std::vector<Played>& Record();
void ClearRecord();
bool DeviceAvailable();
/// Length of a clip in seconds (from audio/clips.json, else the file); 0 if unknown.
float ClipLength(const std::string& name);
/// Tests: forget loaded clips, resolved files and lengths (after changing the asset folder).
void ClearCache();
}  // namespace Audio
