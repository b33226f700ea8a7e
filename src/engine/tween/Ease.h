#pragma once
// Easing curves over t in [0, 1]. The back eases overshoot by s = 1.70158.
enum class Ease {
    Linear,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InSine, OutSine, InOutSine,
    InExpo, OutExpo,
    InBack, OutBack, InOutBack,
    InBounce, OutBounce,
    OutElastic,
};

float EaseEvaluate(Ease ease, float t);
