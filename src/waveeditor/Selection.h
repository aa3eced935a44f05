#pragma once

#include "../gui/Control.h"
#include "../gui/CursorHider.h"

#include <array>
#include <memory>
#include <vector>

class ControlEditor;
class ResizeHandle;

// The rectangle around selected points of the curve editor, a child of it. Dragging its body
// moves the points, its eight handles scale them; its owner hears each move the user makes and
// writes the points from it. Moves made in code (fitting, animating) tell nobody.
//
// The points sit in the inner rectangle, 12 px inside the bounds: 4 px of outer margin, then
// the 8 px band the handles straddle.
class Selection : public Control,
                  public juce::Component
{
public:
    static constexpr int handleSize = 9;
    static constexpr int outerInset = 4;
    static constexpr int inset = 8;
    static constexpr int border = outerInset + inset;     // bounds to inner rectangle
    static constexpr int minimumSize = 2 * border;        // an inner rectangle of no size
    static constexpr int numHandles = 8;

    // What the selection tells whoever keeps it.
    struct Owner
    {
        virtual ~Owner() = default;
        // A press on the body or a handle, before anything changes.
        virtual void selectionGrabbed() = 0;
        // The user moved or scaled it.
        virtual void selectionDragged (const Selection&) = 0;
        // The press is over; a dismissing click asks for the selection to go. Called last: the
        // owner may delete the selection.
        virtual void selectionReleased (bool dismiss) = 0;
    };

    Selection (ControlEditor& editor, Owner& owner, juce::Rectangle<int> allowedArea);
    ~Selection() override;

    // Where the selection may be, in the curve editor's pixels.
    void setAllowedArea (juce::Rectangle<int> area) noexcept { allowedArea = area; }
    juce::Rectangle<int> getAllowedArea() const noexcept { return allowedArea; }

    void setPoints (std::vector<int> slots) { points = std::move (slots); }
    const std::vector<int>& getPoints() const noexcept { return points; }

    // The bounds the points were fitted to: from here on, changes of size are scales.
    void captureReferenceBounds();
    juce::Rectangle<int> getReferenceBounds() const noexcept { return referenceBounds; }
    juce::Rectangle<int> getInner() const noexcept { return inner; }
    float getScaleX() const noexcept { return scaleX; }
    float getScaleY() const noexcept { return scaleY; }

    void showHandles (bool shouldShow);
    bool areHandlesShown() const noexcept;
    ResizeHandle& getHandle (int index) const noexcept { return *handles[(size_t) index]; }

    // The user's own moves, from the body or a handle: the owner hears them.
    void dragTo (juce::Rectangle<int> bounds);
    // A press on a handle, as on the body.
    void grab();

    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;
    void moved() override;
    void resized() override;

private:
    Owner& owner;
    juce::Rectangle<int> inner, startBounds, allowedArea, referenceBounds;
    float scaleX = 1.0f, scaleY = 1.0f;
    std::array<std::unique_ptr<ResizeHandle>, numHandles> handles;
    std::vector<int> points;
    CursorHider cursorHider { *this };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Selection)
};
