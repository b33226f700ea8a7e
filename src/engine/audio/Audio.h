#pragma once
// Sound through SDL_mixer. Clips are WAV/OGG files in the package's audio folder, named without
// extension ("click" → audio/click.wav). Without an audio device everything still "plays"
// silently and is recorded, for tests.
#include <string>
#include <vector>

#include "engine/core/Component.h"

/// One sound source on an object: plays clips or loops music; mute keeps it playing silently.
class AudioSource : public Behaviour {
public:
    std::string clip;
    bool loop = false;
    bool mute = false;
    float volume = 1.0f;
    bool playOnAwake = false;

    void Play();
    void PlayOneShot(const std::string& clipName, float volumeScale = 1.0f);
    void Stop();
    bool isPlaying() const;

protected:
    void Start() override;
    void OnDestroy() override;
    void Update() override;

private:
    int channel_ = -1;
    bool playing_ = false;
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
}  // namespace Audio
