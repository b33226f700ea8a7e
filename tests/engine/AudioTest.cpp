// Sound sources headless (silent, recorded) and on SDL's dummy device.
#include <gtest/gtest.h>

#include <unistd.h>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioModule.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Paths.h"
#include "engine/time/Time.h"

namespace {
namespace fs = std::filesystem;

// Low byte first, so the file is little-endian as RIFF requires, whatever the host's byte order.
// 0x1234 is written as 34 12.
void Put16(std::ofstream& o, uint16_t v) {
    o.put(static_cast<char>(v & 0xFF)).put(static_cast<char>(v >> 8));
}
void Put32(std::ofstream& o, uint32_t v) {
    Put16(o, static_cast<uint16_t>(v & 0xFFFF));
    Put16(o, static_cast<uint16_t>(v >> 16));
}

// A mono 16-bit PCM tone with an extra chunk before the data, as some tools write.
void WriteWav(const fs::path& path, double seconds, int rate = 22050) {
    // 0.5 s at 22050 Hz gives 11025 samples, so the data chunk holds 22050 bytes.
    const uint32_t samples = static_cast<uint32_t>(seconds * rate);
    std::ofstream o(path, std::ios::binary);
    o.write("RIFF", 4);
    // The RIFF size counts what follows this field: 36 bytes for a plain header, 12 for the LIST
    // chunk (8 of header, 4 of INFO), then the samples. The 0.5 s clip gives 22098.
    Put32(o, 36 + 12 + samples * 2);
    o.write("WAVEfmt ", 8);
    Put32(o, 16);
    Put16(o, 1);
    Put16(o, 1);
    Put32(o, static_cast<uint32_t>(rate));
    // Bytes per second: one channel of two bytes per sample. It has to agree with the rate,
    // because a length can be worked out as data size over byte rate.
    Put32(o, static_cast<uint32_t>(rate) * 2);
    Put16(o, 2);
    Put16(o, 16);
    // Pushes the data chunk 12 bytes past its usual place, so a reader that assumes a fixed
    // 44-byte header gets the length wrong.
    o.write("LIST", 4);
    Put32(o, 4);
    o.write("INFO", 4);
    o.write("data", 4);
    Put32(o, samples * 2);
    // The peak of 8000 stays well inside the 16-bit range. Going through int16_t first keeps the
    // two's complement bits of negative samples.
    for (uint32_t i = 0; i < samples; ++i)
        Put16(o, static_cast<uint16_t>(static_cast<int16_t>(8000 * std::sin(i * 0.05))));
}

class AudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Shutdown();
        // Read before SetAssetDir replaces it below, so TearDown can put it back.
        savedAssets_ = Paths::AssetDir();
        // The process id keeps test processes running at the same time out of each other's files.
        dir_ = fs::temp_directory_path() / ("oak_audio_" + std::to_string(::getpid()));
        fs::create_directories(dir_ / "audio");
        WriteWav(dir_ / "audio" / "click.wav", 0.5);
        WriteWav(dir_ / "audio" / "theme.wav", 2.0);
        WriteWav(dir_ / "audio" / "listed.wav", 1.0);
        // Deliberately disagrees with the 1.0 s of listed.wav, so a test can tell which source a
        // length came from. The temporary stream closes at the end of the statement, so the index
        // is on disk before anything reads it.
        std::ofstream(dir_ / "audio" / "clips.json") << R"({ "listed": 0.25 })";
        Paths::SetAssetDir(dir_.string());
        // Clips remembered from an earlier asset directory must not answer for this one.
        Audio::ClearCache();
        Audio::ClearRecord();
    }
    void TearDown() override {
        Engine::Shutdown();
        Log::SetSink(nullptr);
        Paths::SetAssetDir(savedAssets_);
        Audio::ClearCache();
        Audio::ClearRecord();
        fs::remove_all(dir_);
    }
    // Advances simulated time in steps of 1/60 s without waiting, so 60 calls make one second of
    // playback.
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) Engine::RunFrame(1.0 / 60.0);
    }
    static AudioSource* Source(const std::string& clip) {
        auto* s = GameObject::Create("Audio: " + clip)->AddComponent<AudioSource>();
        s->clip = clip;
        return s;
    }

    std::string savedAssets_;
    fs::path dir_;
};
}  // namespace

