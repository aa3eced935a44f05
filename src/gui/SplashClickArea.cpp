/*
 * Sizes the logo area to its lit picture and draws that picture only while the mouse hovers over
 * it. A click makes the splash visible, and the splash hides itself on its own click.
 */
#include "SplashClickArea.h"

#include "Splash.h"

SplashClickArea::SplashClickArea (ControlEditor& owner, const ScalableImage& litPicture, Splash& splash)
    : Control (owner), target (splash), image (litPicture)
{
    keepOffKeyboardFocus (*this);
    setSize (image.getWidth(), image.getHeight());
    setTip ("Click for additional information.");
}

void SplashClickArea::paint (juce::Graphics& g)
{
    if (hovering && image.isValid())
        image.drawAt (g, 0.0f, 0.0f);
}

void SplashClickArea::mouseUp (const juce::MouseEvent&)
{
    target.setVisible (true);
}

void SplashClickArea::setHovering (bool shouldHover)
{
    hovering = shouldHover;
    // The repaint makes the lit picture appear or vanish as soon as the mouse enters or leaves.
    repaint();
}
