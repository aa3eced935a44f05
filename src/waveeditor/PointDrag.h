#pragma once

#include "../dsp/WaveState.h"
#include "../gui/ValueFormatters.h"
#include "WaveGeometry.h"
#include "WavePointWriter.h"
#include "WaveTransforms.h"

#include <functional>
#include <optional>

// A point dragged with the mouse: where it lands for each drag event (snapped to the grid, or
// stopped at its neighbours and frozen for a few events after it jumps one), and where the
// pointer is kept: within reach of the cycle, and back on the point after a jump or at the end.
class PointDrag
{
public:
    // Moves the pointer to a position in the curve editor's own coordinates.
    using PointerMover = std::function<void (juce::Point<int> localPosition)>;

    static constexpr int freezeCount = 8;   // drag events a point stays put after jumping a neighbour

    PointDrag (const WaveState&, const WaveGeometry&, const WavePointWriter&, bool fixedGrid, PointerMover);

    void begin (int wave, int slot, juce::Point<int> timeValue);
    // Writes the point for a drag event at (time, value) and gives its (x / 8192, y); nothing
    // while the point is frozen.
    std::optional<juce::Point<float>> dragTo (juce::Point<int> timeValue, bool shiftDown);
    void end();

    // The read-out of a dragged point at (x / 8192, y) for the status line; without a formatter
    // it shows y as it is.
    static juce::String readoutText (juce::Point<float> readout, const juce::String& valueName, ValueFormatter, bool transposed);

private:
    int landingX (int time, bool snapping);
    float landingY (int value, bool snapping, bool shiftDown) const;
    void movePointerTo (juce::Point<int> timeValue) const;
    WaveTransforms::GridOptions grid() const noexcept { return WaveTransforms::GridOptions::of (state, fixedGrid); }

    const WaveState& state;
    const WaveGeometry& geometry;
    const WavePointWriter& writer;
    bool fixedGrid;
    PointerMover movePointer;
    int wave = 0, slot = -1;
    juce::Point<int> lastDrag;   // (time, value) of the last drag event
    int freezeCounter = 0;
};
