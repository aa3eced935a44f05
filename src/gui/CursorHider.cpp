/*
 * Swaps a pressed component's cursor for none, then puts the saved cursor back once if that
 * component still exists.
 */
#include "CursorHider.h"

void CursorHider::hide (juce::Component& pressed)
{
    if (hidden)
        return;

    target = &pressed;
    saved = pressed.getMouseCursor();
    pressed.setMouseCursor (juce::MouseCursor::NoCursor);
    hidden = true;
}

void CursorHider::restore()
{
    if (! hidden)
        return;

    if (target != nullptr)
        target->setMouseCursor (saved);

    hidden = false;
}
