/*
 * Read-only scans over a snapshot's fixed slot array, where a slot of type 0 is empty. They list
 * used or free slots, test an x for a point, find the point nearest a position through the wave
 * geometry, and find the neighbours of an x in time. Each one walks the slots in order, so the
 * lowest slot wins ties unless its comparison says otherwise.
 */
#include "PointQueries.h"

#include <cmath>

PointQueries::Slots PointQueries::usedSlots (const WaveSnapshot& s)
{
    Slots used;

    for (int i = 0; i < WaveSnapshot::numSlots; ++i)
        if (s.type[(size_t) i] != 0)
            used.push_back (i);

    return used;
}

PointQueries::Slots PointQueries::freeSlots (const WaveSnapshot& s, int most)
{
    Slots free;

    // Stops once most slots are found, so a most of 0 or less gives an empty list.
    for (int i = 0; i < WaveSnapshot::numSlots && (int) free.size() < most; ++i)
        if (s.type[(size_t) i] == 0)
            free.push_back (i);

    return free;
}

int PointQueries::firstFreeSlot (const WaveSnapshot& s) noexcept
{
    for (int i = 0; i < WaveSnapshot::numSlots; ++i)
        if (s.type[(size_t) i] == 0)
            return i;

    return -1;
}

bool PointQueries::isUsedAt (const WaveSnapshot& s, int x) noexcept
{
    for (int i = 0; i < WaveSnapshot::numSlots; ++i)
        if (s.type[(size_t) i] != 0 && s.x[(size_t) i] == x)
            return true;

    return false;
}

int PointQueries::nearest (const WaveSnapshot& s, const WaveGeometry& geometry, juce::Point<int> timeValue, int radius) noexcept
{
    // Starting the search at the radius makes it exclusive, so a point exactly radius pixels away
    // is not picked; an offset of (5,6) is 7.8 px, truncates to 7 and is picked with radius 8.
    int found = -1, nearestDistance = radius;

    for (int slot = 0; slot < WaveSnapshot::numSlots; ++slot)
    {
        const auto i = (size_t) slot;

        if (s.type[i] == 0)
            continue;

        const auto d = geometry.timeValueOf (s.x[i], s.y[i]) - timeValue;
        const auto distance = (int) std::sqrt ((double) (d.x * d.x + d.y * d.y));

        if (distance < nearestDistance)
        {
            found = slot;
            nearestDistance = distance;
        }
    }

    return found;
}

int PointQueries::nextAfter (const WaveSnapshot& s, int x) noexcept
{
    int found = -1;

    for (int slot = 0; slot < WaveSnapshot::numSlots; ++slot)
    {
        const auto i = (size_t) slot;

        if (s.type[i] != 0 && s.x[i] > x && (found < 0 || s.x[i] < s.x[(size_t) found]))
            found = slot;
    }

    return found;
}

int PointQueries::previousBefore (const WaveSnapshot& s, int x) noexcept
{
    int found = -1;

    for (int slot = 0; slot < WaveSnapshot::numSlots; ++slot)
    {
        const auto i = (size_t) slot;

        // The >= lets a later slot with equal x replace an earlier one, so ties go to the highest
        // slot, where nextAfter's < keeps the lowest.
        if (s.type[i] != 0 && s.x[i] < x && (found < 0 || s.x[i] >= s.x[(size_t) found]))
            found = slot;
    }

    return found;
}
