// Drags, SHIFT, CTRL-click, double-click and the wheel, with synthesized JUCE mouse events and a
// pointer that records where the control puts it.

#include "../MouseTesting.h"
#include "GuiTestProcessor.h"
#include "gui/MouseMovable.h"
#include "gui/Pointer.h"

#include <gtest/gtest.h>

namespace
{
    // The value that CTRL-click and double-click are expected to write.
    constexpr float defaultValue = 0.5f;
    // Presses happen here, and the pointer is expected to be put back here.
    const juce::Point<int> anchor { 20, 400 };

    struct Drag : testing::Test
    {
        GuiTestProcessor processor;
        std::unique_ptr<AudioEditorHelpers> editor = processor.openEditor();
        RecordingPointer* pointer = nullptr;
        MouseMovable* knob = nullptr;
        MouseMovable* twin = nullptr;

        // The pointer is replaced by a recorder, and 768 matches the screen bottom used by the
        // limit test. Editor and background sit at the origin, so knob coordinates equal screen
        // coordinates. Both controls share one parameter, which starts at 0.
        void SetUp() override
        {
            auto recording = std::make_unique<RecordingPointer> (768);
            pointer = recording.get();
            editor->setPointer (std::move (recording));
            knob = &add();
            twin = &add();
            editor->setTopLeftPosition (0, 0);
            editor->getBackground().setTopLeftPosition (0, 0);
            setValue (0.0f);
        }

        MouseMovable& add()
        {
            auto& control = editor->addToBackground (
                std::make_unique<MouseMovable> (*editor, GuiTestProcessor::continuous, defaultValue), 0, 0);
            // 40 × 600 keeps the anchor at (20, 400) inside the control.
            control.setSize (40, 600);
            return control;
        }

        void setValue (float v) { editor->setParameterValue (GuiTestProcessor::continuous, v); }

        // All events go to `knob`, built with the anchor and a click count. The tests only call
        // the handlers directly.
        juce::MouseEvent event (juce::Point<int> at, juce::ModifierKeys mods, int clicks = 1) const
        {
            return Mouse::eventOn (*knob, at, mods.getRawFlags(), anchor, clicks);
        }

        // Left button held, with any extra modifier flags ORed in.
        static juce::ModifierKeys left (int extra = 0) { return juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier | extra); }

        void down (int extra = 0) { knob->mouseDown (event (anchor, left (extra))); }
        void dragTo (int dx, int dy, int extra = 0) { knob->mouseDrag (event (anchor + juce::Point<int> (dx, dy), left (extra))); }
        float value() const { return knob->getCurrentValue(); }
    };
}

TEST_F (Drag, TwoHundredPixelsUpFromZeroEndAtOneAndRebaseSoMovingDownLowersAtOnce)
{
    // 200 pixels up from 0 saturates at 1.0, and the pointer is put back to the anchor exactly
    // once.
    down();
    dragTo (0, -200);
    EXPECT_EQ (value(), 1.0f);
    EXPECT_EQ (pointer->moves, std::vector<juce::Point<int>> { anchor });

    // Because the base moved to the anchor, one pixel down from there lowers the value by one step
    // at once. Without the rebase, the 199 pixels above 1.0 would have to be undone first.
    dragTo (0, 1); // the pointer is back at the anchor: one pixel below it
    EXPECT_FLOAT_EQ (value(), 1.0f - MouseMovable::dragStep);
}

TEST_F (Drag, ShiftNeverMakesTheValueJumpAndSwitchesToTheFineStep)
{
    // The value after 20 pixels up is 20 coarse steps. Pressing SHIFT at −25 only rebases and puts
    // the pointer back, so the value stays. Later, −40 with SHIFT is measured from the anchor:
    // coarse + 40 fine steps.
    down();
    dragTo (0, -20);
    const float coarse = value();
    EXPECT_FLOAT_EQ (coarse, 20 * MouseMovable::dragStep);

    dragTo (0, -25, juce::ModifierKeys::shiftModifier);
    EXPECT_EQ (value(), coarse);
    EXPECT_EQ (pointer->moves.back(), anchor);

    dragTo (0, -40, juce::ModifierKeys::shiftModifier);
    EXPECT_FLOAT_EQ (value(), coarse + 40 * MouseMovable::fineDragStep);

    // Releasing SHIFT rebases again, so the same position leaves the value unchanged.
    dragTo (0, -40); // SHIFT released: again no jump
    EXPECT_FLOAT_EQ (value(), coarse + 40 * MouseMovable::fineDragStep);
}

TEST_F (Drag, HorizontalMotionAloneChangesNothing)
{
    down();
    dragTo (150, 0);
    EXPECT_EQ (value(), 0.0f);
}

