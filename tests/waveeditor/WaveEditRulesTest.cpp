// The rules of editing with the mouse, as pure functions of a wave's points: a step drawn into a
// cell, a point pulled towards its neighbour, a selection scaled in order; and the point queries
// they stand on.

#include "waveeditor/PointQueries.h"
#include "waveeditor/WaveTransforms.h"

#include <gtest/gtest.h>

namespace
{
    using Slots = PointQueries::Slots;
    const auto product = WaveGeometry::ofSize (true, 273, 632);

    struct P { int x; float y; int type = 1; };

    // Slot i holds the i-th point given; the rest are empty.
    WaveSnapshot wave (std::initializer_list<P> points)
    {
        WaveSnapshot s;
        size_t i = 0;

        for (const auto& p : points)
        {
            s.x[i] = p.x;
            s.y[i] = p.y;
            s.type[i++] = p.type;
        }

        return s;
    }

    // The used points as (x, y, type), in time order.
    std::vector<std::tuple<int, float, int>> used (const WaveSnapshot& s)
    {
        std::vector<std::tuple<int, float, int>> points;

        for (const int i : PointQueries::usedSlots (s))
            points.emplace_back (s.x[(size_t) i], s.y[(size_t) i], s.type[(size_t) i]);

        std::sort (points.begin(), points.end());
        return points;
    }

    WaveSnapshot full (int count, int firstX)
    {
        WaveSnapshot s;

        for (int i = 0; i < count; ++i)
        {
            s.x[(size_t) i] = firstX + 100 * i;
            s.y[(size_t) i] = 0.9f;
            s.type[(size_t) i] = 1;
        }

        return s;
    }

    const auto flatCurve = [] (int) { return 0.2f; };
}

TEST (PointQueries, FindPointsByPixelAndByTime)
{
    const auto s = wave ({ { 4096, 0.5f }, { 1000, 0.5f, 0 }, { 2048, 0.5f }, { 2048, 0.75f }, { 6000, 0.1f } });

    EXPECT_EQ (PointQueries::usedSlots (s), (Slots { 0, 2, 3, 4 }));
    EXPECT_EQ (PointQueries::freeSlots (s, 3), (Slots { 1, 5, 6 }));
    EXPECT_EQ (PointQueries::firstFreeSlot (s), 1);
    EXPECT_EQ (PointQueries::firstFreeSlot (full (40, 0)), -1);
    EXPECT_TRUE (PointQueries::isUsedAt (s, 2048));
    EXPECT_FALSE (PointQueries::isUsedAt (s, 1000)) << "an empty slot's x";

    // (316, 136) is slot 0's pixel; 8 pixels away is too far.
    EXPECT_EQ (PointQueries::nearest (s, product, { 316, 136 }), 0);
    EXPECT_EQ (PointQueries::nearest (s, product, { 316, 143 }), 0);
    EXPECT_EQ (PointQueries::nearest (s, product, { 316, 144 }), -1);
    EXPECT_EQ (PointQueries::nearest (s, product, { 26 + 145, 11 + 251 / 4 + 1 }), 3) << "the nearer of two at one time";

    // Of equal x, the lowest slot comes next and the highest comes before.
    EXPECT_EQ (PointQueries::nextAfter (s, 1000), 2);
    EXPECT_EQ (PointQueries::previousBefore (s, 4096), 3);
    EXPECT_EQ (PointQueries::nextAfter (s, 6000), -1);
    EXPECT_EQ (PointQueries::previousBefore (s, 2048), -1);
}

TEST (WaveEditRules, AStepFillsItsCellWithHoldsOfTheCurveOnEitherSide)
{
    struct Case
    {
        const char* name;
        WaveSnapshot before;
        int x;
        std::vector<std::tuple<int, float, int>> expected;
    };
    const Case cases[] {
        { "an empty wave, cell 1", {}, 600,
          { { 511, 0.2f, 3 }, { 512, 0.5f, 3 }, { 1023, 0.5f, 3 }, { 1024, 0.2f, 3 } } },
        { "the first cell holds the curve from the end of the cycle", {}, 0,
          { { 0, 0.5f, 3 }, { 511, 0.5f, 3 }, { 512, 0.2f, 3 }, { 8191, 0.2f, 3 } } },
        { "the far end of the cycle belongs to the last cell", {}, 8192,
          { { 0, 0.2f, 3 }, { 7679, 0.2f, 3 }, { 7680, 0.5f, 3 }, { 8191, 0.5f, 3 } } },
        { "points in the cell go", wave ({ { 700, 0.9f }, { 4000, 0.9f } }), 600,
          { { 511, 0.2f, 3 }, { 512, 0.5f, 3 }, { 1023, 0.5f, 3 }, { 1024, 0.2f, 3 }, { 4000, 0.9f, 1 } } },
        { "a step at the same level next to it merges", wave ({ { 512, 0.5f, 3 }, { 1023, 0.5f, 3 } }), 1100,
          { { 512, 0.5f, 3 }, { 1535, 0.5f, 3 }, { 1536, 0.2f, 3 } } },
        { "a hold is not put where a point is", wave ({ { 1024, 0.75f } }), 600,
          { { 511, 0.2f, 3 }, { 512, 0.5f, 3 }, { 1023, 0.5f, 3 }, { 1024, 0.75f, 1 } } },
    };

    for (const auto& c : cases)
    {
        const auto drawn = WaveTransforms::drawStep (c.before, c.x, 0.5f, 16, flatCurve);
        ASSERT_TRUE (drawn.has_value()) << c.name;
        EXPECT_EQ (used (*drawn), c.expected) << c.name;
    }
}

