// Editing the curve with the mouse and keys: creating, dragging, deleting and re-typing points,
// drawing steps, and undoing it all, on a curve editor bound to a real processor.

#include "../HostLog.h"
#include "WaveControlTesting.h"
#include "../gui/ControlTesting.h"

#include "events/EventKinds.h"
#include "waveeditor/DrawingModes.h"
#include "waveeditor/StrokeFit.h"
#include "waveeditor/WaveHistory.h"

#include <gtest/gtest.h>

using namespace WaveControlTesting;

namespace
{
    // Each test gets a fresh Rig with wave 0 emptied and settled, a recording pointer in place of
    // the real one, and a status log already drained of the editor's startup tip.
    struct WaveControlEditing : testing::Test
    {
        WaveControlEditing()
        {
            auto recording = std::make_unique<RecordingPointer>();
            pointer = recording.get();
            rig.editor->setPointer (std::move (recording));
            rig.clearWave (0);
            rig.settle();
            // Called only to drain, so a test's first texts() holds just what that test caused.
            texts();   // the editor's default tip
        }

        // The product's layout is transposed: a pixel is (value, time).
        juce::Point<int> pixelOf (int x, float y) const { return { (int) rig.geometry().valueOf (y), (int) rig.geometry().timeOf (x) }; }
        // Reads the slot's stored x and y, so after a snapped drag it gives where the point is,
        // not where the mouse was.
        juce::Point<int> pixelOfSlot (int slot) { return pixelOf (points().x[(size_t) slot], points().y[(size_t) slot]); }
        // The pointer's screen position for a pixel of the view.
        juce::Point<int> screenOf (juce::Point<int> pixel) const { return view.localPointToGlobal (pixel); }

        const WaveSnapshot& points (int wave = 0) { return rig.waveState().waves[(size_t) wave]; }
        // A slot counts as used when its type is non-zero; x and y alone don't make a point.
        int usedPoints (int wave = 0) { return (int) std::count_if (points (wave).type.begin(), points (wave).type.end(), [] (int t) { return t != 0; }); }

        // Each call returns the messages since the previous call, which is why tests call it once
        // to throw away earlier texts.
        std::vector<juce::String> texts() { return status.delivered(); }

        // Members are built in declaration order, so rig must come before view, mouse and status,
        // which all reach into it.
        Rig rig;
        WaveControl& view = *rig.view;
        Mouse mouse { view };
        RecordingPointer* pointer = nullptr;
        ControlTesting::TextLog status { rig.editor->getGuiDispatcher(), EventKinds::statusText };
    };
}

TEST_F (WaveControlEditing, AClickOnEmptySpaceAddsASmoothPointThatFollowsTheMouseUntilRelease)
{
    // The layout is transposed: 100 is a value pixel and 300 a time pixel, so x comes from xAt
    // (300) and y from yAt (100).
    const juce::Point<int> at { 100, 300 };
    mouse.press (at);
    ASSERT_EQ (usedPoints(), 1);
    EXPECT_EQ (points().type[0], 1);
    EXPECT_EQ (points().x[0], rig.geometry().xAt (300));
    EXPECT_FLOAT_EQ (points().y[0], rig.geometry().yAt (100));
    EXPECT_TRUE (rig.scene().dragging);
    EXPECT_TRUE ((view.getMouseCursor() == juce::MouseCursor::NoCursor));

    mouse.drag ({ 120, 320 });
    EXPECT_EQ (points().x[0], rig.geometry().xAt (320));
    EXPECT_FLOAT_EQ (points().y[0], rig.geometry().yAt (120));
    EXPECT_TRUE (rig.scene().readoutShown);

    // Cleared so only the release's own pointer move is counted.
    pointer->moves.clear();
    mouse.release ({ 120, 320 });
    EXPECT_FALSE (rig.scene().dragging);
    EXPECT_FALSE ((view.getMouseCursor() == juce::MouseCursor::NoCursor));
    EXPECT_FALSE (rig.scene().readoutShown);
    ASSERT_EQ (pointer->moves.size(), 1u) << "the pointer is put back onto the point";
    EXPECT_EQ (pointer->moves[0], screenOf (pixelOfSlot (0)));
}

