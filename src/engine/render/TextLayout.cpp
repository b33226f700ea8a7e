/*
 * Finds and opens the fonts, measures text in line heights and breaks it to a width. Fonts::Get
 * asks FontPath for a file and keeps the opened font in the FontState behind F(). Measure sizes
 * lines with such a font, WrapToWidth measures candidate lines, and Fit repeats both at smaller
 * sizes until the block fits or the minimum is reached. FontPath and Get also pass flags to each
 * other through FontState, so the file chosen can depend on earlier calls.
 */
#include "engine/render/TextLayout.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>
#include <tuple>

#include "engine/core/Log.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Settings.h"
#include "engine/render/Fonts.h"
#include "engine/time/StartupClock.h"

namespace {
constexpr const char* kSystemRegular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kSystemBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
// Fonts are measured at this size; layout only needs ratios.
constexpr int kMeasureSize = 48;
// Width of an average glyph in line heights, for the no-font estimate.
constexpr float kEstimatedGlyphWidth = 0.5f;

struct FontState {
    bool initTried = false;
    bool ttfReady = false;
    bool anyOpened = false;
    // Bold from the regular file through the style flag when there is no bold file.
    bool synthBold = false;
    // The fontFile setting named a file SDL_ttf could not open: DejaVu Sans from then on.
    bool customUnusable = false;
    // Keyed by bold, point size and outline width. A null value records a font that could not be
    // opened.
    std::map<std::tuple<bool, int, int>, TTF_Font*> open;

    ~FontState() {
        // Fonts must be closed while SDL_ttf is still running, so this comes before TTF_Quit.
        for (auto& [key, font] : open)
            if (font) TTF_CloseFont(font);
        if (ttfReady) TTF_Quit();
    }
};

FontState& F() {
    static FontState s;
    return s;
}

bool InitTtf() {
    FontState& f = F();
    if (!f.initTried) {
        f.initTried = true;
        f.ttfReady = TTF_WasInit() > 0 || TTF_Init() == 0;
        if (!f.ttfReady) Log::Error("text disabled: SDL_ttf did not start ({})", TTF_GetError());
    }
    return f.ttfReady;
}

std::string BoldSibling(const std::string& regular) {
    const size_t dot = regular.rfind(".ttf");
    if (dot == std::string::npos) return {};
    return regular.substr(0, dot) + "-Bold.ttf";
}

// UTF-8 continuation bytes have the form 10xxxxxx, so counting the other bytes counts code points:
// a two-byte "é" adds 1.
size_t CodepointCount(std::string_view s) {
    size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}
}  // namespace

