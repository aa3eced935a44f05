// The film-strip knob: its frame, its labels and their colours, and strips it cannot use.

#include "ControlTesting.h"
#include "GuiTestProcessor.h"
#include "gui/Knob.h"
#include "gui/Label.h"
#include "gui/Palette.h"

#include <gtest/gtest.h>

using namespace ControlTesting;

namespace
{
    // Counts formatter calls across the whole file; tests compare differences, so calls from
    // earlier tests do not matter.
    int formatted = 0;

    juce::String countingFormatter (float v)
    {
        ++formatted;
        return formatPercent (v);
    }

    // 121 frames of 36 × 36, stacked.
    constexpr int frames = 121;

    // A 121-frame knob on the continuous parameter with default 0.5, placed at (10, 10) on the
    // background, with a grey strip of other pixels for the disabled state.
    struct KnobTest : testing::Test
    {
        GuiTestProcessor processor;
        std::unique_ptr<AudioEditorHelpers> editor = processor.openEditor();
        juce::Image strip = picture (36, 36 * frames);
        juce::Image disabledStrip = picture (36, 36 * frames, 1);
        Knob& knob = editor->addToBackground (
            std::make_unique<Knob> (*editor, GuiTestProcessor::continuous,
                                    Knob::Strips { { strip, frames }, { disabledStrip, frames } }, 0.5f), 10, 10);

        // Sets the parameter through the editor; the knob's frame and label follow at once, with
        // no refresh.
        void set (float v) { editor->setParameterValue (GuiTestProcessor::continuous, v); }

        // The drawn frame is the strip's frame, pixel for pixel.
        bool shows (const juce::Image& source, int frame)
        {
            const auto snapshot = knob.createComponentSnapshot (knob.getLocalBounds());
            // The frame is drawn 6 px in from the knob's left edge, and frame n starts n × 36 down
            // the strip.
            return samePixels (snapshot, { 6, 0 }, source, { 0, frame * 36 }, 36, 36);
        }

        juce::Colour valueColour() const { return knob.getValueLabel()->findColour (juce::Label::textColourId); }
    };
}

TEST_F (KnobTest, TakesItsSizeFromTheStripAndDrawsTheFrameOfTheValue)
{
    // 47 × 57: the 36 px frame plus an 11 px name label and a 10 px value label below it.
    EXPECT_EQ (knob.getBounds(), juce::Rectangle<int> (10, 10, 47, 57));
    EXPECT_EQ (knob.getFrameCount(), 121);

    // The frame is the value times 120, rounded down: 0.9999 × 120 = 119.988 gives 119, and 0.25
    // gives 30.
    for (auto [value, frame] : { std::pair { 0.0f, 0 }, { 1.0f, 120 }, { 0.5f, 60 }, { 0.9999f, 119 }, { 0.25f, 30 } })
    {
        set (value);
        EXPECT_EQ (knob.getFrameIndex(), frame) << value;
        EXPECT_TRUE (shows (strip, frame)) << value;
    }
}

TEST_F (KnobTest, ARepeatedValueIsNotFormattedAgain)
{
    // The counter is read after the first set, so only later formatting is counted.
    knob.setValueLabel (countingFormatter);
    set (0.42f);
    const int calls = formatted;
    // Setting the same value again, or queuing and refreshing it, leaves the text as it is without
    // calling the formatter.
    set (0.42f);
    editor->queueParameterValue (GuiTestProcessor::continuous, 0.42f);
    editor->refresh();
    EXPECT_EQ (formatted, calls);
    EXPECT_EQ (knob.getValueLabel()->getText(), "42%");
    set (0.43f);
    EXPECT_EQ (formatted, calls + 1);
}

TEST_F (KnobTest, LabelsSitUnderTheFrameAndTheValueTextFollowsTheValue)
{
    // Setting the name twice replaces the label's text; the labels sit at y 36 and y 47, each as
    // wide as the knob.
    knob.setNameLabel ("Mix");
    knob.setValueLabel (formatPercent);
    knob.setNameLabel ("Wet");
    set (0.25f);

    EXPECT_EQ (knob.getNameLabel()->getText(), "Wet");
    EXPECT_EQ (knob.getNameLabel()->getBounds(), juce::Rectangle<int> (0, 36, 47, 11));
    EXPECT_EQ (knob.getValueLabel()->getBounds(), juce::Rectangle<int> (0, 47, 47, 10));
    EXPECT_EQ (knob.getValueLabel()->getText(), "25%");

    // A double click resets to the 0.5 default given at construction.
    knob.mouseDoubleClick (Mouse::eventAt (knob, { 5, 5 }));
    EXPECT_EQ (knob.getValueLabel()->getText(), "50%");   // reset to the default
}

