#pragma once

#include "../dsp/WaveState.h"
#include "WaveGeometry.h"

#include <vector>

// Questions about the points of a wave's snapshot, answered without touching it. Slots are
// -1 where there is none.
struct PointQueries
{
    using Slots = std::vector<int>;

    static constexpr int hitRadius = 8;   // pixels from a point's centre that still pick it

    static Slots usedSlots (const WaveSnapshot&);
    // The first empty slots in slot order, at most so many.
    static Slots freeSlots (const WaveSnapshot&, int most = WaveSnapshot::numSlots);
    static int firstFreeSlot (const WaveSnapshot&) noexcept;
    static bool isUsedAt (const WaveSnapshot&, int x) noexcept;

    // The used slot nearest (time, value) within the radius, by whole pixels.
    static int nearest (const WaveSnapshot&, const WaveGeometry&, juce::Point<int> timeValue, int radius = hitRadius) noexcept;

    // The nearest used slot later (earlier) in time than x; of equal x, the lowest (highest) slot.
    static int nextAfter (const WaveSnapshot&, int x) noexcept;
    static int previousBefore (const WaveSnapshot&, int x) noexcept;
};
