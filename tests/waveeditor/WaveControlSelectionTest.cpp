// Selecting points in the curve editor and what the commands do to them: the rubber band, the
// selection's body and handles, the command table, the popup's items and their undo steps.

#include "../HostLog.h"
#include "../MessageLoop.h"
#include "WaveControlTesting.h"
#include "../gui/ControlTesting.h"

#include "events/EventKinds.h"
#include "waveeditor/ResizeHandle.h"
#include "waveeditor/Selection.h"
#include "waveeditor/WaveHistory.h"
#include "waveeditor/WaveTransforms.h"

#include <gtest/gtest.h>

using namespace WaveControlTesting;

namespace
{
    // Tests selecting points in the curve editor, and how commands and popup items change the
    // selected points. The fixture gives each test an empty wave 0 with a RecordingPointer
    // installed. Tests write points through rig.writer(), then make a selection with a shift
    // rubber band on the view or with rig.selectAll(). They then drive Mouse on the view, the
    // selection body or one of its handles, or call view.modify and handlePopupItem. Results are
    // read back from the live wave snapshot: copies compared with WaveHistory::equal check undo
    // steps, and HostLog checks the host's gestures. rig, view and mouse are shared by every test,
    // so view and mouse must be declared after rig.
    struct WaveControlSelection : testing::Test
    {
        WaveControlSelection()
        {
            rig.editor->setPointer (std::make_unique<RecordingPointer>());
            rig.clearWave (0);
            rig.settle();
        }

        // The product's layout is transposed: a pixel is (value, time).
        juce::Point<int> pixelOf (int slot)
        {
            // The value goes through valueOf to give the column and the time goes through timeOf
            // to give the row, each truncated to int. A point therefore maps to a pixel at or just
            // left of and above its exact position.
            return { (int) rig.geometry().valueOf (points().y[(size_t) slot]), (int) rig.geometry().timeOf (points().x[(size_t) slot]) };
        }

        // Returns a reference to the live snapshot, so tests copy it (as before) to compare
        // against later state.
        const WaveSnapshot& points() { return rig.waveState().waves[0]; }
        // Counts only the slots PointQueries reports as used, not the size of the arrays.
        int usedPoints() { return (int) PointQueries::usedSlots (points()).size(); }

        void addPoints (std::initializer_list<std::pair<int, float>> xy)
        {
            // Slots are filled from 0 in list order, all with type 1. Slots past the list keep
            // whatever they held, so a loop that calls this again overwrites only the same leading
            // slots.
            int slot = 0;
            for (const auto& [x, y] : xy)
                rig.writer().setPoint (0, slot++, x, y, 1);
        }

        // Lets the fit animation run on JUCE's message loop until the selection settles.
        bool settles()
        {
            // True only once a selection exists and reports its handles shown, which it does after
            // the fit animation finishes.
            return pumpMessagesUntil ([this]
            {
                auto* s = rig.selection();
                return s != nullptr && s->areHandlesShown();
            });
        }

        void band (juce::Point<int> from, juce::Point<int> to)
        {
            // The left button with shift is what starts a rubber band here. All three events carry
            // the same modifiers, so the band is kept through the release.
            mouse.press (from, Mouse::left | Mouse::shift);
            mouse.drag (to, Mouse::left | Mouse::shift);
            mouse.release (to, Mouse::left | Mouse::shift);
        }

        Rig rig;
        WaveControl& view = *rig.view;
        // Sends events to the view itself; other tests build their own Mouse for the selection
        // body or a handle.
        Mouse mouse { view };
    };
}

TEST_F (WaveControlSelection, ARubberBandVanishesWhenItIsNoBiggerThanAHandleOrHoldsFewerThanTwoPoints)
{
    // Slots 0 and 1 lie 12 time units apart, close enough to share a pixel area, while slot 2 is
    // far away.
    addPoints ({ { 2048, 0.5f }, { 2060, 0.5f }, { 6000, 0.2f } });
    const auto pair = pixelOf (0);

    // Pressing and releasing on the same spot makes a band no bigger than a handle, so it is
    // dropped even though it sits on two points.
    band (pair + juce::Point<int> { 2, 3 }, pair + juce::Point<int> { 2, 3 });
    EXPECT_EQ (rig.selection(), nullptr) << "a band of 9 x 9 around two points";

    band ({ 100, 300 }, { 105, 305 });
    EXPECT_EQ (rig.selection(), nullptr) << "dragged 5 px by 5 px over nothing";

    const auto single = pixelOf (2);
    // A 40 by 40 px band that holds slot 2 alone has fewer than two points and is dropped.
    band (single - juce::Point<int> { 20, 20 }, single + juce::Point<int> { 20, 20 });
    EXPECT_EQ (rig.selection(), nullptr) << "around one point";
}

