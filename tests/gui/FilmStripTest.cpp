// Film strips: which pictures cut into whole frames, and where each frame lies.

#include "ControlTesting.h"
#include "gui/FilmStrip.h"

#include <gtest/gtest.h>

using namespace ControlTesting;

TEST (FilmStrip, CutsWholeFramesAlongItsAxisAndIsEmptyOtherwise)
{
    // One picture cut one way, with the area its last frame should cover.
    struct Case
    {
        const char* what;
        juce::Image image;
        int frames;
        FilmStrip::Axis axis;
        juce::Rectangle<int> last;   // the last frame's area; empty for a strip that is not whole
    };

    // Worked sizes: 4356 / 121 gives 36 px frames, the last at 120 × 36 = 4320; 160 / 10 gives 16
    // px, the last at 144; 150 / 10 gives 15 px, the last at 135. 100 / 3 and 155 / 10 leave
    // remainders, so those strips are invalid.
    const Case cases[] = {
        { "one frame", picture (19, 19), 1, FilmStrip::vertical, { 0, 0, 19, 19 } },
        { "stacked", picture (36, 4356), 121, FilmStrip::vertical, { 0, 4320, 36, 36 } },
        { "side by side", picture (160, 150), 10, FilmStrip::horizontal, { 144, 0, 16, 150 } },
        { "rows across", picture (160, 150), 10, FilmStrip::vertical, { 0, 135, 160, 15 } },
        { "not whole", picture (36, 100), 3, FilmStrip::vertical, {} },
        { "not whole across", picture (155, 150), 10, FilmStrip::horizontal, {} },
        { "no frames", picture (20, 20), 0, FilmStrip::vertical, {} },
        { "negative count", picture (20, 20), -2, FilmStrip::vertical, {} },
        { "no picture", juce::Image(), 1, FilmStrip::vertical, {} },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        const FilmStrip strip (c.image, c.frames, c.axis);
        // An invalid strip reports no frames, no image and zero frame sizes, since an empty
        // rectangle has zero width and height.
        const bool whole = ! c.last.isEmpty();
        EXPECT_EQ (strip.isValid(), whole);
        EXPECT_EQ (strip.getFrameCount(), whole ? c.frames : 0);
        EXPECT_EQ (strip.getImage().isValid(), whole);
        EXPECT_EQ (strip.getFrameWidth(), c.last.getWidth());
        EXPECT_EQ (strip.getFrameHeight(), c.last.getHeight());
        EXPECT_EQ (strip.getFrameBounds (0), c.last.withPosition (0, 0));
        // Indices below zero or at the count give an empty area; for a zero count the last index
        // is -1.
        EXPECT_EQ (strip.getFrameBounds (c.frames - 1), c.last);
        EXPECT_TRUE (strip.getFrameBounds (c.frames).isEmpty());
        EXPECT_TRUE (strip.getFrameBounds (-1).isEmpty());
    }
}

TEST (FilmStrip, AFrameIsItsAreaOfThePicture)
{
    const auto image = picture (160, 150);
    const FilmStrip strip (image, 10, FilmStrip::horizontal);
    // Frame 3 of ten 16 px wide frames starts at x 48 and comes back as its own 16 × 150 image.
    const auto frame = strip.getFrame (3).getImage();

    EXPECT_EQ (frame.getBounds(), juce::Rectangle<int> (0, 0, 16, 150));
    EXPECT_TRUE (samePixels (frame, {}, image, { 48, 0 }, 16, 150));
    // Index 10 is one past the last frame.
    EXPECT_FALSE (strip.getFrame (10).isValid());
}

TEST (FilmStrip, FramesMatchOnlyForTheSamePictureSizeCountAndAxis)
{
    // Matching compares size, count and axis only: a picture of other pixels but the same size
    // still matches, and the default, empty strip does not.
    const FilmStrip knob (picture (36, 72), 2);
    EXPECT_TRUE (knob.hasSameFramesAs (FilmStrip (picture (36, 72, 1), 2)));
    EXPECT_FALSE (knob.hasSameFramesAs (FilmStrip (picture (36, 72), 4)));
    EXPECT_FALSE (knob.hasSameFramesAs (FilmStrip (picture (36, 72), 2, FilmStrip::horizontal)));
    EXPECT_FALSE (knob.hasSameFramesAs (FilmStrip (picture (20, 40), 2)));
    EXPECT_FALSE (knob.hasSameFramesAs (FilmStrip()));
}
