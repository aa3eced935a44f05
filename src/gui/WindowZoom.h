#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>

// The sizes a user can give the editor window, in percent of its design size, on top of the
// scale the host asks for, and which of them fit a screen.
class WindowZoom
{
public:
    static constexpr std::array<int, 7> steps { 100, 125, 150, 175, 200, 250, 300 };
    static constexpr int defaultPercent = 100;

    static bool isStep (int percent) noexcept;

    // The window's size in screen pixels: the design size × host scale × zoom, to whole pixels.
    static juce::Rectangle<int> windowSize (juce::Rectangle<int> designSize, float hostScale, int percent) noexcept;

    // The wanted step, or the largest step below it whose window fits inside the work area; the
    // smallest step when none does. An empty work area (no display known) fits everything.
    static int largestThatFits (int wantedPercent, juce::Rectangle<int> designSize, float hostScale,
                                juce::Rectangle<int> workArea) noexcept;

    // "150 %"
    static juce::String nameOf (int percent);
};