TEST_F (WaveControlSelection, AltOrCtrlShiftStartsARubberBandEvenOnAPoint)
{
    addPoints ({ { 2048, 0.5f }, { 4096, 0.25f } });
    const auto a = pixelOf (0);

    // The cast makes both elements int, so the braced list deduces one element type.
    for (const int mods : { (int) Mouse::alt, Mouse::ctrl | Mouse::shift })
    {
        mouse.press (a, Mouse::left | mods);
        EXPECT_NE (rig.selection(), nullptr) << mods;
        EXPECT_FALSE (rig.scene().dragging) << mods;
        mouse.release (a, Mouse::left | mods);
        EXPECT_EQ (rig.selection(), nullptr) << "a band of no size goes";
    }

    // Without shift or alt, CTRL on a point starts a point drag instead of a band.
    mouse.press (a, Mouse::left | Mouse::ctrl);
    EXPECT_TRUE (rig.scene().dragging) << "CTRL alone picks the point up";
    mouse.release (a, Mouse::left | Mouse::ctrl);
}

TEST_F (WaveControlSelection, ABandAroundTwoPointsAnimatesToTheirBoundsPlusTwelveAndBecomesOneUndoStep)
{
    addPoints ({ { 2048, 0.5f }, { 4096, 0.25f }, { 7000, 0.9f } });
    const auto a = pixelOf (0), b = pixelOf (1);
    // The band reaches 20 px beyond a and b but not slot 2 at time 7000, so only slots 0 and 1 are
    // selected.
    band ({ a.x - 20, a.y - 20 }, { b.x + 20, b.y + 20 });

    ASSERT_NE (rig.selection(), nullptr);
    EXPECT_EQ (rig.selection()->getPoints(), (std::vector<int> { 0, 1 }));
    // The bounds animate toward their target, so they are compared only once the handles show.
    ASSERT_TRUE (settles());
    // Expected bounds are the pixel box of the two points grown by 12 px on every side.
    const auto expected = juce::Rectangle<int>::leftTopRightBottom (a.x, a.y, b.x, b.y).expanded (12);
    EXPECT_EQ (rig.selection()->getBounds(), expected);
    EXPECT_EQ (rig.selection()->getBounds().getX(), juce::jmin (a.x, b.x) - 12);

    const auto before = points();
    // A single Undo after a single ValueUp restores the exact snapshot, so the command was
    // recorded as one step.
    view.modify (WaveModifier::ValueUp);
    view.modify (WaveModifier::Undo);
    EXPECT_TRUE (WaveHistory::equal (points(), before));
}

TEST_F (WaveControlSelection, AltOrCtrlDragMovesOnlyInTimeAndWithShiftOnlyInValue)
{
    addPoints ({ { 2048, 0.5f }, { 4096, 0.25f } });
    // Each case says which axes should change for that modifier set; 0 means a plain drag that
    // moves both.
    struct Case { int mods; bool timeMoves, valueMoves; };

    for (const auto& c : { Case { Mouse::alt, true, false }, Case { Mouse::alt | Mouse::shift, false, true },
                           Case { Mouse::ctrl, true, false }, Case { Mouse::ctrl | Mouse::shift, false, true },
                           Case { 0, true, true } })
    {
        // The previous case moved the points, so the selection is rebuilt around their new
        // positions.
        rig.selectAll();
        auto& selection = *rig.selection();
        const auto before = pixelOf (0);
        const auto apart = points().x[1] - points().x[0];
        Mouse body { selection };
        const auto centre = selection.getLocalBounds().getCentre();

        // The points are written from their pixels: compare pixels, (value, time).
        body.press (centre, Mouse::left | c.mods);
        // The drag is 20 px across, on the value axis, and 30 px down, on the time axis.
        body.drag (centre + juce::Point<int> { 20, 30 }, Mouse::left | c.mods);
        // Written back from a pixel, a time may land one pixel early.
        EXPECT_EQ (std::abs (pixelOf (0).y - before.y) > 1, c.timeMoves) << c.mods;
        EXPECT_EQ (std::abs (pixelOf (0).x - before.x) > 1, c.valueMoves) << c.mods;
        // A tolerance of 15 time units allows each point's pixel rounding while still catching
        // points that drift apart.
        EXPECT_NEAR (points().x[1] - points().x[0], apart, 15) << "the points move together";
        body.release (centre + juce::Point<int> { 20, 30 }, Mouse::left | c.mods);
    }
}

