#pragma once

#include <juce_graphics/juce_graphics.h>

// Frames of one size cut from one picture, stacked from the top down or side by side from the
// left. The picture must divide along the axis into the frame count (one or more) of whole
// pixels; a strip of any other picture or count is empty: no picture, no frames.
class FilmStrip
{
public:
    enum Axis
    {
        vertical,
        horizontal
    };

    FilmStrip() = default;
    FilmStrip (juce::Image image, int frameCount, Axis axis = vertical);

    bool isValid() const noexcept { return frameCount > 0; }

    const juce::Image& getImage() const noexcept { return image; }
    int getFrameCount() const noexcept { return frameCount; }
    Axis getAxis() const noexcept { return axis; }
    int getFrameWidth() const noexcept;
    int getFrameHeight() const noexcept;

    // The frame's area in the picture; empty for an index outside the strip.
    juce::Rectangle<int> getFrameBounds (int index) const noexcept;
    // The frame as a picture of its own, sharing the strip's pixels.
    juce::Image getFrame (int index) const;

    // The same picture size cut into the same frames.
    bool hasSameFramesAs (const FilmStrip& other) const noexcept;

private:
    juce::Image image;
    int frameCount = 0;
    Axis axis = vertical;
};
