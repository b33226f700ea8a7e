/*
 * Plays clips for AudioSource through SDL_mixer and keeps the shared state behind them: loaded
 * chunks, resolved files, clip lengths and the play log. A play is logged, its length looked up,
 * and its chunk started on a free channel under a new serial number. Sources later act on a
 * channel only while that serial still matches, since the mixer hands finished channels to other
 * sounds. AudioModule::Install must add the system that opens the device; until then, or when
 * opening fails, a source follows the clock instead of a channel.
 */
#include "engine/audio/Audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/audio/AlsaMessages.h"
#include "engine/audio/AudioModule.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Paths.h"
#include "engine/time/Time.h"

namespace {
constexpr int kChannels = 32;
constexpr int kFrequency = 44100;
constexpr int kChunkSize = 1024;

// channelSerial holds the serial of the latest play started on each channel. Serials count from 1,
// so 0 marks a channel without a play.
struct AudioState {
    bool device = false;
    bool lengthsLoaded = false;
    std::map<std::string, Mix_Chunk*> chunks;  // nullptr: could not be loaded
    std::map<std::string, std::string> files;  // resolved file per clip ("" if none)
    std::map<std::string, float> lengths;
    std::vector<uint64_t> channelSerial = std::vector<uint64_t>(kChannels, 0);
    uint64_t nextSerial = 1;
    std::vector<Audio::Played> record;
};

AudioState& A() {
    static AudioState s;
    return s;
}

// The returned reference points into the map and stays valid while other names are added, until
// the cache is cleared. A miss is stored as an empty path, so the disk search and the warning
// happen once per name.
const std::string& FileOf(const std::string& name) {
    auto& files = A().files;
    if (auto it = files.find(name); it != files.end()) return it->second;
    std::string path;
    for (const char* ext : {".wav", ".ogg"}) {
        const std::string p = Paths::Asset("audio/" + name + ext);
        if (Paths::FileExists(p)) {
            path = p;
            break;
        }
    }
    if (path.empty()) Log::Warn("sound \"{}\" not found in audio/ (.wav or .ogg)", name);
    return files[name] = path;
}

// A failed load is stored as nullptr, so later plays of that name skip the disk and the warning.
Mix_Chunk* ChunkOf(const std::string& name) {
    auto& chunks = A().chunks;
    if (auto it = chunks.find(name); it != chunks.end()) return it->second;
    Mix_Chunk* chunk = nullptr;
    const std::string& file = FileOf(name);
    if (!file.empty()) {
        chunk = Mix_LoadWAV(file.c_str());
        if (!chunk) Log::Warn("sound \"{}\" cannot be read: {}", name, Mix_GetError());
    }
    return chunks[name] = chunk;
}

// Bytes 44 AC 00 00 (hex) give 68 + 172 * 256 = 44100. The top byte is widened first because
// shifting a value of 128 or more by 24 would overflow int.
uint32_t Le32(const unsigned char* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

// Length of a PCM WAV file from its header; 0 if it is not one.
float WavLength(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    unsigned char head[12];
    if (!in.read(reinterpret_cast<char*>(head), 12) || std::memcmp(head, "RIFF", 4) != 0 ||
        std::memcmp(head + 8, "WAVE", 4) != 0)
        return 0;
    uint32_t byteRate = 0;
    unsigned char chunk[8];
    // Chunks may come in varied order with unknown ones between, so each is read by its 8-byte
    // header and skipped by size. RIFF pads odd sizes to an even boundary, hence the added size &
    // 1.
    while (in.read(reinterpret_cast<char*>(chunk), 8)) {
        const uint32_t size = Le32(chunk + 4);
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            unsigned char fmt[16];
            if (size < 16 || !in.read(reinterpret_cast<char*>(fmt), 16)) return 0;
            // Offset 8 of the fmt chunk is the number of bytes per second.
            byteRate = Le32(fmt + 8);
            in.seekg(static_cast<std::streamoff>(size - 16 + (size & 1)), std::ios::cur);
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            // For example, 352800 data bytes at 176400 bytes per second give 2 seconds. A data
            // chunk met before any fmt chunk gives 0.
            return byteRate ? static_cast<float>(size) / static_cast<float>(byteRate) : 0.0f;
        } else {
            in.seekg(static_cast<std::streamoff>(size + (size & 1)), std::ios::cur);
        }
    }
    return 0;
}

void LoadLengthIndex() {
    AudioState& a = A();
    if (a.lengthsLoaded) return;
    // Set before reading, so a missing or malformed index is not tried again until the cache is
    // cleared.
    a.lengthsLoaded = true;
    std::ifstream in(Paths::Asset("audio/clips.json"), std::ios::binary);
    if (!in) return;
    std::stringstream ss;
    ss << in.rdbuf();
    // With exceptions turned off, a parse error gives a discarded value, which the is_object check
    // below rejects.
    const auto root = nlohmann::json::parse(ss.str(), nullptr, false);
    if (!root.is_object()) {
        Log::Warn("audio/clips.json is not a JSON object; clip lengths come from the files");
        return;
    }
    for (auto it = root.begin(); it != root.end(); ++it)
        if (it->is_number()) a.lengths[it.key()] = it->get<float>();
}

int MixVolume(float v) {
    // The clamp also bounds products such as volume * volumeScale. With MIX_MAX_VOLUME at 128, 0.4
    // becomes 51.2 and rounds to 51.
    return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

// Starts a chunk on a free channel; returns the channel (or -1) and the play's serial.
int StartChunk(const std::string& name, bool loop, float volume, uint64_t& serial) {
    // The serial is used up even when nothing starts, so a failed play cannot match an earlier
    // one.
    serial = A().nextSerial++;
    if (!A().device) return -1;
    Mix_Chunk* chunk = ChunkOf(name);
    if (!chunk) return -1;
    const int ch = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (ch < 0) {
        Log::Once(LogLevel::Warning, "audio:channels", "all sound channels busy; a sound was dropped");
        return -1;
    }
    Mix_Volume(ch, MixVolume(volume));
    if (ch < static_cast<int>(A().channelSerial.size())) A().channelSerial[static_cast<size_t>(ch)] = serial;
    return ch;
}

// Suppose serial 7 played on channel 3 and ended, and serial 8 then took that channel. The check
// fails for (3, 7), so the first source cannot stop or change the newer sound.
bool Owns(int channel, uint64_t serial) {
    return channel >= 0 && channel < static_cast<int>(A().channelSerial.size()) &&
           A().channelSerial[static_cast<size_t>(channel)] == serial;
}

void Halt(int channel, uint64_t serial) {
    if (A().device && Owns(channel, serial)) Mix_HaltChannel(channel);
}

// Owns the device; closing it frees every clip.
class AudioSystem : public FrameSystem {
public:
    explicit AudioSystem(bool headless) {
        if (headless) return;
        // Must come before SDL's audio start, because ALSA prints its messages while SDL probes
        // for a card.
        AlsaMessages::RouteToDebugLog();
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            Log::Warn("no audio device ({}): the game runs silent", SDL_GetError());
            return;
        }
        subsystem_ = true;
        if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, 2, kChunkSize) != 0) {
            Log::Warn("no audio device ({}): the game runs silent", Mix_GetError());
            return;
        }
        Mix_AllocateChannels(kChannels);
        A().device = true;
    }
    ~AudioSystem() override {
        AudioState& a = A();
        if (a.device) {
            // Channels are halted before their chunks are freed, so none still plays from released
            // memory, and the chunks go before the mixer closes.
            Mix_HaltChannel(-1);
            for (auto& [name, chunk] : a.chunks)
                if (chunk) Mix_FreeChunk(chunk);
            Mix_CloseAudio();
        }
        a.chunks.clear();
        a.files.clear();
        a.lengths.clear();
        a.lengthsLoaded = false;
        a.device = false;
        std::fill(a.channelSerial.begin(), a.channelSerial.end(), 0);
        if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

private:
    bool subsystem_ = false;
};
}  // namespace