TEST_F (WaveControlSelection, TheBodyStaysInsideTheDrawableRangeAndAReleaseIsOneUndoStep)
{
    addPoints ({ { 2048, 0.5f }, { 4096, 0.25f } });
    rig.selectAll();
    auto& selection = *rig.selection();
    // The body may move only within this area of view pixels; the drag below tries to leave it far
    // on two sides.
    EXPECT_EQ (selection.getAllowedArea(), juce::Rectangle<int> (-1, 14, 275, 603));
    const auto before = points();
    Mouse body { selection };

    body.press ({ 20, 20 });
    // Dragging to x = −500 pushes toward the leftmost value and y = 2000 toward the latest time.
    // The checks show the leftmost value is 1.0, the latest time at most 8191, and the order of
    // the points is kept.
    body.drag ({ -500, 2000 });
    body.release ({ -500, 2000 });
    EXPECT_EQ (points().y[0], 1.0f) << "the most left value";
    EXPECT_LE (points().x[1], 8191);
    EXPECT_LT (points().x[0], points().x[1]);

    // Press, drag and release together undo in one step.
    view.modify (WaveModifier::Undo);
    EXPECT_TRUE (WaveHistory::equal (points(), before));
}

TEST_F (WaveControlSelection, ADragOfTheSelectionIsOneGesturePerParameterAndFittingItWritesNothing)
{
    addPoints ({ { 2048, 0.5f }, { 4096, 0.25f } });
    rig.selectAll();
    const int x0 = ParameterLayout::pointParameter (0, 0, ParameterLayout::pointX);
    const int y1 = ParameterLayout::pointParameter (0, 1, ParameterLayout::pointY);
    // HostLog records the host calls for only two parameters: slot 0's time and slot 1's value.
    HostLog host (rig.processor, { x0, y1 });

    // Growing and shrinking the view refits the selection to the new size; that refit must not
    // write parameters.
    view.setSize (view.getWidth(), view.getHeight() + 8);
    view.setSize (view.getWidth(), view.getHeight() - 8);
    EXPECT_TRUE (host.entries.empty()) << "fitting the selection to a new size";

    Mouse body { *rig.selection() };
    body.press ({ 20, 20 });
    body.drag ({ 30, 40 });
    body.drag ({ 40, 60 });
    body.release ({ 40, 60 });

    // Two drags inside one press and release give a single begin per parameter, so the gesture
    // spans the whole mouse press.
    EXPECT_EQ (host.count ("begin " + juce::String (x0)), 1);
    EXPECT_EQ (host.count ("begin " + juce::String (y1)), 1);
    EXPECT_TRUE (host.writesSitInGestures (x0));
    EXPECT_TRUE (host.writesSitInGestures (y1));
    // More than the two begins plus two ends, so the second drag wrote as well as the first.
    EXPECT_GT (host.entries.size(), 4u) << "both drags wrote";
}

TEST_F (WaveControlSelection, SqueezingWithAHandleToTheMinimumPutsThePointsOnOneTimeKeepingTheirOrder)
{
    addPoints ({ { 1000, 0.5f }, { 3000, 0.25f }, { 5000, 0.75f } });
    rig.selectAll();
    auto& selection = *rig.selection();
    // Dragging handle 5 up by 2000 px squeezes the selection on the time axis as far as it can go.
    auto& bottom = selection.getHandle (5);
    Mouse handle { bottom };

    handle.press ({ 4, 4 });
    handle.drag ({ 4, -2000 });
    handle.release ({ 4, -2000 });

    // The height stops at Selection::minimumSize rather than going to zero or negative.
    EXPECT_EQ (selection.getHeight(), Selection::minimumSize);
    // The three times collapse to consecutive values one unit apart, still in slot order.
    EXPECT_EQ (points().x[1], points().x[0] + 1);
    EXPECT_EQ (points().x[2], points().x[1] + 1);
    // Values are written back from pixels, so pixel columns are compared rather than exact floats.
    EXPECT_EQ ((int) rig.geometry().valueOf (points().y[1]), (int) rig.geometry().valueOf (0.25f)) << "the values stay";
}

