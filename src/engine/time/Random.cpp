/*
 * Produces all draws from one shared generator state, unless a script of fixed values is loaded.
 * Both Range overloads ask TakeScripted first and call Next only when the script is empty, so
 * scripted draws leave the generator's sequence untouched. InitState replaces the state but keeps
 * a loaded script.
 */
#include "engine/time/Random.h"

#include <algorithm>
#include <cmath>
#include <deque>

namespace {
// xoshiro256** seeded through splitmix64: small, fast and the same everywhere.
uint64_t gState[4];
std::deque<double> gScript;

uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

uint64_t Next() {
    const uint64_t result = Rotl(gState[1] * 5, 7) * 9;
    const uint64_t t = gState[1] << 17;
    gState[2] ^= gState[0];
    gState[3] ^= gState[1];
    gState[1] ^= gState[2];
    gState[0] ^= gState[3];
    gState[2] ^= t;
    gState[3] = Rotl(gState[3], 45);
    return result;
}

// Seeds the state during static initialization, since xoshiro would return 0 forever from an
// all-zero state.
struct AutoSeed {
    AutoSeed() { Random::InitState(1); }
} gAutoSeed;

bool TakeScripted(double& out) {
    if (gScript.empty()) return false;
    out = gScript.front();
    gScript.pop_front();
    return true;
}
}  // namespace

namespace Random {

void InitState(uint64_t seed) {
    uint64_t x = seed;
    for (auto& s : gState) s = SplitMix(x);
}

int Range(int lo, int hiExclusive) {
    double scripted;
    // The scripted value is used up even when the range is empty. For Range(0, 5), a scripted 7.9
    // truncates to 7 and clamps to 4.
    if (TakeScripted(scripted)) {
        if (hiExclusive <= lo) return lo;
        const int v = static_cast<int>(scripted);
        return std::clamp(v, lo, hiExclusive - 1);
    }
    if (hiExclusive <= lo) return lo;
    // Widened to 64 bits first, because the distance between two ints can exceed an int.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(hiExclusive) - lo);
    // Rejection sampling keeps the draw exactly uniform.
    const uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    // Draws at or above the largest multiple of span are thrown away; otherwise the modulo would
    // favour low results.
    uint64_t r;
    do r = Next();
    while (r >= limit);
    return static_cast<int>(lo + static_cast<int64_t>(r % span));
}

float Range(float lo, float hiInclusive) {
    double scripted;
    if (TakeScripted(scripted)) {
        const double a = std::min(lo, hiInclusive), b = std::max(lo, hiInclusive);
        return static_cast<float>(std::clamp(scripted, a, b));
    }
    // 24 random bits over [0, 2^24] inclusive, so both ends can come up.
    const double u = static_cast<double>(Next() >> 40) / static_cast<double>((1ull << 24) - 1);
    return static_cast<float>(lo + (static_cast<double>(hiInclusive) - lo) * u);
}

float Value() { return Range(0.0f, 1.0f); }

void Script(std::vector<double> values) { gScript.assign(values.begin(), values.end()); }
void ClearScript() { gScript.clear(); }

}  // namespace Random
