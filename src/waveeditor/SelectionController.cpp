/*
 * Drives at most one Selection child of the parent, for a chosen wave. A rubber band starts at a
 * press, follows drag offsets and, when finished, is fitted around the enclosed points with an
 * animation. When the desktop animator's change broadcasts show that animation is over, the
 * reference bounds are captured and settled is reported. selectAll and fit place the selection at
 * once. measure writes each point's pixel offset within the fitted box into the wave state.
 * selectionDragged combines those offsets with the selection's inner rectangle and scale into a
 * snapshot for the placed callback.
 */
#include "SelectionController.h"

#include "PointQueries.h"
#include "WaveTransforms.h"

namespace
{
    juce::ComponentAnimator& animator() { return juce::Desktop::getInstance().getAnimator(); }

    // The band's top left sits this far above and left of the press.
    const juce::Point<int> bandOffset { 5, 7 };
}

SelectionController::SelectionController (juce::Component& p, ControlEditor& e, WaveState& s, const WaveGeometry& g,
                                          Callbacks c)
    : parent (p), editor (e), state (s), geometry (g), callbacks (std::move (c))
{
}

SelectionController::~SelectionController()
{
    remove();
}

juce::Rectangle<int> SelectionController::allowedArea() const noexcept
{
    // Expanded by the selection's border so that a selection covering it has the drawable area as
    // its inner rectangle.
    return geometry.drawableArea().expanded (Selection::border);
}

const std::vector<int>& SelectionController::selectedPoints() const noexcept
{
    // A static empty vector keeps the returned reference valid when there is no selection.
    static const std::vector<int> none;
    return hasSelection() ? selection->getPoints() : none;
}

void SelectionController::create()
{
    selection = std::make_unique<Selection> (editor, static_cast<Selection::Owner&> (*this), allowedArea());
    parent.addAndMakeVisible (*selection);
}

void SelectionController::startRubberBand (juce::Point<int> pixel, int waveToSelect)
{
    if (hasSelection())
        return;

    wave = waveToSelect;
    anchor = pixel - bandOffset;
    create();
    selection->setBounds (anchor.x, anchor.y, 1, 1);
}

void SelectionController::resizeRubberBand (juce::Point<int> d)
{
    constexpr int least = Selection::handleSize;
    // Negative offsets move the origin: d (-30, 20) gives a left edge of anchor.x - 30 and a size
    // of 39 by 29. No side is ever under a handle's 9 px.
    selection->setBounds (anchor.x + juce::jmin (d.x, 0), anchor.y + juce::jmin (d.y, 0),
                          juce::jmax (least, std::abs (d.x) + least), juce::jmax (least, std::abs (d.y) + least));
}

void SelectionController::finishRubberBand()
{
    if (! hasSelection())
        return;

    const auto band = selection->getBounds();

    // A band no larger than a handle both ways counts as a plain click.
    if (band.getWidth() <= Selection::handleSize && band.getHeight() <= Selection::handleSize)
    {
        remove();
        return;
    }

    std::vector<int> enclosed;

    for (const int slot : PointQueries::usedSlots (points()))
        if (band.contains (geometry.toTimeValue (geometry.timeValueOf (points().x[(size_t) slot], points().y[(size_t) slot]))))
            enclosed.push_back (slot);

    // Fewer than two points leave nothing to scale, as in selectAll.
    if (enclosed.size() < 2)
    {
        remove();
        return;
    }

    const auto target = measure (enclosed);
    selection->setPoints (enclosed);
    animating = true;
    // Listens before the animation starts. selectionDragged ignores moves until settle clears the
    // flag.
    animator().addChangeListener (this);
    animator().animateComponent (selection.get(), target, 1.0f, fitMilliseconds, false, 0.5, 0.5);
}

void SelectionController::changeListenerCallback (juce::ChangeBroadcaster*)
{
    // The shared animator broadcasts for any component, so this only settles once this selection
    // has stopped moving.
    if (animating && hasSelection() && ! animator().isAnimating (selection.get()))
        settle();
}

void SelectionController::settle()
{
    stopFollowingAnimation();
    // The fitted bounds become the reference, so the scale starts at 1 from here.
    selection->captureReferenceBounds();
    selection->showHandles (true);
    callbacks.settled (wave);
}

void SelectionController::stopFollowingAnimation()
{
    animating = false;
    animator().removeChangeListener (this);
}

void SelectionController::selectAll (int waveToSelect)
{
    // Removed first, so any previous selection goes even when this wave has too few points.
    remove();
    const auto used = PointQueries::usedSlots (state.waves[(size_t) waveToSelect]);

    if (used.size() < 2)
        return;

    wave = waveToSelect;
    create();
    selection->setPoints (used);
    selection->showHandles (true);
    fit (true);
}

void SelectionController::remove()
{
    if (! hasSelection())
        return;

    stopFollowingAnimation();
    // Listening stops before the component is destroyed, so a later broadcast has no animation to
    // follow.
    selection.reset();
}

juce::Rectangle<int> SelectionController::measure (const std::vector<int>& slots)
{
    if (slots.empty())
        return {};

    std::vector<juce::Point<int>> pixels;

    for (const int slot : slots)
        pixels.push_back (geometry.toTimeValue (geometry.timeValueOf (points().x[(size_t) slot], points().y[(size_t) slot])));

    const auto box = juce::Rectangle<int>::findAreaContainingPoints (pixels.data(), (int) pixels.size());

    for (size_t k = 0; k < slots.size(); ++k)
    {
        const auto i = (size_t) slots[k];
        // Offsets are from the box's top left: pixels (10,40) and (50,20) give the box
        // (10,20,40,20) and offsets (0,20) and (40,0). The result expands the box by 12 to
        // (-2,8,64,44).
        state.selectionOffsetsX[(size_t) wave][i] = pixels[k].x - box.getX();
        state.selectionOffsetsY[(size_t) wave][i] = pixels[k].y - box.getY();
    }

    return box.expanded (Selection::border);
}

void SelectionController::fit (bool move)
{
    if (! hasSelection() || selectedPoints().empty())
        return;

    const auto bounds = measure (selectedPoints());

    // Without move, only the offsets in the state are refreshed.
    if (! move)
        return;

    selection->setVisible (true);
    selection->setBounds (bounds);
    selection->captureReferenceBounds();
    // Taken again from the geometry's current drawable area.
    selection->setAllowedArea (allowedArea());
}

void SelectionController::selectionGrabbed()
{
    callbacks.grabbed (wave);
}

void SelectionController::selectionDragged (const Selection& s)
{
    if (animating)
        return;   // still flying to its points: its offsets and scale are not set yet

    const WaveTransforms::Placement placement { s.getPoints(), state.selectionOffsetsX[(size_t) wave],
                                                state.selectionOffsetsY[(size_t) wave], s.getInner(),
                                                s.getScaleX(), s.getScaleY() };
    callbacks.placed (wave, WaveTransforms::scaleSelection (points(), placement, geometry));
}

void SelectionController::selectionReleased (bool dismiss)
{
    // Read first. Dismissing deletes the Selection whose mouseUp is still running, which is why
    // that mouseUp does nothing after this call.
    const int releasedWave = wave;

    if (dismiss)
        remove();

    callbacks.released (releasedWave);
}
