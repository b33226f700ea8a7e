// The synthesiser: recipe parsing and its errors, rendering, WAV output, determinism.
#include <gtest/gtest.h>

#include <cmath>

#include "Synth.h"
#include "TestFiles.h"

using tooltest::ReadAll;
using tooltest::ReadWav;
using tooltest::ScratchDir;
using tooltest::WriteAll;

namespace {

// Parses a recipe that is expected to be valid. It uses EXPECT because gtest's ASSERT macros can't
// be used in a function that returns a value, so after a failure the caller still gets the list,
// perhaps empty.
std::vector<synth::Clip> Parse(const std::string& text) {
    std::vector<synth::Clip> clips;
    std::string error;
    EXPECT_TRUE(synth::ParseRecipes(text, "t.sfx", clips, error)) << error;
    return clips;
}

// The first voice is held for 0.2 s and the second starts at 0.25 s, both well inside the fixed
// length of 0.5 s. Comments, a pitch slide, an envelope and filtered noise are all covered by this
// one recipe.
const char* kBlip = R"(# a comment line
clip Blip
rate 22050
length 0.5
voice
  wave square 0.25       # an inline comment
  freq 440 -> 880
  len 0.2
  env 0.01 0.05 0.6 0.1
  vol 0.5
voice
  wave noise
  bandpass 2000 q 2
  at 0.25
  len 0.1
)";

}  // namespace

TEST(Synth, RecipeRendersToAWavOfTheRequestedLength) {
    ScratchDir dir("synth_wav");
    WriteAll(dir / "blip.sfx", kBlip);
    const synth::CookResult r = synth::CookFiles({dir / "blip.sfx"}, dir / "out");
    ASSERT_TRUE(r.ok) << r.message;
    EXPECT_EQ(r.clips, 1);
    const tooltest::WavInfo wav = ReadWav(ReadAll(dir / "out/Blip.wav"));
    ASSERT_TRUE(wav.ok);
    EXPECT_EQ(wav.rate, 22050);
    EXPECT_EQ(wav.channels, 1);
    EXPECT_EQ(wav.bits, 16);
    // 0.5 s at 22050 Hz is 11025 samples.
    EXPECT_EQ(wav.samples, 11025u);
    EXPECT_GT(wav.peak, 20000);  // normalised to the default peak, not silent
    EXPECT_LE(wav.peak, 29500);  // and never clipped
    const std::string index = ReadAll(dir / "out/clips.json");
    // The index gives the length in seconds with four decimals.
    EXPECT_NE(index.find("\"Blip\": 0.5000"), std::string::npos) << index;
}

// Cooks one recipe into two folders and compares the files byte for byte. The noise voice matters
// here, since a generator seeded differently on each run would show up at once.
TEST(Synth, SameRecipeGivesTheSameBytes) {
    ScratchDir dir("synth_same");
    WriteAll(dir / "blip.sfx", kBlip);
    ASSERT_TRUE(synth::CookFiles({dir / "blip.sfx"}, dir / "a").ok);
    ASSERT_TRUE(synth::CookFiles({dir / "blip.sfx"}, dir / "b").ok);
    EXPECT_EQ(ReadAll(dir / "a/Blip.wav"), ReadAll(dir / "b/Blip.wav"));
}

TEST(Synth, WithoutALengthTheClipLastsUntilTheLastReleaseEnds) {
    const auto clips = Parse("clip A\nvoice\n  at 0.1\n  len 0.2\n  env 0 0 1 0.3\n");
    ASSERT_EQ(clips.size(), 1u);
    // The voice lasts 0.2 s held plus 0.3 s of release, which is 11025 samples, and its start at
    // 0.1 s adds 2205 more. The recipe sets no rate, so 22050 is the default.
    EXPECT_EQ(synth::Render(clips[0]).size(), static_cast<size_t>(std::ceil(0.5 * 22050)) + 2205);
}

