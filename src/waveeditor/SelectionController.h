#pragma once

#include "../dsp/WaveState.h"
#include "Selection.h"
#include "WaveGeometry.h"

#include <functional>
#include <memory>
#include <vector>

class ControlEditor;

// The curve editor's selection from birth to end: a rubber band dragged out and fitted, with an
// animation, to the points it encloses; every point of a wave at once; fitted again after
// commands; removed. It keeps each point's offset in the selection (in the wave state, by wave),
// and turns the user's moves and scales of it into the points the wave should have.
class SelectionController : private Selection::Owner,
                            private juce::ChangeListener
{
public:
    // What the curve editor does for it.
    struct Callbacks
    {
        std::function<void (int wave)> grabbed;    // before the user changes a selection
        std::function<void (int wave)> released;   // after the user let go of it
        std::function<void (int wave)> settled;    // a rubber band became a selection
        std::function<void (int wave, const WaveSnapshot&)> placed;   // the points it now puts there
    };

    static constexpr int fitMilliseconds = 200;

    SelectionController (juce::Component& parent, ControlEditor&, WaveState&, const WaveGeometry&, Callbacks);
    ~SelectionController() override;

    // A band from a press at a pixel of the parent, on a wave; resized by the drag's offset.
    void startRubberBand (juce::Point<int> pixel, int wave);
    void resizeRubberBand (juce::Point<int> dragOffset);
    // Fits a band holding two points or more around them, else removes it.
    void finishRubberBand();
    // Every used point of the wave, when there are two or more.
    void selectAll (int wave);
    void remove();

    // Measures the points again and, with move, puts the selection around them; never writes.
    void fit (bool move);

    bool hasSelection() const noexcept { return selection != nullptr; }
    Selection* getSelection() const noexcept { return selection.get(); }
    int getWave() const noexcept { return wave; }
    // The selected slots, in slot order; none without a selection.
    const std::vector<int>& selectedPoints() const noexcept;
    // The rectangle a selection may cover: its inner part is exactly the drawable area.
    juce::Rectangle<int> allowedArea() const noexcept;

private:
    void selectionGrabbed() override;
    void selectionDragged (const Selection&) override;
    void selectionReleased (bool dismiss) override;
    void changeListenerCallback (juce::ChangeBroadcaster*) override;

    void create();
    void settle();
    void stopFollowingAnimation();
    // The bounds around the slots' pixels, storing each one's offset in them.
    juce::Rectangle<int> measure (const std::vector<int>& slots);
    const WaveSnapshot& points() const noexcept { return state.waves[(size_t) wave]; }

    juce::Component& parent;
    ControlEditor& editor;
    WaveState& state;
    const WaveGeometry& geometry;
    Callbacks callbacks;
    std::unique_ptr<Selection> selection;   // a child of the parent while it exists
    juce::Point<int> anchor;
    int wave = 0;
    bool animating = false;
};
