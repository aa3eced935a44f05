#pragma once

// The tests' one mouse: synthesized JUCE mouse events on a component, alone or as presses, drags
// and releases that refer to their press as JUCE's own do.

#include "gui/Pointer.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

// Records where drags put the pointer instead of moving the desktop's.
struct RecordingPointer : Pointer
{
    explicit RecordingPointer (int displayHeight = 1080) : height (displayHeight) {}

    void moveTo (juce::Point<int> screenPosition) override { moves.push_back (screenPosition); }
    int displayHeightAt (juce::Point<int>) const override { return height; }
    juce::Rectangle<int> workAreaAt (juce::Point<int>) const override { return workArea; }

    int height;
    juce::Rectangle<int> workArea { 0, 0, 3840, 2160 };
    std::vector<juce::Point<int>> moves;
};

// A mouse over one component: each press starts a drag that the next moves and releases refer
// to, as JUCE's own events do.
struct Mouse
{
    static constexpr auto left = juce::ModifierKeys::leftButtonModifier;
    static constexpr auto right = juce::ModifierKeys::rightButtonModifier;
    static constexpr auto shift = juce::ModifierKeys::shiftModifier;
    static constexpr auto ctrl = juce::ModifierKeys::ctrlModifier;
    static constexpr auto alt = juce::ModifierKeys::altModifier;

    explicit Mouse (juce::Component& target) : component (target) {}

    // An event at a pixel of the component, of the press in progress.
    juce::MouseEvent event (juce::Point<int> at, int mods) const { return eventOn (component, at, mods, downAt, clicks); }

    // One event on its own: pressed where it is, not dragged. The originator defaults to the
    // component itself.
    static juce::MouseEvent eventAt (juce::Component& c, juce::Point<int> at, int mods = 0, juce::Component* originator = nullptr)
    {
        return eventOn (c, at, mods, at, 1, originator);
    }

    static juce::MouseEvent eventOn (juce::Component& c, juce::Point<int> at, int mods, juce::Point<int> downAt, int clicks,
                                     juce::Component* originator = nullptr)
    {
        const auto now = juce::Time::getCurrentTime();
        return { juce::Desktop::getInstance().getMainMouseSource(), at.toFloat(), juce::ModifierKeys (mods),
                 juce::MouseInputSource::defaultPressure, 0.0f, 0.0f, 0.0f, 0.0f, &c, originator != nullptr ? originator : &c,
                 now, downAt.toFloat(), now, clicks, at != downAt };
    }

    void press (juce::Point<int> at, int mods = left, int numberOfClicks = 1)
    {
        downAt = at;
        clicks = numberOfClicks;
        component.mouseDown (event (at, mods));
    }

    void drag (juce::Point<int> at, int mods = left) { component.mouseDrag (event (at, mods)); }
    void release (juce::Point<int> at, int mods = left) { component.mouseUp (event (at, mods)); }
    void move (juce::Point<int> at, int mods = 0) { component.mouseMove (event (at, mods)); }

    void click (juce::Point<int> at, int mods = left)
    {
        press (at, mods);
        release (at, mods);
    }

    // Two clicks as JUCE delivers them: the second press counts 2, then the double-click.
    void doubleClick (juce::Point<int> at)
    {
        click (at);
        press (at, left, 2);
        component.mouseDoubleClick (event (at, left));
        release (at);
    }

    juce::Component& component;
    juce::Point<int> downAt;
    int clicks = 1;
};
