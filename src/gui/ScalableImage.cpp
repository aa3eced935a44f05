/*
 * Makes a picture's pixels for each display scale when they are first asked for, and caches them
 * in state shared by every copy. at rounds the scale to thousandths to form the cache key and
 * calls the source once per key. drawAt picks the pixels for the context's scale and draws them
 * shrunk back to logical size. transformed wraps an existing picture in a new source, so each
 * scale is transformed once.
 */
#include "ScalableImage.h"

namespace
{
    int keyOf (float scale) noexcept
    {
        // A scale of 1.5 gives the key 1500. Scales closer together than half a thousandth share
        // one cache entry.
        return juce::roundToInt (scale * 1000.0f);
    }
}

ScalableImage::ScalableImage (const juce::Image& oneToOne)
{
    // An invalid image leaves the state null, so the picture is invalid, measures 0 × 0 and draws
    // nothing.
    if (! oneToOne.isValid())
        return;

    state = std::make_shared<State>();
    state->width = oneToOne.getWidth();
    state->height = oneToOne.getHeight();
    state->source = [oneToOne] (float) { return oneToOne; };
}

ScalableImage::ScalableImage (int width, int height, Source source)
{
    if (width <= 0 || height <= 0 || source == nullptr)
        return;

    state = std::make_shared<State>();
    state->width = width;
    state->height = height;
    state->source = std::move (source);
}

juce::Image ScalableImage::at (float scale) const
{
    if (! isValid() || scale <= 0.0f)
        return {};

    // operator[] inserts a null image the first time a key is used, so the isNull test below marks
    // a scale not yet made. A source that returns a null image is asked again on the next call.
    auto& pixels = state->made[keyOf (scale)];

    if (pixels.isNull())
        pixels = state->source (scale);

    return pixels;
}

ScalableImage ScalableImage::transformed (Transform transform) const
{
    if (! isValid())
        return {};

    return { getWidth(), getHeight(), [original = *this, transform = std::move (transform)] (float scale) {
                 return transform (original.at (scale));
             } };
}

float ScalableImage::scaleOf (juce::Graphics& g)
{
    return g.getInternalContext().getPhysicalPixelScaleFactor();
}

void ScalableImage::drawAt (juce::Graphics& g, float x, float y) const
{
    const float scale = scaleOf (g);
    const auto pixels = at (scale);
    // Pixels made for another scale (a plain bitmap's) cover the picture's logical size anyway.
    const bool madeForScale = pixels.getWidth() == juce::roundToInt ((float) getWidth() * scale);
    drawPixels (g, pixels, madeForScale ? scale : (float) pixels.getWidth() / (float) getWidth(), x, y);
}

void ScalableImage::drawPixels (juce::Graphics& g, const juce::Image& pixels, float pixelsPerLogical, float x, float y)
{
    if (pixels.isNull() || pixelsPerLogical <= 0.0f)
        return;

    const juce::Graphics::ScopedSaveState state (g);
    // Where a logical pixel edge falls between screen pixels (at 1.5×, say) each screen pixel
    // takes the nearest picture pixel, never a blend of two.
    g.setImageResamplingQuality (juce::Graphics::lowResamplingQuality);
    // Scaling by 1 / pixelsPerLogical makes 200 pixels at 2 per logical pixel cover 100 logical
    // units. The context then maps those back to 200 screen pixels.
    g.drawImageTransformed (pixels, juce::AffineTransform::scale (1.0f / pixelsPerLogical).translated (x, y));
}