TEST(Synth, SequencesFollowTheTempoAndRepeat) {
    // Four beats at 120 bpm, twice: 4 s, with the release of the last note past the end.
    const auto clips = Parse(
        "clip Seq\ntempo 120\nvoice\n  wave triangle\n  env 0 0 1 0.05\n  gate 0.5\n"
        "  notes C4 E4+G4 r:1 A4:1@0.5\n  repeat 2\n");
    // The repeat does not add entries: the list holds the four written notes, with the chord and
    // the rest counting as one each.
    ASSERT_EQ(clips[0].voices[0].notes.size(), 4u);
    EXPECT_EQ(clips[0].voices[0].notes[1].hz.size(), 2u);
    // A rest is a note without frequencies, yet it still takes up its beats.
    EXPECT_TRUE(clips[0].voices[0].notes[2].hz.empty());
    EXPECT_DOUBLE_EQ(clips[0].voices[0].notes[3].velocity, 0.5);
    const std::vector<float> s = synth::Render(clips[0]);
    // The last note starts at 3.5 s and is held for half its beat, then releases for 0.05 s.
    EXPECT_NEAR(static_cast<double>(s.size()) / 22050, 3.5 + 0.25 + 0.05, 0.001);
    // The rest (1.0 .. 1.5 s after the chord's release) is silent.
    float quiet = 0;
    // At 120 bpm a beat is 0.5 s. The chord starts at 0.5 s, is held for 0.25 s and has died away
    // by 0.8 s, and the rest fills 1.0 to 1.5 s, so this window lies wholly inside it.
    for (size_t i = static_cast<size_t>(1.1 * 22050); i < static_cast<size_t>(1.45 * 22050); ++i)
        quiet = std::max(quiet, std::abs(s[i]));
    EXPECT_LT(quiet, 0.01f);
}

TEST(Synth, LoopingClipsFoldTheirTailOntoTheStart) {
    // A note that starts just before the end rings on into the beginning of the next pass.
    const auto clips =
        Parse("clip Loop\nlength 1\nloop\nvoice\n  wave sine\n  at 0.9\n  len 0.3\n  env 0 0 1 0.01\n");
    const std::vector<float> s = synth::Render(clips[0]);
    // The note runs to 1.21 s with its release, but a looping clip must keep its stated length of
    // 22050 samples.
    ASSERT_EQ(s.size(), 22050u);
    float head = 0;
    // The folded tail is about 0.21 s long, or some 4630 samples, so the first 2000 lie within it.
    // Nothing else sounds there.
    for (size_t i = 0; i < 2000; ++i) head = std::max(head, std::abs(s[i]));
    EXPECT_GT(head, 0.5f);
}

TEST(Synth, NoteNamesGiveEqualTemperedPitches) {
    double hz = 0;
    ASSERT_TRUE(synth::NoteFrequency("A4", hz));
    EXPECT_DOUBLE_EQ(hz, 440.0);
    ASSERT_TRUE(synth::NoteFrequency("C4", hz));
    // C4 is nine semitones below A4: 440 * 2^(-9/12). F#5 below is nine above it.
    EXPECT_NEAR(hz, 261.626, 0.001);
    ASSERT_TRUE(synth::NoteFrequency("Bb3", hz));
    EXPECT_NEAR(hz, 233.082, 0.001);
    ASSERT_TRUE(synth::NoteFrequency("F#5", hz));
    EXPECT_NEAR(hz, 739.989, 0.001);
    // Refused in turn are a letter outside A to G, a missing octave and text left over after the
    // note.
    EXPECT_FALSE(synth::NoteFrequency("H4", hz));
    EXPECT_FALSE(synth::NoteFrequency("C", hz));
    EXPECT_FALSE(synth::NoteFrequency("C4x", hz));
}

