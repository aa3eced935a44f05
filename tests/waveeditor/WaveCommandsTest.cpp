// The command table: a row per command, the keys it answers, and what a dragged point reads out.

#include "waveeditor/PointDrag.h"
#include "waveeditor/WaveCommands.h"

#include <gtest/gtest.h>

// Each listed command is looked up in the table and checked against itself, so a row filed under
// the wrong id or a missing row fails here with that command's number.
TEST (WaveCommands, EveryCommandHasOneRowAndTheButtonsFineCommandsAreRowsToo)
{
    using M = WaveModifier;

    for (const auto id : { M::DeletePoints, M::ValueUp, M::ValueUpFine, M::ValueDown, M::ValueDownFine, M::TimeEarlier,
                           M::TimeEarlierFine, M::TimeLater, M::TimeLaterFine, M::ShapeSine, M::ShapeTriangle,
                           M::Randomize, M::Undo, M::Redo })
    {
        const auto& row = WaveCommands::of (id);
        EXPECT_EQ (row.id, id);
        // A null transform must go exactly with restoresHistory: a row either changes the points
        // through its transform or is answered from the history, never neither and never both.
        EXPECT_EQ (row.transform == nullptr, WaveCommands::restoresHistory (id)) << (int) id;

        // fine is optional; when a row names a fine variant, that variant must have a row of its
        // own in the table.
        if (row.fine)
        {
            EXPECT_EQ (WaveCommands::of (*row.fine).id, *row.fine);
        }
    }

    EXPECT_EQ (WaveCommands::of (M::TimeLater).fine, M::TimeLaterFine);
    // Deleting drops the selection, while moving points earlier keeps it.
    EXPECT_FALSE (WaveCommands::of (M::DeletePoints).keepsSelection);
    EXPECT_TRUE (WaveCommands::of (M::TimeEarlier).keepsSelection);
    EXPECT_STREQ (WaveCommands::of (M::Randomize).status, "Randomized existing points.");
}

TEST (WaveCommands, KeysFindTheirCommandWithOrWithoutShift)
{
    using K = juce::KeyPress;
    const auto shift = juce::ModifierKeys::shiftModifier;

    // A nullopt command means the key must find no row at all.
    struct Case { K key; std::optional<WaveModifier> command; };
    const Case cases[] {
        { K (K::leftKey), WaveModifier::TimeEarlier },
        { K (K::leftKey, shift, 0), WaveModifier::TimeEarlierFine },
        { K (K::rightKey, shift, 0), WaveModifier::TimeLaterFine },
        { K (K::upKey), WaveModifier::ValueUp },
        { K (K::downKey, shift, 0), WaveModifier::ValueDownFine },
        { K (K::deleteKey), WaveModifier::DeletePoints },
        { K (K::backspaceKey, shift, 0), WaveModifier::DeletePoints },
        { K ('a'), std::nullopt },
    };

    for (const auto& c : cases)
    {
        const auto* row = WaveCommands::forKey (c.key);
        // ASSERT rather than EXPECT, so a key with no row stops the test before row is
        // dereferenced.
        ASSERT_EQ (row != nullptr, c.command.has_value()) << c.key.getTextDescription();

        if (row != nullptr)
        {
            EXPECT_EQ (row->id, *c.command) << c.key.getTextDescription();
        }
    }
}

TEST (PointDrag, TheReadOutNamesTheValueWhenItHasAFormatter)
{
    // The formatter reads 1 - y, so the point's y of 0.75 is shown as formatPanPosition (0.25).
    const ValueFormatter pan = [] (float y) { return formatPanPosition (1.0f - y); };
    const juce::Point<float> at { 0.25f, 0.75f };

    EXPECT_EQ (PointDrag::readoutText (at, {}, nullptr, true), "x: 0.250  |  y: 0.75");
    // With the last flag true the named value leads, and the second line is labelled y but shows
    // the point's x, 0.250; with it false x comes first and the named value replaces the y part.
    EXPECT_EQ (PointDrag::readoutText (at, "Panning", pan, true), "Panning : " + formatPanPosition (0.25f) + "\ny: 0.250");
    EXPECT_EQ (PointDrag::readoutText (at, "Panning", pan, false), "x: 0.250  |  Panning: " + formatPanPosition (0.25f));
}
