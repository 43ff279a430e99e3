#pragma once

namespace hex::engine {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InBack,
    OutBack,
    InOutBack,
    OutBounce,
    OutElastic,
};

// The eased fraction for t in 0..1 (back curves overshoot outside 0..1 on the way).
float Evaluate(Ease ease, float t);

} // namespace hex::engine
