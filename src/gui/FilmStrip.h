#pragma once

#include "ScalableImage.h"

// Frames of one size cut from one picture, stacked from the top down or side by side from the
// left. The picture must divide along the axis into the frame count (one or more) of whole
// logical pixels; a strip of any other picture or count is empty: no picture, no frames. At any
// scale the picture's pixels divide into the same number of whole frames.
class FilmStrip
{
public:
    enum Axis
    {
        vertical,
        horizontal
    };

    FilmStrip() = default;
    FilmStrip (ScalableImage picture, int frameCount, Axis axis = vertical);

    bool isValid() const noexcept { return frameCount > 0; }

    const ScalableImage& getPicture() const noexcept { return picture; }
    juce::Image getImage() const { return picture.getImage(); }   // the pixels at 1×
    int getFrameCount() const noexcept { return frameCount; }
    Axis getAxis() const noexcept { return axis; }
    int getFrameWidth() const noexcept;
    int getFrameHeight() const noexcept;

    // The frame's logical area in the picture; empty for an index outside the strip.
    juce::Rectangle<int> getFrameBounds (int index) const noexcept;
    // The frame as a picture of its own.
    ScalableImage getFrame (int index) const;

    // Draws the frame with its top left at (x, y), one pixel to one screen pixel at g's scale.
    void drawFrame (juce::Graphics& g, int index, float x, float y) const;

    // The same picture size cut into the same frames.
    bool hasSameFramesAs (const FilmStrip& other) const noexcept;

private:
    // The frame's share of the picture's pixels at the scale.
    juce::Image framePixels (int index, float scale) const;

    ScalableImage picture;
    int frameCount = 0;
    Axis axis = vertical;
};
