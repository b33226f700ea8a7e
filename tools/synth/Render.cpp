/*
 * Mixes a clip's notes into one buffer of doubles, then treats that mix as a whole: echo,
 * low-pass, offset removal, cut or fold to length, fade, and normalisation last. Each note starts
 * with fresh oscillator, filter and noise state, so notes share only the buffer, which grows when
 * a note reaches past its end. A filter needs Set before Run, and the per-note loop ensures this
 * by refreshing coefficients on its first sample. WAV encoding is a separate step that takes the
 * finished floats.
 */
#include "Render.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace synth {
namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;

// Small deterministic generator so the same recipe always gives the same noise.
struct Noise {
    std::uint32_t state;
    // Zero is a fixed point of the xorshift steps below, so a zero seed would give a constant
    // instead of noise.
    explicit Noise(std::uint32_t seed) : state(seed ? seed : 0x9e3779b9u) {}
    double Next() {  // uniform in [-1, 1)
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<double>(state) / 2147483648.0 - 1.0;
    }
};

// Band-limited step correction for saw and square (poly-BLEP); t is the phase in [0, 1).
double PolyBlep(double t, double dt) {
    if (dt <= 0) return 0;
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1;
    }
    if (t > 1 - dt) {
        t = (t - 1) / dt;
        return t * t + t + t + 1;
    }
    return 0;
}

// RBJ biquad; coefficients are refreshed while a cutoff slides.
struct Biquad {
    double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    // The history survives Set, so a sliding cutoff changes the coefficients without restarting
    // the filter.
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    void Set(FilterKind kind, double hz, double q, int rate) {
        // Keeps the cutoff above zero and below half the sample rate; at 22050 Hz the ceiling is
        // 9922.5 Hz.
        hz = std::clamp(hz, 10.0, rate * 0.45);
        const double w = kTwoPi * hz / rate;
        const double cw = std::cos(w), alpha = std::sin(w) / (2 * q);
        const double a0 = 1 + alpha;
        switch (kind) {
            case FilterKind::Lowpass:
                b0 = (1 - cw) / 2 / a0;
                b1 = (1 - cw) / a0;
                b2 = b0;
                break;
            case FilterKind::Highpass:
                b0 = (1 + cw) / 2 / a0;
                b1 = -(1 + cw) / a0;
                b2 = b0;
                break;
            case FilterKind::Bandpass:  // 0 dB peak gain
                b0 = alpha / a0;
                b1 = 0;
                b2 = -alpha / a0;
                break;
            case FilterKind::None:
                b0 = 1;
                b1 = b2 = 0;
                break;
        }
        a1 = -2 * cw / a0;
        a2 = (1 - alpha) / a0;
    }
    double Run(double x) {
        const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    }
};

// Formants of the vowels a e i o u: centre (Hz), bandwidth (Hz), gain (linear).
struct Formant {
    double hz, bw, gain;
};
constexpr Formant kVowels[5][3] = {
    {{700, 110, 1.0}, {1100, 120, 0.50}, {2500, 170, 0.30}},  // a
    {{450, 90, 1.0}, {1750, 130, 0.30}, {2500, 160, 0.30}},   // e
    {{290, 90, 1.0}, {2200, 140, 0.12}, {2900, 180, 0.15}},   // i
    {{450, 90, 1.0}, {800, 110, 0.30}, {2450, 160, 0.08}},    // o
    {{330, 90, 1.0}, {650, 110, 0.12}, {2400, 160, 0.04}},    // u
};

// Level at time t of a note held for gate seconds. Release starts from whatever level the gate
// reached, so a short note does not jump: with attack 0.1 and gate 0.05 the level is 0.5, and
// halfway through the release it is 0.5 * 0.25 = 0.125.
double Envelope(const synth::Envelope& e, double gate, double t) {
    auto held = [&](double x) {
        if (x < e.attack) return e.attack > 0 ? x / e.attack : 1.0;
        x -= e.attack;
        if (x < e.decay) {
            // Squaring u makes the fall steep at first and level where it meets sustain. A decay
            // of 0 never gets here, so the division holds.
            const double u = 1 - x / e.decay;
            return e.sustain + (1 - e.sustain) * u * u;
        }
        return e.sustain;
    };
    if (t < gate) return held(t);
    const double level = held(gate);
    const double r = t - gate;
    if (r >= e.release || e.release <= 0) return 0;
    const double u = 1 - r / e.release;
    return level * u * u;
}