TEST_F (WaveControlSelection, HandlesWithAltOrCtrlScaleAboutTheCentre)
{
    addPoints ({ { 2000, 0.5f }, { 6000, 0.25f } });

    for (const int modifier : { (int) Mouse::alt, (int) Mouse::ctrl })
    {
        rig.selectAll();
        auto& selection = *rig.selection();
        const auto start = selection.getBounds();
        Mouse handle { selection.getHandle (4) };

        handle.press ({ 4, 4 }, Mouse::left | modifier);
        // Moving handle 4 by +10 px across and −40 px down changes the width by 20 and the height
        // by 80. The opposite side moves by the same amount, so the centre stays put.
        handle.drag ({ 4 + 10, 4 - 40 }, Mouse::left | modifier);
        EXPECT_EQ (selection.getBounds().getCentre(), start.getCentre()) << modifier;
        EXPECT_EQ (selection.getHeight(), start.getHeight() - 80) << modifier;
        EXPECT_EQ (selection.getWidth(), start.getWidth() + 20) << modifier;
        handle.release ({ 14, -36 }, Mouse::left | modifier);
        // Undo puts the points back before the next modifier, and selectAll builds a fresh
        // selection.
        view.modify (WaveModifier::Undo);
    }
}

TEST_F (WaveControlSelection, ShiftClickOnTheSelectionOrAClickOnEmptySpaceRemovesIt)
{
    addPoints ({ { 2048, 0.5f }, { 4096, 0.25f } });
    rig.selectAll();
    // A shift click on the selection body removes the selection itself.
    Mouse (*rig.selection()).click ({ 20, 20 }, Mouse::left | Mouse::shift);
    EXPECT_EQ (rig.selection(), nullptr);

    rig.selectAll();
    // (200, 500) lies in empty space; the click must not add a point.
    mouse.click ({ 200, 500 });
    EXPECT_EQ (rig.selection(), nullptr);
    EXPECT_EQ (usedPoints(), 2) << "that click only removed the selection";

    rig.selectAll();
    // The program change reaches the editor through the GUI dispatcher, so settling and delivering
    // the queue are both needed before the selection is gone.
    rig.processor.setCurrentProgram (2);
    rig.settle();
    rig.editor->getGuiDispatcher().deliverQueued();
    EXPECT_EQ (rig.selection(), nullptr) << "a program load";
}

TEST_F (WaveControlSelection, CommandsOnASelectionGoAllTheWayOrNotAtAll)
{
    struct Case { WaveModifier command; int x; float y; bool moves; };
    // Each case pairs a command with a point position and whether anything should move. For
    // example, TimeLater leaves a point at 7800 unchanged but moves one at 7000, and ValueUp
    // leaves 0.98 unchanged while the smaller ValueUpFine moves it. When any selected point cannot
    // take the full step, no point moves.
    const Case cases[] = {
        { WaveModifier::TimeLater, 7800, 0.5f, false },
        { WaveModifier::TimeLater, 7000, 0.5f, true },
        { WaveModifier::ValueUp, 4000, 0.98f, false },
        { WaveModifier::ValueUpFine, 4000, 0.98f, true },
        { WaveModifier::ValueDown, 4000, 0.02f, false },
    };

    for (const auto& c : cases)
    {
        // Slots 0 and 1 are overwritten each round, so a move in one case does not carry into the
        // next.
        addPoints ({ { 1000, 0.5f }, { c.x, c.y } });
        rig.selectAll();
        const auto before = points();
        view.modify (c.command);
        EXPECT_EQ (! WaveHistory::equal (points(), before), c.moves) << (int) c.command << " " << c.x << " " << c.y;
        EXPECT_NE (rig.selection(), nullptr) << "moves keep the selection";
    }

    addPoints ({ { 1000, 0.5f }, { 4000, 0.98f } });
    rig.selectAll();
    view.modify (WaveModifier::ValueUpFine);
    // One fine step raises 0.98 to about 0.986, within 0.0005.
    EXPECT_NEAR (points().y[1], 0.986f, 0.0005f);
}

TEST_F (WaveControlSelection, DeleteRemovesOnlyTheSelectedPoints)
{
    addPoints ({ { 1000, 0.5f }, { 2000, 0.5f }, { 7000, 0.5f } });
    const auto a = pixelOf (0), b = pixelOf (1);
    // The band covers slots 0 and 1 but not slot 2 at time 7000.
    band ({ a.x - 20, a.y - 20 }, { b.x + 20, b.y + 20 });
    ASSERT_TRUE (settles());

    // keyPressed returns true when the view handled the key.
    EXPECT_TRUE (view.keyPressed (juce::KeyPress (juce::KeyPress::deleteKey)));
    EXPECT_EQ (usedPoints(), 1);
    // The remaining point keeps slot 2; deletion does not move the surviving slots down.
    EXPECT_EQ (points().type[2], 1);
    EXPECT_EQ (rig.selection(), nullptr);
}

