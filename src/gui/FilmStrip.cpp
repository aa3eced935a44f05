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

juce::Point<int> FilmStrip::pixelOrigin (const juce::Image& pixels, int index, int frameCount, Axis axis) noexcept
{
    return axis == vertical ? juce::Point<int> (0, index * (pixels.getHeight() / frameCount))
                            : juce::Point<int> (index * (pixels.getWidth() / frameCount), 0);
}

ScalableImage FilmStrip::getFrame (int index) const
{
    if (getFrameBounds (index).isEmpty())
        return {};

    return { getFrameWidth(), getFrameHeight(), [strip = *this, index] (float scale) {
                 const auto pixels = strip.picture.at (scale);
                 const auto origin = pixelOrigin (pixels, index, strip.frameCount, strip.axis);
                 const auto size = strip.axis == vertical ? juce::Point<int> (pixels.getWidth(), pixels.getHeight() / strip.frameCount)
                                                          : juce::Point<int> (pixels.getWidth() / strip.frameCount, pixels.getHeight());
                 return pixels.getClippedImage ({ origin.x, origin.y, size.x, size.y });
             } };
}

void FilmStrip::drawFrame (juce::Graphics& g, int index, float x, float y) const
{
    const auto frame = getFrameBounds (index);

    if (frame.isEmpty())
        return;

    const float scale = ScalableImage::scaleOf (g);
    const auto origin = pixelOrigin (picture.at (scale), index, frameCount, axis).toFloat() / scale;
    picture.drawAt (g, x - origin.x, y - origin.y, frame.withPosition (0, 0).toFloat().translated (x, y));
}

bool FilmStrip::hasSameFramesAs (const FilmStrip& other) const noexcept
{
    return frameCount == other.frameCount && axis == other.axis && picture.getBounds() == other.picture.getBounds();
}
