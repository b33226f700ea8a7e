/*
 * Turns recipe text into clips, each holding voices with their sweeps, filters and notes. The text
 * is cut into numbered word lists; preset bodies are stored unread, and the other lines go one by
 * one to a parser that tries them as clip commands before handing them to the current voice. Order
 * in the text matters: a clip comes before its voices, a preset before its use, and a tempo before
 * the beat times converted with it. The first error stops the parse with its file and line, and
 * the caller's list grows only when the whole text is accepted.
 */
#include "Recipe.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <map>
#include <sstream>

namespace synth {

// Outside 0 to 1 the value holds at the nearer end. The exponential form moves by equal ratios:
// from 100 to 400 it is 200 at u = 0.5, where the linear form gives 250. It needs both ends above
// zero; otherwise the linear form is used.
double Sweep::At(double u) const {
    if (!slides) return from;
    if (u <= 0) return from;
    if (u >= 1) return to;
    if (exponential && from > 0 && to > 0) return from * std::pow(to / from, u);
    return from + (to - from) * u;
}

// Reads a letter, an optional # or b, and an octave from 0 to 9. A4 becomes (4 + 1) * 12 + 9 = 69
// and so 440 Hz. hz is written only on success, which lets Pitch try a plain number afterwards.
bool NoteFrequency(const std::string& name, double& hz) {
    static constexpr int kSemitone[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
    if (name.size() < 2) return false;
    // Clearing this bit turns a lower-case letter into upper case, so "c4" and "C4" are the same
    // note.
    const char letter = static_cast<char>(name[0] & ~0x20);
    if (letter < 'A' || letter > 'G') return false;
    int semis = kSemitone[letter - 'A'];
    size_t i = 1;
    if (name[i] == '#') {
        // The shift may cross the octave: B#4 comes out as 72, the same as C5, and Cb4 as 59, the
        // same as B3.
        ++semis;
        ++i;
    } else if (name[i] == 'b') {
        --semis;
        ++i;
    }
    // An accidental may have used up the name, as in "C#", leaving no octave to read.
    if (i >= name.size()) return false;
    int octave = 0;
    auto [ptr, ec] = std::from_chars(name.data() + i, name.data() + name.size(), octave);
    // The number must reach the end of the name, so "C4x" fails. A minus sign does parse, hence
    // the test for a negative octave.
    if (ec != std::errc() || ptr != name.data() + name.size() || octave < 0 || octave > 9) return false;
    const int midi = (octave + 1) * 12 + semis;
    hz = 440.0 * std::pow(2.0, (midi - 69) / 12.0);
    return true;
}

namespace {

// Upper limit of any single time value; a whole voice may last twice this. The error texts spell
// out 60 seconds and 2 minutes themselves, so they must change along with it.
constexpr double kMaxSeconds = 60;

struct Line {
    int number = 0;
    std::vector<std::string> words;
};

// State carried from line to line. The methods return false once error is set, so calls can be
// chained with && and stop at the first failure. voice, when set, points into the voices of clip.
struct Parser {
    std::string file;
    std::string error;
    std::vector<Clip>& clips;
    std::map<std::string, std::vector<Line>> presets;
    Clip* clip = nullptr;
    Voice* voice = nullptr;
    // The line that Fail reports; it must be set before a command is read.
    int line = 0;

    // Returns false so that a caller can report and leave in one statement.
    bool Fail(const std::string& what) {
        error = file + ":" + std::to_string(line) + ": " + what;
        return false;
    }

    // The whole string must be a number, so "3x" fails, and both bounds are allowed values.
    // from_chars also accepts "inf" and "nan", which the finite test rejects. out is already
    // overwritten when the range check fails.
    bool Number(const std::string& s, double& out, double lo, double hi, const char* what) {
        const char* b = s.data();
        const char* e = b + s.size();
        auto [ptr, ec] = std::from_chars(b, e, out);
        if (ec != std::errc() || ptr != e || !std::isfinite(out))
            return Fail(std::string(what) + " must be a number, got \"" + s + "\"");
        if (out < lo || out > hi) {
            std::ostringstream m;
            m << what << " must be between " << lo << " and " << hi << ", got " << s;
            return Fail(m.str());
        }
        return true;
    }

    // Seconds, or beats of the clip's current tempo when the value ends in 'b'.
    bool Time(const std::string& s, double& out, const char* what) {
        if (!s.empty() && s.back() == 'b') {
            double beats = 0;
            if (!Number(s.substr(0, s.size() - 1), beats, 0, 10000, what)) return false;
            // At tempo 120, "2b" is 2 * 60 / 120 = 1 second. The result is stored in seconds, so a
            // later tempo line does not change it. Needs a current clip.
            out = beats * 60.0 / clip->tempo;
            if (out > kMaxSeconds) return Fail(std::string(what) + " is longer than 60 seconds");
            return true;
        }
        return Number(s, out, 0, kMaxSeconds, what);
    }

    // Tries a note name first, then a frequency in Hz. A misspelt note therefore gets the message
    // about a number.
    bool Pitch(const std::string& s, double& hz, const char* what) {
        if (NoteFrequency(s, hz)) return true;
        return Number(s, hz, 1, 20000, what);
    }

    // "A [-> B] [lin]" at words[first...]; returns the index after what it used.
    bool ReadSweep(const std::vector<std::string>& w, size_t first, Sweep& sweep, bool pitch, double lo,
                   double hi, const char* what, size_t& next) {
        if (first >= w.size()) return Fail(std::string("missing ") + what);
        // With pitch set, lo and hi are ignored, since Pitch has its own range.
        auto value = [&](const std::string& s, double& v) {
            return pitch ? Pitch(s, v, what) : Number(s, v, lo, hi, what);
        };
        if (!value(w[first], sweep.from)) return false;
        // Clears what an earlier command or preset left, so a single value gives a constant even
        // if the sweep used to slide.
        sweep.to = sweep.from;
        sweep.slides = false;
        next = first + 1;
        if (next < w.size() && w[next] == "->") {
            if (next + 1 >= w.size()) return Fail(std::string("missing target after -> in ") + what);
            if (!value(w[next + 1], sweep.to)) return false;
            sweep.slides = true;
            next += 2;
        }
        if (next < w.size() && (w[next] == "lin" || w[next] == "exp")) {
            // Without "lin" or "exp" the sweep keeps the curve it already had.
            sweep.exponential = w[next] == "exp";
            ++next;
        }
        return true;
    }

    // The vowel becomes its position in the list, a = 0 to u = 4, as a double so that a sweep can
    // pass between vowels.
    bool Vowel(const std::string& s, double& v) {
        static const std::string kVowels = "aeiou";
        if (s.size() == 1 && kVowels.find(s[0]) != std::string::npos) {
            v = static_cast<double>(kVowels.find(s[0]));
            return true;
        }
        return Fail("vowel must be one of a e i o u, got \"" + s + "\"");
    }

    bool Expect(const std::vector<std::string>& w, size_t lo, size_t hi) {
        // Cannot wrap below zero, because SplitLines drops lines without words.
        const size_t args = w.size() - 1;
        if (args < lo || args > hi) {
            return Fail("\"" + w[0] + "\" takes " +
                        (lo == hi ? std::to_string(lo) : std::to_string(lo) + " to " + std::to_string(hi)) +
                        " value(s), got " + std::to_string(args));
        }
        return true;
    }

    bool NoteItem(const std::string& item, Note& note) {
        std::string body = item;
        note = Note{};
        if (size_t at = body.find('@'); at != std::string::npos) {
            if (!Number(body.substr(at + 1), note.velocity, 0, 2, "note velocity")) return false;
            body.resize(at);
        }
        if (size_t colon = body.find(':'); colon != std::string::npos) {
            if (!Number(body.substr(colon + 1), note.beats, 0.0625, 64, "note length in beats")) return false;
            body.resize(colon);
        }
        // A rest keeps its length but has no frequencies, so it still takes up time in the
        // sequence.
        if (body == "r" || body == "-") return true;
        if (body == "x") {
            // One entry of 0 Hz tells this apart from a rest, whose list is empty.
            note.hz.push_back(0);
            return true;
        }
        std::stringstream parts(body);
        std::string p;
        while (std::getline(parts, p, '+')) {
            double hz = 0;
            if (!NoteFrequency(p, hz))
                return Fail("\"" + p + "\" is not a note (use e.g. C4, F#3, Bb2, r or x)");
            note.hz.push_back(hz);
        }
        // Reached with no parts when nothing precedes the length or velocity, as in ":2".
        if (note.hz.empty()) return Fail("empty note \"" + item + "\"");
        return true;
    }

    // Applies one line to the current voice, whether it comes from the recipe or from a preset. A
    // repeated setting replaces the earlier one, but filters and notes add up.
    bool VoiceCommand(const std::vector<std::string>& w) {
        Voice& v = *voice;
        const std::string& c = w[0];
        size_t next = 0;
        if (c == "wave") {
            if (!Expect(w, 1, 2)) return false;
            static const std::map<std::string, Wave> kWaves = {
                {"sine", Wave::Sine},   {"square", Wave::Square},
                {"saw", Wave::Saw},     {"triangle", Wave::Triangle},
                {"noise", Wave::Noise}, {"pluck", Wave::Pluck},
                {"vox", Wave::Vox}};
            auto it = kWaves.find(w[1]);
            if (it == kWaves.end())
                return Fail("unknown wave \"" + w[1] + "\" (sine square saw triangle noise pluck vox)");
            v.wave = it->second;
            // The optional value means duty for square and damping for pluck, so the wave must be
            // known before it is read.
            if (w.size() == 3) {
                if (v.wave == Wave::Square) return Number(w[2], v.duty, 0.05, 0.95, "square duty");
                if (v.wave == Wave::Pluck) return Number(w[2], v.damping, 0, 1, "pluck damping");
                return Fail("only square (duty) and pluck (damping) take a second value");
            }
            return true;
        }
        if (c == "freq") {
            if (!ReadSweep(w, 1, v.freq, true, 0, 0, "freq", next)) return false;
            // Fail runs only when words are left over, so w[next] is never read past the end.
            return next == w.size() || Fail("unexpected \"" + w[next] + "\" after freq");
        }
        if (c == "glide") return Expect(w, 1, 1) && Time(w[1], v.glide, "glide");
        if (c == "at") return Expect(w, 1, 1) && Time(w[1], v.start, "at");
        if (c == "len") return Expect(w, 1, 1) && Time(w[1], v.length, "len");
        if (c == "env") {
            if (!Expect(w, 4, 4)) return false;
            return Time(w[1], v.env.attack, "attack") && Time(w[2], v.env.decay, "decay") &&
                   Number(w[3], v.env.sustain, 0, 1, "sustain") && Time(w[4], v.env.release, "release");
        }
        if (c == "vol") return Expect(w, 1, 1) && Number(w[1], v.volume, 0, 4, "vol");
        if (c == "lowpass" || c == "highpass" || c == "bandpass") {
            // Checked before the index is used, so a third filter is refused rather than written.
            if (v.filterCount == 2) return Fail("a voice takes at most two filters");
            Filter& f = v.filters[v.filterCount];
            f.kind = c == "lowpass"    ? FilterKind::Lowpass
                     : c == "highpass" ? FilterKind::Highpass
                                       : FilterKind::Bandpass;
            if (!ReadSweep(w, 1, f.cutoff, false, 20, 20000, "cutoff", next)) return false;
            if (next < w.size() && w[next] == "q") {
                if (next + 1 >= w.size()) return Fail("missing value after q");
                if (!Number(w[next + 1], f.q, 0.1, 30, "q")) return false;
                next += 2;
            }
            if (next != w.size()) return Fail("unexpected \"" + w[next] + "\" after " + c);
            // Counted only once the whole line has been accepted.
            ++v.filterCount;
            return true;
        }
        if (c == "vibrato") {
            return Expect(w, 2, 2) && Number(w[1], v.vibratoRate, 0, 50, "vibrato rate") &&
                   Number(w[2], v.vibratoDepth, 0, 12, "vibrato depth");
        }
        if (c == "tremolo") {
            return Expect(w, 2, 2) && Number(w[1], v.tremoloRate, 0, 50, "tremolo rate") &&
                   Number(w[2], v.tremoloDepth, 0, 1, "tremolo depth");
        }
        if (c == "fm") {
            // The index is a sweep of varying length, so only the minimum is checked here and
            // leftovers are caught below, as with freq. "fm 2 5 -> 0" has ratio 2 and an index
            // falling from 5 to 0.
            if (w.size() < 3) return Fail("\"fm\" takes a ratio and an index");
            if (!Number(w[1], v.fmRatio, 0.01, 32, "fm ratio")) return false;
            if (!ReadSweep(w, 2, v.fmIndex, false, 0, 50, "fm index", next)) return false;
            return next == w.size() || Fail("unexpected \"" + w[next] + "\" after fm");
        }
        if (c == "drive") return Expect(w, 1, 1) && Number(w[1], v.drive, 0, 50, "drive");
        if (c == "vowel") {
            // Exactly two forms are allowed: "vowel a" with 2 words and "vowel a -> o" with 4.
            if (w.size() != 2 && !(w.size() == 4 && w[2] == "->"))
                return Fail("\"vowel\" takes a vowel [-> vowel]");
            if (!Vowel(w[1], v.vowel.from)) return false;
            v.vowel.to = v.vowel.from;
            v.vowel.exponential = false;
            v.vowel.slides = w.size() == 4;
            return !v.vowel.slides || Vowel(w[3], v.vowel.to);
        }
        if (c == "formant") return Expect(w, 1, 1) && Number(w[1], v.formantScale, 0.5, 2, "formant");
        if (c == "seed") {
            // A double holds every 32-bit integer exactly, so no seed is rounded; a fraction is
            // cut off.
            double s = 0;
            if (!Expect(w, 1, 1) || !Number(w[1], s, 0, 4294967295.0, "seed")) return false;
            v.seed = static_cast<std::uint32_t>(s);
            return true;
        }
        if (c == "detune") return Expect(w, 1, 1) && Number(w[1], v.detune, 0, 100, "detune");
        if (c == "gate") return Expect(w, 1, 1) && Number(w[1], v.gate, 0.05, 1, "gate");
        if (c == "repeat") {
            double n = 0;
            if (!Expect(w, 1, 1) || !Number(w[1], n, 1, 256, "repeat")) return false;
            // A fraction is cut off, so 2.9 becomes 2; the lower bound of 1 keeps the count above
            // zero.
            v.repeat = static_cast<int>(n);
            return true;
        }
        if (c == "notes") {
            if (w.size() < 2) return Fail("\"notes\" needs at least one note");
            // Notes are appended, so a long sequence can be spread over several lines or continue
            // one begun in a preset.
            for (size_t i = 1; i < w.size(); ++i) {
                Note n;
                if (!NoteItem(w[i], n)) return false;
                v.notes.push_back(std::move(n));
            }
            return true;
        }
        return Fail("unknown command \"" + c + "\"");
    }

    // A false return means an error. A true return with handled false means the word is no clip
    // command and is left to Command. Because this runs first, clip settings may also follow the
    // voices.
    bool ClipCommand(const std::vector<std::string>& w, bool& handled) {
        handled = true;
        const std::string& c = w[0];
        if (c == "rate") {
            double r = 0;
            if (!Expect(w, 1, 1) || !Number(w[1], r, 0, 1e6, "rate")) return false;
            if (r != 22050 && r != 44100) return Fail("rate must be 22050 or 44100");
            clip->rate = static_cast<int>(r);
            return true;
        }
        if (c == "tempo") return Expect(w, 1, 1) && Number(w[1], clip->tempo, 20, 1000, "tempo");
        if (c == "length") return Expect(w, 1, 1) && Time(w[1], clip->length, "length");
        if (c == "loop") {
            if (!Expect(w, 0, 0)) return false;
            clip->loop = true;
            return true;
        }
        if (c == "peak") return Expect(w, 1, 1) && Number(w[1], clip->peak, 0.05, 1, "peak");
        if (c == "echo") {
            return Expect(w, 2, 2) && Time(w[1], clip->echoDelay, "echo delay") &&
                   Number(w[2], clip->echoFeedback, 0, 0.9, "echo feedback");
        }
        if (c == "master-lowpass")
            return Expect(w, 1, 1) && Number(w[1], clip->lowpass, 20, 20000, "master-lowpass");
        handled = false;
        return true;
    }

    // Checks what can be known only when a clip is complete, so it runs when the next clip starts
    // and again at the end of the text. It builds its messages from the stored line numbers, since
    // line has moved on by then.
    bool FinishClip() {
        if (!clip) return true;
        if (clip->voices.empty()) {
            error = file + ":" + std::to_string(clip->line) + ": clip \"" + clip->name + "\" has no voice";
            return false;
        }
        if (clip->loop && clip->length <= 0) {
            error = file + ":" + std::to_string(clip->line) + ": clip \"" + clip->name +
                    "\" loops but has no length";
            return false;
        }
        // A slip in a sequence (a huge repeat, a slow tempo) must not render minutes of audio.
        for (const Voice& v : clip->voices) {
            double beats = 0;
            for (const Note& n : v.notes) beats += n.beats;
            // Note lengths stay in beats until here, so the clip's final tempo counts: 8 beats
            // repeated twice at tempo 120 last 8 * 2 * 60 / 120 = 8 seconds. Without notes, len
            // applies.
            const double held = v.notes.empty() ? v.length : beats * v.repeat * 60.0 / clip->tempo;
            if (v.start + held + v.env.release > 2 * kMaxSeconds) {
                error = file + ":" + std::to_string(v.line) + ": this voice lasts longer than 2 minutes";
                return false;
            }
        }
        return true;
    }

    bool Command(const Line& l) {
        line = l.number;
        const auto& w = l.words;
        if (w[0] == "clip") {
            if (!Expect(w, 1, 1)) return false;
            for (char ch : w[1]) {
                if (!std::isalnum(static_cast<unsigned char>(ch)) && ch != '_' && ch != '-')
                    return Fail("clip name \"" + w[1] + "\" may hold only letters, digits, '_' and '-'");
            }
            for (const Clip& other : clips)
                if (other.name == w[1]) return Fail("clip \"" + w[1] + "\" is defined twice");
            // Must come before the push, which can move the clips and leave the clip pointer
            // dangling.
            if (!FinishClip()) return false;
            clips.push_back(Clip{});
            clip = &clips.back();
            clip->name = w[1];
            clip->file = file;
            clip->line = line;
            // The previous clip's voice must not receive further commands, so the new clip needs
            // its own "voice" line.
            voice = nullptr;
            return true;
        }
        if (!clip) return Fail("\"" + w[0] + "\" before the first clip");
        bool handled = false;
        if (!ClipCommand(w, handled)) return false;
        if (handled) return true;
        if (w[0] == "voice") {
            if (!Expect(w, 0, 1)) return false;
            clip->voices.push_back(Voice{});
            voice = &clip->voices.back();
            voice->line = line;
            // Gives each voice of a clip a different starting seed, 7936 for the first and 15855
            // for the second. A "seed" line or preset can replace it.
            voice->seed = static_cast<std::uint32_t>(clip->voices.size() * 7919u + 17u);
            if (w.size() == 2) {
                auto it = presets.find(w[1]);
                if (it == presets.end()) return Fail("unknown preset \"" + w[1] + "\"");
                // The stored lines are replayed on the new voice, so beat times follow this clip's
                // tempo. Only voice commands work inside a preset, and errors in one appear when
                // it is used. line points into the preset meanwhile and is set back afterwards.
                for (const Line& pl : it->second) {
                    line = pl.number;
                    if (!VoiceCommand(pl.words)) return false;
                }
                line = l.number;
            }
            return true;
        }
        if (!voice) return Fail("\"" + w[0] + "\" needs a voice first (write \"voice\")");
        return VoiceCommand(w);
    }
};

// Blank and comment lines are counted but not returned, so the numbers match the source text and
// every Line has at least one word.
std::vector<Line> SplitLines(const std::string& text) {
    std::vector<Line> lines;
    std::istringstream in(text);
    std::string raw;
    int number = 0;
    while (std::getline(in, raw)) {
        ++number;
        // A comment starts with '#' at the start of a word ("F#4" is a note, not a comment).
        for (size_t i = 0; i < raw.size(); ++i) {
            if (raw[i] == '#' && (i == 0 || std::isspace(static_cast<unsigned char>(raw[i - 1])))) {
                raw.resize(i);
                break;
            }
        }
        std::istringstream words(raw);
        Line l;
        l.number = number;
        for (std::string w; words >> w;) l.words.push_back(w);
        if (!l.words.empty()) lines.push_back(std::move(l));
    }
    return lines;
}

}  // namespace

bool ParseRecipes(const std::string& text, const std::string& fileName, std::vector<Clip>& clips,
                  std::string& error) {
    // Clips collect here first, so a failure leaves the caller's list unchanged.
    std::vector<Clip> parsed;
    Parser p{fileName, {}, parsed, {}};
    const std::vector<Line> lines = SplitLines(text);
    for (size_t i = 0; i < lines.size(); ++i) {
        const Line& l = lines[i];
        // Handled outside Command because a preset spans several lines.
        if (l.words[0] == "preset") {
            p.line = l.number;
            if (l.words.size() != 2) {
                p.Fail("\"preset\" takes a name");
                error = p.error;
                return false;
            }
            std::vector<Line> body;
            size_t j = i + 1;
            // Everything up to "end" is taken unchecked, even a line starting with "clip".
            for (; j < lines.size() && lines[j].words[0] != "end"; ++j) body.push_back(lines[j]);
            if (j == lines.size()) {
                p.Fail("preset \"" + l.words[1] + "\" has no \"end\"");
                error = p.error;
                return false;
            }
            // A repeated name replaces the earlier preset for later voices; voices already built
            // keep their settings.
            p.presets[l.words[1]] = std::move(body);
            // j is at "end", and the loop's own step moves past it.
            i = j;
            continue;
        }
        // Pointers into `parsed` stay valid: a new clip is only pushed after the old one is done with.
        if (!p.Command(l)) {
            error = p.error;
            return false;
        }
        if (p.clip) p.clip = &parsed.back();
        if (p.voice) p.voice = &p.clip->voices.back();
    }
    // No further clip line follows the last clip, so it is checked here.
    if (!p.FinishClip()) {
        error = p.error;
        return false;
    }
    // A text holding only presets or comments counts as an error.
    if (parsed.empty()) {
        error = fileName + ": no clip in the file";
        return false;
    }
    for (Clip& c : parsed) clips.push_back(std::move(c));
    return true;
}

}  // namespace synth