TEST_F (Drag, CtrlClickWritesTheDefaultAndTheDragStartsFromIt)
{
    // CTRL-click writes 0.5. Holding CTRL during the drag does not reset it again: 10 pixels up
    // give 0.5 + 10 coarse steps.
    down (juce::ModifierKeys::ctrlModifier);
    EXPECT_EQ (value(), defaultValue);
    dragTo (0, -10, juce::ModifierKeys::ctrlModifier);
    EXPECT_FLOAT_EQ (value(), defaultValue + 10 * MouseMovable::dragStep);
}

TEST_F (Drag, TheOtherControlOfTheParameterFollowsWithinTheCall)
{
    // The twin control and the processor must both match before the drag call returns.
    down();
    dragTo (0, -30);
    EXPECT_EQ (twin->getCurrentValue(), value());
    EXPECT_EQ (processor.getParameter (GuiTestProcessor::continuous), value());
}

TEST_F (Drag, HidesTheCursorWhileDraggingAndPutsThePointerBackAtMouseUp)
{
    // The only recorded move is the put-back at mouse-up, since a 30-pixel drag never reaches a
    // screen limit.
    down();
    EXPECT_TRUE (knob->isCursorHidden());
    EXPECT_EQ (knob->getMouseCursor(), juce::MouseCursor (juce::MouseCursor::NoCursor));
    dragTo (0, -30);
    knob->mouseUp (event (anchor + juce::Point<int> (0, -30), {}));
    EXPECT_FALSE (knob->isCursorHidden());
    EXPECT_EQ (knob->getMouseCursor(), juce::MouseCursor (juce::MouseCursor::NormalCursor));
    EXPECT_EQ (pointer->moves, std::vector<juce::Point<int>> { anchor });
}

TEST_F (Drag, APointerAtTheScreensBottomLimitIsPutBack)
{
    // The fine step keeps the value inside the range all the way down to the limit.
    constexpr int shift = juce::ModifierKeys::shiftModifier, limit = 768 - 10;
    // The limit is 758, and from the anchor at y 400 that is 358 pixels down. The first SHIFT drag
    // rebases and puts the pointer back (move 1). Reaching 757 adds no move, and reaching 758 puts
    // it back again (move 2). The value is then 0.5 − 358 fine steps.
    setValue (0.5f);
    down();
    dragTo (0, 1, shift); // switching to fine puts the pointer back once
    dragTo (0, limit - 1 - anchor.y, shift);
    EXPECT_EQ (pointer->moves.size(), 1u);
    dragTo (0, limit - anchor.y, shift);
    EXPECT_EQ (pointer->moves.size(), 2u);
    EXPECT_FLOAT_EQ (value(), 0.5f - (float) (limit - anchor.y) * MouseMovable::fineDragStep);
}

TEST_F (Drag, DoubleClickResetsToTheDefault)
{
    knob->mouseDoubleClick (event (anchor, left(), 2));
    EXPECT_EQ (value(), defaultValue);
}

TEST_F (Drag, WheelNotchesStepWithTheModifiersAndStayInRange)
{
    // JUCE on Linux reports a notch as 50/256; a notch moves a knob as a 120/256 notch is meant
    // to: 1/85 of the range plain, 1/17 with CTRL.
    constexpr float notch = 50.0f / 256.0f, designed = 120.0f / 256.0f;
    // One notch on the wheel is 50/256. Expected changes per notch are 0.025 × designed plain,
    // 0.00125 × designed with SHIFT and 0.125 × designed with CTRL. Twenty CTRL notches either way
    // clamp to 1 and 0.
    struct Case { int mods; float notches, from, expected; };
    const Case cases[] = {
        { 0, 1.0f, 0.5f, 0.5f + 0.025f * designed },
        { juce::ModifierKeys::shiftModifier, 1.0f, 0.5f, 0.5f + 0.00125f * designed },
        { juce::ModifierKeys::ctrlModifier, 1.0f, 0.5f, 0.5f + 0.125f * designed },
        { juce::ModifierKeys::ctrlModifier, 20.0f, 0.5f, 1.0f },
        { juce::ModifierKeys::ctrlModifier, -20.0f, 0.5f, 0.0f },
    };

    for (const auto& c : cases)
    {
        setValue (c.from);
        // Zero-initialised, so only the vertical delta is set.
        juce::MouseWheelDetails wheel {};
        wheel.deltaY = c.notches * notch;
        knob->mouseWheelMove (event (anchor, juce::ModifierKeys (c.mods)), wheel);
        EXPECT_FLOAT_EQ (value(), c.expected) << c.mods << " " << c.notches;
    }

    // 1 / (0.025 × 0.46875) ≈ 85.3 and 1 / (0.125 × 0.46875) ≈ 17.07, the 1/85 and 1/17 of the
    // range per designed notch.
    EXPECT_NEAR (1.0f / (0.025f * designed), 85.0f, 1.0f);
    EXPECT_NEAR (1.0f / (0.125f * designed), 17.0f, 0.1f);
}
