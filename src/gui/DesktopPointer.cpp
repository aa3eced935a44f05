/*
 * Answers the Pointer interface from JUCE's desktop: it moves the main mouse source and looks up
 * the display under a screen point.
 */
#include "DesktopPointer.h"

#include <juce_gui_basics/juce_gui_basics.h>

void DesktopPointer::moveTo (juce::Point<int> screenPosition)
{
    juce::Desktop::getInstance().getMainMouseSource().setScreenPosition (screenPosition.toFloat());
}

int DesktopPointer::displayHeightAt (juce::Point<int> screenPosition) const
{
    if (const auto* display = juce::Desktop::getInstance().getDisplays().getDisplayForPoint (screenPosition))
        return display->totalArea.getHeight();

    // Zero when no display holds the point.
    return 0;
}

juce::Rectangle<int> DesktopPointer::workAreaAt (juce::Point<int> screenPosition) const
{
    if (const auto* display = juce::Desktop::getInstance().getDisplays().getDisplayForPoint (screenPosition))
        return display->userArea;

    // An empty rectangle when no display holds the point.
    return {};
}