// ---- AudioSource ----

void AudioSource::Start() {
    if (playOnAwake && !clip.empty()) Play();
}

// The record is for tests; a long run keeps only the most recent plays.
static constexpr size_t kMaxRecord = 4096;
static void Remember(Audio::Played p) {
    auto& r = A().record;
    // Dropping the older half at once, 2048 of 4096 entries, avoids shifting the whole vector on
    // every later play.
    if (r.size() >= kMaxRecord) r.erase(r.begin(), r.begin() + kMaxRecord / 2);
    r.push_back(std::move(p));
}

void AudioSource::Play() {
    // Stops the one-shots of this source too, not only its main clip.
    Stop();
    if (clip.empty()) return;
    Remember({clip, mute, loop});
    length_ = Audio::ClipLength(clip);
    startedAt_ = Time::unscaledTimeExact;
    channel_ = StartChunk(clip, loop, mute ? 0.0f : volume, serial_);
    // Set even if no channel was found. With a device, isPlaying then reports false because
    // channel_ is -1; without one, the clock decides.
    playing_ = true;
}

void AudioSource::PlayOneShot(const std::string& clipName, float volumeScale) {
    if (clipName.empty()) return;
    Remember({clipName, mute, false});
    uint64_t serial = 0;
    const int ch = StartChunk(clipName, false, mute ? 0.0f : volume * volumeScale, serial);
    if (ch >= 0) oneShots_.emplace_back(ch, serial);
}