namespace TextLayout {

std::string FontPath(bool bold) {
    const std::string custom = Settings::String("fontFile");
    if (!custom.empty() && !F().customUnusable) {
        if (Paths::FileExists(custom)) {
            if (!bold) return custom;
            const std::string sibling = BoldSibling(custom);
            if (!sibling.empty() && Paths::FileExists(sibling)) return sibling;
            // Tells Get to embolden the regular file, since the returned path alone does not show
            // that it is needed.
            F().synthBold = true;
            return custom;
        }
        Log::Once(LogLevel::Warning, "fontFile:" + custom,
                  "font file \"" + custom + "\" (setting fontFile) not found; using DejaVu Sans");
    }
    const std::string packaged = Paths::Asset(bold ? "fonts/DejaVuSans-Bold.ttf" : "fonts/DejaVuSans.ttf");
    if (Paths::FileExists(packaged)) return packaged;
    if (bold && !Paths::FileExists(kSystemBold)) {
        F().synthBold = true;
        return kSystemRegular;
    }
    return bold ? kSystemBold : kSystemRegular;
}

bool FontAvailable() {
    return Fonts::Get(false, kMeasureSize) != nullptr;
}

// SDL_ttf itself stays started. Font pointers that Get handed out earlier dangle afterwards and
// must be fetched again.
void ResetFonts() {
    for (auto& [key, font] : F().open)
        if (font) TTF_CloseFont(font);
    F().open.clear();
    F().anyOpened = false;
    F().synthBold = false;
    F().customUnusable = false;
}

// The views point into s, so the caller must keep that text alive. An empty string gives one empty
// line, and a final '\n' adds an empty line at the end.
std::vector<std::string_view> SplitLines(std::string_view s) {
    std::vector<std::string_view> lines;
    size_t start = 0;
    while (true) {
        const size_t nl = s.find('\n', start);
        std::string_view line =
            s.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(line);
        if (nl == std::string_view::npos) break;
        start = nl + 1;
    }
    return lines;
}

Size Measure(std::string_view utf8, bool bold) {
    Size size;
    // Empty text counts as 0 lines, although SplitLines would return one.
    if (utf8.empty()) return size;
    const auto lines = SplitLines(utf8);
    size.lines = static_cast<int>(lines.size());
    TTF_Font* font = Fonts::Get(bold, kMeasureSize);
    const float skip = font ? static_cast<float>(Fonts::LineSkip(bold, kMeasureSize)) : 0.0f;
    std::string buffer;
    float widest = 0;
    for (std::string_view line : lines) {
        if (line.empty()) continue;
        if (font && skip > 0) {
            // TTF_SizeUTF8 needs a terminated string, which a view into the middle of the text is
            // not.
            buffer.assign(line);
            int w = 0, h = 0;
            if (TTF_SizeUTF8(font, buffer.c_str(), &w, &h) == 0) {
                // Dividing by the line skip removes the measuring size: 120 pixels at a skip of 60
                // is 2 line heights.
                widest = std::max(widest, static_cast<float>(w) / skip);
                continue;
            }
        }
        // Reached without a font or when SDL_ttf cannot size the line: 10 code points count as 5
        // line heights.
        widest = std::max(widest, static_cast<float>(CodepointCount(line)) * kEstimatedGlyphWidth);
    }
    size.widthInLines = widest;
    return size;
}

namespace {
size_t CodePoints(const std::string& s) {
    size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}
}  // namespace

std::string WordWrap(std::string_view text, size_t maxChars) {
    std::string out, line, word;
    auto flush = [&] {
        if (word.empty()) return;
        // The 1 is the joining space: "hello" and "world" need 5 + 1 + 5 = 11, so a limit of 10
        // breaks between them. The first word of a line is accepted at any length.
        if (!line.empty() && CodePoints(line) + 1 + CodePoints(word) > maxChars) {
            out += line + "\n";
            line.clear();
        }
        line += (line.empty() ? "" : " ") + word;
        word.clear();
    };
    for (char c : text) {
        if (c == ' ' || c == '\n') {
            flush();
            if (c == '\n') {
                out += line + "\n";
                line.clear();
            }
        } else {
            word += c;
        }
    }
    flush();
    return out + line;
}

std::string WrapToWidth(std::string_view text, bool bold, float maxWidthInLines) {
    std::string out;
    bool first = true;
    for (std::string_view paragraph : SplitLines(text)) {
        if (!first) out += '\n';
        first = false;
        std::string line;
        size_t start = 0;
        while (start <= paragraph.size()) {
            const size_t space = paragraph.find(' ', start);
            const std::string_view word =
                paragraph.substr(start, space == std::string_view::npos ? space : space - start);
            // One past the end stops the loop after the last word; size() itself would allow
            // another pass.
            start = space == std::string_view::npos ? paragraph.size() + 1 : space + 1;
            // Leading, trailing and repeated spaces give empty words, so they vanish or shrink to
            // a single space.
            if (word.empty()) continue;
            const std::string candidate = line.empty() ? std::string(word) : line + " " + std::string(word);
            if (!line.empty() && Measure(candidate, bold).widthInLines > maxWidthInLines) {
                out += line + '\n';
                line.assign(word);
            } else {
                line = candidate;
            }
        }
        out += line;
    }
    return out;
}

Fitted Fit(std::string_view text, bool bold, float characterSize, float boxWidth, float boxHeight,
           float minCharacterSize) {
    // Each step shrinks by this factor; small enough that the result looks chosen, not jumpy.
    constexpr float kShrinkStep = 0.92f;
    constexpr float kSlack = 1e-4f;
    Fitted f;
    f.characterSize = characterSize;
    // Capped at the starting size, so the text is never enlarged; the 1e-3 keeps a zero or
    // negative minimum from letting the size shrink towards 0.
    const float floor = std::min(characterSize, std::max(minCharacterSize, 1e-3f));
    while (true) {
        // The box width is converted into line heights: 5 at size 0.5 allows 10. A smaller size
        // therefore allows more text per line, and the wrap must be redone at each step.
        f.text = boxWidth > 0 ? WrapToWidth(text, bold, boxWidth / f.characterSize) : std::string(text);
        f.size = Measure(f.text, bold);
        const bool fits =
            (boxWidth <= 0 || f.size.widthInLines * f.characterSize <= boxWidth + kSlack) &&
            (boxHeight <= 0 || static_cast<float>(f.size.lines) * f.characterSize <= boxHeight + kSlack);
        // At the floor the text is returned even if it still overflows. Until then the sizes run
        // 1, 0.92, 0.8464 and so on, with the last step clamped to the floor.
        if (fits || f.characterSize <= floor) return f;
        f.characterSize = std::max(floor, f.characterSize * kShrinkStep);
    }
}

}  // namespace TextLayout

