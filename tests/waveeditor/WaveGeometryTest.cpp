// Where the curve editor puts a wave: points to pixels and back, the cycle's area, the grids.

#include "waveeditor/WaveGeometry.h"

#include <gtest/gtest.h>

namespace
{
    const auto product = WaveGeometry::ofSize (true, 273, 632);
}

TEST (WaveGeometry, MapsPointsToPixelsAndBackInTheProductsTransposedLayout)
{
    EXPECT_EQ (product.timeOf (0), 26.0f);
    EXPECT_FLOAT_EQ (product.timeOf (8191), 606.0f - 580.0f / 8192.0f);
    EXPECT_EQ (product.valueOf (1.0f), 11.0f);
    EXPECT_EQ (product.valueOf (0.0f), 262.0f);
    EXPECT_EQ (product.xAt (605), 8177);
    EXPECT_EQ (product.yAt (11), 1.0f);
    EXPECT_EQ (product.yAt (262), 0.0f);
    EXPECT_EQ (product.yAt (300), 0.0f) << "clamped";
    EXPECT_FLOAT_EQ (product.normalizedTimeAt (316), 0.5f);
    EXPECT_EQ (product.normalizedTimeAt (700), 1.0f);
    EXPECT_EQ (product.toTimeValue ({ 5, 300 }), juce::Point<int> (300, 5));
    EXPECT_EQ (product.timeValueOf (4096, 0.5f), juce::Point<int> (316, 136));
}

TEST (WaveGeometry, TheLayoutFollowsTheSizeAndTheSwap)
{
    const auto wide = WaveGeometry::ofSize (false, 632, 273);
    EXPECT_EQ (wide.timeLength, product.timeLength);
    EXPECT_EQ (wide.valueLength, product.valueLength);
    EXPECT_EQ (wide.toTimeValue ({ 5, 300 }), juce::Point<int> (5, 300));

    // Along time up to the last pixel before the far margin line; across value the whole span.
    EXPECT_EQ (product.drawableArea(), juce::Rectangle<int> (11, 26, 251, 579));
    EXPECT_EQ (wide.drawableArea(), juce::Rectangle<int> (26, 11, 579, 251));
}

TEST (WaveGeometry, TheCycleContainsItsMarginsAndTheFarLineOnlyWhenAsked)
{
    struct Case { int time; bool inside, withEnd; };
    const Case cases[] { { 25, false, false }, { 26, true, true }, { 605, true, true }, { 606, false, true }, { 607, false, false } };

    for (const auto& c : cases)
    {
        EXPECT_EQ (product.containsTime (c.time), c.inside) << c.time;
        EXPECT_EQ (product.containsTime (c.time, true), c.withEnd) << c.time;
    }

    EXPECT_FALSE (product.containsValue (10));
    EXPECT_TRUE (product.containsValue (11));
    EXPECT_TRUE (product.containsValue (262));
    EXPECT_FALSE (product.containsValue (263));
}

TEST (WaveGeometry, GridLinesCellsAndRows)
{
    EXPECT_EQ (product.timeLine (0, 16), 26);
    EXPECT_EQ (product.timeLine (1, 16), 62) << "26 + 580 / 16, truncated";
    EXPECT_EQ (product.timeLine (16, 16), 606);
    EXPECT_EQ (product.valueLine (2, 4), 136);

    // The cell under a time runs from the grid line at or before it to the next one.
    EXPECT_EQ (product.cellUnder (30, 16), juce::Range<float> (26.0f, 26.0f + 36.25f));
    EXPECT_EQ (product.cellUnder (605, 16).getEnd(), 606.0f);
    EXPECT_EQ (product.cellUnder (80, 12).getStart(), 26.0f + 580.0f / 12.0f);

    // The row nearest a value, as its centre line: 251 / 16 pixels per step.
    EXPECT_FLOAT_EQ (product.rowNear (11, 16), 10.5f);
    EXPECT_FLOAT_EQ (product.rowNear (20, 16), 11.0f + 251.0f / 16.0f - 0.5f);
}
