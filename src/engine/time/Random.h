#pragma once
// The one process-wide random generator. Integer draws exclude the upper bound; float draws
// include both bounds. Deterministic for a given seed on every platform.
#include <cstdint>
#include <vector>

namespace Random {

void InitState(uint64_t seed);
/// Uniform in [lo, hiExclusive); returns lo when the range is empty.
int Range(int lo, int hiExclusive);
/// Uniform in [lo, hiInclusive].
float Range(float lo, float hiInclusive);
/// Uniform in [0, 1].
float Value();

/// Tests: the next draws return these values in order (an int draw truncates its value and
/// clamps it into its range; a float draw clamps). When the script runs out, the generator resumes.
void Script(std::vector<double> values);
void ClearScript();

}  // namespace Random
