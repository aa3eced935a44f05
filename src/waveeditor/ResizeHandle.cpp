/*
 * One of the selection's grips. A press records the selection's bounds and grabs it. Each drag
 * turns the offset from the press into new bounds, one axis at a time through dragSpan, and hands
 * them to the selection as a user move. Release goes to the selection as its own mouseUp.
 */
#include "ResizeHandle.h"

#include "CurveModifiers.h"
#include "Selection.h"

namespace
{
    constexpr int visualSize = 7;
    // How close a handle may push its edge towards the opposite one.
    constexpr int lastAllowedGap = Selection::minimumSize + Selection::inset;
}

ResizeHandle::ResizeHandle (ControlEditor& editor, Selection& owner, int handleIndex)
    : Control (editor), selection (owner), index (handleIndex)
{
    setSize (Selection::handleSize, Selection::handleSize);
    setTip ("Click and drag the mouse to resize the current selection. Hold ALT to resize relative to the center.");
}

void ResizeHandle::mouseEnter (const juce::MouseEvent&)
{
    hovering = true;
    repaint();
}

void ResizeHandle::mouseExit (const juce::MouseEvent&)
{
    hovering = false;
    repaint();
}

void ResizeHandle::mouseDown (const juce::MouseEvent&)
{
    toFront (false);
    // Every drag is measured from these bounds at the press, not from the previous drag.
    start = selection.getBounds();
    selection.grab();
}

ResizeHandle::Span ResizeHandle::dragSpan (int startPos, int startSize, int delta, bool lowEdge, bool highEdge,
                                           int areaStart, int areaSize, bool aboutCentre) const noexcept
{
    // On an axis this handle does not move, the span stays as it was.
    if (! lowEdge && ! highEdge)
        return { startPos, startSize };

    const int areaEnd = areaStart + areaSize;
    int pos = startPos, size = startSize;

    if (lowEdge)
    {
        const int wanted = startPos + delta;
        pos = juce::jmax (areaStart, juce::jmin (wanted, startPos + startSize - lastAllowedGap));
        // Past the area's start, the span is pinned there and keeps its far edge: start 100, size
        // 60 and delta -20, with the area from 90, give pos 90 and size 70.
        size = wanted < areaStart ? startPos + startSize - areaStart : juce::jmax (Selection::minimumSize, startSize - delta);
    }
    else
    {
        size = juce::jmin (juce::jmax (Selection::minimumSize, startSize + delta), areaEnd - pos);
    }

    if (aboutCentre)
    {
        const int centre = startPos + startSize / 2;
        // Mirrors the change about the centre, so a size of 60 dragged to 80 becomes 100, reaching
        // 20 past each side. If that crosses the area, the size shrinks to twice the centre's
        // distance from that edge.
        size = juce::jmax (Selection::minimumSize, 2 * size - startSize);
        pos = centre - size / 2;

        if (pos < areaStart)
        {
            size = 2 * (centre - areaStart);
            pos = areaStart;
        }

        if (pos + size > areaEnd)
        {
            size = 2 * (areaEnd - centre);
            pos = centre - size / 2;
        }
    }

    return { pos, size };
}

void ResizeHandle::mouseDrag (const juce::MouseEvent& e)
{
    const auto delta = e.getOffsetFromDragStart();
    const auto area = selection.getAllowedArea();
    const bool aboutCentre = CurveModifiers::altOrStandIn (e.mods);
    const auto across = dragSpan (start.getX(), start.getWidth(), delta.x, movesLeft(), movesRight(),
                                  area.getX(), area.getWidth(), aboutCentre);
    const auto down = dragSpan (start.getY(), start.getHeight(), delta.y, movesTop(), movesBottom(),
                                area.getY(), area.getHeight(), aboutCentre);
    selection.dragTo ({ across.start, down.start, across.size, down.size });
}

void ResizeHandle::mouseUp (const juce::MouseEvent& e)
{
    // Converted to the selection's coordinates so that its release handling runs as for a press on
    // the body; that handling ends with its owner and may delete it.
    selection.mouseUp (e.getEventRelativeTo (&selection));
}

void ResizeHandle::paint (juce::Graphics& g)
{
    // Grows from 7 px to the full handle size while hovered.
    const auto square = hovering ? getLocalBounds() : getLocalBounds().withSizeKeepingCentre (visualSize, visualSize);
    g.setColour (juce::Colours::white);
    g.fillRect (square);
    g.setColour (juce::Colours::black);
    g.drawRect (square, 1);
}