// In a window shown at twice its size the pointer goes back to the point's spot on the screen:
// twice as far from the view's corner as at 1×.
TEST_F (WaveControlEditing, AtTwiceTheSizeTheReleasedPointerLandsOnThePointsScreenSpot)
{
    rig.editor->setScaleFactor (2.0f);
    mouse.press ({ 100, 300 });
    // SHIFT snaps the point to the grid away from the mouse, so the pointer must really be moved
    // back to land on it.
    mouse.drag ({ 123, 333 }, Mouse::left | Mouse::shift);   // snapped to the grid, off the pointer
    pointer->moves.clear();
    mouse.release ({ 123, 333 }, Mouse::left | Mouse::shift);

    ASSERT_NE (pixelOfSlot (0), juce::Point<int> (123, 333));
    ASSERT_EQ (pointer->moves.size(), 1u);
    // Expected: the view's global origin plus the point's view pixel doubled, matching the scale
    // factor of 2.
    EXPECT_EQ (pointer->moves[0], view.localPointToGlobal (juce::Point<int>()) + pixelOfSlot (0) * 2);
}

TEST_F (WaveControlEditing, ACtrlClickAddsASharpPointAndClicksOutsideTheCycleAddNothing)
{
    mouse.click ({ 100, 300 }, Mouse::left | Mouse::ctrl);
    EXPECT_EQ (points().type[0], 3);

    // The cycle runs from time pixel 26 to 606 (see the overshoot test), so 10 and 25 fall before
    // it and 606 and 620 at or past its end.
    for (const int time : { 10, 25, 606, 620 })
        mouse.click ({ 100, time });

    EXPECT_EQ (usedPoints(), 1);
}

TEST_F (WaveControlEditing, APointStopsBeforeItsNeighbourAndJumpsOverItOnlyWhenPulledWellPast)
{
    rig.setPoint (0, 0, 2048, 0.5f, 1);
    rig.setPoint (0, 1, 4096, 0.5f, 1);
    rig.settle();
    // 26 + 4096 × 580 / 8192 = 26 + 290 = 316.
    const int neighbourTime = (int) rig.geometry().timeOf (4096);   // 316
    const int value = pixelOfSlot (0).x;

    mouse.press (pixelOfSlot (0));
    ASSERT_EQ (rig.scene().activePoint, 0);

    // 40 pixels past the neighbour the point stops at 4095, one below it; 60 pixels past, it jumps
    // to 4097, one above.
    mouse.drag ({ value, neighbourTime + 40 });
    EXPECT_EQ (points().x[0], 4095);

    mouse.drag ({ value, neighbourTime + 60 });
    EXPECT_EQ (points().x[0], 4097);

    pointer->moves.clear();
    // After the jump, freezeCount drag events are ignored even though they reach back to time 150.
    for (int k = 0; k < PointDrag::freezeCount; ++k)
        mouse.drag ({ value, 150 + k });

    EXPECT_EQ (points().x[0], 4097) << "the next 8 events are ignored";
    ASSERT_EQ (pointer->moves.size(), 1u) << "the last of them puts the pointer onto the point";
    EXPECT_EQ (pointer->moves[0], screenOf (pixelOf (4097, 0.5f)));

    // Once the freeze is over the point follows the mouse again.
    mouse.drag ({ value, 420 });
    EXPECT_EQ (points().x[0], rig.geometry().xAt (420));
    mouse.release ({ value, 420 });
}

TEST_F (WaveControlEditing, ShiftSnapsTheDraggedPointToTheGridOrFreesItWhenSnappingIsOn)
{
    // SHIFT turns snapping on when snapToGrid is off and off when it is on. 30/64 × 8192 = 3840;
    // 22/48 × 8192 = 3754.67, stored as 3754; 10/16 and 7/12 are the snapped values.
    struct Case { bool snapToGrid, shift, triplets; int x; float y; };
    const juce::Point<int> target { 100, 300 };
    const int freeX = rig.geometry().xAt (300);
    const float freeY = rig.geometry().yAt (100);
    const Case cases[] = {
        { false, true, false, 3840, 10.0f / 16.0f },   // 30/64 of the cycle, 10/16
        { false, true, true, 3754, 7.0f / 12.0f },     // 22/48, 7/12
        { true, false, false, 3840, 10.0f / 16.0f },
        { true, true, false, freeX, freeY },
        { false, false, false, freeX, freeY },
    };

    for (const auto& c : cases)
    {
        rig.waveState().snapToGrid = c.snapToGrid;
        rig.waveState().showTriplets = c.triplets;
        // Each case starts from the same point at 1024, 0.5.
        rig.writer().setPoint (0, 0, 1024, 0.5f, 1);
        const int mods = Mouse::left | (c.shift ? Mouse::shift : 0);

        // The press carries no SHIFT; only the drag and release do, and they decide the snapping.
        mouse.press (pixelOfSlot (0), Mouse::left);
        mouse.drag (target, mods);
        mouse.release (target, mods);

        EXPECT_EQ (points().x[0], c.x) << c.snapToGrid << c.shift << c.triplets;
        EXPECT_FLOAT_EQ (points().y[0], c.y) << c.snapToGrid << c.shift << c.triplets;
    }
}

