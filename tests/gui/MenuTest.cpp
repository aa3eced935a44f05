// The drop-down menu: its items and steps, its frames and its text colour.

#include "ControlTesting.h"
#include "GuiTestProcessor.h"
#include "gui/Menu.h"
#include "gui/Palette.h"

#include <gtest/gtest.h>

using namespace ControlTesting;

namespace
{
    // Fields are set up in declaration order: the editor comes from the processor, `log` must
    // exist before `listener` writes to it, and `wide` is added last. The listener is a second
    // control on the same ten-step parameter, so every step a menu writes shows up in `log` as a
    // "ten …" entry.
    struct MenuTest : testing::Test
    {
        GuiTestProcessor processor;
        std::unique_ptr<AudioEditorHelpers> editor = processor.openEditor();
        std::vector<juce::String> log;
        LoggingControl& listener = editor->addToBackground (
            std::make_unique<LoggingControl> (*editor, GuiTestProcessor::tenSteps, log, "ten"), 0, 0);

        // Places a menu at (50, 50) with the editor's layout as its look and feel, then adds ten
        // items. The tests expect item id n to stand for step n − 1, so id 5 writes step 4.
        Menu& add (FilmStrip strip)
        {
            auto& menu = editor->addToBackground (std::make_unique<Menu> (*editor, GuiTestProcessor::tenSteps, strip), 50, 50);
            menu.setLookAndFeel (&editor->getLayout());
            for (int i = 1; i <= 10; ++i)
                menu.addItem ("Item " + juce::String (i));
            return menu;
        }

        // Frames 84 × 15: normal, hovered, disabled, disabled and hovered.
        Menu& wide = add ({ picture (84, 60), 4 });
    };
}

TEST_F (MenuTest, AStepThatComesBackSelectsItsItemWithoutWritingBack)
{
    // The first refresh delivers whatever the editor hands over on opening. Clearing the log
    // afterwards leaves only the queued step's entry to check.
    editor->refresh();   // the values handed over on opening
    log.clear();
    // A strip of 84 × 60 in 4 frames gives 15 rows per frame, so the menu is one frame in size.
    EXPECT_EQ (wide.getBounds(), juce::Rectangle<int> (50, 50, 84, 15));
    // Step 2 should select id 3, "Item 3". The listener logs it, but the parameter must stay at 0,
    // which shows the menu did not write the step back.
    editor->queueParameterStep (GuiTestProcessor::tenSteps, 2);
    editor->refresh();

    EXPECT_EQ (wide.getSelectedId(), 3);
    EXPECT_EQ (wide.getText(), "Item 3");
    EXPECT_EQ (log, std::vector<juce::String> { "ten 5 step 2" });
    EXPECT_FLOAT_EQ (processor.getParameters()[GuiTestProcessor::tenSteps]->getValue(), 0.0f);
}

TEST_F (MenuTest, AStepThatArrivesBeforeItsItemShowsTheItemOnceAdded)
{
    // Built on its own, outside the background. Step 1 arrives while the menu has no items.
    Menu late (*editor, GuiTestProcessor::tenSteps, { picture (60, 30), 2 });
    late.stepChanged (1);
    // With one item, step 1 has nothing to show, so the text stays empty. The second item then
    // picks up the step that was kept.
    late.addItem ("first");
    EXPECT_EQ (late.getText(), "");
    late.addItem ("second");
    EXPECT_EQ (late.getText(), "second");
    EXPECT_TRUE (log.empty());
}

TEST_F (MenuTest, PickingAnItemWritesItsStep)
{
    // A synchronous notification lets the write be checked straight after the call.
    wide.setSelectedId (5, juce::sendNotificationSync);
    EXPECT_EQ (log, std::vector<juce::String> { "ten 5 step 4" });
    EXPECT_EQ (editor->mirrorEntry (GuiTestProcessor::tenSteps).step, 4);
}

