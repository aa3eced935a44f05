#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Hides the mouse cursor over a component while it is dragged and brings the component's own
// cursor back afterwards. JUCE shows the cursor of the component that took the press, so a drag
// that starts on a child (a knob's label, an icon's face) hides the cursor on that child.
class CursorHider
{
public:
    explicit CursorHider (juce::Component& component) noexcept : owner (component) {}

    // Hides the cursor over the owner, or over the component that took the press, unless it is
    // hidden already; the cursor shown before is kept.
    void hide() { hide (owner); }
    void hide (juce::Component& pressed);
    void restore();

    bool isHidden() const noexcept { return hidden; }

private:
    juce::Component& owner;
    juce::Component::SafePointer<juce::Component> target;
    juce::MouseCursor saved;
    bool hidden = false;
};
