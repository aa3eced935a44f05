/*
 * Keeps its buttons in a row or column and, after each addition, recomputes every button's
 * position and its own bounds from the buttons' sizes and group numbers.
 */
#include "ButtonRow.h"

ButtonRow::ButtonRow (ControlEditor& editor, int rowOrientation)
    : owner (editor), orientation (rowOrientation)
{
}

ButtonRow::~ButtonRow() = default;

Button& ButtonRow::addButton (bool startGroup, const ScalableImage& strip, const juce::String& tip, int style)
{
    auto button = std::make_unique<Button> (owner, strip, style);
    button->setTip (tip);
    addAndMakeVisible (*button);

    // The first button never starts a new group, so group numbers start at 0.
    if (startGroup && ! entries.empty())
        ++currentGroup;

    entries.push_back ({ std::move (button), currentGroup });
    layOut();
    return *entries.back().button;
}

void ButtonRow::layOut()
{
    const bool vertical = orientation == topToBottom;
    int along = 0, across = 0;

    for (size_t i = 0; i < entries.size(); ++i)
    {
        auto& button = *entries[i].button;

        // Example, left to right with three 20-pixel buttons where the second starts a group: the
        // buttons sit at 0, 36 and 60, and the row is 80 wide.
        if (i > 0)
            along += entries[i].group > entries[i - 1].group ? groupSpacing : spacing;

        button.setTopLeftPosition (vertical ? juce::Point<int> (0, along) : juce::Point<int> (along, 0));
        along += vertical ? button.getHeight() : button.getWidth();
        across = juce::jmax (across, vertical ? button.getWidth() : button.getHeight());
    }

    const int width = vertical ? across : along;
    // Keeping the right edge uses the row's bounds from before this layout.
    const int x = orientation == leftToRightKeepingRight ? getRight() - width : getX();
    setBounds (x, getY(), width, vertical ? along : across);
}
