#pragma once

#include <juce_graphics/juce_graphics.h>

#include <functional>
#include <map>
#include <memory>

// A picture measured in logical pixels and drawn for the scale it is shown at: its source makes
// the pixels at logical size × scale, once per scale, and every copy shares what was made. A
// picture made from a plain image shows that image magnified at other scales. Message thread.
class ScalableImage
{
public:
    using Source = std::function<juce::Image (float scale)>;
    using Transform = std::function<juce::Image (const juce::Image& pixels)>;

    ScalableImage() = default;
    // Implicit: a plain bitmap is a picture whose pixels are those at 1×.
    ScalableImage (const juce::Image& oneToOne);
    ScalableImage (int width, int height, Source source);

    bool isValid() const noexcept { return state != nullptr; }
    int getWidth() const noexcept { return isValid() ? state->width : 0; }
    int getHeight() const noexcept { return isValid() ? state->height : 0; }
    juce::Rectangle<int> getBounds() const noexcept { return { getWidth(), getHeight() }; }

    // The pixels for the scale, made on the first request and kept.
    juce::Image at (float scale) const;
    juce::Image getImage() const { return at (1.0f); }

    // The same logical picture with its pixels passed through the transform at each scale.
    ScalableImage transformed (Transform transform) const;

    // The physical pixels per logical pixel that g draws to.
    static float scaleOf (juce::Graphics& g);

    // Draws the picture's pixels for g's scale with its top left at (x, y), one pixel to one
    // screen pixel.
    void drawAt (juce::Graphics& g, float x, float y) const;

private:
    // Draws pixels of that many per logical pixel with their top left at (x, y).
    static void drawPixels (juce::Graphics& g, const juce::Image& pixels, float pixelsPerLogical, float x, float y);

    struct State
    {
        int width = 0, height = 0;
        Source source;
        std::map<int, juce::Image> made;   // by scale in thousandths
    };

    std::shared_ptr<State> state;
};