TEST_F (WaveControlEditing, TheReadOutCrossAndStatusTextFollowTheDraggedPoint)
{
    rig.writer().setPoint (0, 0, 1024, 0.5f, 1);
    mouse.press (pixelOfSlot (0));
    texts();

    // SHIFT puts it exactly on a quarter of the cycle and a quarter of the value: 50 % right.
    mouse.drag ({ (int) rig.geometry().valueOf (0.25f), (int) rig.geometry().timeOf (2048) }, Mouse::left | Mouse::shift);
    // The second line shows the point's x, 2048 / 8192 = 0.250.
    EXPECT_EQ (texts(), std::vector<juce::String> { "Panning : 50R\ny: 0.250" });

    const auto picture = rig.snapshot();
    // The cross is drawn as a line across the values at the point's time and a line along the time
    // at its value.
    const juce::Colour cross { 0xffa0a0a0 };
    EXPECT_EQ (picture.getPixelAt (3, (int) rig.geometry().timeOf (2048)), cross) << "the line across the values";
    EXPECT_EQ (picture.getPixelAt ((int) rig.geometry().valueOf (0.25f), 620), cross) << "the line along the time";

    // The release clears the status text to an empty string.
    mouse.release ({ 0, 0 });
    EXPECT_EQ (texts(), std::vector<juce::String> { "" });
}

TEST_F (WaveControlEditing, DraggingBeyondTheControlKeepsThePointInTheCycleAndThePointerInTheOvershootBand)
{
    rig.writer().setPoint (0, 0, 4096, 0.5f, 1);
    mouse.press (pixelOfSlot (0));

    // Pulled beyond the top left, the point clamps to x 0 and y 1, while the pointer is held in
    // the band overshoot pixels before time pixel 26, at value pixel 10.
    mouse.drag ({ -40, -200 });
    EXPECT_EQ (points().x[0], 0);
    EXPECT_FLOAT_EQ (points().y[0], 1.0f);
    ASSERT_FALSE (pointer->moves.empty());
    EXPECT_EQ (pointer->moves.back(), screenOf ({ 10, 26 - WaveTransforms::overshoot }));

    mouse.drag ({ 400, 900 });
    EXPECT_EQ (points().x[0], 8191);
    EXPECT_FLOAT_EQ (points().y[0], 0.0f);
    // Beyond the other corner: x 8191 and y 0, with the pointer at value pixel 263 and overshoot
    // pixels after time pixel 606.
    EXPECT_EQ (pointer->moves.back(), screenOf ({ 263, 606 + WaveTransforms::overshoot }));
    mouse.release ({ 400, 900 });
}

TEST_F (WaveControlEditing, ADragIsHeardAtOnceAndRecordedAsOneGestureOnThePointsParameters)
{
    rig.writer().setPoint (0, 0, 1024, 0.5f, 1);
    rig.settle();
    auto* parameter = rig.processor.getParameters()[ParameterLayout::pointParameter (0, 0, ParameterLayout::pointX)];
    // Logs true on each gesture begin and false on each end, ignoring value changes.
    struct Gestures : juce::AudioProcessorParameter::Listener
    {
        void parameterValueChanged (int, float) override {}
        void parameterGestureChanged (int, bool starting) override { log.push_back (starting); }
        std::vector<bool> log;
    } gestures;
    parameter->addListener (&gestures);

    mouse.press (pixelOfSlot (0));
    mouse.drag ({ 136, 400 });
    mouse.release ({ 136, 400 });
    rig.settle();

    // One begin and one end for the whole press, drag and release, not one pair per drag event.
    EXPECT_EQ (gestures.log, (std::vector<bool> { true, false }));
    // The x parameter holds x normalised by 8192.
    EXPECT_FLOAT_EQ (parameter->getValue(), (float) rig.geometry().xAt (400) / 8192.0f);
    // gestures is a local, while the parameter lives on in rig, so it has to be removed before the
    // test ends.
    parameter->removeListener (&gestures);
}

