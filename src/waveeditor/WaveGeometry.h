#pragma once

#include <juce_graphics/juce_graphics.h>

// Where the curve editor puts a wave: the cycle runs along the time axis (x 0 ... 8191 between the
// time margins), the value across it (y 1 at the value margin, 0 at the far one). In the
// transposed layout, the product's, time runs down the control and the value across; "time" and
// "value" below are pixel coordinates along those axes.
struct WaveGeometry
{
    static constexpr int defaultTimeMargin = 26, defaultValueMargin = 11;

    // The geometry of a control of this size.
    static WaveGeometry ofSize (bool transposed, int width, int height) noexcept;

    int timeSpan() const noexcept { return timeLength - 2 * timeMargin; }
    int valueSpan() const noexcept { return valueLength - 2 * valueMargin; }

    float timeOf (int x) const noexcept;
    float valueOf (float y) const noexcept;
    int xAt (int time) const noexcept;             // unclamped
    float normalizedTimeAt (int time) const noexcept;   // 0 ... 1
    float yAt (int value) const noexcept;          // 0 ... 1
    // A pixel's place in the cycle (x units, fractions kept) and its value, neither held in range.
    juce::Point<float> cycleAt (juce::Point<float> timeValue) const noexcept;
    // A point's (time, value), truncated to whole pixels.
    juce::Point<int> timeValueOf (int x, float y) const noexcept;

    // The control's pixel as (time, value); the same swap turns it back.
    juce::Point<int> toTimeValue (juce::Point<int> pixel) const noexcept;

    // Inside the cycle along time: from the first margin up to the last pixel, or up to and
    // including the far margin line.
    bool containsTime (int time, bool withEnd = false) const noexcept;
    // Between the value margins, both included.
    bool containsValue (int value) const noexcept;

    // The pixel line k of a grid of so many divisions, along time or value.
    int timeLine (int k, int divisions) const noexcept;
    int valueLine (int k, int divisions) const noexcept;

    // The cell of a grid of so many cells under a time, as a range of times; the value row of a
    // grid of so many steps nearest a value, as the centre line of that row.
    juce::Range<float> cellUnder (int time, int cells) const noexcept;
    float rowNear (int value, int steps) const noexcept;

    // The pixels a point can be drawn at, in the control's own coordinates.
    juce::Rectangle<int> drawableArea() const noexcept;

    bool transposed = true;
    int timeLength = 632, valueLength = 273;
    int timeMargin = defaultTimeMargin, valueMargin = defaultValueMargin;
};
