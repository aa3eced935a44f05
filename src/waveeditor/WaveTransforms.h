#pragma once

#include "../dsp/WaveState.h"
#include "PointQueries.h"
#include "WaveGeometry.h"

#include <juce_core/juce_core.h>

#include <functional>
#include <optional>
#include <vector>

// What the curve editor's commands do to a wave, as pure functions from the wave's points (and the
// selected slots) to the points it should have afterwards. The curve editor writes the differences
// through its point setters, which also skip locked slots. A move that would push any point out of
// range gives nothing: no partial moves.
struct WaveTransforms
{
    using Slots = std::vector<int>;   // slot indices, in the order the editor lists them

    // The grid switches the commands read; with fixed grid, triplets and the value grid are ignored.
    struct GridOptions
    {
        bool snapToGrid = false;
        bool showTriplets = false;
        bool valueGrid = false;
        bool fixedGrid = false;

        static GridOptions of (const WaveState&, bool fixedGrid) noexcept;

        bool hasTriplets() const noexcept { return showTriplets && ! fixedGrid; }
        bool hasValueGrid() const noexcept { return valueGrid && ! fixedGrid; }

        int timeDivisions() const noexcept;    // 48 with triplets, else 64
        int valueSteps() const noexcept;       // 24 with the value grid, 12 with triplets, else 16
        int stepCells() const noexcept;        // the cells of steps drawing: 12 with triplets, else 16
        int majorDivisions() const noexcept;   // 3 with triplets, else 4

        // A grid snaps down: to the line at or before a time (0 ... 1) or a value.
        static float snapDown (float unit, int divisions) noexcept;
        float snapTime (float unit) const noexcept { return snapDown (unit, timeDivisions()); }
        float snapValue (float y) const noexcept { return snapDown (y, valueSteps()); }
        // The value line nearest y, never below 0.
        float nearestValue (float y) const noexcept;
    };

    static constexpr int numXSteps = WaveTables::xSteps;
    static constexpr int maxX = numXSteps - 1;
    static constexpr int timeStep = 512;
    static constexpr int timeStepFine = 32;

    static constexpr int overshoot = 50;   // pixels past a neighbour before a dragged point jumps over it

    // What an edit needing more slots than are free says.
    static juce::String tooManyPointsMessage (bool forAStep);

    static float valueStep (bool fine) noexcept;   // 1 - 1/1.05, or 1 - 1/1.006

    // With selected slots their types become 0; without, every slot's.
    static WaveSnapshot deletePoints (WaveSnapshot, const Slots& selected);

    // Selected points only; nothing without a selection or when any y would leave 0 ... 1.
    static std::optional<WaveSnapshot> moveValues (WaveSnapshot, const Slots& selected, float delta);

    // Without a selection every used point moves and wraps around the cycle; with one, nothing
    // when any x would leave 0 ... 8191.
    static std::optional<WaveSnapshot> moveTimes (WaveSnapshot, const Slots& selected, int delta);

    static WaveSnapshot sine (WaveSnapshot);
    static WaveSnapshot triangle (WaveSnapshot);

    // Each used slot, in slot order, draws three numbers from the generator: one for x, one for y,
    // one for the type. An x that another slot already has is not written.
    static WaveSnapshot randomize (WaveSnapshot, const GridOptions&, juce::Random&);

    // With a selection the values mirror about the middle of their range, the lowest and highest
    // swapping exactly; without one every slot, used or not, gets 1 - y.
    static WaveSnapshot flip (WaveSnapshot, const Slots& selected);

    // A flat step at level over the cell of the step grid that holds x: the points in the cell go,
    // a point of type 3 starts and ends it, and where there are slots, holds of the curve (levelAt
    // an x) just outside keep the rest of the wave. A step continuing a neighbouring step at the
    // same level merges with it. Nothing when fewer than two slots would be free.
    static std::optional<WaveSnapshot> drawStep (WaveSnapshot, int x, float level, int cells,
                                                 const std::function<float (int x)>& levelAt);

    // Where a point dragged to a time lands: it stops next to a neighbour and passes it only when
    // pulled more than the overshoot beyond, landing just past it (a jump).
    struct TimeMove { int x; bool jumped; };
    static TimeMove moveInTime (const WaveSnapshot&, int slot, int time, const WaveGeometry&);

    // The selected points placed from their offsets in a selection whose inner rectangle is now at
    // inner, scaled: points keep their order in time, each group of equal x landing at least one
    // unit after the group before it.
    struct Placement
    {
        const Slots& slots;
        const std::array<int, WaveSnapshot::numSlots>& offsetsX;
        const std::array<int, WaveSnapshot::numSlots>& offsetsY;
        juce::Rectangle<int> inner;
        float scaleX, scaleY;
    };
    static WaveSnapshot scaleSelection (WaveSnapshot, const Placement&, const WaveGeometry&);
};