TEST_F (WaveControlEditing, ACreatedPointWithItsDragAndEachCommandAreOneGesturePerParameter)
{
    const auto field = [] (int slot, ParameterLayout::PointField f) { return ParameterLayout::pointParameter (0, slot, f); };
    const int x = field (0, ParameterLayout::pointX), y = field (0, ParameterLayout::pointY), type = field (0, ParameterLayout::pointType);
    // Watches the first point's three parameters and the second point's x, which the command
    // further down writes.
    HostLog host (rig.processor, { x, y, type, field (1, ParameterLayout::pointX) });

    mouse.press ({ 100, 300 });
    mouse.drag ({ 110, 320 });
    mouse.drag ({ 120, 340 });
    mouse.release ({ 120, 340 });

    for (const int index : { x, y, type })
    {
        // Creating a point and dragging it twice still opens exactly one gesture per parameter,
        // with every write inside one.
        EXPECT_EQ (host.count ("begin " + juce::String (index)), 1) << index;
        EXPECT_TRUE (host.writesSitInGestures (index)) << index;
    }

    // A command writing several points: one gesture for each parameter it writes.
    rig.writer().setPoint (0, 1, 5000, 0.5f, 1);
    // Cleared so only the command's entries are counted.
    host.entries.clear();
    view.modify (WaveModifier::TimeLater);
    EXPECT_EQ (host.count ("begin " + juce::String (x)), 1);
    EXPECT_EQ (host.count ("begin " + juce::String (field (1, ParameterLayout::pointX))), 1);
    EXPECT_TRUE (host.writesSitInGestures (x));
    EXPECT_TRUE (host.writesSitInGestures (field (1, ParameterLayout::pointX)));
}

TEST_F (WaveControlEditing, ADoubleClickDeletesAPointButOnEmptySpaceOnlyCreatesOne)
{
    rig.writer().setPoint (0, 0, 1024, 0.5f, 1);
    mouse.doubleClick (pixelOfSlot (0));
    EXPECT_EQ (usedPoints(), 0);

    // On empty space the double click leaves exactly one new point.
    mouse.doubleClick ({ 100, 300 });
    EXPECT_EQ (usedPoints(), 1);
}

TEST_F (WaveControlEditing, ThreeRightClicksOnAPointBringBackItsType)
{
    rig.writer().setPoint (0, 0, 1024, 0.5f, 2);
    std::vector<int> types;

    for (int k = 0; k < 3; ++k)
    {
        mouse.click (pixelOfSlot (0), Mouse::right);
        types.push_back (points().type[0]);
    }

    // Starting from type 2, right clicks step 2 → 3 → 1 → 2.
    EXPECT_EQ (types, (std::vector<int> { 3, 1, 2 }));
}

TEST_F (WaveControlEditing, TheFortyFirstPointIsRefusedWithTheMaximumMessage)
{
    // x runs 0 to 7800 in steps of 200, filling all 40 slots.
    for (int slot = 0; slot < 40; ++slot)
        rig.writer().setPoint (0, slot, slot * 200, 0.9f, 1);
    texts();

    mouse.click ({ 200, 300 });
    EXPECT_EQ (usedPoints(), 40);
    // A refused point starts no drag.
    EXPECT_FALSE (rig.scene().dragging);
    EXPECT_EQ (texts().front(), "Unable to create new point. Maximum number of points has been reached. "
                                "You can create up to 40 points per wave.");
}

TEST_F (WaveControlEditing, AStepInTheFirstCellHoldsTheCurveFromTheEndOfTheCycleAndMergesWithTheNextStep)
{
    rig.setPoint (0, 0, 1024, 0.75f, 1);
    rig.setPoint (0, 1, 5120, 0.75f, 1);
    rig.settle();
    view.toggleStepsDrawing();
    const int quarter = (int) rig.geometry().valueOf (0.25f);

    // With 580 pixels per cycle in 16 cells, each cell is 36.25 pixels and 512 in x; time 30 lies
    // in the first cell, from 26 to about 62.
    mouse.click ({ quarter, 30 });
    const auto& p = points();
    // The step sets 0.25 from 0 to 511, and sharp points at 8191 and 512 at 0.75 hold the curve
    // from the end of the cycle into the cell and take it back after it.
    EXPECT_EQ (std::vector<int> (p.x.begin(), p.x.begin() + 6), (std::vector<int> { 1024, 5120, 0, 511, 8191, 512 }));
    EXPECT_EQ (std::vector<float> (p.y.begin(), p.y.begin() + 6), (std::vector<float> { 0.75f, 0.75f, 0.25f, 0.25f, 0.75f, 0.75f }));
    EXPECT_EQ (std::vector<int> (p.type.begin(), p.type.begin() + 6), (std::vector<int> { 1, 1, 3, 3, 3, 3 }));

    // The next cell at the same value: the corner at 511 is no longer needed, and the point at
    // 1024 already holds the curve after it.
    mouse.click ({ quarter, 75 });
    EXPECT_EQ (p.type[3], 0);
    EXPECT_EQ (p.x[6], 1023);
    EXPECT_FLOAT_EQ (p.y[6], 0.25f);
    EXPECT_EQ (usedPoints(), 5);
}