TEST_F(AudioTest, HeadlessPlaysSilentlyForTheClipLengthAndRecords) {
    AudioModule::Install(true);
    EXPECT_FALSE(Audio::DeviceAvailable());
    AudioSource* click = Source("click");
    click->Play();
    EXPECT_TRUE(click->isPlaying());
    Frames(20);  // 0.33 s
    EXPECT_TRUE(click->isPlaying());
    Frames(12);  // 0.53 s
    EXPECT_FALSE(click->isPlaying());

    // The theme lasts 2 s and the 300 frames below make 5 s, so it is still playing only because
    // it loops.
    AudioSource* music = Source("theme");
    music->loop = true;
    music->mute = true;
    music->Play();
    music->PlayOneShot("click");
    Frames(300);
    EXPECT_TRUE(music->isPlaying());  // muted music keeps running
    // One record per start: the click, the theme and the one-shot. The theme's repeats add none,
    // and the one-shot takes its muted flag from the source.
    ASSERT_EQ(Audio::Record().size(), 3u);
    EXPECT_EQ(Audio::Record()[0].clip, "click");
    EXPECT_FALSE(Audio::Record()[0].music);
    EXPECT_TRUE(Audio::Record()[1].music);
    EXPECT_TRUE(Audio::Record()[1].muted);
    EXPECT_EQ(Audio::Record()[2].clip, "click");
    EXPECT_TRUE(Audio::Record()[2].muted);

    music->SetEnabled(false);
    EXPECT_FALSE(music->isPlaying());
}

TEST_F(AudioTest, PlayOnAwakeStartsAtStart) {
    AudioModule::Install(true);
    AudioSource* s = Source("click");
    // Set after AddComponent has returned, and it still counts: the source starts with the first
    // frame, not on creation.
    s->playOnAwake = true;
    EXPECT_TRUE(Audio::Record().empty());
    Frames(1);
    EXPECT_EQ(Audio::Record().size(), 1u);
}

TEST_F(AudioTest, ClipLengthFromTheIndexThenTheFile) {
    EXPECT_NEAR(Audio::ClipLength("listed"), 0.25f, 1e-6f);  // the index wins
    EXPECT_NEAR(Audio::ClipLength("theme"), 2.0f, 1e-3f);    // from the WAV header
    // Swallows the log output that asking for a missing clip may cause.
    Log::SetSink([](LogLevel, std::string_view) {});
    EXPECT_EQ(Audio::ClipLength("nothing"), 0.0f);
}

TEST_F(AudioTest, MissingClipIsLoggedOnceAndStillRecorded) {
    AudioModule::Install(true);
    int warnings = 0;
    // Counts just the lines that name the clip, so unrelated log output cannot change the result.
    Log::SetSink([&](LogLevel, std::string_view line) {
        if (line.find("nothing") != std::string_view::npos) ++warnings;
    });
    AudioSource* s = Source("nothing");
    s->Play();
    s->Play();
    Frames(1);
    EXPECT_FALSE(s->isPlaying());
    // Both Play calls are recorded although neither found a file. The warning comes once per clip,
    // not once per call.
    EXPECT_EQ(Audio::Record().size(), 2u);
    EXPECT_EQ(warnings, 1);
}

TEST_F(AudioTest, DummyDeviceLoadsPlaysMutesAndStops) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    // SDL reads the driver variable when audio is initialised, so it is set before the install. It
    // is removed right after, so later code in this process does not inherit it.
    AudioModule::Install(false);
    ::unsetenv("SDL_AUDIODRIVER");
    if (!Audio::DeviceAvailable()) GTEST_SKIP() << "SDL has no dummy audio driver here";
    AudioSource* music = Source("theme");
    music->loop = true;
    music->Play();
    Frames(2);
    EXPECT_TRUE(music->isPlaying());
    // Muting a playing source silences it without stopping it; Stop below is what ends playback.
    music->mute = true;
    Frames(2);
    EXPECT_TRUE(music->isPlaying());
    music->Stop();
    EXPECT_FALSE(music->isPlaying());
    EXPECT_NEAR(Audio::ClipLength("click"), 0.5f, 1e-3f);
    Engine::Shutdown();
    EXPECT_FALSE(Audio::DeviceAvailable());
}
