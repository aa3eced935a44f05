// The image controls: the panel, the about screen and the logo that shows it.

#include "ControlTesting.h"
#include "GuiTestProcessor.h"
#include "gui/Splash.h"
#include "gui/SplashClickArea.h"

#include <gtest/gtest.h>

using ControlTesting::picture;

namespace
{
    struct ImageControls : testing::Test
    {
        GuiTestProcessor processor;
        std::unique_ptr<AudioEditorHelpers> editor = processor.openEditor();

        // A mouse event on the given component, built by the tests' shared Mouse.
        juce::MouseEvent click (juce::Component& c) const { return Mouse::eventAt (c, {}); }
    };
}

TEST_F (ImageControls, APanelTakesItsImagesSizeAndKeepsItsPosition)
{
    // The panel sizes itself to the image; with true passed it reports itself opaque.
    ImagePanel panel (*editor, picture (10, 10), true);
    EXPECT_EQ (panel.getBounds(), juce::Rectangle<int> (0, 0, 10, 10));
    EXPECT_TRUE (panel.isOpaque());

    // An invalid image gives a zero-width panel that keeps the invalid image.
    ImagePanel broken (*editor, juce::Image(), false);
    EXPECT_EQ (broken.getWidth(), 0);
    EXPECT_FALSE (broken.getImage().isValid());
}

TEST_F (ImageControls, TheLogoLightsUpUnderTheMouseAndAClickShowsTheAboutScreenUntilClickedAway)
{
    Splash splash (*editor, picture (525, 633));
    // Hidden first, so that the logo's click has something to show.
    splash.setVisible (false);
    EXPECT_EQ (splash.getWidth(), 525);
    EXPECT_FALSE (splash.isOpaque());

    SplashClickArea logo (*editor, picture (90, 21), splash);
    EXPECT_EQ (logo.getWidth(), 90);
    EXPECT_EQ (logo.getHeight(), 21);
    EXPECT_EQ (logo.getTip(), "Click for additional information.");

    // Counts the logo's pixels with any alpha; the logo draws nothing until hovered.
    const auto litPixels = [&] {
        const auto snapshot = logo.createComponentSnapshot (logo.getLocalBounds());
        int count = 0;
        for (int y = 0; y < snapshot.getHeight(); ++y)
            for (int x = 0; x < snapshot.getWidth(); ++x)
                count += snapshot.getPixelAt (x, y).getAlpha() > 0 ? 1 : 0;
        return count;
    };

    EXPECT_EQ (litPixels(), 0);
    logo.mouseEnter (click (logo));
    EXPECT_GT (litPixels(), 50);
    logo.mouseExit (click (logo));
    EXPECT_EQ (litPixels(), 0);

    // Releasing the mouse on the logo shows the about screen, and releasing it on the screen hides
    // it again.
    logo.mouseUp (click (logo));
    EXPECT_TRUE (splash.isVisible());
    splash.mouseUp (click (splash));
    EXPECT_FALSE (splash.isVisible());
}
