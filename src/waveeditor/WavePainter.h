#pragma once

#include "../dsp/DisplayTable.h"
#include "../dsp/WaveState.h"
#include "WaveGeometry.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

// Draws the curve editor's picture above the oscilloscope and below the selection: the time and
// value grids, the drag read-out, the visible wave's curve as the processor rendered it (with the
// LFO's trail), the borders of the cycle, the step preview and the point markers. It draws what
// the curve editor's scene says and never changes it.
class WavePainter : public juce::Component
{
public:
    // What the curve editor shows now.
    struct Scene
    {
        int visibleWave = 0;
        bool inactiveLook = false;          // grey while processing is released
        int activePoint = -1;               // the point under the mouse or dragged
        bool dragging = false;
        bool readoutShown = false;
        juce::Point<float> readoutPosition;   // x / 8192 and y of the dragged point
        bool stepPreview = false;
        juce::Range<float> previewCell;     // along time
        float previewValue = 0.0f;          // the centre of its value row
        std::vector<juce::Point<float>> stroke;   // a freehand stroke being drawn, as (time, value)
        bool playPositionShown = false;
        float trailStart = 0.0f, trailEnd = 0.0f;   // the LFO's trail, as parts of the cycle

        // The trail behind the LFO's phase (0 ... 1) at its rate in cycles per second.
        void showPlayPosition (float phase, float rate) noexcept;
    };

    struct Style
    {
        juce::Colour colour;
        bool editable = true;         // draws the curve and the markers
        bool gridAndPoints = true;    // draws the grid, the borders and the markers
        bool fixedGrid = false;       // ignores triplets and the value grid
    };

    WavePainter (const WaveState&, const WaveGeometry&, const Scene&, Style);

    const Scene& getScene() const noexcept { return scene; }
    const Style& getStyle() const noexcept { return style; }
    // The curve's colour: greyed while processing is released.
    juce::Colour baseColour() const;

    void paint (juce::Graphics&) override;

private:
    void drawGrid (juce::Graphics&);
    void drawTimeLines (juce::Graphics&, int divisions);
    void drawValueLines (juce::Graphics&, int divisions);
    void drawReadout (juce::Graphics&);
    void drawCurve (juce::Graphics&);
    juce::FillType curveFill (juce::Colour base) const;
    void drawContinuation (juce::Graphics&, juce::Colour base, juce::Point<float> mainEnd);
    void drawBorders (juce::Graphics&);
    void drawStepPreview (juce::Graphics&);
    void drawStroke (juce::Graphics&);
    void drawMarkers (juce::Graphics&);
    void drawMarker (juce::Graphics&, juce::Point<float> at, int type, bool hovered, juce::Colour c);
    float curveValueAt (float position) const noexcept;

    const WaveState& state;
    const WaveGeometry& geometry;
    const Scene& scene;
    Style style;
    // The curve paint draws from, copied on the message thread; a copy that meets a write keeps
    // the previous picture.
    std::unique_ptr<DisplayTable::Values> table;
};
