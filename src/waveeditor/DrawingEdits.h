#pragma once

#include "../dsp/WaveState.h"
#include "WaveGeometry.h"
#include "WavePointWriter.h"
#include "WaveTransforms.h"

#include <functional>
#include <vector>

// The edits of the drawing modes: a flat step painted into the cell under the pointer, and a
// freehand stroke fitted into points. Both write through the point writer, and say so when the
// wave has no room for them.
class DrawingEdits
{
public:
    using StatusPoster = std::function<void (const juce::String&)>;

    DrawingEdits (const WaveState&, const WaveGeometry&, const WavePointWriter&, bool fixedGrid, StatusPoster);

    // Whether (time, value) lies where a step can be drawn: the cycle's area, its far line included.
    bool canStepAt (juce::Point<int> timeValue) const noexcept;
    void step (int wave, juce::Point<int> timeValue) const;
    // A stroke drawn as (time, value) pixels; with snapping its points snap down to the grid.
    void stroke (int wave, const std::vector<juce::Point<float>>& pixels, bool snapping) const;

private:
    WaveTransforms::GridOptions grid() const noexcept { return WaveTransforms::GridOptions::of (state, fixedGrid); }

    const WaveState& state;
    const WaveGeometry& geometry;
    const WavePointWriter& writer;
    bool fixedGrid;
    StatusPoster postStatus;
};