TEST(Synth, MalformedRecipesReportTheLineAndTheProblem) {
    struct Case {
        std::string text;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"clip A\nvoice\n  wav sine\n", "t.sfx:3: unknown command \"wav\""},
        {"clip A\nvoice\n  wave organ\n", "t.sfx:3: unknown wave \"organ\""},
        {"clip A\nvoice\n\n  freq 440 ->\n", "t.sfx:4: missing target after -> in freq"},
        {"clip A\nvoice\n  freq loud\n", "t.sfx:3: freq must be a number, got \"loud\""},
        {"clip A\nvoice\n  env 0.1 0.1 2 0.1\n", "t.sfx:3: sustain must be between 0 and 1"},
        {"clip A\nvoice\n  env 0.1 0.1\n", "t.sfx:3: \"env\" takes 4 value(s), got 2"},
        {"clip A\nvoice\n  notes C4 H4:2\n", "t.sfx:3: \"H4\" is not a note"},
        {"clip A\nrate 30000\nvoice\n", "t.sfx:2: rate must be 22050 or 44100"},
        {"voice\n", "t.sfx:1: \"voice\" before the first clip"},
        {"clip A\n  wave sine\n", "t.sfx:2: \"wave\" needs a voice first"},
        {"clip A\nclip B\nvoice\n", "t.sfx:1: clip \"A\" has no voice"},
        {"clip A\nvoice\nclip A\nvoice\n", "t.sfx:3: clip \"A\" is defined twice"},
        {"clip A\nloop\nvoice\n", "t.sfx:1: clip \"A\" loops but has no length"},
        {"preset p\n  wave sine\nclip A\nvoice p\n", "t.sfx:1: preset \"p\" has no \"end\""},
        {"clip A\nvoice q\n", "t.sfx:2: unknown preset \"q\""},
        {"preset p\n  wave sin\nend\nclip A\nvoice p\n", "t.sfx:2: unknown wave \"sin\""},
        {"clip ../A\nvoice\n", "t.sfx:1: clip name \"../A\" may hold only"},
        {"# nothing here\n", "t.sfx: no clip in the file"},
        {"clip A\ntempo 20\nvoice\n  notes C4:64\n  repeat 10\n",
         "t.sfx:3: this voice lasts longer than 2 minutes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<synth::Clip> clips;
        std::string error;
        EXPECT_FALSE(synth::ParseRecipes(c.text, "t.sfx", clips, error));
        // Checks that the error starts with the expected text, so a message may go on after it, as
        // the one for "../A" does.
        EXPECT_EQ(error.rfind(c.expected, 0), 0u) << error;
        // A failed parse must hand back no clips, not even those that were complete before the bad
        // line.
        EXPECT_TRUE(clips.empty());
    }
}

TEST(Synth, ClipNamesMustBeUniqueAcrossFiles) {
    ScratchDir dir("synth_dup");
    WriteAll(dir / "a.sfx", "clip Same\nvoice\n");
    WriteAll(dir / "b.sfx", "\n\nclip Same\nvoice\n");
    // b.sfx is passed first but must be the one reported as the duplicate, so the message can't
    // simply follow the order of the arguments.
    const synth::CookResult r = synth::CookFiles({dir / "b.sfx", dir / "a.sfx"}, dir / "out");
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.message, "b.sfx:3: clip \"Same\" is already defined in a.sfx:1");
}

TEST(Synth, ClipsDroppedFromTheRecipesDisappearFromTheOutput) {
    ScratchDir dir("synth_stale");
    WriteAll(dir / "a.sfx", "clip Old\nvoice\nclip Kept\nvoice\n");
    ASSERT_TRUE(synth::CookFiles({dir / "a.sfx"}, dir / "out").ok);
    // This file comes from no recipe. It must survive the second cook, so clearing every .wav from
    // the folder would be wrong.
    WriteAll(dir / "out/Unrelated.wav", "someone else's");
    WriteAll(dir / "a.sfx", "clip Kept\nvoice\n");
    ASSERT_TRUE(synth::CookFiles({dir / "a.sfx"}, dir / "out").ok);
    EXPECT_FALSE(std::filesystem::exists(dir / "out/Old.wav"));
    EXPECT_TRUE(std::filesystem::exists(dir / "out/Kept.wav"));
    EXPECT_TRUE(std::filesystem::exists(dir / "out/Unrelated.wav"));
}
