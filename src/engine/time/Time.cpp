/*
 * Advances the scaled and unscaled clocks together, once per frame, and resets them.
 */
#include "engine/time/Time.h"

void Time::BeginFrame(double unscaledDt) {
    ++frameCount;
    // At time scale 0 the scaled clocks stand still, while the frame count and the unscaled clocks
    // go on.
    const double scaled = unscaledDt * static_cast<double>(timeScale);
    unscaledDeltaTime = static_cast<float>(unscaledDt);
    deltaTime = static_cast<float>(scaled);
    deltaTimeExact = scaled;
    unscaledDeltaTimeExact = unscaledDt;
    timeExact += scaled;
    unscaledTimeExact += unscaledDt;
    time = static_cast<float>(timeExact);
    unscaledTime = static_cast<float>(unscaledTimeExact);
}

void Time::Reset() {
    timeScale = 1.0f;
    deltaTime = unscaledDeltaTime = 0.0f;
    time = unscaledTime = 0.0f;
    timeExact = unscaledTimeExact = 0.0;
    deltaTimeExact = unscaledDeltaTimeExact = 0.0;
    frameCount = 0;
}
