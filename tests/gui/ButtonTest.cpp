// Picture buttons: their faces by style, their action lists, and strips they cannot use.

#include "ControlTesting.h"
#include "GuiTestProcessor.h"
#include "gui/Button.h"
#include "gui/Palette.h"

#include <gtest/gtest.h>

using namespace ControlTesting;

namespace
{
    // Makes clicked callable from the tests, so a click needs no mouse events.
    struct ClickableButton : Button
    {
        using Button::Button;
        using Button::clicked;
    };

    struct ButtonTest : testing::Test
    {
        GuiTestProcessor processor;
        std::unique_ptr<AudioEditorHelpers> editor = processor.openEditor();
        juce::Image icon = halfDrawnIcon();

        // 19 × 19: the left half drawn in opaque white, the right half empty.
        static juce::Image halfDrawnIcon()
        {
            juce::Image image (juce::Image::ARGB, 19, 19, true);
            image.clear ({ 0, 0, 9, 19 }, juce::Colours::white);
            return image;
        }

        // Scans row by row and returns the first pixel whose full opacity matches; with the
        // half-drawn icon that is (0, 0) for opaque and (9, 0) for empty, and (0, 0) when none
        // matches.
        juce::Point<int> pixelWhere (bool opaque) const
        {
            for (int y = 0; y < icon.getHeight(); ++y)
                for (int x = 0; x < icon.getWidth(); ++x)
                    if ((icon.getPixelAt (x, y).getAlpha() == 255) == opaque)
                        return { x, y };
            return {};
        }

        // The colour the button paints at a point, read from a snapshot of the whole button.
        static juce::Colour drawn (Button& b, juce::Point<int> at)
        {
            return b.createComponentSnapshot (b.getLocalBounds()).getPixelAt (at.x, at.y);
        }
    };
}

TEST_F (ButtonTest, AClickRunsTheActionsAndAShiftClickTheShiftActionsOrTheActionsWhenNoneWasGiven)
{
    ClickableButton button (*editor, icon, 0);
    std::vector<juce::String> ran;
    button.addAction ([&] { ran.push_back ("a"); });
    button.addAction ([&] { ran.push_back ("b"); }, [&] { ran.push_back ("shift b"); });
    button.addAction ({});   // left out: it would throw on the click

    // The plain click runs each action's main callback in order; the shift click runs the shift
    // callback where one was given and the main one otherwise.
    button.clicked (juce::ModifierKeys());
    button.clicked (juce::ModifierKeys (juce::ModifierKeys::shiftModifier));
    EXPECT_EQ (ran, (std::vector<juce::String> { "a", "b", "a", "shift b" }));
}

TEST_F (ButtonTest, IconFacesAreTheShapeInGreyAndOrangeWhenOn)
{
    // The icon's first opaque and first transparent pixels, where the face should be grey and
    // see-through.
    const auto glyph = pixelWhere (true), empty = pixelWhere (false);

    // Style 0 takes the icon's size and does not toggle; style 1 toggles on click and paints the
    // shape in the highlight when on.
    ClickableButton plain (*editor, icon, 0);
    EXPECT_EQ (plain.getBounds(), juce::Rectangle<int> (0, 0, 19, 19));
    EXPECT_EQ (drawn (plain, glyph), juce::Colour (0xFFA8A8A8));
    EXPECT_EQ (drawn (plain, empty).getAlpha(), 0);
    EXPECT_FALSE (plain.getClickingTogglesState());

    ClickableButton toggle (*editor, icon, 1);
    EXPECT_TRUE (toggle.getClickingTogglesState());
    // Set without notification, so only the face changes and no listener hears it.
    toggle.setToggleState (true, juce::dontSendNotification);
    EXPECT_EQ (drawn (toggle, glyph), Palette::highlight);
    toggle.setToggleState (false, juce::dontSendNotification);
    EXPECT_EQ (drawn (toggle, glyph), juce::Colour (0xFFA8A8A8));
}

TEST_F (ButtonTest, PictureFacesAreCutFromTheStrip)
{
    const auto strip = picture (17, 48);   // normal, over and down, 16 high
    // Style 4 has three frames, so the 48 px strip gives 16 px frames and the button shows the
    // first.
    ClickableButton button (*editor, strip, 4);
    EXPECT_EQ (button.getBounds(), juce::Rectangle<int> (0, 0, 17, 16));
    EXPECT_TRUE (samePixels (button.createComponentSnapshot (button.getLocalBounds()), {}, strip, {}, 17, 16));

    // Style 5 toggles between its two frames.
    const auto ok = picture (54, 38);
    // Turned on, the button shows the strip's second 19 px frame, which starts at y 19.
    ClickableButton onOff (*editor, ok, 5);
    onOff.setToggleState (true, juce::dontSendNotification);
    EXPECT_TRUE (samePixels (onOff.createComponentSnapshot (onOff.getLocalBounds()), {}, ok, { 0, 19 }, 54, 19));
}

TEST_F (ButtonTest, StylesHaveTheirFrameCounts)
{
    // Frame counts for styles 0 to 6, indexed by style.
    const int frames[] = { 1, 1, 2, 2, 3, 2, 4 };
    for (int style = 0; style < 7; ++style)
        EXPECT_EQ (Button::frameCountOf (style), frames[style]) << style;
}

TEST_F (ButtonTest, AStripItCannotUseGivesAButtonOfNoSize)
{
    // An invalid image, and a 31 px strip that style 6's four frames cannot divide, both leave the
    // button empty.
    for (auto [image, style] : { std::pair { juce::Image(), 0 }, { picture (20, 31), 6 } })
    {
        ClickableButton broken (*editor, image, style);
        EXPECT_TRUE (broken.getBounds().isEmpty());
    }
}

TEST_F (ButtonTest, AToggleFollowingAStateTakesItFromItsTwoEventsWithoutRunningItsActions)
{
    // Event kinds for on, off and one the toggle does not follow.
    constexpr int onKind = 57, offKind = 58, otherKind = 55;
    ClickableButton toggle (*editor, icon, 1);
    int runs = 0;
    toggle.addAction ([&] { ++runs; });
    toggle.followState (onKind, offKind);

    // Each event is posted and delivered before checking; the unrelated kind leaves the state as
    // the event before it set it.
    const std::pair<int, bool> events[] = { { onKind, true }, { otherKind, true }, { offKind, false }, { otherKind, false } };
    for (auto [kind, on] : events)
    {
        toggle.postAction (kind);
        editor->getGuiDispatcher().deliverQueued();
        EXPECT_EQ (toggle.getToggleState(), on) << kind;
    }

    // Following a state never ran the button's action.
    EXPECT_EQ (runs, 0);
}