void AudioSource::Stop() {
    Halt(channel_, serial_);
    for (auto& [ch, serial] : oneShots_) Halt(ch, serial);
    oneShots_.clear();
    channel_ = -1;
    playing_ = false;
}

bool AudioSource::isPlaying() const {
    if (!playing_) return false;
    // With a device the mixer is the authority: the clip counts as playing only while our serial
    // holds the channel. The stored start time and length matter only in the silent case below,
    // which uses unscaled time so that game speed does not stretch a clip.
    if (A().device) return channel_ >= 0 && Owns(channel_, serial_) && Mix_Playing(channel_) != 0;
    if (loop) return true;
    return Time::unscaledTimeExact - startedAt_ < static_cast<double>(length_);
}

// Reaches only the main clip; one-shots keep the volume they started with.
void AudioSource::ApplyVolume() {
    if (A().device && channel_ >= 0 && Owns(channel_, serial_))
        Mix_Volume(channel_, MixVolume(mute ? 0.0f : volume));
}

void AudioSource::Update() {
    if (!playing_) return;
    // A clip that ended by itself is noticed here, and the channel is let go without a halt,
    // leaving one-shots running.
    if (!isPlaying()) {
        playing_ = false;
        channel_ = -1;
        return;
    }
    ApplyVolume();  // mute keeps the sound running at volume 0
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    Stop();
}

// ---- Audio ----

namespace Audio {

const std::vector<Played>& Record() {
    return A().record;
}
void ClearRecord() {
    A().record.clear();
}
bool DeviceAvailable() {
    return A().device;
}

void ClearCache() {
    AudioState& a = A();
    if (a.device) {
        Mix_HaltChannel(-1);
        for (auto& [name, chunk] : a.chunks)
            if (chunk) Mix_FreeChunk(chunk);
    }
    a.chunks.clear();
    a.files.clear();
    a.lengths.clear();
    a.lengthsLoaded = false;
}

// Tries the index, then the WAV header, then the decoded chunk, which needs an open device. The
// result is stored even when it is 0, so an unknown clip is not measured again.
float ClipLength(const std::string& name) {
    LoadLengthIndex();
    AudioState& a = A();
    if (auto it = a.lengths.find(name); it != a.lengths.end()) return it->second;
    float length = 0;
    const std::string& file = FileOf(name);
    if (!file.empty()) length = WavLength(file);
    if (length <= 0 && a.device) {
        if (Mix_Chunk* chunk = ChunkOf(name)) {
            int freq = 0, channels = 0;
            Uint16 format = 0;
            // The loaded chunk is already in the device's format, so its byte count is divided by
            // the device's byte rate: 44100 Hz, 2 channels and 16 bits give 176400 bytes per
            // second.
            if (Mix_QuerySpec(&freq, &format, &channels) && freq > 0 && channels > 0)
                length = static_cast<float>(chunk->alen) /
                         static_cast<float>(freq * channels * (SDL_AUDIO_BITSIZE(format) / 8));
        }
    }
    return a.lengths[name] = length;
}

}  // namespace Audio

namespace AudioModule {

void Install(bool headless) {
    // A second call does nothing, even with a different headless value, so two systems never share
    // the one state.
    for (const auto& s : Engine::Systems())
        if (dynamic_cast<AudioSystem*>(s.get())) return;
    Engine::AddSystem(std::make_unique<AudioSystem>(headless));
}

}  // namespace AudioModule