namespace Fonts {

TTF_Font* Get(bool bold, int pointSize, int outline) {
    // Taken before InitTtf, so starting SDL_ttf counts in the first font's time; cached fonts
    // return before Timed exists and add nothing.
    const auto start = std::chrono::steady_clock::now();
    if (!InitTtf()) return nullptr;
    pointSize = std::clamp(pointSize, 1, 1000);
    auto key = std::make_tuple(bold, pointSize, outline);
    FontState& f = F();
    if (auto it = f.open.find(key); it != f.open.end()) return it->second;
    struct Timed {
        std::chrono::steady_clock::time_point start;
        ~Timed() {
            StartupClock::Add("fonts",
                              std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        }
    } timed{start};
    std::string path = TextLayout::FontPath(bold);
    TTF_Font* font = TTF_OpenFont(path.c_str(), pointSize);
    const std::string custom = Settings::String("fontFile");
    if (!font && !custom.empty() && !f.customUnusable) {
        Log::Warn("font file \"{}\" (setting fontFile) is not a usable font ({}); using DejaVu Sans", custom,
                  TTF_GetError());
        // Must be set before FontPath is asked again, or it would return the custom file once
        // more.
        f.customUnusable = true;
        path = TextLayout::FontPath(bold);
        font = TTF_OpenFont(path.c_str(), pointSize);
    }
    if (!font && bold) {
        // Fall back to the regular face drawn bold.
        font = TTF_OpenFont(TextLayout::FontPath(false).c_str(), pointSize);
        if (font) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
    } else if (font && bold && f.synthBold) {
        TTF_SetFontStyle(font, TTF_STYLE_BOLD);
    }
    if (!font) {
        Log::Once(LogLevel::Error, "font:" + path, "cannot open font " + path + ": " + TTF_GetError());
    } else {
        if (outline > 0) TTF_SetFontOutline(font, outline);
        TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    }
    // Failures are stored too, so a font that cannot be opened is not tried on each call;
    // ResetFonts clears them.
    f.open[key] = font;
    return font;
}

int LineSkip(bool bold, int pointSize) {
    TTF_Font* font = Get(bold, pointSize);
    // Without a font the point size stands in, which makes the ratio in PointSizeForLine 1.
    return font ? TTF_FontLineSkip(font) : pointSize;
}

int PointSizeForLine(bool bold, float linePixels) {
    const float ratio = static_cast<float>(LineSkip(bold, kMeasureSize)) / static_cast<float>(kMeasureSize);
    // If the skip at 48 points is 60, the ratio is 1.25 and a 50-pixel line gets 40 points.
    const int pt = static_cast<int>(std::lround(linePixels / (ratio > 0 ? ratio : 1.0f)));
    return std::clamp(pt, 1, 1000);
}

}  // namespace Fonts
