// The ten-position picture switch.

#include "ControlTesting.h"
#include "GuiTestProcessor.h"
#include "gui/Switch.h"

#include <gtest/gtest.h>

using namespace ControlTesting;

namespace
{
    // The strip is 160 × 150 in ten frames, and the switch takes one frame's size at (20, 16).
    // Positions run down the height in 15-pixel bands, since 150 / 10 = 15. The listener logs each
    // step written to the shared parameter.
    struct SwitchTest : testing::Test
    {
        GuiTestProcessor processor;
        std::unique_ptr<AudioEditorHelpers> editor = processor.openEditor();
        juce::Image strip = picture (160, 150);   // ten frames of 16 × 150 side by side
        Switch& picker = editor->addToBackground (
            std::make_unique<Switch> (*editor, GuiTestProcessor::tenSteps, FilmStrip (strip, 10, FilmStrip::horizontal)), 20, 16);
        std::vector<juce::String> log;
        LoggingControl& listener = editor->addToBackground (
            std::make_unique<LoggingControl> (*editor, GuiTestProcessor::tenSteps, log, "ten"), 0, 0);

        // Left-button events at a point in the switch's own coordinates.
        juce::MouseEvent at (int x, int y) { return Mouse::eventAt (picker, { x, y }, juce::ModifierKeys::leftButtonModifier); }
    };
}

TEST_F (SwitchTest, AClickPicksThePositionUnderThePointer)
{
    EXPECT_EQ (picker.getBounds(), juce::Rectangle<int> (20, 16, 16, 150));

    // The position is y / 15: 14 → 0, 15 → 1, 75 → 5, 149 → 9.
    for (auto [y, position] : { std::pair { 14, 0 }, { 15, 1 }, { 149, 9 }, { 75, 5 }, { 0, 0 } })
    {
        picker.mouseUp (at (8, y));
        EXPECT_EQ (picker.getCurrentPosition(), position) << y;
        EXPECT_EQ (editor->mirrorEntry (GuiTestProcessor::tenSteps).step, position) << y;
    }
}

TEST_F (SwitchTest, ADragStepsOnlyWhenThePositionUnderThePointerChangesAndIgnoresTheOutside)
{
    // The value starts at position 0. Drags at 2, 8 and 14 stay in band 0 and write nothing. 15,
    // 20 and 29 write step 1 once, and 30 writes step 2. −1 and 150 are outside, and 31 is still
    // band 2.
    for (int y : { 2, 8, 14, 15, 20, 29, 30, -1, 150, 31 })
        picker.mouseDrag (at (8, y));

    // x = 16 is just past the 16-pixel width.
    picker.mouseDrag (at (16, 100));   // right of the switch
    EXPECT_EQ (log, (std::vector<juce::String> { "ten 5 step 1", "ten 5 step 2" }));
}

TEST_F (SwitchTest, ShowsTheFrameOfTheStepThatComesBack)
{
    // Position 3 is the frame starting at x = 3 × 16 = 48 in the strip.
    editor->queueParameterStep (GuiTestProcessor::tenSteps, 3);
    editor->refresh();

    EXPECT_EQ (picker.getCurrentPosition(), 3);
    const auto snapshot = picker.createComponentSnapshot (picker.getLocalBounds());
    EXPECT_TRUE (samePixels (snapshot, { 0, 0 }, strip, { 48, 0 }, 16, 150));
}

TEST_F (SwitchTest, AStripItCannotUseGivesASwitchThatDrawsNothing)
{
    // The unusable strips are an empty strip, a width of 155 that does not split into 10, five
    // frames for ten positions, and a height of 9 that leaves under a pixel per position.
    const FilmStrip strips[] = { {}, { picture (155, 150), 10, FilmStrip::horizontal },
                                 { strip, 5, FilmStrip::horizontal },         // five frames for ten positions
                                 { picture (160, 9), 10, FilmStrip::horizontal } };   // under a pixel per position

    for (const auto& unusable : strips)
    {
        Switch broken (*editor, GuiTestProcessor::tenSteps, unusable);
        EXPECT_TRUE (broken.getBounds().isEmpty());
        // Neither a click nor an incoming step may write to the parameter.
        broken.mouseUp (Mouse::eventAt (broken, { 0, 0 }));
        broken.stepChanged (4);
        EXPECT_TRUE (log.empty());
    }
}