TEST (WaveEditRules, AStepNeedsTwoFreeSlotsAndHoldsOnlyWithFour)
{
    EXPECT_FALSE (WaveTransforms::drawStep (full (39, 2000), 600, 0.5f, 16, flatCurve).has_value());

    // 40 points, two of them in the cell: room for the step once they go, none for holds.
    auto crowded = full (40, 2000);
    crowded.x[0] = 600;
    crowded.x[1] = 700;
    const auto drawn = WaveTransforms::drawStep (crowded, 600, 0.5f, 16, flatCurve);
    ASSERT_TRUE (drawn.has_value());
    EXPECT_EQ (PointQueries::usedSlots (*drawn).size(), 40u);
    EXPECT_FALSE (PointQueries::isUsedAt (*drawn, 511));

    // In a triplet grid a cell is 8192 / 12 units.
    const auto triplet = WaveTransforms::drawStep ({}, 700, 0.5f, 12, flatCurve);
    ASSERT_TRUE (triplet.has_value());
    EXPECT_EQ (std::get<0> (used (*triplet)[1]), 682);
}

TEST (WaveEditRules, APointPulledTowardsItsNeighbourStopsThenJumpsPastIt)
{
    // Slot 0 is dragged; its neighbour's time is 316 (x 4096) or 171 (x 2048).
    struct Case { const char* name; int neighbourX; int time; int x; bool jumped; };
    const Case cases[] {
        { "free before the neighbour", 4096, 200, product.xAt (200), false },
        { "stops on reaching it", 4096, 316, 4095, false },
        { "stays within the overshoot", 4096, 316 + WaveTransforms::overshoot, 4095, false },
        { "jumps beyond it", 4096, 316 + WaveTransforms::overshoot + 1, 4097, true },
        { "never past the end", 8191, 700, 8190, false },
        { "stops at a neighbour before it", 2048, 150, 2049, false },
        { "jumps a neighbour before it", 2048, 171 - WaveTransforms::overshoot - 1, 2047, true },
        { "never before the start", 0, -30, 1, false },
    };

    for (const auto& c : cases)
    {
        const int start = c.neighbourX >= 4096 ? 2048 : 4096;
        const auto s = wave ({ { start, 0.5f }, { c.neighbourX, 0.5f } });
        const auto move = WaveTransforms::moveInTime (s, 0, c.time, product);
        EXPECT_EQ (move.x, c.x) << c.name;
        EXPECT_EQ (move.jumped, c.jumped) << c.name;
    }
}

TEST (WaveEditRules, ASelectionScaledToNothingKeepsItsPointsInTimeOrder)
{
    // Time runs down the transposed editor: an inner rectangle of no height puts every point on
    // one time, 200, which is x 2457; the points then follow each other one unit apart.
    const std::array<int, WaveSnapshot::numSlots> offsetsX { 0, 10, 20 }, offsetsY { 0, 50, 100 };
    const Slots slots { 0, 1, 2 };
    const WaveTransforms::Placement squeezed { slots, offsetsX, offsetsY, { 100, 200, 40, 0 }, 1.0f, 0.0f };

    const auto inOrder = WaveTransforms::scaleSelection (wave ({ { 3000, 0.5f }, { 1000, 0.5f }, { 2000, 0.5f } }), squeezed, product);
    EXPECT_EQ (inOrder.x[1], 2457);
    EXPECT_EQ (inOrder.x[2], 2458);
    EXPECT_EQ (inOrder.x[0], 2459);
    EXPECT_EQ (inOrder.y[1], product.yAt (110));

    const auto together = WaveTransforms::scaleSelection (wave ({ { 1000, 0.5f }, { 1000, 0.5f }, { 3000, 0.5f } }), squeezed, product);
    EXPECT_EQ (together.x[0], 2457);
    EXPECT_EQ (together.x[1], 2457) << "points on one time stay together";
    EXPECT_EQ (together.x[2], 2458);

    // Unscaled, a point lands where its offset puts it.
    const WaveTransforms::Placement moved { slots, offsetsX, offsetsY, { 100, 200, 40, 100 }, 1.0f, 1.0f };
    const auto s = WaveTransforms::scaleSelection (wave ({ { 1000, 0.5f }, { 2000, 0.5f }, { 3000, 0.5f } }), moved, product);
    EXPECT_EQ (s.x[2], product.xAt (300));
    EXPECT_EQ (s.y[2], product.yAt (120));
}

TEST (WaveEditRules, GridOptionsSnapDownAndCountCells)
{
    WaveTransforms::GridOptions grid;
    EXPECT_EQ (grid.stepCells(), 16);
    EXPECT_EQ (grid.majorDivisions(), 4);
    EXPECT_FLOAT_EQ (grid.snapTime (0.999f), 63.0f / 64.0f);
    EXPECT_FLOAT_EQ (grid.snapValue (0.1f), 1.0f / 16.0f);
    EXPECT_FLOAT_EQ (grid.nearestValue (0.1f), 2.0f / 16.0f);
    EXPECT_EQ (grid.nearestValue (-0.01f), 0.0f);

    grid.showTriplets = true;
    EXPECT_EQ (grid.stepCells(), 12);
    EXPECT_EQ (grid.majorDivisions(), 3);
    EXPECT_FLOAT_EQ (grid.snapTime (0.999f), 47.0f / 48.0f);

    grid.fixedGrid = true;
    EXPECT_EQ (grid.stepCells(), 16) << "a fixed grid ignores triplets";
}
