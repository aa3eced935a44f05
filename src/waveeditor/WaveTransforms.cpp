/*
 * Each edit takes the wave's points by value and returns a new copy, so the caller's snapshot is
 * never touched. Moves return an empty optional instead of a partly changed copy. The grid options
 * choose the divisions that snapping, value rounding and step cells use. Step drawing reads levels
 * outside the cell through a callback, and dragging and scaling convert between pixels and x units
 * through the geometry.
 */
#include "WaveTransforms.h"

#include "../dsp/WavePoint.h"

#include <algorithm>
#include <cmath>

namespace
{
    // randomUnit divides an integer in 0 ... 32767 by 32767, so both 0 and 1 can come out.
    constexpr int maxRandom = 32767;

    // The shapes' points as (x, y, type), written into slots 0, 1, ... of a cleared wave.
    struct ShapePoint { int x; float y; int type; };

    template <size_t n>
    WaveSnapshot shape (WaveSnapshot s, const ShapePoint (&points)[n])
    {
        // Clearing first leaves only the listed points used; the other slots keep their old x and
        // y but get the empty type.
        s = WaveTransforms::deletePoints (s, {});

        for (size_t i = 0; i < n; ++i)
        {
            s.x[i] = points[i].x;
            s.y[i] = points[i].y;
            s.type[i] = points[i].type;
        }

        return s;
    }

    float randomUnit (juce::Random& random)
    {
        return (float) random.nextInt (maxRandom + 1) / (float) maxRandom;
    }
}

WaveTransforms::GridOptions WaveTransforms::GridOptions::of (const WaveState& state, bool fixedGrid) noexcept
{
    return { state.snapToGrid, state.showTriplets, state.valueGrid, fixedGrid };
}

int WaveTransforms::GridOptions::timeDivisions() const noexcept
{
    // Triplets count only without fixed grid: showTriplets with fixedGrid still gives 64.
    return showTriplets && ! fixedGrid ? 48 : 64;
}

int WaveTransforms::GridOptions::valueSteps() const noexcept
{
    if (fixedGrid)
        return 16;

    // The value grid takes precedence over triplets: with both on, the result is 24.
    return valueGrid ? 24 : (showTriplets ? 12 : 16);
}

int WaveTransforms::GridOptions::stepCells() const noexcept
{
    return hasTriplets() ? 12 : 16;
}

int WaveTransforms::GridOptions::majorDivisions() const noexcept
{
    return hasTriplets() ? 3 : 4;
}

float WaveTransforms::GridOptions::nearestValue (float y) const noexcept
{
    const auto steps = (float) valueSteps();
    // Rounds to the nearest line. With 16 steps, y = 0.53 gives round (8.48) = 8, which is 0.5. A
    // negative y is raised to 0.
    return juce::jmax (0.0f, (float) std::round (y * steps) / steps);
}

float WaveTransforms::GridOptions::snapDown (float unit, int divisions) noexcept
{
    // Truncates toward zero. With 64 divisions, 0.99 gives trunc (63.36) = 63, which is 0.984375.
    return std::trunc (unit * (float) divisions) / (float) divisions;
}

juce::String WaveTransforms::tooManyPointsMessage (bool forAStep)
{
    // A step needs at least two new points, hence the plural.
    return juce::String ("Unable to create new ") + (forAStep ? "points" : "point")
         + ". Maximum number of points has been reached. You can create up to "
         + juce::String (WaveSnapshot::numSlots) + " points per wave.";
}

float WaveTransforms::valueStep (bool fine) noexcept
{
    const double factor = fine ? 1.006f : 1.05f;
    // 1 - 1/1.05 is about 0.0476; 1 - 1/1.006 is about 0.00596.
    return (float) (1.0 - 1.0 / factor);
}

WaveSnapshot WaveTransforms::deletePoints (WaveSnapshot s, const Slots& selected)
{
    if (selected.empty())
        s.type.fill (WavePoint::emptyType);

    for (auto i : selected)
        s.type[(size_t) i] = WavePoint::emptyType;

    return s;
}

std::optional<WaveSnapshot> WaveTransforms::moveValues (WaveSnapshot s, const Slots& selected, float delta)
{
    if (selected.empty())
        return std::nullopt;

    for (auto i : selected)
    {
        const auto y = s.y[(size_t) i] + delta;

        if (y < 0.0f || y > 1.0f)
            return std::nullopt;

        s.y[(size_t) i] = y;
    }

    return s;
}

