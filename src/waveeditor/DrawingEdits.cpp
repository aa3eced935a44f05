/*
 * Turns pointer input into new wave points. step paints a flat level into one grid cell, and
 * stroke fits a freehand path with StrokeFit. Both read the current points from the shared wave
 * state and hand the result to the point writer, or post the too-many-points message when the
 * transform returns nothing.
 */
#include "DrawingEdits.h"

#include "StrokeFit.h"

DrawingEdits::DrawingEdits (const WaveState& s, const WaveGeometry& g, const WavePointWriter& w, bool fixed, StatusPoster poster)
    : state (s), geometry (g), writer (w), fixedGrid (fixed), postStatus (std::move (poster))
{
}

bool DrawingEdits::canStepAt (juce::Point<int> at) const noexcept
{
    return geometry.containsTime (at.x, true) && geometry.containsValue (at.y);
}

void DrawingEdits::step (int wave, juce::Point<int> at) const
{
    // The step holds the curve as the processor last rendered it on either side of the cell.
    const auto* table = state.displayTables[(size_t) wave];
    // Display table samples run from -1 to 1 and are mapped to 0 to 1 and clamped; with no table
    // yet, the curve is taken as flat at 0.5.
    const auto curveAt = [table] (int x) { return table == nullptr ? 0.5f : juce::jlimit (0.0f, 1.0f, (*table)[x] * 0.5f + 0.5f); };
    const float level = grid().nearestValue (geometry.yAt (at.y));
    const auto drawn = WaveTransforms::drawStep (state.waves[(size_t) wave], geometry.xAt (at.x), level, grid().stepCells(), curveAt);

    if (drawn.has_value())
        writer.write (wave, *drawn);
    else
        postStatus (WaveTransforms::tooManyPointsMessage (true));
}

void DrawingEdits::stroke (int wave, const std::vector<juce::Point<float>>& pixels, bool snapping) const
{
    StrokeFit::Stroke samples;

    // Each pixel is converted through the geometry before fitting, so StrokeFit works in cycle
    // coordinates rather than in the view's.
    for (const auto& p : pixels)
        samples.push_back (geometry.cycleAt (p));

    const auto options = grid();
    const auto fit = StrokeFit::fit (state.waves[(size_t) wave], samples, snapping ? &options : nullptr);

    if (fit.has_value())
        writer.write (wave, fit->points);
    else
        postStatus (WaveTransforms::tooManyPointsMessage (true));
}
