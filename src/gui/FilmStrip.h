#pragma once

#include "ScalableImage.h"

#include <vector>

// Frames of one size, stacked from the top down or side by side from the left. A strip is either
// cut from one picture, which must divide along the axis into the frame count (one or more) of
// whole logical pixels, or made of one picture per frame, all the same size, each drawn only when
// it is shown. A strip of any other picture, count or frames is empty: no picture, no frames.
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
    explicit FilmStrip (std::vector<ScalableImage> frames, Axis axis = vertical);

    bool isValid() const noexcept { return ! frames.empty(); }

    // The whole strip as one picture.
    const ScalableImage& getPicture() const noexcept { return picture; }
    juce::Image getImage() const { return picture.getImage(); }   // the pixels at 1×
    int getFrameCount() const noexcept { return (int) frames.size(); }
    Axis getAxis() const noexcept { return axis; }
    int getFrameWidth() const noexcept;
    int getFrameHeight() const noexcept;

    // The frame's logical area in the strip; empty for an index outside the strip.
    juce::Rectangle<int> getFrameBounds (int index) const noexcept;
    // The frame as a picture of its own; invalid for an index outside the strip.
    ScalableImage getFrame (int index) const;

    // Draws the frame's own pixels for g's scale with its top left at (x, y), one pixel to one
    // screen pixel: at a fractional scale its edges pick up nothing of a neighbour.
    void drawFrame (juce::Graphics& g, int index, float x, float y) const;

    // The same picture size cut into the same frames.
    bool hasSameFramesAs (const FilmStrip& other) const noexcept;

private:
    ScalableImage picture;
    std::vector<ScalableImage> frames;
    Axis axis = vertical;
};
