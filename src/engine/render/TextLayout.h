#pragma once
// Text measuring shared by TextMesh (layout) and the SDL renderer (rasterising), so both agree
// on a block's shape. Sizes are relative to the line height, which makes them independent of
// the pixel size the text is finally drawn at.
#include <string>
#include <string_view>
#include <vector>

namespace TextLayout {

struct Size {
    /// Widest line divided by the line height.
    float widthInLines = 0;
    int lines = 0;
};

/// Lines are split at '\n' ("\r\n" too). Without a usable font, estimates from the length.
Size Measure(std::string_view utf8, bool bold);
std::vector<std::string_view> SplitLines(std::string_view utf8);
/// (Text in a panel uses TextMesh::box instead, which wraps by measured width.)
/// Breaks text into lines of at most `maxChars` characters (UTF-8 code points) at spaces; a
/// word longer than a line stays whole, and '\n' in the text still breaks.
std::string WordWrap(std::string_view utf8, size_t maxChars);

/// Text fitted into a box: the lines it breaks into and the character size it is drawn at.
struct Fitted {
    std::string text;
    float characterSize = 0;
    Size size;
};

/// Breaks text at spaces so no line is wider than `maxWidthInLines` line heights; a word wider
/// than that stays whole, and '\n' in the text still breaks.
std::string WrapToWidth(std::string_view utf8, bool bold, float maxWidthInLines);
/// The rule for text in a box: wrap within `boxWidth`, and if the wrapped block is still taller
/// than `boxHeight` (or a word wider than the box), shrink the character size step by step, not
/// below `minCharacterSize`. A box side of 0 does not constrain.
Fitted Fit(std::string_view utf8, bool bold, float characterSize, float boxWidth, float boxHeight,
           float minCharacterSize);

/// Font files in use: the "fontFile" setting if it names a readable file, else DejaVu Sans from
/// the package's fonts/ folder, else from the system (fonts-dejavu-core).
std::string FontPath(bool bold);
/// True once a regular font has been opened successfully.
bool FontAvailable();

/// Tests: forget opened fonts so a changed setting is read again.
void ResetFonts();

}  // namespace TextLayout
