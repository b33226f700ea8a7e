#pragma once
// Engine-internal (includes SDL_ttf): the opened fonts, by face, point size and outline.
#include <SDL_ttf.h>

namespace Fonts {
/// Opened on demand and kept; nullptr if no font can be opened (logged once).
TTF_Font* Get(bool bold, int pointSize, int outline = 0);
/// Point size whose line skip is closest to `linePixels`.
int PointSizeForLine(bool bold, float linePixels);
/// Line skip (distance between baselines) in pixels at that size.
int LineSkip(bool bold, int pointSize);
}  // namespace Fonts
