#pragma once
// Sound recipes: the parsed form of an .sfx file (the format is described in README.md).
#include <cstdint>
#include <string>
#include <vector>

namespace synth {

enum class Wave { Sine, Square, Saw, Triangle, Noise, Pluck, Vox };
enum class FilterKind { None, Lowpass, Highpass, Bandpass };

/// A value that may glide from `from` to `to` over a time (the note's gate unless `glide` is set).
struct Sweep {
    double from = 0, to = 0;
    bool slides = false;
    bool exponential = true;
    double At(double u) const;  // u in [0, 1]
};

struct Filter {
    FilterKind kind = FilterKind::None;
    Sweep cutoff;
    double q = 0.707;
};

struct Envelope {
    double attack = 0.005, decay = 0.05, sustain = 0.7, release = 0.08;
};

/// One note of a sequence: zero or more pitches (none = rest), a length in beats and a velocity.
struct Note {
    std::vector<double> hz;  // empty for a rest; a single 0 means "the voice's own pitch"
    double beats = 1;
    double velocity = 1;
};

struct Voice {
    int line = 0;  // where the voice starts, for messages
    Wave wave = Wave::Sine;
    double duty = 0.5;
    Sweep freq{440, 440, false, true};
    double glide = -1;    // seconds of pitch slide; < 0: over the gate
    double start = 0;     // seconds
    double length = 0.2;  // gate of a one-shot voice, seconds
    Envelope env;
    double volume = 0.5;
    Filter filters[2];
    int filterCount = 0;
    double vibratoRate = 0, vibratoDepth = 0;  // Hz, semitones
    double fmRatio = 0;                        // 0: no frequency modulation
    Sweep fmIndex{0, 0, false, false};
    double drive = 0;                 // > 0: soft clipping with that gain
    double damping = 0.5;             // pluck: 0 (rings long) .. 1 (dies at once)
    Sweep vowel{0, 0, false, false};  // vox: 0 = a, 1 = e, 2 = i, 3 = o, 4 = u; fractions blend
    double formantScale = 1;
    double tremoloRate = 0, tremoloDepth = 0;
    std::uint32_t seed = 1;
    double detune = 0;  // cents; a second oscillator this far apart thickens the voice
    // Sequence: when notes are given, each note is played with the settings above.
    std::vector<Note> notes;
    double gate = 0.85;  // part of each note's length that is held before release
    int repeat = 1;
};

struct Clip {
    std::string name;
    std::string file;
    int line = 0;
    int rate = 22050;
    double tempo = 120;
    double length = -1;  // seconds; < 0: until the last voice has faded
    bool loop = false;   // fold the tail past `length` back onto the start
    double peak = 0.89;  // normalised peak level
    double echoDelay = 0, echoFeedback = 0;
    double lowpass = 0;  // 0: none; else a gentle master low-pass, Hz
    std::vector<Voice> voices;
};

/// Parses the text of one .sfx file into clips. On failure `error` reads "FILE:LINE: what is wrong".
bool ParseRecipes(const std::string& text, const std::string& fileName, std::vector<Clip>& clips,
                  std::string& error);

/// Frequency of a note name such as "A4", "C#3" or "Bb5" (A4 = 440 Hz); false when not a note.
bool NoteFrequency(const std::string& name, double& hz);

}  // namespace synth
