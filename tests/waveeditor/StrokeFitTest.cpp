// Freehand strokes fitted to a wave's points: few points for smooth shapes, sharp ones at corners,
// never more than the free slots, and something sensible for strokes that are hardly strokes.

#include "waveeditor/PointQueries.h"
#include "waveeditor/StrokeFit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace
{
    // A stroke sampled as the editor samples a drag: one sample per pixel of time (580 per cycle).
    StrokeFit::Stroke sampled (int fromX, int toX, const std::function<float (float)>& shape)
    {
        StrokeFit::Stroke stroke;
        const int steps = std::abs (toX - fromX) * 580 / 8192 + 1;

        for (int k = 0; k <= steps; ++k)
        {
            const float x = (float) fromX + (float) (toX - fromX) * (float) k / (float) steps;
            stroke.push_back ({ x, shape (x / 8192.0f) });
        }

        return stroke;
    }

    float sine (float t) { return 0.5f + 0.4f * std::sin (juce::MathConstants<float>::twoPi * t); }
    float triangle (float t) { return t < 0.5f ? 0.1f + 1.6f * t : 0.9f - 1.6f * (t - 0.5f); }

    WaveSnapshot withPoints (int count, int firstX, int spacing)
    {
        WaveSnapshot s;

        for (int i = 0; i < count; ++i)
        {
            s.x[(size_t) i] = firstX + spacing * i;
            s.y[(size_t) i] = 0.5f;
            s.type[(size_t) i] = 1;
        }

        return s;
    }

    int typeAtX (const WaveSnapshot& s, int x, int reach)
    {
        for (const int i : PointQueries::usedSlots (s))
            if (std::abs (s.x[(size_t) i] - x) <= reach)
                return s.type[(size_t) i];

        return 0;
    }
}

TEST (StrokeFit, ASmoothStrokeFitsInFewPointsWithinTheTolerance)
{
    const auto fit = StrokeFit::fit ({}, sampled (0, 8191, sine));
    ASSERT_TRUE (fit.has_value());
    EXPECT_LE (fit->fitted, 8);
    EXPECT_LE (fit->deviation, StrokeFit::tolerance);

    // Checked against the curve as the product renders it, here and not only inside the fit.
    const auto curve = StrokeFit::rendered (fit->points);
    for (int x = 0; x < 8192; x += 37)
        EXPECT_NEAR (curve[(size_t) x], sine ((float) x / 8192.0f), StrokeFit::tolerance + 0.002f) << x;
}

TEST (StrokeFit, ACornerGetsASharpPointAndTheRestOfTheWaveStays)
{
    // A triangle drawn over the middle half of a wave with points at both ends.
    WaveSnapshot around;
    around.x[0] = 100;   around.y[0] = 0.2f; around.type[0] = 1;
    around.x[1] = 8000;  around.y[1] = 0.8f; around.type[1] = 1;
    around.x[2] = 4000;  around.y[2] = 0.5f; around.type[2] = 2;   // inside the stroke: goes

    const auto fit = StrokeFit::fit (around, sampled (2048, 6144, [] (float t) { return triangle ((t - 0.25f) * 2.0f); }));
    ASSERT_TRUE (fit.has_value());
    EXPECT_LE (fit->deviation, StrokeFit::tolerance);
    EXPECT_EQ (typeAtX (fit->points, 4096, 120), 3) << "the apex is sharp";
    EXPECT_EQ (fit->points.x[0], 100);
    EXPECT_EQ (fit->points.x[1], 8000);
    EXPECT_EQ (PointQueries::usedSlots (fit->points).size(), (size_t) (2 + fit->fitted));
}

TEST (StrokeFit, WhenSlotsRunShortTheFitUsesWhatIsFree)
{
    // 36 points outside the stroke leave four slots for a wobble that wants more.
    const auto busy = withPoints (36, 4500, 100);
    const auto wobble = [] (float t) { return 0.5f + 0.3f * std::sin (juce::MathConstants<float>::twoPi * 12.0f * t); };
    const auto fit = StrokeFit::fit (busy, sampled (0, 4000, wobble));
    ASSERT_TRUE (fit.has_value());
    EXPECT_EQ (fit->fitted, 4);
    EXPECT_EQ (PointQueries::usedSlots (fit->points).size(), 40u);

    EXPECT_FALSE (StrokeFit::fit (withPoints (40, 4500, 90), sampled (0, 4000, sine)).has_value()) << "no slot free";
}

TEST (StrokeFit, StrokesThatAreHardlyStrokes)
{
    // One pixel: one smooth point where it was.
    const auto dot = StrokeFit::fit ({}, { { 1000.0f, 0.3f } });
    ASSERT_TRUE (dot.has_value());
    EXPECT_EQ (dot->fitted, 1);
    EXPECT_EQ (dot->points.x[0], 1000);
    EXPECT_FLOAT_EQ (dot->points.y[0], 0.3f);

    // Backwards in time: the same as forwards.
    const auto forwards = StrokeFit::fit ({}, sampled (1000, 7000, sine));
    const auto backwards = StrokeFit::fit ({}, sampled (7000, 1000, sine));
    ASSERT_TRUE (forwards.has_value() && backwards.has_value());
    EXPECT_EQ (forwards->fitted, backwards->fitted);
    EXPECT_NEAR (forwards->deviation, backwards->deviation, 0.005f);

    // Off the drawable area: held to the cycle and the value range.
    const auto off = StrokeFit::fit ({}, { { -500.0f, 1.4f }, { 3000.0f, 1.2f }, { 9000.0f, -0.3f } });
    ASSERT_TRUE (off.has_value());
    for (const int i : PointQueries::usedSlots (off->points))
    {
        EXPECT_GE (off->points.x[(size_t) i], 0);
        EXPECT_LE (off->points.x[(size_t) i], 8191);
        EXPECT_GE (off->points.y[(size_t) i], 0.0f);
        EXPECT_LE (off->points.y[(size_t) i], 1.0f);
    }
}

TEST (StrokeFit, SnappingPutsThePointsOnTheGrid)
{
    WaveTransforms::GridOptions grid;
    grid.snapToGrid = true;
    const auto fit = StrokeFit::fit ({}, sampled (0, 8191, sine), &grid);
    ASSERT_TRUE (fit.has_value());

    for (const int i : PointQueries::usedSlots (fit->points))
    {
        EXPECT_EQ (fit->points.x[(size_t) i] % 128, 0) << "1/64 of the cycle";
        EXPECT_FLOAT_EQ (fit->points.y[(size_t) i] * 16.0f, std::round (fit->points.y[(size_t) i] * 16.0f));
    }
}