TEST_F (KnobTest, OnItsLabelsAWheelNotchMovesItAsFarAndADragHidesTheCursorThere)
{
    editor->setPointer (std::make_unique<RecordingPointer>());
    knob.setNameLabel ("Mix");
    auto& label = *knob.getNameLabel();
    juce::MouseWheelDetails notch {};
    // One wheel notch; the change it causes over the knob is the reference for the label case.
    notch.deltaY = 50.0f / 256.0f;

    set (0.5f);
    knob.mouseWheelMove (Mouse::eventAt (knob, { 20, 20 }), notch);
    const float overKnob = knob.getCurrentValue() - 0.5f;
    ASSERT_GT (overKnob, 0.0f);

    // Over a label JUCE tells the knob twice: as the label's listener, and passed up by the label.
    set (0.5f);
    const auto onLabel = Mouse::eventAt (label, { 5, 5 });
    // The knob receives the same notch twice here but has to move only once, by the same amount as
    // over the knob.
    knob.mouseWheelMove (onLabel, notch);
    label.mouseWheelMove (onLabel, notch);
    EXPECT_FLOAT_EQ (knob.getCurrentValue() - 0.5f, overKnob);

    const juce::MouseCursor none (juce::MouseCursor::NoCursor);
    // Pressing on the label hides the cursor on the label itself, and releasing brings it back.
    knob.mouseDown (onLabel);   // as the label's listener
    EXPECT_TRUE (label.getMouseCursor() == none) << "the cursor JUCE shows is the pressed label's";
    knob.mouseUp (onLabel);
    EXPECT_FALSE (label.getMouseCursor() == none);
}

TEST_F (KnobTest, ValueColoursFollowHoverAndEnablement)
{
    knob.setNameLabel ("Mix");
    knob.setValueLabel (formatPercent);

    struct Case
    {
        bool enabled, hovered;
        juce::Colour value, name;
    };

    // Hover changes only the value colour, and the name colour depends only on enablement; each
    // case sets both enablement and hover, so no state carries over.
    for (const auto& c : { Case { true, false, Palette::valueText, Palette::lightText },
                           Case { true, true, Palette::highlight, Palette::lightText },
                           Case { false, false, Palette::dimText, Palette::dimText },
                           Case { false, true, Palette::dimHighlight, Palette::dimText } })
    {
        knob.setEnabled (c.enabled);
        if (c.hovered)
            knob.mouseEnter (Mouse::eventAt (knob, { 20, 20 }));
        else
            knob.mouseExit (Mouse::eventAt (knob, { 20, 20 }));

        EXPECT_EQ (valueColour(), c.value) << c.enabled << c.hovered;
        EXPECT_EQ (knob.getNameLabel()->findColour (juce::Label::textColourId), c.name) << c.enabled << c.hovered;
    }
}

TEST_F (KnobTest, DisabledByItsParentItDrawsTheGreyStrip)
{
    set (1.0f);
    // Disabling the parent, not the knob, is enough to switch to the grey strip's frame 120 for
    // value 1.
    editor->getBackground().setEnabled (false);
    EXPECT_TRUE (shows (disabledStrip, 120));
    editor->getBackground().setEnabled (true);
    EXPECT_TRUE (shows (strip, 120));
}

TEST_F (KnobTest, AStripItCannotUseGivesAKnobThatDrawsNothing)
{
    const auto notWhole = picture (36, 100);   // not a whole number of 3 frames

    for (auto [image, count] : { std::pair { juce::Image(), 1 }, { notWhole, 3 } })
    {
        // Both broken strips give no frames, empty bounds and frame index 0, even after a value
        // change.
        Knob broken (*editor, GuiTestProcessor::continuous, { { image, count }, {} }, 0.5f);
        broken.setValueLabel (formatPercent);
        broken.valueChanged (1.0f);
        EXPECT_EQ (broken.getFrameCount(), 0);
        EXPECT_TRUE (broken.getBounds().isEmpty());
        EXPECT_EQ (broken.getFrameIndex(), 0);
    }

    // A grey strip that does not match the knob's is left out: disabled, the knob draws no frame.
    Knob knobWithOddGreyStrip (*editor, GuiTestProcessor::continuous,
                               { { strip, frames }, { picture (20, 40), 2 } }, 0.5f);
    knobWithOddGreyStrip.setEnabled (false);
    const auto snapshot = knobWithOddGreyStrip.createComponentSnapshot (knobWithOddGreyStrip.getLocalBounds());
    // Pixel (24, 18) lies inside the frame area, which starts 6 px in.
    EXPECT_EQ (snapshot.getPixelAt (24, 18).getAlpha(), 0);
}
