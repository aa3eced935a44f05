#pragma once

#include "../dsp/WaveSnapshot.h"
#include "WaveTransforms.h"

#include <optional>
#include <vector>

// A freehand stroke turned into a wave's points. The stroke replaces the points inside the span
// of time it covers; there the fewest points are placed whose rendered curve (the product's own
// B-spline) stays within the tolerance of the stroke, sharp where the stroke turns a corner and
// smooth elsewhere. When the free slots run short the tolerance grows: the fit uses what is free.
struct StrokeFit
{
    // One sample of a stroke: x in units of the cycle (0 ... 8191, fractions allowed), y 0 ... 1.
    using Stroke = std::vector<juce::Point<float>>;

    static constexpr float tolerance = 0.02f;     // of the value range: 5 pixels of the product's editor
    static constexpr int onePointSpan = 16;       // x units: a stroke narrower than this is one point

    struct Result
    {
        WaveSnapshot points;
        int fitted = 0;          // points placed for the stroke
        float deviation = 0.0f;  // largest distance of the rendered curve from the stroke, in value
    };

    // Nothing when not one slot is free. With snapping, the placed points snap down to the grid.
    static std::optional<Result> fit (const WaveSnapshot&, const Stroke&, const WaveTransforms::GridOptions* snap = nullptr);

    // The wave as the LFO plays it: 8192 values 0 ... 1, one per x unit; empty without points.
    static std::vector<float> rendered (const WaveSnapshot&);
};
