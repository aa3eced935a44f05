#include "SplashClickArea.h"

#include "Splash.h"

SplashClickArea::SplashClickArea (ControlEditor& owner, const juce::Image& litPicture, Splash& splash)
    : Control (owner), target (splash), image (litPicture)
{
    keepOffKeyboardFocus (*this);
    setSize (image.getWidth(), image.getHeight());
    setTip ("Click for additional information.");
}

void SplashClickArea::paint (juce::Graphics& g)
{
    if (hovering && image.isValid())
        g.drawImageAt (image, 0, 0);
}

void SplashClickArea::mouseUp (const juce::MouseEvent&)
{
    target.setVisible (true);
}

void SplashClickArea::setHovering (bool shouldHover)
{
    hovering = shouldHover;
    repaint();
}
