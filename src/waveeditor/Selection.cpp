/*
 * A child rectangle whose bounds express a move and scale of the selected points. A press on the
 * body or on a handle grabs it: the owner is told, the cursor and handles are hidden and the start
 * bounds are kept. Drags set new bounds through dragTo, which tells the owner. Release restores
 * the cursor and handles, and only then tells the owner. moved and resized keep the inner
 * rectangle, and the scale against the reference bounds, in step with the bounds.
 */
#include "Selection.h"

#include "CurveModifiers.h"
#include "ResizeHandle.h"

Selection::Selection (ControlEditor& editor, Owner& o, juce::Rectangle<int> area)
    : Control (editor), owner (o), allowedArea (area)
{
    for (int i = 0; i < numHandles; ++i)
    {
        handles[(size_t) i] = std::make_unique<ResizeHandle> (editor, *this, i);
        // Added hidden, so the handles show only once showHandles is called.
        addChildComponent (*handles[(size_t) i]);
    }

    setTip ("Click and drag the mouse to move or scale the current selection. Hold ALT to modify vertical values only.");
}

Selection::~Selection()
{
    // The animator may still hold the component.
    juce::Desktop::getInstance().getAnimator().cancelAnimation (this, false);
}

void Selection::captureReferenceBounds()
{
    referenceBounds = getBounds();
    inner = referenceBounds.reduced (border);
    scaleX = scaleY = 1.0f;
}

void Selection::showHandles (bool shouldShow)
{
    for (auto& handle : handles)
        handle->setVisible (shouldShow);
}

bool Selection::areHandlesShown() const noexcept
{
    // showHandles toggles every handle together, so the first stands for all.
    return handles.front()->isVisible();
}

void Selection::dragTo (juce::Rectangle<int> bounds)
{
    setBounds (bounds);
    owner.selectionDragged (*this);
}

void Selection::grab()
{
    owner.selectionGrabbed();
    cursorHider.hide();
    showHandles (false);
    startBounds = getBounds();
}

void Selection::mouseDown (const juce::MouseEvent&)
{
    toFront (true);
    grab();
}

void Selection::mouseDrag (const juce::MouseEvent& e)
{
    const auto delta = e.getOffsetFromDragStart();
    const auto& area = allowedArea;
    // Clamped so the whole rectangle stays in the allowed area at its starting size.
    int x = juce::jmax (area.getX(), juce::jmin (startBounds.getX() + delta.x, area.getRight() - startBounds.getWidth()));
    int y = juce::jmax (area.getY(), juce::jmin (startBounds.getY() + delta.y, area.getBottom() - startBounds.getHeight()));

    // ALT (or CTRL) follows the mouse along the screen's vertical only, with SHIFT along its horizontal.
    const bool alt = CurveModifiers::altOrStandIn (e.mods);

    if (alt && ! e.mods.isShiftDown())
        x = getX();
    else if (alt)
        y = getY();

    dragTo ({ x, y, startBounds.getWidth(), startBounds.getHeight() });
}

void Selection::mouseUp (const juce::MouseEvent& e)
{
    cursorHider.restore();
    showHandles (true);

    const bool dismiss = e.getDistanceFromDragStart() == 0
                      && (e.mods.isShiftDown() || CurveModifiers::altOrStandIn (e.mods) || e.getNumberOfClicks() >= 2);
    owner.selectionReleased (dismiss);   // may delete this object: nothing may follow
}

void Selection::paint (juce::Graphics& g)
{
    const auto body = getLocalBounds().reduced (outerInset);

    if (body.isEmpty())
        return;

    g.setColour (juce::Colour (0x1eec7811));
    g.fillRect (body);
    g.setColour (juce::Colours::black);
    g.drawRect (body, 1);
}

void Selection::moved()
{
    inner.setPosition (getX() + border, getY() + border);
}

void Selection::resized()
{
    // Scale is the inner size over the reference inner size: a reference width of 124 gives 100,
    // so a width of 174 gives an inner 150 and scaleX 1.5. A zero reference size gives 1.
    inner.setSize (getWidth() - minimumSize, getHeight() - minimumSize);
    const int referenceWidth = referenceBounds.getWidth() - minimumSize;
    const int referenceHeight = referenceBounds.getHeight() - minimumSize;
    scaleX = referenceWidth != 0 ? (float) inner.getWidth() / (float) referenceWidth : 1.0f;
    scaleY = referenceHeight != 0 ? (float) inner.getHeight() / (float) referenceHeight : 1.0f;

    const int w = getWidth(), h = getHeight(), s = handleSize, half = s / 2;
    // Clockwise from the top left through corners and edge midpoints, so index 0 is top left, 1
    // top middle, 4 bottom right and 7 left middle.
    const juce::Point<int> places[numHandles] = { { 0, 0 }, { w / 2 - half, 0 }, { w - s, 0 }, { w - s, h / 2 - half },
                                                  { w - s, h - s }, { w / 2 - half, h - s }, { 0, h - s }, { 0, h / 2 - half } };

    for (int i = 0; i < numHandles; ++i)
        handles[(size_t) i]->setTopLeftPosition (places[i]);
}
