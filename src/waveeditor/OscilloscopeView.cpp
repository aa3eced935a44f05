/*
 * Draws the latest scope traces as horizontal bars, one per row of the cycle, on either side of
 * the value axis centre. Each paint copies a snapshot from the shared trace set and reads the zoom
 * once, then draws the input pair first so the output pair lands over it. The component ignores
 * mouse clicks, so the editor beneath receives them.
 */
#include "OscilloscopeView.h"

namespace
{
    // centreGap leaves an empty band on each side of the centre, inset keeps bars off the margin,
    // and edge trims each bar's outer end.
    constexpr float centreGap = 3.5f, inset = 2.0f, edge = 0.75f;
}

const juce::Colour OscilloscopeView::inputColour { 0x66787878 };

OscilloscopeView::OscilloscopeView (ScopeTraceSet& s, const WaveState& w, const WaveGeometry& g, juce::Colour c, ZoomSource z)
    : source (s), state (w), geometry (g), curveColour (c), zoom (std::move (z)),
      scope (std::make_unique<ScopeTraceSet::Snapshot>())
{
    setInterceptsMouseClicks (false, false);
}

juce::Colour OscilloscopeView::outputColour() const
{
    return curveColour.interpolatedWith (juce::Colours::white.withAlpha (0.4f), 0.8f).withMultipliedBrightness (0.8f);
}

bool OscilloscopeView::isShowing() const noexcept
{
    return (state.showInput || state.showOutput) && (state.showLeftChannel || state.showRightChannel);
}

void OscilloscopeView::paint (juce::Graphics& g)
{
    // With neither source shown, the snapshot copy is skipped as well.
    if (! state.showInput && ! state.showOutput)
        return;

    source.copySnapshot (*scope);
    const float z = zoom();

    if (state.showInput)
    {
        g.setColour (inputColour);
        drawPair (g, z, ScopeTraceSet::inputLeft, ScopeTraceSet::inputRight);
    }

    if (state.showOutput)
    {
        g.setColour (outputColour());
        drawPair (g, z, ScopeTraceSet::outputLeft, ScopeTraceSet::outputRight);
    }
}

void OscilloscopeView::drawPair (juce::Graphics& g, float z, int leftTrace, int rightTrace)
{
    const float centre = (float) geometry.valueLength * 0.5f;
    const float innerLeft = centre - centreGap, innerRight = centre + centreGap;
    // reach is the longest bar: from the gap out to the value margin, less the inset.
    const float reach = centre - centreGap - (float) geometry.valueMargin - inset;
    const auto& left = scope->traces[(size_t) leftTrace];
    const auto& right = scope->traces[(size_t) rightTrace];
    // A row's level is its larger absolute peak times the zoom, capped at 1; at zoom 2, a peak of
    // 0.6 fills the whole reach.
    const auto level = [z] (const ScopeTraceSet::Snapshot::Columns& c, size_t k) {
        return juce::jmin (1.0f, z * juce::jmax (std::abs (c.minimum[k]), std::abs (c.maximum[k])));
    };
    // The loop stops at whichever is shorter, the visible time span or the snapshot's column
    // count.
    const int rows = juce::jmin (geometry.timeSpan(), scope->columns);

    for (int k = 0; k < rows; ++k)
    {
        const auto row = (float) (geometry.timeMargin + k);
        const float leftEnd = innerLeft - level (left, (size_t) k) * reach + edge;
        const float rightEnd = level (right, (size_t) k) * reach + innerRight - edge;

        // When level * reach is smaller than edge, the bar has no length and is skipped.
        if (innerLeft > leftEnd)
            g.fillRect (juce::Rectangle<float> (leftEnd, row, innerLeft - leftEnd, 1.0f));

        if (rightEnd > innerRight)
            g.fillRect (juce::Rectangle<float> (innerRight, row, rightEnd - innerRight, 1.0f));
    }
}