// One sounding note of a voice, mixed into `out` from sample `first`.
void RenderTone(const Voice& v, double gate, double baseHz, double velocity, int rate, std::uint32_t seed,
                size_t first, std::vector<double>& out) {
    const double total = gate + v.env.release;
    const size_t count = static_cast<size_t>(std::ceil(total * rate));
    if (first + count > out.size()) out.resize(first + count, 0.0);

    Noise noise(seed);
    const double glideTime = v.glide > 0 ? v.glide : gate;
    Biquad filters[2];
    Biquad formants[3];
    double formantGain[3] = {0, 0, 0};
    double phase = 0, phase2 = 0, modPhase = 0;

    // Karplus-Strong string: a noise burst circulating in a delay line one period long.
    std::vector<double> string;
    size_t stringPos = 0;
    if (v.wave == Wave::Pluck) {
        const double hz = baseHz > 0 ? baseHz : v.freq.from;
        // The delay length fixes the pluck's pitch for the whole note, so glide and vibrato do not
        // reach it. At 22050 Hz a 440 Hz string gets 50 samples. The minimum of 2 gives the
        // averaging below a distinct neighbour.
        string.resize(std::max<size_t>(2, static_cast<size_t>(std::lround(rate / hz))));
        double prev = 0;
        for (double& s : string) {
            prev = 0.5 * prev + 0.5 * noise.Next();  // slightly softened attack
            s = prev;
        }
    }
    const double stringLoss = 1.0 - v.damping * 0.03;

    for (size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / rate;
        // Filter cutoffs and the FM index sweep over gate plus release, while pitch and vowel
        // slides are timed separately below.
        const double tone = t / total;
        // Coefficients need trigonometry, so they are refreshed every 16 samples, about 0.7 ms at
        // 22050 Hz. Sample 0 qualifies, which sets them before the first Run.
        if (i % 16 == 0) {
            for (int f = 0; f < v.filterCount; ++f)
                filters[f].Set(v.filters[f].kind, v.filters[f].cutoff.At(tone), v.filters[f].q, rate);
            if (v.wave == Wave::Vox) {
                const double u = std::min(1.0, t / gate);
                const int a = static_cast<int>(v.vowel.from), b = static_cast<int>(v.vowel.to);
                const double mix = v.vowel.slides ? u : 0.0;
                for (int k = 0; k < 3; ++k) {
                    const double hz =
                        (kVowels[a][k].hz * (1 - mix) + kVowels[b][k].hz * mix) * v.formantScale;
                    const double bw = kVowels[a][k].bw * (1 - mix) + kVowels[b][k].bw * mix;
                    // Q is centre over bandwidth, so formantScale moves the centre while the
                    // bandwidth in Hz stays as tabled.
                    formants[k].Set(FilterKind::Bandpass, hz, hz / bw, rate);
                    formantGain[k] = kVowels[a][k].gain * (1 - mix) + kVowels[b][k].gain * mix;
                }
            }
        }

        // Pitch: the voice's own sweep, or the note's pitch bent by the same ratio.
        const double u = glideTime > 0 ? std::min(1.0, t / glideTime) : 1.0;
        double hz = v.freq.At(u);
        // With a voice sweeping from 440 to 220, a note of 880 ends at 880 * 220 / 440 = 440. The
        // sweep's start must not be 0.
        if (baseHz > 0) hz = baseHz * hz / v.freq.from;
        if (v.vibratoDepth > 0)
            hz *= std::pow(2.0, v.vibratoDepth / 12.0 * std::sin(kTwoPi * v.vibratoRate * t));
        const double dt = hz / rate;

        double offset = 0;
        if (v.fmRatio > 0) {
            // The index is in radians and phases here are in cycles, hence the division by two pi.
            offset = v.fmIndex.At(tone) * std::sin(kTwoPi * modPhase) / kTwoPi;
            modPhase += dt * v.fmRatio;
            modPhase -= std::floor(modPhase);
        }
        // Evaluated at phase and, for detuned voices, at phase2; both get the same modulation
        // offset, so the sum is wrapped again before use.
        auto periodic = [&](double ph) {
            double p = ph + offset;
            p -= std::floor(p);
            switch (v.wave) {
                case Wave::Sine:
                    return std::sin(kTwoPi * p);
                case Wave::Triangle:
                    return 4 * std::abs(p - 0.5) - 1;
                case Wave::Saw:
                case Wave::Vox:
                    return 2 * p - 1 - PolyBlep(p, dt);
                case Wave::Square: {
                    // The wave rises at p = 0 and falls at p = duty. Shifting the phase by duty
                    // puts the falling edge at q = 0, so the same correction serves both edges
                    // with opposite sign.
                    double s = p < v.duty ? 1.0 : -1.0;
                    s += PolyBlep(p, dt);
                    double q = p - v.duty;
                    q -= std::floor(q);
                    s -= PolyBlep(q, dt);
                    return s;
                }
                default:
                    return 0.0;
            }
        };

        double x = 0;
        switch (v.wave) {
            case Wave::Noise:
                x = noise.Next();
                break;
            case Wave::Pluck: {
                const size_t nextPos = (stringPos + 1) % string.size();
                x = string[stringPos];
                // Averaging with the next sample dulls the string a little on each trip round the
                // delay line, and stringLoss fades it. The output was read first, so the burst is
                // heard unchanged on its first pass.
                string[stringPos] = 0.5 * (string[stringPos] + string[nextPos]) * stringLoss;
                stringPos = nextPos;
                break;
            }
            default:
                x = periodic(phase);
                if (v.detune > 0) x = 0.5 * (x + periodic(phase2));
                break;
        }
        if (v.wave == Wave::Vox) {
            const double src = x + 0.08 * noise.Next();
            x = 0;
            for (int k = 0; k < 3; ++k) x += formants[k].Run(src) * formantGain[k];
            x *= 3.0;  // the narrow band-passes keep only a small part of the source's energy
        }
        phase += dt;
        phase -= std::floor(phase);
        if (v.detune > 0) {
            // 1200 cents make an octave, so a detune of 12 runs the second oscillator about 0.7
            // percent faster.
            phase2 += dt * std::pow(2.0, v.detune / 1200.0);
            phase2 -= std::floor(phase2);
        }

        for (int f = 0; f < v.filterCount; ++f) x = filters[f].Run(x);
        // Dividing by tanh(drive) maps an input of 1 back to 1. Clipping comes before the
        // envelope, so the amount of distortion does not fade with the note.
        if (v.drive > 0) x = std::tanh(v.drive * x) / std::tanh(v.drive);
        double amp = Envelope(v.env, gate, t) * v.volume * velocity;
        if (v.tremoloDepth > 0)
            amp *= 1 - v.tremoloDepth * (0.5 + 0.5 * std::sin(kTwoPi * v.tremoloRate * t));
        out[first + i] += x * amp;
    }
}

