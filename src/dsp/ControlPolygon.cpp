#include "ControlPolygon.h"

#include <algorithm>
#include <iterator>

void ControlPolygon::add (const WavePoint& p) noexcept
{
    if (p.isUsed())
        insertCopies (unitsPerXStep * p.x, p.curveValue(), p.type);
}

void ControlPolygon::close() noexcept
{
    if (count == 0)
        return;

    if (allOnOnePosition())
        makeConstantCurve();
    else if (count == 2)
        makeTwoPositionCycle();
    else
        addPeriodicNeighbours();
}

ControlPolygon ControlPolygon::of (const WaveSnapshot& s) noexcept
{
    ControlPolygon polygon;

    for (int slot = 0; slot < WaveSnapshot::numSlots; ++slot)
    {
        const auto i = (size_t) slot;
        polygon.add ({ s.x[i], s.y[i], s.type[i] });
    }

    polygon.close();
    return polygon;
}

void ControlPolygon::insertCopies (int atX, float value, int copies) noexcept
{
    // Behind every entry at the same position, so that among equal x the earlier slot comes first.
    const auto end = x.begin() + count;
    const auto index = (int) (std::upper_bound (x.begin(), end, atX) - x.begin());

    for (int i = count - 1; i >= index; --i)
    {
        x[(size_t) (i + copies)] = x[(size_t) i];
        y[(size_t) (i + copies)] = y[(size_t) i];
    }

    for (int i = index; i < index + copies; ++i)
    {
        x[(size_t) i] = atX;
        y[(size_t) i] = value;
    }

    count += copies;
}

bool ControlPolygon::allOnOnePosition() const noexcept
{
    return count == 1
        || (count == 2 && x[0] == x[1])
        || (count == 3 && x[0] == x[2]);
}

void ControlPolygon::makeConstantCurve() noexcept
{
    // Three copies at each end of the cycle make the spline the constant y.
    constexpr int copies = periodicNeighbours / 2;
    const float value = y[0];

    for (int i = 0; i < 2 * copies; ++i)
    {
        x[(size_t) i] = i < copies ? 0 : cycleLength;
        y[(size_t) i] = value;
    }

    count = 2 * copies;
}

void ControlPolygon::makeTwoPositionCycle() noexcept
{
    // Two positions a < b alternate over four cycles, so every window has distinct neighbours.
    const int a = x[0];
    const int b = x[1];
    const float ya = y[0];
    const float yb = y[1];

    const int xs[] = { b - 2 * cycleLength, a - cycleLength, b - cycleLength, a,
                       b, a + cycleLength, b + cycleLength, a + 2 * cycleLength };

    for (size_t i = 0; i < std::size (xs); ++i)
    {
        x[i] = xs[i];
        y[i] = i % 2 == 0 ? yb : ya;
    }

    count = (int) std::size (xs);
}

void ControlPolygon::addPeriodicNeighbours() noexcept
{
    // E1 ... Ec become the middle of [E(c-2) E(c-1) Ec] E1 ... Ec [E1 E2 E3], the brackets moved
    // one cycle back and forward.
    constexpr int border = periodicNeighbours / 2;
    const int c = count;

    for (int i = c - 1; i >= 0; --i)
    {
        x[(size_t) (i + border)] = x[(size_t) i];
        y[(size_t) (i + border)] = y[(size_t) i];
    }

    for (int i = 0; i < border; ++i)
    {
        const auto before = (size_t) i;
        const auto last = (size_t) (c + i);            // E(c-2+i), already moved
        x[before] = x[last] - cycleLength;
        y[before] = y[last];

        const auto after = (size_t) (c + border + i);
        const auto first = (size_t) (border + i);      // E(1+i), already moved
        x[after] = x[first] + cycleLength;
        y[after] = y[first];
    }

    count = c + periodicNeighbours;
}