TEST_F (WaveControlSelection, FlippingASelectionSwapsItsExtremesAndFlippingTheWaveTurnsEverySlot)
{
    addPoints ({ { 1000, 0.2f }, { 2000, 0.5f }, { 3000, 0.8f } });
    // Slot 10 is an empty slot (type 0) that still holds a value of 0.1.
    rig.writer().setPoint (0, 10, 0, 0.1f, 0);
    rig.selectAll();
    // Inside a selection, flipping mirrors each value within the selection's own range of 0.2 to
    // 0.8, so 0.2 and 0.8 swap and 0.5 stays.
    view.handlePopupItem (WaveControlPopup::flipChannels);
    EXPECT_EQ (std::vector<float> (points().y.begin(), points().y.begin() + 3), (std::vector<float> { 0.8f, 0.5f, 0.2f }));
    EXPECT_NE (rig.selection(), nullptr);

    // After this click removes the selection, flipping covers the whole wave and maps every value
    // y to 1 − y. Slot 0 goes from 0.8 to 0.2 and empty slot 10 from 0.1 to 0.9.
    Mouse (view).click ({ 5, 590 });   // empty space
    view.handlePopupItem (WaveControlPopup::flipChannels);
    EXPECT_FLOAT_EQ (points().y[0], 1.0f - 0.8f);
    EXPECT_FLOAT_EQ (points().y[10], 0.9f) << "empty slots too";
}

TEST_F (WaveControlSelection, EveryCommandIsOneUndoStep)
{
    const WaveModifier commands[] = { WaveModifier::DeletePoints, WaveModifier::TimeEarlier, WaveModifier::TimeLaterFine,
                                      WaveModifier::ShapeSine, WaveModifier::ShapeTriangle, WaveModifier::Randomize };

    for (const auto command : commands)
    {
        // With no selection each command acts on the whole wave; all five slots are rewritten
        // every round.
        addPoints ({ { 1000, 0.2f }, { 2000, 0.5f }, { 3000, 0.8f }, { 5000, 0.1f }, { 6000, 0.6f } });
        const auto before = points();
        view.modify (command);
        EXPECT_FALSE (WaveHistory::equal (points(), before)) << (int) command;

        if (command == WaveModifier::Randomize)
        {
            EXPECT_EQ (usedPoints(), 5);
        }

        if (command == WaveModifier::ShapeTriangle)
        {
            EXPECT_EQ (usedPoints(), 2);
        }

        // Undo must restore the exact snapshot whatever the command did to the number of used
        // points.
        view.modify (WaveModifier::Undo);
        EXPECT_TRUE (WaveHistory::equal (points(), before)) << (int) command;
    }
}

TEST_F (WaveControlSelection, ThePopupSelectsAllPointsTogglesStepsDrawingAndTriplets)
{
    addPoints ({ { 1000, 0.2f }, { 2000, 0.5f } });
    // TextLog keeps only stepDrawingOn events delivered through the GUI dispatcher.
    ControlTesting::TextLog actions { rig.editor->getGuiDispatcher(), EventKinds::stepDrawingOn };

    view.handlePopupItem (WaveControlPopup::selectAllPoints);
    ASSERT_NE (rig.selection(), nullptr);
    EXPECT_TRUE (rig.selection()->areHandlesShown());

    view.handlePopupItem (WaveControlPopup::stepsDrawing);
    view.handlePopupItem (WaveControlPopup::showTriplets);
    EXPECT_TRUE (rig.waveState().stepsDrawing);
    EXPECT_TRUE (rig.waveState().showTriplets);
    // Turning on triplets announces nothing of this kind, so a single delivery is expected.
    EXPECT_EQ (actions.delivered().size(), 1u) << "steps drawing on is announced";

    // State::of derives the popup's state from the wave state and the visible wave; with no
    // selection it counts the wave's two used points.
    const auto state = WaveControlPopup::State::of (rig.waveState(), view.getVisibleWave(), false);
    EXPECT_EQ (state.usedPoints, 2);
    EXPECT_TRUE (state.stepsDrawing);
}
