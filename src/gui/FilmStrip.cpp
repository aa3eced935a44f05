/*
 * Keeps a strip both as one whole picture and as a list of per-frame pictures, so either form can
 * be drawn at any scale. When a picture is cut, each frame renders the whole picture and clips its
 * own share. When frames are joined, the whole picture renders and pastes every frame. Frame
 * lookups check the index against the frame list, and an empty list marks an invalid strip.
 */
#include "FilmStrip.h"

#include <algorithm>

namespace
{
    bool isWhole (const ScalableImage& picture, int frameCount, FilmStrip::Axis axis)
    {
        const int length = axis == FilmStrip::vertical ? picture.getHeight() : picture.getWidth();
        // Example: a vertical strip 640 high with 64 frames gives 10-pixel frames; a strip 650
        // high is rejected.
        return picture.isValid() && frameCount > 0 && length % frameCount == 0;
    }

    // Where frame i of n lies in a strip of that size (logical or pixels).
    juce::Rectangle<int> frameArea (juce::Rectangle<int> strip, int index, int count, FilmStrip::Axis axis)
    {
        if (axis == FilmStrip::vertical)
        {
            const int h = strip.getHeight() / count;
            return { 0, index * h, strip.getWidth(), h };
        }

        const int w = strip.getWidth() / count;
        return { index * w, 0, w, strip.getHeight() };
    }
}

FilmStrip::FilmStrip (ScalableImage image, int frameCount, Axis frameAxis) : axis (frameAxis)
{
    if (! isWhole (image, frameCount, frameAxis))
        return;

    picture = std::move (image);

    for (int i = 0; i < frameCount; ++i)
    {
        // Each frame keeps the logical size of its slot and cuts that slot again from the pixels
        // rendered for the scale asked for.
        const auto area = frameArea (picture.getBounds(), i, frameCount, axis);
        frames.push_back ({ area.getWidth(), area.getHeight(), [whole = picture, i, frameCount, frameAxis] (float scale) {
                              const auto pixels = whole.at (scale);
                              return pixels.getClippedImage (frameArea (pixels.getBounds(), i, frameCount, frameAxis));
                          } });
    }
}

FilmStrip::FilmStrip (std::vector<ScalableImage> frameList, Axis frameAxis) : axis (frameAxis)
{
    const auto sameSize = [&frameList] (const ScalableImage& f) { return f.isValid() && f.getBounds() == frameList.front().getBounds(); };

    // An invalid frame, or any frame sized unlike the first, leaves the strip empty.
    if (frameList.empty() || ! std::all_of (frameList.begin(), frameList.end(), sameSize))
        return;

    frames = std::move (frameList);
    const int count = (int) frames.size(), w = frames.front().getWidth(), h = frames.front().getHeight();
    const bool stacked = axis == vertical;

    // The joined picture is only built when it is rendered: at each scale it draws every frame's
    // pixels end to end on a transparent image.
    picture = { stacked ? w : w * count, stacked ? h * count : h, [parts = frames, stacked] (float scale) {
                   const auto first = parts.front().at (scale);
                   const int n = (int) parts.size(), pw = first.getWidth(), ph = first.getHeight();
                   juce::Image whole (juce::Image::ARGB, stacked ? pw : pw * n, stacked ? ph * n : ph, true);
                   juce::Graphics g (whole);
                   for (int i = 0; i < n; ++i)
                       g.drawImageAt (parts[(size_t) i].at (scale), stacked ? 0 : i * pw, stacked ? i * ph : 0);
                   return whole;
               } };
}

int FilmStrip::getFrameWidth() const noexcept
{
    return isValid() ? frames.front().getWidth() : 0;
}

int FilmStrip::getFrameHeight() const noexcept
{
    return isValid() ? frames.front().getHeight() : 0;
}

juce::Rectangle<int> FilmStrip::getFrameBounds (int index) const noexcept
{
    // Also empty for an invalid strip, whose frame count is zero, so getFrame and drawFrame never
    // index the list out of range.
    if (index < 0 || index >= getFrameCount())
        return {};

    return frameArea (picture.getBounds(), index, getFrameCount(), axis);
}

ScalableImage FilmStrip::getFrame (int index) const
{
    return getFrameBounds (index).isEmpty() ? ScalableImage() : frames[(size_t) index];
}

void FilmStrip::drawFrame (juce::Graphics& g, int index, float x, float y) const
{
    if (! getFrameBounds (index).isEmpty())
        frames[(size_t) index].drawAt (g, x, y);
}

bool FilmStrip::hasSameFramesAs (const FilmStrip& other) const noexcept
{
    // Compares the count, the axis and the whole-picture size, which together fix every frame's
    // area.
    return getFrameCount() == other.getFrameCount() && axis == other.axis && picture.getBounds() == other.picture.getBounds();
}
