// Pictures drawn for the scale they are shown at: made once per scale and shared, cut into the
// same frames at any scale, and drawn by every control one picture pixel to one screen pixel.

#include "ControlTesting.h"
#include "GuiTestProcessor.h"
#include "gui/Button.h"
#include "gui/Knob.h"
#include "gui/Menu.h"
#include "gui/ScalableImage.h"
#include "gui/Switch.h"

#include <gtest/gtest.h>

namespace
{
    // Both colours are opaque, so exact pixel comparisons are not disturbed by alpha.
    const juce::Colour ink { 0xFF102030 }, paper { 0xFFE0D0C0 };

    // A one-pixel checkerboard of ink and paper at whatever size it is made: magnified from a
    // smaller one, it would show blocks instead.
    juce::Image checkerboard (int width, int height)
    {
        // The image is left uncleared because the loop sets every pixel.
        juce::Image image (juce::Image::ARGB, width, height, false);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                image.setPixelAt (x, y, (x + y) % 2 == 0 ? ink : paper);
        return image;
    }

    // True when every pixel of the area alternates between ink and paper like a checkerboard.
    bool isCheckerboard (const juce::Image& image, juce::Rectangle<int> area)
    {
        // The first colour is read from the area's corner and parity is counted from that corner.
        // An area that starts on paper, as an odd scaled offset can, still passes.
        const bool inkFirst = image.getPixelAt (area.getX(), area.getY()) == ink;
        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                if (image.getPixelAt (x, y) != (((x - area.getX() + y - area.getY()) % 2 == 0) == inkFirst ? ink : paper))
                    return false;
        return true;
    }

    // A picture of checkerboards drawn for each scale, counting how often it is made.
    struct Checkers
    {
        // Counts calls of the render function, one per scale rendered.
        int made = 0;

        // The picture's logical size is width × height, and each scale renders a checkerboard of
        // round(size × scale). The lambda captures `this`, so the Checkers must outlive the
        // pictures.
        ScalableImage picture (int width, int height)
        {
            return { width, height, [this, width, height] (float scale) {
                        ++made;
                        return checkerboard (juce::roundToInt ((float) width * scale), juce::roundToInt ((float) height * scale));
                    } };
        }
    };

    // Frames of one flat colour each, the colour telling the frame, made for each scale with every
    // frame the same whole number of pixels (as the product's artwork is).
    juce::Colour frameColour (int frame) { return juce::Colour ((juce::uint8) (40 * frame), 200, 100); }

    // Frames are stacked vertically and each frame is rounded on its own. At 1.25, 11 rows become
    // 14 per frame, so frames start at 0, 14, 28 and so on. Rounding the whole strip, 55 × 1.25 =
    // 68.75 → 69, would not split evenly.
    ScalableImage numberedFrames (int frameWidth, int frameHeight, int frames)
    {
        return { frameWidth, frameHeight * frames, [=] (float scale) {
                    const int w = juce::roundToInt ((float) frameWidth * scale), h = juce::roundToInt ((float) frameHeight * scale);
                    juce::Image image (juce::Image::ARGB, w, h * frames, false);
                    juce::Graphics g (image);
                    for (int f = 0; f < frames; ++f)
                    {
                        g.setColour (frameColour (f));
                        g.fillRect (0, f * h, w, h);
                    }
                    return image;
                } };
    }
}

TEST (ScalableImage, IsMadeOncePerScaleAtLogicalSizeTimesScaleAndSharedByItsCopies)
{
    Checkers checkers;
    // Expected sizes: 19 × 11 at 1, 38 × 22 at 2, and 19 × 1.5 = 28.5 → 28 with 11 × 1.5 = 16.5 →
    // 16. The count of 3 covers scales 1, 2 and 1.5, with the copy's 2.0 served from what the
    // original made.
    const auto picture = checkers.picture (19, 11);
    const auto copy = picture;

    EXPECT_EQ (picture.getBounds(), juce::Rectangle<int> (19, 11));
    EXPECT_EQ (picture.at (1.0f).getBounds(), juce::Rectangle<int> (19, 11));
    EXPECT_EQ (picture.at (2.0f).getBounds(), juce::Rectangle<int> (38, 22));
    EXPECT_EQ (copy.at (1.5f).getBounds(), juce::Rectangle<int> (28, 16)) << "to whole pixels, halves to even";
    EXPECT_TRUE (copy.at (2.0f) == picture.at (2.0f));
    EXPECT_EQ (checkers.made, 3);

    // The transform works on the 2.0 pixels already made, so asking twice renders nothing new.
    const auto inverted = picture.transformed ([] (const juce::Image& pixels) { return pixels.convertedToFormat (juce::Image::RGB); });
    inverted.at (2.0f);
    inverted.at (2.0f);
    EXPECT_EQ (checkers.made, 3) << "a transformed picture starts from the original's pixels";

    EXPECT_FALSE (ScalableImage (juce::Image()).isValid());
}

