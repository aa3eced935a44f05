/*
 * Wraps a ScalableImage as a JUCE drawable sized to the picture's logical bounds, and paints it at
 * the origin for the scale of the graphics context.
 */
#include "ScalableDrawable.h"

ScalableDrawable::ScalableDrawable (ScalableImage pictureToShow) : picture (std::move (pictureToShow))
{
    setBounds (picture.getBounds());
}

void ScalableDrawable::paint (juce::Graphics& g)
{
    picture.drawAt (g, 0.0f, 0.0f);
}

std::unique_ptr<juce::Drawable> ScalableDrawable::createCopy() const
{
    // The copy holds the same shared picture state, so it reuses pixels the original has already
    // made.
    return std::make_unique<ScalableDrawable> (picture);
}

juce::Rectangle<float> ScalableDrawable::getDrawableBounds() const
{
    return picture.getBounds().toFloat();
}