void RenderVoice(const Voice& v, const Clip& clip, size_t voiceIndex, std::vector<double>& out) {
    const auto at = [&](double seconds) { return static_cast<size_t>(std::llround(seconds * clip.rate)); };
    std::uint32_t seed = v.seed * 2654435761u;
    if (v.notes.empty()) {
        RenderTone(v, v.length, 0, 1, clip.rate, seed, at(v.start), out);
        return;
    }
    const double beat = 60.0 / clip.tempo;
    double t = v.start;
    for (int r = 0; r < v.repeat; ++r) {
        // All pitches of a note start at the same t. A rest has no pitches and only moves t on. At
        // tempo 120 a one-beat note takes 0.5 s and, with gate 0.85, is held for 0.425 s; its
        // release may overlap the next note.
        for (const Note& n : v.notes) {
            const double dur = n.beats * beat;
            for (double hz : n.hz) {
                // Stepping the seed per pitch gives repeated notes different noise, and voiceIndex
                // separates voices that share a seed.
                seed = seed * 1664525u + 1013904223u + static_cast<std::uint32_t>(voiceIndex);
                RenderTone(v, dur * v.gate, hz, n.velocity, clip.rate, seed, at(t), out);
            }
            t += dur;
        }
    }
}

}  // namespace

std::vector<float> Render(const Clip& clip) {
    std::vector<double> mix;
    for (size_t i = 0; i < clip.voices.size(); ++i) RenderVoice(clip.voices[i], clip, i, mix);

    const size_t length =
        clip.length > 0 ? static_cast<size_t>(std::llround(clip.length * clip.rate)) : mix.size();
    if (clip.echoDelay > 0 && clip.echoFeedback > 0) {
        const size_t d = std::max<size_t>(1, static_cast<size_t>(std::llround(clip.echoDelay * clip.rate)));
        // Long enough for the repeats to die away (to -60 dB), at most 4 s.
        const double repeats = std::ceil(std::log(0.001) / std::log(clip.echoFeedback));
        const size_t tail =
            std::min<size_t>(static_cast<size_t>(4 * clip.rate), static_cast<size_t>(repeats) * d);
        mix.resize(std::max(mix.size(), length) + tail, 0.0);
        // Running upwards in place matters: mix[i - d] already contains its own echoes, which is
        // what makes them repeat.
        for (size_t i = d; i < mix.size(); ++i) mix[i] += clip.echoFeedback * mix[i - d];
    }
    if (clip.lowpass > 0) {
        Biquad lp;
        lp.Set(FilterKind::Lowpass, clip.lowpass, 0.707, clip.rate);
        for (double& s : mix) s = lp.Run(s);
    }
    // Remove any offset (pulse waves carry one) so clips start and end at rest.
    {
        double prevIn = 0, prevOut = 0;
        // One-pole high-pass at about 15 Hz; r is roughly 0.9957 at 22050 Hz.
        const double r = 1.0 - kTwoPi * 15.0 / clip.rate;
        for (double& s : mix) {
            const double y = s - prevIn + r * prevOut;
            prevIn = s;
            prevOut = y;
            s = y;
        }
    }

    std::vector<double> out(length, 0.0);
    for (size_t i = 0; i < mix.size(); ++i) {
        if (i < length) {
            out[i] += mix[i];
        } else if (clip.loop && length > 0) {
            // With length 100, samples 100 and 200 both land on 0, so a tail longer than the loop
            // wraps repeatedly.
            out[i % length] += mix[i];  // the tail rings on into the start of the next pass
        }
    }
    if (!clip.loop) {
        // A short fade so a cut or a slow release never ends on a click.
        const size_t fade = std::min<size_t>(out.size(), static_cast<size_t>(clip.rate / 200));
        // Counts back from the end, so the last sample is multiplied by 0. Loops skip this because
        // their end must run into their start.
        for (size_t i = 0; i < fade; ++i) out[out.size() - 1 - i] *= static_cast<double>(i) / fade;
    }

    double peak = 0;
    for (double s : out) peak = std::max(peak, std::abs(s));
    // Measured after folding and fading so the final peak is exact. Silence keeps a scale of 0
    // instead of dividing by 0.
    const double scale = peak > 0 ? clip.peak / peak : 0.0;
    std::vector<float> result(out.size());
    for (size_t i = 0; i < out.size(); ++i) result[i] = static_cast<float>(out[i] * scale);
    return result;
}

std::string EncodeWav(const std::vector<float>& samples, int rate) {
    std::string w;
    auto u32 = [&](std::uint32_t v) {
        // Bytes are shifted out lowest first, so the file is little-endian whatever the host's
        // byte order.
        for (int i = 0; i < 4; ++i) w += static_cast<char>((v >> (8 * i)) & 0xff);
    };
    auto u16 = [&](std::uint16_t v) {
        w += static_cast<char>(v & 0xff);
        w += static_cast<char>(v >> 8);
    };
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    w += "RIFF";
    // The RIFF size leaves out its own first 8 bytes: 36 header bytes follow it, then the data.
    u32(36 + dataBytes);
    w += "WAVEfmt ";
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(static_cast<std::uint32_t>(rate));
    u32(static_cast<std::uint32_t>(rate) * 2);
    u16(2);
    u16(16);
    w += "data";
    u32(dataBytes);
    for (float s : samples) {
        // Clamping first keeps the result within -32767 to 32767, which fits 16 bits.
        const long v = std::lround(std::clamp(static_cast<double>(s), -1.0, 1.0) * 32767.0);
        u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(v)));
    }
    return w;
}

}  // namespace synth
