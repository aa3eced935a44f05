#pragma once

#include "AudioControl.h"
#include "FilmStrip.h"

#include <array>

// A ten-position picture switch for a stepped parameter, positions stacked from top to bottom.
// The strip holds one frame per position. A click or drag picks the position under the pointer;
// the picture changes only when the parameter's change comes back.
//
// A strip of another number of frames, or of frames less than a pixel per position high, gives
// a switch of no size that draws nothing.
class Switch : public AudioControl, public juce::Component
{
public:
    static constexpr int positionCount = 10;

    Switch (AudioEditorBase& editor, int parameterIndex, FilmStrip strip);

    void stepChanged (int step) override;

    void mouseDrag (const juce::MouseEvent& e) override { pick (e); }
    void mouseUp (const juce::MouseEvent& e) override { pick (e); }
    void paint (juce::Graphics&) override;

    int getCurrentPosition() const noexcept { return currentPosition; }

private:
    void pick (const juce::MouseEvent&);
    int positionAt (int y) const noexcept;

    FilmStrip strip;
    int currentPosition = 0;
    std::array<int, positionCount> boundaries {};
};
