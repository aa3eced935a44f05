#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The curve editor's ALT gestures and their stand-ins. Most Linux window managers move a window
// on ALT + drag and never pass that drag to the plug-in, so CTRL stands in for ALT on the
// selection and its handles (where CTRL means nothing else), and CTRL + SHIFT starts a rubber
// band on a point as ALT does (CTRL alone on empty space already adds a sharp point).
struct CurveModifiers
{
    // ALT on a selection's body (time only; with SHIFT, value only) or on a handle (about the centre).
    static bool altOrStandIn (const juce::ModifierKeys&) noexcept;
    // A press that starts a rubber band even on a point.
    static bool bandsAnywhere (const juce::ModifierKeys&) noexcept;
};
