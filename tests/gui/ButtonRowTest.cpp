// A row of buttons: spacing within a group and between groups, in every orientation.

#include "ControlTesting.h"
#include "GuiTestProcessor.h"
#include "gui/ButtonRow.h"

#include <gtest/gtest.h>

namespace
{
    // Each button's bounds, relative to the row, and the row's own bounds once all three are
    // added.
    struct Built
    {
        std::vector<juce::Rectangle<int>> buttons;
        juce::Rectangle<int> row;
    };

    // Three buttons in groups {0, 0, 1}: a 19 × 19 icon, a 19 × 12 one of two frames and another 19 × 19.
    Built build (ControlEditor& editor, int orientation)
    {
        using ControlTesting::picture;
        // The row starts at (100, 50) with no size and grows as buttons are added.
        ButtonRow row (editor, orientation);
        row.setBounds (100, 50, 0, 0);
        std::vector<Button*> added {
            &row.addButton (true, picture (19, 19), "a", 0),
            &row.addButton (false, picture (19, 24), "b", 2),
            &row.addButton (true, picture (19, 19), "c", 0),
        };

        Built built { {}, row.getBounds() };
        for (auto* b : added)
            built.buttons.push_back (b->getBounds());
        return built;
    }
}

TEST (ButtonRow, SpacesButtonsFourApartAndGroupsSixteen)
{
    GuiTestProcessor processor;
    auto editor = processor.openEditor();

    // Downward: 0, then 19 + 4 = 23 within the group, then 23 + 12 + 16 = 51 into the next group,
    // ending at 51 + 19 = 70.
    const auto down = build (*editor, ButtonRow::topToBottom);
    EXPECT_EQ (down.buttons, (std::vector<juce::Rectangle<int>> { { 0, 0, 19, 19 }, { 0, 23, 19, 12 }, { 0, 51, 19, 19 } }));
    EXPECT_EQ (down.row, juce::Rectangle<int> (100, 50, 19, 70));

    // Across, the third button starts at 23 + 19 + 16 = 58, so the row is 58 + 19 = 77 wide.
    const auto across = build (*editor, ButtonRow::leftToRight);
    EXPECT_EQ (across.buttons, (std::vector<juce::Rectangle<int>> { { 0, 0, 19, 19 }, { 23, 0, 19, 12 }, { 58, 0, 19, 19 } }));
    EXPECT_EQ (across.row, juce::Rectangle<int> (100, 50, 77, 19));

    // Keeping its right edge at x 100, the 77 wide row moves left to start at 23.
    const auto keepingRight = build (*editor, ButtonRow::leftToRightKeepingRight);
    EXPECT_EQ (keepingRight.row, juce::Rectangle<int> (100 - 77, 50, 77, 19));
}
