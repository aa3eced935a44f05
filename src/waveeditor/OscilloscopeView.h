#pragma once

#include "../dsp/ScopeTraceSet.h"
#include "../dsp/WaveState.h"
#include "WaveGeometry.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

// The oscilloscope behind the curve: for each row of the cycle, bars out from the centre as long
// as the left (towards the left) and right (towards the right) channel's peak in that row, the
// input's in grey under the output's in the curve's tint. Transposed layout only.
class OscilloscopeView : public juce::Component
{
public:
    // The zoom the bars are drawn at, read at each paint (1 for full scale at full length).
    using ZoomSource = std::function<float()>;

    OscilloscopeView (ScopeTraceSet& source, const WaveState&, const WaveGeometry&, juce::Colour curveColour, ZoomSource);

    static const juce::Colour inputColour;
    juce::Colour outputColour() const;

    bool isShowing() const noexcept;
    void paint (juce::Graphics&) override;

private:
    void drawPair (juce::Graphics&, float zoom, int leftTrace, int rightTrace);

    ScopeTraceSet& source;
    const WaveState& state;
    const WaveGeometry& geometry;
    juce::Colour curveColour;
    ZoomSource zoom;
    std::unique_ptr<ScopeTraceSet::Snapshot> scope;   // copied on the message thread at each paint
};