std::optional<WaveSnapshot> WaveTransforms::moveTimes (WaveSnapshot s, const Slots& selected, int delta)
{
    if (selected.empty())
    {
        for (auto i : PointQueries::usedSlots (s))
            s.x[(size_t) i] = (s.x[(size_t) i] + delta + numXSteps) % numXSteps;

        return s;
    }

    for (auto i : selected)
    {
        const auto x = s.x[(size_t) i] + delta;

        if (x < 0 || x > maxX)
            return std::nullopt;

        s.x[(size_t) i] = x;
    }

    return s;
}

WaveSnapshot WaveTransforms::sine (WaveSnapshot s)
{
    static constexpr ShapePoint points[] { { 0, 0.5f, 3 }, { 2048, 1.0f, 1 }, { 4096, 0.5f, 3 }, { 6144, 0.0f, 1 } };
    return shape (s, points);
}

WaveSnapshot WaveTransforms::triangle (WaveSnapshot s)
{
    static constexpr ShapePoint points[] { { 2048, 1.0f, 3 }, { 6144, 0.0f, 3 } };
    return shape (s, points);
}

WaveSnapshot WaveTransforms::randomize (WaveSnapshot s, const GridOptions& grid, juce::Random& random)
{
    const bool snap = grid.snapToGrid || grid.valueGrid;

    for (auto i : PointQueries::usedSlots (s))
    {
        auto u = randomUnit (random);
        if (snap)
            u = grid.snapTime (u);

        // u = 1 would give numXSteps, one past the end, so it is capped at maxX.
        const auto x = std::min (maxX, (int) (u * (float) numXSteps));
        // The search covers every slot, unused ones and this slot included. On a clash the old x
        // stays, but y and type below still change.
        if (std::find (s.x.begin(), s.x.end(), x) == s.x.end())
            s.x[(size_t) i] = x;

        auto v = randomUnit (random);
        if (snap)
            v = grid.snapValue (v);

        s.y[(size_t) i] = v;

        const auto r = random.nextInt (maxRandom + 1);
        // 1 + 3r/32767 gives 1, 2 or 3 in near-equal thirds of r, and 4 only at r = 32767; the
        // result is then capped at WavePoint::maxType.
        s.type[(size_t) i] = std::min (WavePoint::maxType, 1 + 3 * r / maxRandom);
    }

    return s;
}

WaveSnapshot WaveTransforms::flip (WaveSnapshot s, const Slots& selected)
{
    if (selected.empty())
    {
        for (auto& y : s.y)
            y = 1.0f - y;

        return s;
    }

    // The range starts from the first selected value, so lo and hi are always values actually
    // present in the selection.
    auto lo = s.y[(size_t) selected.front()];
    auto hi = lo;

    for (auto i : selected)
    {
        lo = std::min (lo, s.y[(size_t) i]);
        hi = std::max (hi, s.y[(size_t) i]);
    }

    const auto mid = lo + (hi - lo) * 0.5f;

    for (auto i : selected)
    {
        auto& y = s.y[(size_t) i];
        // Extremes swap directly rather than through 2·mid - y, which could round. For example,
        // with 0.2, 0.5 and 0.6, mid is 0.4, so 0.5 becomes 0.3 and 0.2 and 0.6 trade places.
        y = y == lo ? hi : (y == hi ? lo : 2.0f * mid - y);
    }

    return s;
}