TEST_F (WaveControlEditing, AStepThatNeedsMoreSlotsThanAreFreeIsRefused)
{
    // One slot is left, fewer than a step needs; the first-cell step above added four.
    for (int slot = 0; slot < 39; ++slot)
        rig.writer().setPoint (0, slot, 600 + slot * 180, 0.9f, 1);
    view.toggleStepsDrawing();
    texts();

    mouse.click ({ 200, 30 });
    EXPECT_EQ (usedPoints(), 39);
    EXPECT_EQ (texts().front(), "Unable to create new points. Maximum number of points has been reached. "
                                "You can create up to 40 points per wave.");
}

TEST_F (WaveControlEditing, StepsDrawingPreviewsTheCellUnderThePointer)
{
    view.toggleStepsDrawing();
    // Time 30 is inside the first cell.
    mouse.move ({ (int) rig.geometry().valueOf (0.5f), 30 });
    ASSERT_TRUE (rig.scene().stepPreview);

    // The preview's end discs sit on the cell's borders, 580/16 pixels apart.
    const auto picture = rig.snapshot();
    // 136 is the value pixel for 0.5, halfway between 10 for 1.0 and 263 for 0.0.
    EXPECT_EQ (picture.getPixelAt (136, 30), juce::Colour (0xffdddddd)) << "its line";

    // Time pixel 5 lies before the cycle, so no cell is under the pointer.
    mouse.move ({ 136, 5 });
    EXPECT_FALSE (rig.scene().stepPreview);
}

TEST_F (WaveControlEditing, DeleteAndBackspaceAreConsumedAndTheArrowsMoveTheWaveAndPassOn)
{
    rig.writer().setPoint (0, 0, 8000, 0.5f, 1);
    // Both keys report the press as handled even when they delete nothing.
    EXPECT_TRUE (view.keyPressed (juce::KeyPress (juce::KeyPress::deleteKey)));
    EXPECT_TRUE (view.keyPressed (juce::KeyPress (juce::KeyPress::backspaceKey)));
    EXPECT_EQ (usedPoints(), 1) << "nothing is selected";

    // The arrows change the wave yet return false, so the key goes on to other handlers; a coarse
    // step is 512.
    EXPECT_FALSE (view.keyPressed (juce::KeyPress (juce::KeyPress::rightKey)));
    EXPECT_EQ (points().x[0], 320) << "the whole wave rotates: 8000 + 512 - 8192";
    // SHIFT makes it a fine step of 32: 320 - 32 = 288.
    EXPECT_FALSE (view.keyPressed (juce::KeyPress (juce::KeyPress::leftKey, juce::ModifierKeys::shiftModifier, 0)));
    EXPECT_EQ (points().x[0], 288);
    EXPECT_FALSE (view.keyPressed (juce::KeyPress ('a')));
}

//==============================================================================
TEST_F (WaveControlEditing, CreatingDraggingAndReleasingIsOneUndoStep)
{
    mouse.press ({ 100, 300 });
    mouse.drag ({ 120, 320 });
    mouse.release ({ 120, 320 });
    const auto drawn = points();

    view.modify (WaveModifier::Undo);
    EXPECT_EQ (usedPoints(), 0);

    view.modify (WaveModifier::Redo);
    // The redone wave must match the one drawn, point for point.
    EXPECT_TRUE (WaveHistory::equal (points(), drawn));
}

