// The factories: each control placed, tipped, on the background and bound to its parameter.

#include "ControlTesting.h"
#include "GuiTestProcessor.h"
#include "gui/Button.h"
#include "gui/ButtonWithParameter.h"
#include "gui/Knob.h"
#include "gui/Label.h"
#include "gui/Menu.h"

#include <gtest/gtest.h>

namespace
{
    // Each test gets a fresh processor and its editor; the shared knob strips put the 36 × 72
    // picture, cut into two frames, in the normal slot and leave the disabled slot empty.
    struct Factories : testing::Test
    {
        GuiTestProcessor processor;
        // Members initialise in declaration order, so the processor exists before its editor is
        // opened here.
        std::unique_ptr<AudioEditorHelpers> editor = processor.openEditor();
        const Knob::Strips knobStrips { { ControlTesting::picture (36, 72), 2 }, {} };   // 36 × 36 frames

        // Dereferences the processor's record without a null check, so the index has to name a
        // registered parameter.
        const ParameterRecord& record (int index) { return *processor.getParameterRecord (index); }
        // A factory-made control counts as placed only when the editor's background is its parent
        // and it is visible.
        bool onBackground (juce::Component& c) { return c.getParentComponent() == &editor->getBackground() && c.isVisible(); }
    };
}

TEST_F (Factories, AKnobHasItsPlaceNameValueAndTip)
{
    // The knob is 47 × 57 at the given corner: a 36 px frame, then an 11 px name label and a 10 px
    // value label under it.
    auto& knob = editor->addKnob (record (GuiTestProcessor::continuous), "Mix", 406, 211, knobStrips, formatPercent,
                                  "the mix", 1.0f);
    EXPECT_EQ (knob.getBounds(), juce::Rectangle<int> (406, 211, 47, 57));
    EXPECT_TRUE (onBackground (knob));
    EXPECT_EQ (knob.getNameLabel()->getText(), "Mix");
    EXPECT_EQ (knob.getTip(), "the mix");

    // The queued value reaches the label only after refresh; the 1.0 passed to addKnob is the
    // default that resetToDefault brings back as 100%.
    editor->queueParameterValue (GuiTestProcessor::continuous, 0.37f);
    editor->refresh();
    EXPECT_EQ (knob.getValueLabel()->getText(), "37%");
    knob.resetToDefault();
    EXPECT_EQ (knob.getValueLabel()->getText(), "100%");

    // An empty name gives no name label and an empty tip gives no tip, while the value label
    // already shows the 0.5 default before any refresh.
    auto& unnamed = editor->addKnob (record (GuiTestProcessor::other), {}, 451, 33, knobStrips, formatLfoRate, {}, 0.5f);
    EXPECT_EQ (unnamed.getNameLabel(), nullptr);
    EXPECT_FALSE (unnamed.hasTip());
    EXPECT_EQ (unnamed.getValueLabel()->getText(), "0.020Hz");
}

TEST_F (Factories, AMenuShowsItsFirstItemInTheEditorsLookAndFeel)
{
    // A 60 × 30 picture of two frames gives a 60 × 15 menu; the editor's layout becomes its look
    // and feel, and the first item added is selected.
    auto& menu = editor->addMenu (record (GuiTestProcessor::tenSteps), 371, 34, { ControlTesting::picture (60, 30), 2 }, "waves");
    menu.addItem ("Wave 1");
    menu.addItem ("Wave 2");
    EXPECT_EQ (menu.getBounds(), juce::Rectangle<int> (371, 34, 60, 15));
    EXPECT_EQ (&menu.getLookAndFeel(), &editor->getLayout());
    EXPECT_EQ (menu.getSelectedId(), 1);
    EXPECT_EQ (menu.getText(), "Wave 1");
    EXPECT_TRUE (onBackground (menu));
    EXPECT_EQ (menu.getTip(), "waves");

    // Step 1 of the parameter selects the second item, id 2, once the editor refreshes.
    editor->queueParameterStep (GuiTestProcessor::tenSteps, 1);
    editor->refresh();
    EXPECT_EQ (menu.getText(), "Wave 2");
}

TEST_F (Factories, AnIconWithAParameterAndAPlainButtonHaveTheirPlacesAndTips)
{
    // Bound to the continuous parameter with 0.25 as its default; its face fills the whole button.
    auto& zoom = editor->addButtonWithParameter (GuiTestProcessor::continuous, 307, 16, ControlTesting::picture (19, 19),
                                                 0.25f, "zoom");
    EXPECT_EQ (zoom.getBounds(), juce::Rectangle<int> (307, 16, 19, 19));
    EXPECT_EQ (zoom.getFace().getBounds(), zoom.getLocalBounds());
    EXPECT_TRUE (onBackground (zoom));
    zoom.resetToDefault();
    EXPECT_EQ (zoom.getCurrentValue(), 0.25f);

    // Style 4 cuts the 17 × 48 strip into three 16 px frames, so the button is 17 × 16.
    auto& showWave = editor->addButton (435, 34, ControlTesting::picture (17, 48), 4, "Show current wave in waveform editor.");
    EXPECT_EQ (showWave.getBounds(), juce::Rectangle<int> (435, 34, 17, 16));
    EXPECT_EQ (showWave.getTip(), "Show current wave in waveform editor.");
    EXPECT_TRUE (onBackground (showWave));
}
