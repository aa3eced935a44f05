/*
 * Zoom arithmetic on the fixed table of steps: checks whether a percent is a step, scales a design
 * size by the host scale and the percent, and picks a step that fits a screen.
 */
#include "WindowZoom.h"

#include <algorithm>

bool WindowZoom::isStep (int percent) noexcept
{
    return std::find (steps.begin(), steps.end(), percent) != steps.end();
}

juce::Rectangle<int> WindowZoom::windowSize (juce::Rectangle<int> designSize, float hostScale, int percent) noexcept
{
    // An 800 × 600 design at host scale 1.5 and 125 % gives a scale of 1.875, so the window is
    // 1500 × 1125.
    const float scale = hostScale * (float) percent / 100.0f;
    return { juce::roundToInt ((float) designSize.getWidth() * scale), juce::roundToInt ((float) designSize.getHeight() * scale) };
}

int WindowZoom::largestThatFits (int wantedPercent, juce::Rectangle<int> designSize, float hostScale,
                                 juce::Rectangle<int> workArea) noexcept
{
    // The steps ascend, so the last step that passes both tests is the largest. A wanted 130 that
    // fits returns 125. If no step fits, the first step stays.
    int chosen = steps.front();

    for (const int step : steps)
    {
        const auto size = windowSize (designSize, hostScale, step);
        const bool fits = workArea.isEmpty()
                       || (size.getWidth() <= workArea.getWidth() && size.getHeight() <= workArea.getHeight());

        if (step <= wantedPercent && fits)
            chosen = step;
    }

    return chosen;
}

juce::String WindowZoom::nameOf (int percent)
{
    return juce::String (percent) + " %";
}
