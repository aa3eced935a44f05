#pragma once

#include "../dsp/WaveState.h"

#include <juce_core/juce_core.h>

#include <functional>

// The curve editor's drawing switches, kept in the wave state so every editor of the processor
// shares them: steps drawing and freehand drawing (never both on), snapping to the grid, and the
// triplet grid. Each switch says what it did: an action the buttons follow, or a status text.
class DrawingModes
{
public:
    using ActionPoster = std::function<void (int kind)>;
    using StatusPoster = std::function<void (const juce::String&)>;

    static constexpr const char* freehandOn = "Freehand drawing is on: drag on the curve to draw the wave.";
    static constexpr const char* freehandOff = "Freehand drawing is off.";

    DrawingModes (WaveState&, ActionPoster, StatusPoster);

    void toggleSteps();
    void toggleFreehand();
    void toggleSnap();
    void toggleTriplets();

private:
    WaveState& state;
    ActionPoster postAction;
    StatusPoster postStatus;
};
