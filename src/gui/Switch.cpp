/*
 * Maps clicks and drags to one of ten positions stacked top to bottom, and asks the editor to set
 * that step. The picture changes only when stepChanged reports the step back. The constructor
 * splits the frame height into equal bands and stores the lower edge of each band.
 */
#include "Switch.h"

#include "AudioEditorBase.h"

Switch::Switch (AudioEditorBase& owner, int index, FilmStrip frames)
    : AudioControl (owner, index), strip (std::move (frames))
{
    keepOffKeyboardFocus (*this);
    const bool usable = strip.getFrameCount() == positionCount && strip.getFrameHeight() >= positionCount;
    jassert (usable);

    if (! usable)
    {
        strip = {};
        return;
    }

    // A frame 95 px high gives a step of 9 and boundaries 9, 18, … 90. The 5 rows below 90 fall to
    // the last position through positionAt's fallback.
    const int step = strip.getFrameHeight() / positionCount;

    for (int i = 0; i < positionCount; ++i)
        boundaries[(size_t) i] = (i + 1) * step;

    setSize (strip.getFrameWidth(), strip.getFrameHeight());
}

void Switch::pick (const juce::MouseEvent& e)
{
    const auto p = e.getEventRelativeTo (this).getPosition();

    // A drag that leaves the switch picks nothing, so the last position set inside it stands.
    if (p.x < 0 || p.y < 0 || p.x >= getWidth() || p.y >= getHeight())
        return;

    const int position = positionAt (p.y);

    if (position != currentPosition)
        getEditor().setParameterStep (getParameterIndex(), position);
}

int Switch::positionAt (int y) const noexcept
{
    for (int i = 0; i < positionCount; ++i)
        if (y < boundaries[(size_t) i])
            return i;

    return positionCount - 1;
}

void Switch::stepChanged (int step)
{
    if (step == currentPosition)
        return;

    currentPosition = step;
    repaint();
}

void Switch::paint (juce::Graphics& g)
{
    strip.drawFrame (g, currentPosition, 0.0f, 0.0f);
}
