/*
 * Checks InterpolatedLevel, which reads a level table of n samples as factor times n entries. The
 * checks are: against CatmullRomReference bit for bit, against the Catmull-Rom formula with
 * neighbours wrapped round the cycle, and against a few fixed golden values. The fixture draws one
 * of three drawings into a Wave built over the tables of waves[3] and rebuilds its levels. It then
 * points the lookup at one level at a time through setLevel, using the DspContext offsets and
 * sizes to find each level inside tables.levels. The last test uses plain vectors to show that
 * setLevel makes the next read use the samples as they are now.
 */
#include "CatmullRomReference.h"
#include "WaveDrawing.h"
#include "dsp/InterpolatedLevel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
    constexpr int factor = InterpolatedLevel::factor;

    // Forty points of every type, spread over the cycle with equal and crossing positions.
    std::vector<WaveDrawing::Point> busyDrawing()
    {
        std::vector<WaveDrawing::Point> points;

        // One point per slot: p * 199 + 13 modulo xSteps scatters the positions so that they cross
        // one another, and p % 3 cycles the types 1, 2, 3.
        for (int p = 0; p < WaveTables::numSlots; ++p)
            points.push_back ({ (p * 199 + 13) % WaveTables::xSteps, 0.5f + 0.4f * std::sin (0.7f * (float) p), 1 + p % 3 });

        return points;
    }

    struct Drawing
    {
        const char* name;
        std::vector<WaveDrawing::Point> points;
    };

    const Drawing drawings[] = {
        { "five points", { { 7000, 0.3f, 1 }, { 3000, 0.1f, 2 }, { 5500, 0.95f, 3 }, { 1000, 0.8f, 1 }, { 8191, 0.55f, 3 } } },
        { "a saw", { { 0, 1.0f, 3 }, { 8121, 0.0f, 3 } } },
        { "forty points", busyDrawing() },
    };

    // The level tables of one drawn wave.
    class InterpolatedLevelTest : public ::testing::Test
    {
    protected:
        void draw (const Drawing& drawing) { WaveDrawing::drawAndRebuild (wave, drawing.points); }

        const float* level (int k) const { return tables.levels.data() + context.levelOffsets[(size_t) k]; }
        int size (int k) const { return context.levelSizes[(size_t) k]; }

        // Entry i counted through all levels one after the other.
        float lookUpAcrossLevels (int i)
        {
            // Levels follow one another in entry numbering from interpolationOffsets. Scanning
            // down from the last level finds the highest k whose offset is not above i, so an i
            // equal to an offset lands on that level at local entry 0.
            int k = DspContext::numLevels - 1;

            while (context.interpolationOffsets[(size_t) k] > i)
                --k;

            lookup.setLevel (level (k), size (k));
            return lookup[i - context.interpolationOffsets[(size_t) k]];
        }

        std::unique_ptr<AudioNode> owner = std::make_unique<AudioNode>();
        const DspContext& context = *owner->context;
        WaveTables& tables = owner->state->waves[3];
        Wave wave { *owner, tables, nullptr };
        InterpolatedLevel lookup;
    };
}

TEST_F (InterpolatedLevelTest, EveryEntryOfEveryLevelHasTheBitsOfTheWholeExpression)
{
    // In order, as a slow LFO reads, and scattered, so that nearly every lookup leaves its sample.
    const struct { const char* name; int stride; } orders[] = { { "in order", 1 }, { "scattered", 40503 } };

    for (auto& drawing : drawings)
    {
        SCOPED_TRACE (drawing.name);
        draw (drawing);

        for (auto& order : orders)
        {
            SCOPED_TRACE (order.name);
            int compared = 0;

            for (int k = 0; k < DspContext::numLevels; ++k)
            {
                lookup.setLevel (level (k), size (k));
                ASSERT_EQ (lookup.entries(), factor * size (k));

                for (int i = 0; i < lookup.entries(); ++i, ++compared)
                {
                    // The mask assumes entries() is a power of two; then an odd stride such as
                    // 40503 maps i to e one to one, so each entry is still compared once, only out
                    // of order.
                    const int e = (int) (((long long) i * order.stride) & (lookup.entries() - 1));
                    ASSERT_EQ (lookup[e], CatmullRomReference::entry (level (k), size (k), e)) << "level " << k << " entry " << e;
                }
            }

            // The sum of factor * size(k) over all levels; its last entry is the golden test's
            // index 524159.
            EXPECT_EQ (compared, 524160);
        }
    }
}

TEST_F (InterpolatedLevelTest, IsCatmullRomThroughTheSamplesWithWrappedNeighbours)
{
    draw (drawings[0]);

    for (int k : { 0, 6, 11 })
    {
        const int n = size (k);
        const float* L = level (k);
        lookup.setLevel (L, n);

        for (int s : { 0, 1, n / 2, n - 2, n - 1 })
        {
            // Neighbours wrap modulo n: at s = 0, p0 is L[n - 1], and at s = n - 1, p2 and p3 are
            // L[0] and L[1].
            const double p0 = L[(s + n - 1) % n], p1 = L[s], p2 = L[(s + 1) % n], p3 = L[(s + 2) % n];
            EXPECT_EQ (lookup[factor * s], L[s]) << "passes through the sample";

            for (int j : { 1, 8, 16, 31 })
            {
                // Entry factor * s + j is taken at t = j / 32 between samples s and s + 1. The
                // expected value is worked out in double, hence a tolerance rather than exact
                // equality.
                const double t = j / 32.0;
                const double expected = 0.5 * (2.0 * p1 + (p2 - p0) * t
                                                + (2.0 * p0 - 5.0 * p1 + 4.0 * p2 - p3) * t * t
                                                + (3.0 * p1 - p0 - 3.0 * p2 + p3) * t * t * t);
                EXPECT_NEAR (lookup[factor * s + j], expected, 1.0e-6) << k << " " << s << " " << j;
            }
        }
    }
}

TEST_F (InterpolatedLevelTest, GoldenEntries)
{
    draw (drawings[0]);
    struct Entry { int index; float value; };
    // Fixed bits of entries counted across all levels for the five-point drawing; any change to
    // level building or to the interpolation's arithmetic changes them.
    const Entry entries[] = {
        { 0, 0x1.9c69cep-4f }, { 17, 0x1.9d81f6p-4f }, { 88005, -0x1.3ff9fp-1f },
        { 265144, 0x1.8e7d64p-3f }, { 524159, 0x1.a00576p-3f },
    };

    for (auto& e : entries)
        EXPECT_EQ (lookUpAcrossLevels (e.index), e.value) << e.index;
}

TEST (InterpolatedLevel, ReadsAfreshAfterSetLevelEvenWithinTheSameSample)
{
    // Another level, or the same level rebuilt between two render calls.
    std::vector<float> first { 0.0f, 1.0f, 0.0f, -1.0f }, second { 0.5f, 0.5f, 0.5f, 0.5f };
    const struct { const char* name; bool rebuildInPlace; } cases[] = { { "another level", false }, { "rebuilt", true } };

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        auto level = first;
        InterpolatedLevel lookup;
        lookup.setLevel (level.data(), 4);
        ASSERT_EQ (lookup[33], CatmullRomReference::entry (first.data(), 4, 33));

        if (c.rebuildInPlace)
            level = second;

        lookup.setLevel (c.rebuildInPlace ? level.data() : second.data(), 4);
        // With all four samples 0.5 the formula gives 0.5 * (2 * 0.5) = 0.5 at any t, so a lookup
        // that reused the neighbours read for entry 33 would give another value.
        EXPECT_EQ (lookup[34], 0.5f);
    }
}
