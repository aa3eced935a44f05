#include "CurveReference.h"
#include "WaveDrawing.h"
#include "dsp/CurveRender.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <random>
#include <vector>

namespace
{
    // The control polygon of a drawing, as a wave builds it.
    struct Polygon
    {
        std::vector<int> x;
        std::vector<float> y;
    };

    Polygon polygonOf (const std::vector<WaveDrawing::Point>& points)
    {
        auto owner = std::make_unique<AudioNode>();
        Wave wave { *owner, owner->state->waves[0], nullptr };
        WaveDrawing::draw (*wave.tables, points);
        wave.buildControlPoints();

        Polygon polygon;

        for (int i = 0; i < wave.controlPointCount(); ++i)
        {
            polygon.x.push_back (wave.controlPointX (i));
            polygon.y.push_back (wave.controlPointY (i));
        }

        return polygon;
    }

    // Renders the polygon in calls of `steps` each; the number of calls it took.
    int render (const Polygon& polygon, std::vector<float>& table, int steps)
    {
        CurveRender curve;
        curve.start (polygon.x.data(), polygon.y.data(), (int) polygon.x.size(), table.data(), (int) table.size());
        int calls = 1;

        while (! curve.advance (steps))
            ++calls;

        return calls;
    }

    // The same with the plain step-by-step render.
    int renderByReference (const Polygon& polygon, std::vector<float>& table, int steps)
    {
        CurveReference curve (polygon.x.data(), polygon.y.data(), (int) polygon.x.size(), table.data(), (int) table.size());
        int calls = 1;

        while (! curve.advance (steps))
            ++calls;

        return calls;
    }

    bool sameBits (const std::vector<float>& a, const std::vector<float>& b)
    {
        return std::memcmp (a.data(), b.data(), a.size() * sizeof (float)) == 0;
    }

    // Corners (type 3) entered from the previous cycle, tight bends, one and two positions, points
    // a step apart, and random drawings of up to 40 points.
    std::vector<std::vector<WaveDrawing::Point>> drawings()
    {
        std::vector<std::vector<WaveDrawing::Point>> all = {
            { { 100, 0.75f, 1 } },
            { { 0, 1.0f, 3 }, { 8121, 0.0f, 3 } },
            { { 7000, 0.3f, 1 }, { 3000, 0.1f, 2 }, { 5500, 0.95f, 3 }, { 1000, 0.8f, 1 }, { 8191, 0.55f, 3 } },
            { { 4000, 0.0f, 1 }, { 4001, 1.0f, 2 }, { 4002, 0.0f, 1 }, { 4003, 1.0f, 3 } },
        };
        std::mt19937 random (26);

        for (int trial = 0; trial < 12; ++trial)
        {
            std::vector<WaveDrawing::Point> points;
            const int count = 3 + (int) (random() % (WaveTables::numSlots - 2));

            for (int i = 0; i < count; ++i)
                points.push_back ({ (int) (random() % 8192), (float) (random() % 1001) / 1000.0f, 1 + (int) (random() % 3) });

            all.push_back (points);
        }

        return all;
    }
}

TEST (CurveRender, TheTableIsTheSameHoweverTheWorkIsDivided)
{
    const auto all = drawings();

    for (size_t d = 0; d < all.size(); ++d)
    {
        SCOPED_TRACE (d);
        const auto polygon = polygonOf (all[d]);
        std::vector<float> whole (WaveTables::curveSize, std::nanf (""));
        ASSERT_EQ (render (polygon, whole, std::numeric_limits<int>::max()), 1);

        for (int steps : { 1, 7, 1000, Wave::curveStepsPerSlice })
        {
            SCOPED_TRACE (steps);
            std::vector<float> sliced (WaveTables::curveSize, std::nanf (""));
            const int calls = render (polygon, sliced, steps);
            EXPECT_TRUE (sameBits (sliced, whole));

            // An evaluation writes one entry at most.
            EXPECT_GE ((long long) calls * steps, (long long) WaveTables::curveSize) << "no call does more than it was given";
        }
    }
}

// The batched render against the plain loop: the same bits, and the same number of calls for the
// same work per call, so a rebuild reaches the LFO in the same processing call as it always has.
TEST (CurveRender, MatchesTheStepByStepRenderInBitsAndInCalls)
{
    const auto all = drawings();

    for (size_t d = 0; d < all.size(); ++d)
    {
        SCOPED_TRACE (d);
        const auto polygon = polygonOf (all[d]);

        for (int steps : { 1, 5, 63, 64, 65, 1000, Wave::curveStepsPerSlice, std::numeric_limits<int>::max() })
        {
            SCOPED_TRACE (steps);
            std::vector<float> rendered (WaveTables::curveSize, std::nanf (""));
            std::vector<float> expected (WaveTables::curveSize, std::nanf (""));
            EXPECT_EQ (render (polygon, rendered, steps), renderByReference (polygon, expected, steps));
            EXPECT_TRUE (sameBits (rendered, expected));
        }
    }
}

