#include "FilmStrip.h"

namespace
{
    bool isWhole (const juce::Image& image, int frameCount, FilmStrip::Axis axis)
    {
        const int length = axis == FilmStrip::vertical ? image.getHeight() : image.getWidth();
        return image.isValid() && frameCount > 0 && length % frameCount == 0;
    }
}

FilmStrip::FilmStrip (juce::Image picture, int frames, Axis frameAxis) : axis (frameAxis)
{
    if (! isWhole (picture, frames, frameAxis))
        return;

    image = std::move (picture);
    frameCount = frames;
}

int FilmStrip::getFrameWidth() const noexcept
{
    if (! isValid())
        return 0;

    return axis == horizontal ? image.getWidth() / frameCount : image.getWidth();
}

int FilmStrip::getFrameHeight() const noexcept
{
    if (! isValid())
        return 0;

    return axis == vertical ? image.getHeight() / frameCount : image.getHeight();
}

juce::Rectangle<int> FilmStrip::getFrameBounds (int index) const noexcept
{
    if (index < 0 || index >= frameCount)
        return {};

    const int w = getFrameWidth(), h = getFrameHeight();
    return axis == vertical ? juce::Rectangle<int> (0, index * h, w, h) : juce::Rectangle<int> (index * w, 0, w, h);
}

juce::Image FilmStrip::getFrame (int index) const
{
    const auto bounds = getFrameBounds (index);
    return bounds.isEmpty() ? juce::Image() : image.getClippedImage (bounds);
}

bool FilmStrip::hasSameFramesAs (const FilmStrip& other) const noexcept
{
    return frameCount == other.frameCount && axis == other.axis && image.getBounds() == other.image.getBounds();
}