std::optional<WaveSnapshot> WaveTransforms::drawStep (WaveSnapshot s, int x, float level, int cells,
                                                       const std::function<float (int)>& levelAt)
{
    const int cell = numXSteps / cells;
    // The very end of the cycle belongs to the last cell, not to one beyond it.
    x = std::min (x, cells * cell - 1);
    // With a cell of 512 and x = 1300, x0 = 1024 and x1 = 1535.
    const int x0 = x - x % cell, x1 = x0 + cell - 1;
    // The neighbours wrap around the cycle: before the first cell is maxX, and after the last cell
    // is 0.
    const int before = x0 == 0 ? maxX : x0 - 1;
    const int after = x1 == maxX ? 0 : x0 + cell;

    // Emptying the cell's points first lets their slots count as free for the new ones.
    for (int slot = 0; slot < WaveSnapshot::numSlots; ++slot)
        if (s.x[(size_t) slot] >= x0 && s.x[(size_t) slot] <= x1)
            s.type[(size_t) slot] = WavePoint::emptyType;

    // At most four slots: two for the step's edges and two for the holds outside it.
    const auto free = PointQueries::freeSlots (s, 4);

    if (free.size() < 2)
        return std::nullopt;

    const bool roomForHolds = free.size() == 4;
    const float held = levelAt (before), following = levelAt (after);
    const auto put = [&s] (int slot, int atX, float y) {
        s.x[(size_t) slot] = atX;
        s.y[(size_t) slot] = y;
        s.type[(size_t) slot] = WavePoint::maxType;
    };
    const auto continuesStep = [&s, level] (int slot) {
        // A neighbour continues the step when it is used, has a type of at least 2 and sits at
        // exactly this level.
        return slot != -1 && s.type[(size_t) slot] >= 2 && s.y[(size_t) slot] == level;
    };

    // Without a continuing point before the cell, the step gets its own start edge, plus a hold
    // just before it when all four slots are free and that x is empty.
    if (const int p = PointQueries::previousBefore (s, x0); ! continuesStep (p))
    {
        if (roomForHolds && ! PointQueries::isUsedAt (s, before))
            put (free[2], before, held);

        put (free[0], x0, level);
    }
    else if (continuesStep (PointQueries::previousBefore (s, s.x[(size_t) p])))
    {
        // p continues the step and so does the point before it, so p lies inside one flat run and
        // is removed to merge the runs.
        s.type[(size_t) p] = WavePoint::emptyType;
    }

    // The same rule as the start edge, mirrored for the end edge and the point after the cell.
    if (const int r = PointQueries::nextAfter (s, x1); ! continuesStep (r))
    {
        if (roomForHolds && ! PointQueries::isUsedAt (s, after))
            put (free[3], after, following);

        put (free[1], x1, level);
    }
    else if (continuesStep (PointQueries::nextAfter (s, s.x[(size_t) r])))
    {
        s.type[(size_t) r] = WavePoint::emptyType;
    }

    return s;
}

WaveTransforms::TimeMove WaveTransforms::moveInTime (const WaveSnapshot& s, int slot, int time, const WaveGeometry& geometry)
{
    const int current = s.x[(size_t) slot];

    // The right neighbour is tested first. Times are in pixels, so the overshoot is 50 pixels. For
    // a neighbour at pixel 200, time 230 stops at neighbour - 1, while 260 jumps to neighbour + 1.
    if (const int r = PointQueries::nextAfter (s, current); r != -1)
    {
        const int neighbour = s.x[(size_t) r];
        const auto neighbourTime = (int) geometry.timeOf (neighbour);

        if (time >= neighbourTime)
        {
            if (time <= neighbourTime + overshoot)
                return { neighbour - 1, false };

            // Nothing lies past maxX to jump to, so the point stops one short of it.
            if (neighbour == maxX)
                return { maxX - 1, false };

            return { neighbour + 1, true };
        }
    }

    if (const int l = PointQueries::previousBefore (s, current); l != -1)
    {
        const int neighbour = s.x[(size_t) l];
        const auto neighbourTime = (int) geometry.timeOf (neighbour);

        if (time <= neighbourTime)
        {
            if (time >= neighbourTime - overshoot)
                return { neighbour + 1, false };

            // Likewise nothing lies before 0, so the point stops at 1.
            if (neighbour == 0)
                return { 1, false };

            return { neighbour - 1, true };
        }
    }

    // No neighbour was reached: the pixel maps straight to an x, clamped to the cycle.
    return { juce::jlimit (0, maxX, geometry.xAt (time)), false };
}

WaveSnapshot WaveTransforms::scaleSelection (WaveSnapshot s, const Placement& placement, const WaveGeometry& geometry)
{
    auto slots = placement.slots;
    // A stable sort by current x keeps the editor's order among points that share an x.
    std::stable_sort (slots.begin(), slots.end(), [&s] (int a, int b) { return s.x[(size_t) a] < s.x[(size_t) b]; });
    std::vector<int> startX;

    for (const int slot : slots)
        startX.push_back (s.x[(size_t) slot]);

    int floor = 0, last = 0;

    for (size_t k = 0; k < slots.size(); ++k)
    {
        // floor rises only when the starting x changes. Points that shared an x may share one
        // again, and each later group lands at least one past the previous group's last x.
        if (k > 0 && startX[k] != startX[k - 1])
            floor = last + 1;

        const auto i = (size_t) slots[k];
        // Offsets are scaled and then shifted to the inner rectangle's origin, with the fraction
        // dropped by the int cast.
        const juce::Point<int> pixel { (int) ((float) placement.offsetsX[i] * placement.scaleX) + placement.inner.getX(),
                                       (int) ((float) placement.offsetsY[i] * placement.scaleY) + placement.inner.getY() };
        const auto at = geometry.toTimeValue (pixel);
        // The floor is the lower bound, but maxX wins when the floor has passed it.
        last = juce::jmin (maxX, juce::jmax (floor, geometry.xAt (at.x)));
        s.x[i] = last;
        s.y[i] = geometry.yAt (at.y);
    }

    return s;
}
