#pragma once

#include <juce_graphics/juce_graphics.h>

// The mouse pointer as drags move it, and the display under it: where the pointer is put back,
// how far down the screen it may go, and how large a window may open there. The editor's default
// is the desktop's; tests put in one that records the moves.
class Pointer
{
public:
    virtual ~Pointer() = default;

    virtual void moveTo (juce::Point<int> screenPosition) = 0;
    // The height of the whole display that contains the point.
    virtual int displayHeightAt (juce::Point<int> screenPosition) const = 0;
    // The area of that display a window may use (without panels and docks).
    virtual juce::Rectangle<int> workAreaAt (juce::Point<int> screenPosition) const = 0;
};
