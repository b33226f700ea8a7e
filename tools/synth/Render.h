#pragma once
// Turns a parsed clip into samples, and samples into a WAV file.
#include <cstdint>
#include <string>
#include <vector>

#include "Recipe.h"

namespace synth {

/// The clip's samples in [-1, 1] at clip.rate, normalised to clip.peak. Deterministic.
std::vector<float> Render(const Clip& clip);

/// A 16-bit mono PCM WAV file holding the samples.
std::string EncodeWav(const std::vector<float>& samples, int rate);

}  // namespace synth
