#include "FilmStrip.h"

namespace
{
    bool isWhole (const ScalableImage& picture, int frameCount, FilmStrip::Axis axis)
    {
        const int length = axis == FilmStrip::vertical ? picture.getHeight() : picture.getWidth();
        return picture.isValid() && frameCount > 0 && length % frameCount == 0;
    }
}

FilmStrip::FilmStrip (ScalableImage image, int frames, Axis frameAxis) : axis (frameAxis)
{
    if (! isWhole (image, frames, frameAxis))
        return;

    picture = std::move (image);
    frameCount = frames;
}

int FilmStrip::getFrameWidth() const noexcept
{
    if (! isValid())
        return 0;

    return axis == horizontal ? picture.getWidth() / frameCount : picture.getWidth();
}

int FilmStrip::getFrameHeight() const noexcept
{
    if (! isValid())
        return 0;

    return axis == vertical ? picture.getHeight() / frameCount : picture.getHeight();
}

juce::Rectangle<int> FilmStrip::getFrameBounds (int index) const noexcept
{
    if (index < 0 || index >= frameCount)
        return {};

    const int w = getFrameWidth(), h = getFrameHeight();
    return axis == vertical ? juce::Rectangle<int> (0, index * h, w, h) : juce::Rectangle<int> (index * w, 0, w, h);
}

juce::Image FilmStrip::framePixels (int index, float scale) const
{
    if (getFrameBounds (index).isEmpty())
        return {};

    const auto pixels = picture.at (scale);
    const bool stacked = axis == vertical;
    const int w = stacked ? pixels.getWidth() : pixels.getWidth() / frameCount;
    const int h = stacked ? pixels.getHeight() / frameCount : pixels.getHeight();
    return pixels.getClippedImage ({ stacked ? 0 : index * w, stacked ? index * h : 0, w, h });
}

ScalableImage FilmStrip::getFrame (int index) const
{
    if (getFrameBounds (index).isEmpty())
        return {};

    return { getFrameWidth(), getFrameHeight(), [strip = *this, index] (float scale) { return strip.framePixels (index, scale); } };
}

void FilmStrip::drawFrame (juce::Graphics& g, int index, float x, float y) const
{
    // Only the frame's own pixels: at a fractional scale its edges must not pick up a neighbour's.
    const float scale = ScalableImage::scaleOf (g);
    ScalableImage::drawPixels (g, framePixels (index, scale), scale, x, y);
}

bool FilmStrip::hasSameFramesAs (const FilmStrip& other) const noexcept
{
    return frameCount == other.frameCount && axis == other.axis && picture.getBounds() == other.picture.getBounds();
}