TEST (ScalableImage, APlainBitmapCoversItsLogicalSizeAtEveryScale)
{
    // A plain bitmap has only its 4 × 4 pixels and must be stretched to cover its logical size.
    const ScalableImage bitmap (checkerboard (4, 4));
    EXPECT_EQ (bitmap.at (3.0f).getBounds(), juce::Rectangle<int> (4, 4)) << "it has only its own pixels";

    // Draws at logical (1, 1) on a canvas of 6 × 6 logical pixels. The check samples the centre of
    // each logical pixel in device pixels: pixels 1 to 4 must be covered, 0 and 5 not.
    for (const float scale : { 1.0f, 2.0f, 3.0f })
    {
        const int size = juce::roundToInt (6.0f * scale);
        juce::Image drawn (juce::Image::ARGB, size, size, true);
        {
            juce::Graphics g (drawn);
            g.addTransform (juce::AffineTransform::scale (scale));
            bitmap.drawAt (g, 1.0f, 1.0f);
        }

        const auto covered = [&] (int logicalX, int logicalY) {
            return drawn.getPixelAt (juce::roundToInt (((float) logicalX + 0.5f) * scale), juce::roundToInt (((float) logicalY + 0.5f) * scale)).isOpaque();
        };
        EXPECT_TRUE (covered (1, 1) && covered (4, 4) && covered (1, 4)) << scale;
        EXPECT_FALSE (covered (0, 0) || covered (5, 5)) << scale;
    }
}

TEST (ScalableImage, AFrameDrawnAtAnyScaleShowsOnlyItsOwnPixels)
{
    // Five frames of 13 × 11 stacked in a 13 × 55 picture.
    const FilmStrip strip (numberedFrames (13, 11, 5), 5);

    for (const float scale : { 1.0f, 1.25f, 1.5f, 1.75f, 2.0f, 3.0f })
        for (const int frame : { 0, 2, 4 })
        {
            // The canvas is exactly one frame at the scale, for example 16 × 14 at 1.25. Any pixel
            // not in the frame's colour means a neighbour bled in or an edge was left transparent.
            const int w = juce::roundToInt (13 * scale), h = juce::roundToInt (11 * scale);
            juce::Image drawn (juce::Image::ARGB, w, h, true);
            {
                juce::Graphics g (drawn);
                g.addTransform (juce::AffineTransform::scale (scale));
                strip.drawFrame (g, frame, 0.0f, 0.0f);
            }

            int wrong = 0;
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    wrong += drawn.getPixelAt (x, y) == frameColour (frame) ? 0 : 1;

            EXPECT_EQ (wrong, 0) << "frame " << frame << " at " << scale;
        }
}

TEST (ScalableImage, EveryControlDrawsItsPictureOnePixelToOneScreenPixel)
{
    GuiTestProcessor processor;
    auto editor = processor.openEditor();
    Checkers checkers;

    struct Case
    {
        const char* what;
        juce::Component& control;
        juce::Rectangle<int> picture;   // where the picture lies in the control
    };

    // Each control gets a checkerboard picture, so any magnification shows up as repeated pixels.
    auto& panel = editor->addToBackground (std::make_unique<ImagePanel> (*editor, checkers.picture (30, 20), false), 10, 10);
    // 160 × 15 split into ten horizontal frames of 16 × 15.
    auto& picker = editor->addToBackground (
        std::make_unique<Switch> (*editor, GuiTestProcessor::tenSteps, FilmStrip (checkers.picture (160, 15), 10, FilmStrip::horizontal)), 50, 10);
    // Two strips of 121 frames of 36 × 36. The case expects the picture 6 pixels in from the
    // control's left edge.
    auto& knob = editor->addToBackground (
        std::make_unique<Knob> (*editor, GuiTestProcessor::continuous,
                                Knob::Strips { { checkers.picture (36, 36 * 121), 121 }, { checkers.picture (36, 36 * 121), 121 } }, 0.5f),
        10, 60);
    // 60 × 64 in 4 frames gives 60 × 16. Only the part right of the label is checked, since the
    // text covers the rest.
    auto& menu = editor->addToBackground (std::make_unique<Menu> (*editor, GuiTestProcessor::tenSteps, FilmStrip (checkers.picture (60, 64), 4)), 100, 60);
    menu.setLookAndFeel (&editor->getLayout());
    auto& button = editor->addToBackground (std::make_unique<Button> (*editor, checkers.picture (20, 40), 3), 200, 60);

    // Rectangles are in the control's logical coordinates and are multiplied by the scale. For
    // example, the knob at 3 is (18, 0, 108, 108).
    const Case cases[] {
        { "picture panel", panel, { 0, 0, 30, 20 } },
        { "switch", picker, { 0, 0, 16, 15 } },
        { "knob", knob, { 6, 0, 36, 36 } },
        { "menu", menu, { 20, 0, 40, 16 } },   // right of the text label, which draws over the frame
        { "button", button, { 0, 0, 20, 20 } },
    };

    for (const float scale : { 2.0f, 3.0f })
        for (const auto& c : cases)
        {
            const auto snapshot = editor->createComponentSnapshot (c.control.getBounds(), true, scale);
            const auto area = (c.picture.toFloat() * scale).toNearestInt();
            // A picture magnified from fewer pixels would show 2 × 2 or 3 × 3 blocks, which break
            // the one-pixel alternation.
            EXPECT_TRUE (isCheckerboard (snapshot, area)) << c.what << " at " << scale;
        }

    // Cleared before the menu is destroyed with the editor.
    menu.setLookAndFeel (nullptr);
}
