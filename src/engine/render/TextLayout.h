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
/// Breaks text into lines of at most `maxChars` characters (UTF-8 code points) at spaces; a
/// word longer than a line stays whole, and '\n' in the text still breaks.
std::string WordWrap(std::string_view utf8, size_t maxChars);

/// Font files in use: the "fontFile" setting if it names a readable file, else DejaVu Sans from
/// the package's fonts/ folder, else from the system (fonts-dejavu-core).
std::string FontPath(bool bold);
/// True once a regular font has been opened successfully.
bool FontAvailable();

/// Tests: forget opened fonts so a changed setting is read again.
void ResetFonts();

}  // namespace TextLayout