TEST_F (WaveControlEditing, UndoRedoAndPasteSayWhenThereIsNothingToDo)
{
    // Each command with nothing to do reports its own message, in call order.
    view.modify (WaveModifier::Undo);
    view.modify (WaveModifier::Redo);
    view.handlePopupItem (WaveControlPopup::paste);
    EXPECT_EQ (texts(), (std::vector<juce::String> { "There is no edit to undo.", "There is no edit to redo.",
                                                      "There is no copied waveform to paste from buffer." }));

    // A new edit after an undo drops what could have been redone.
    mouse.click ({ 100, 300 });
    view.modify (WaveModifier::Undo);
    // A new edit after an undo empties the redo history.
    mouse.click ({ 150, 400 });
    texts();
    view.modify (WaveModifier::Redo);
    EXPECT_EQ (texts(), std::vector<juce::String> { "There is no edit to redo." });

    // Loading a program empties the histories.
    rig.processor.setCurrentProgram (3);
    rig.settle();
    texts();
    view.modify (WaveModifier::Undo);
    EXPECT_EQ (texts(), std::vector<juce::String> { "There is no edit to undo." });
}

TEST_F (WaveControlEditing, ACopiedWavePastesOntoAnotherInAllFortySlots)
{
    // Wave 1 starts empty so the paste is the only thing that fills it.
    rig.clearWave (1);
    rig.settle();
    view.modify (WaveModifier::ShapeSine);
    // Slot 30 stays empty but holds its own x and y, so the comparisons below check that every one
    // of the forty slots is copied, empty ones included.
    rig.writer().setPoint (0, 30, 100, 0.3f, 0);   // an empty slot with values of its own
    view.handlePopupItem (WaveControlPopup::copy);
    // The paste goes to the wave shown, here wave 1.
    view.showWave (1);
    view.handlePopupItem (WaveControlPopup::paste);

    EXPECT_EQ (points (1).x, points (0).x);
    EXPECT_EQ (points (1).y, points (0).y);
    EXPECT_EQ (points (1).type, points (0).type);
    EXPECT_EQ (texts(), (std::vector<juce::String> { "Copied waveform to buffer.", "Pasted waveform from buffer." }));

    view.modify (WaveModifier::Undo);
    EXPECT_EQ (usedPoints (1), 0) << "the paste is one undo step";
}

// The histories and copy buffer live on past the editor, so a new editor can undo what the old one
// did.
TEST (WaveControlEditingLifetime, TheHistoriesAndTheCopyBufferOutliveTheEditor)
{
    Rig rig;
    rig.clearWave (0);
    rig.settle();
    Mouse (*rig.view).click ({ 100, 300 });
    rig.view->handlePopupItem (WaveControlPopup::copy);
    // The old editor goes, and rig.view must be looked up again in the new one before it is used.
    rig.editor.reset();
    rig.editor.reset (static_cast<AudioEditorBase*> (rig.processor.createEditor()));
    rig.view = rig.findView();

    rig.view->modify (WaveModifier::Undo);
    EXPECT_EQ (rig.waveState().waves[0].type[0], 0) << "the click is undone by the new editor";
    EXPECT_TRUE (rig.waveState().copyBufferValid);
}

TEST_F (WaveControlEditing, FreehandDrawingTakesOverFromStepsAndAStrokeBecomesPointsInOneUndoStep)
{
    // Steps drawing is switched on first, so turning freehand drawing on has to switch it off.
    view.toggleStepsDrawing();
    view.handlePopupItem (WaveControlPopup::freehandDrawing);
    EXPECT_TRUE (rig.waveState().freehandDrawing);
    EXPECT_FALSE (rig.waveState().stepsDrawing) << "one drawing mode at a time";
    EXPECT_EQ (texts().back(), DrawingModes::freehandOn);

    // A ramp from 0.9 down to 0.1 over the first half of the cycle, drawn top to bottom.
    const auto at = [this] (float t) { return pixelOf ((int) (t * 4096.0f), 0.9f - 0.8f * t); };
    mouse.press (at (0.0f));
    for (int k = 1; k <= 60; ++k)
        mouse.drag (at ((float) k / 60.0f));
    mouse.release (at (1.0f));

    ASSERT_GE (usedPoints(), 2);
    const auto curve = StrokeFit::rendered (points());
    EXPECT_NEAR (curve[2048], 0.5f, 0.03f) << "the curve follows the stroke";
    EXPECT_TRUE (rig.scene().stroke.empty()) << "the stroke line goes with the release";

    view.modify (WaveModifier::Undo);
    EXPECT_EQ (usedPoints(), 0) << "the stroke was one undo step";

    // Switching steps drawing on turns freehand drawing off in its turn.
    view.toggleStepsDrawing();
    EXPECT_FALSE (rig.waveState().freehandDrawing);
}