TEST_F (MenuTest, TheFrameFollowsHoverAndEnablementAndTheTextDimsWhenDisabled)
{
    // A 60 × 30 strip in 2 frames has only a normal and a hovered frame. The cases expect a
    // disabled menu to fall back to frames 0 and 1.
    auto& narrowWave = add ({ picture (60, 30), 2 });

    struct Case
    {
        Menu* menu;
        bool enabled, hovered;
        int frame;
    };

    for (const auto& c : { Case { &wide, true, false, 0 }, Case { &wide, true, true, 1 }, Case { &wide, false, false, 2 },
                           Case { &wide, false, true, 3 }, Case { &narrowWave, false, false, 0 },
                           Case { &narrowWave, false, true, 1 } })
    {
        auto& menu = *c.menu;
        menu.setEnabled (c.enabled);
        // Hover is simulated by calling the handlers directly at (3, 3).
        c.hovered ? menu.mouseEnter (Mouse::eventAt (menu, { 3, 3 })) : menu.mouseExit (Mouse::eventAt (menu, { 3, 3 }));

        EXPECT_EQ (menu.getFrameIndex(), c.frame) << c.enabled << c.hovered;
        // The right 12 columns of the snapshot are compared with the strip at row `frame × h`. For
        // example, wide in frame 2 with h = 15 reads strip rows 30 to 44.
        const int h = menu.getHeight();
        const auto snapshot = menu.createComponentSnapshot (menu.getLocalBounds());
        // The right end holds no text: there the frame shows as it is in the strip.
        EXPECT_TRUE (samePixels (snapshot, { menu.getWidth() - 12, 0 }, menu.getImage(), { menu.getWidth() - 12, c.frame * h }, 12, h))
            << c.enabled << c.hovered;
        EXPECT_EQ (menu.findColour (juce::ComboBox::textColourId), c.enabled ? Palette::lightText : Palette::dimText);
    }
}

TEST_F (MenuTest, ADisabledMenuDrawsItsTextInTheDimColourAtFullStrength)
{
    // Selecting without notification gives the label text to measure while the log stays empty.
    wide.setSelectedId (1, juce::dontSendNotification);
    // Only the parent is disabled, yet the frame becomes 2.
    editor->getBackground().setEnabled (false);
    EXPECT_EQ (wide.getFrameIndex(), 2);   // the parent's enablement counts

    // The text's brightest pixels reach the dim colour: JUCE's own label would draw it at half strength.
    const auto snapshot = wide.createComponentSnapshot (wide.getLocalBounds());
    // Only the red channel of the left 40 columns is scanned, where the label text lies. A
    // brightest value within 8 of dimText's red means full strength, allowing for antialiasing.
    int brightest = 0;
    for (int y = 0; y < snapshot.getHeight(); ++y)
        for (int x = 0; x < 40; ++x)
            brightest = juce::jmax (brightest, (int) snapshot.getPixelAt (x, y).getRed());

    EXPECT_GE (brightest, Palette::dimText.getRed() - 8);
    EXPECT_LE (brightest, Palette::dimText.getRed());
}

TEST_F (MenuTest, AStripItCannotUseGivesAMenuOfNoSizeThatDrawsNoFrame)
{
    // 61 rows do not split into 4 equal frames. The three cases are a null image, that odd height,
    // and zero frames.
    const auto oddHeight = picture (84, 61);

    for (auto [image, frames] : { std::pair { juce::Image(), 4 }, { oddHeight, 4 }, { oddHeight, 0 } })
    {
        Menu broken (*editor, GuiTestProcessor::tenSteps, { image, frames });
        broken.setLookAndFeel (&editor->getLayout());
        // Hover and disabling must still leave both the bounds and the frame area empty.
        broken.mouseEnter (Mouse::eventAt (broken, { 1, 1 }));
        broken.setEnabled (false);
        EXPECT_TRUE (broken.getBounds().isEmpty());
        EXPECT_TRUE (broken.getFrameBounds().isEmpty());
        // The look and feel is cleared before the menu leaves scope.
        broken.setLookAndFeel (nullptr);
    }
}
