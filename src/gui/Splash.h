#pragma once

#include "ImagePanel.h"

// The about screen: the whole window's picture, shown by a click on a logo and hidden again by
// a click on itself.
class Splash : public ImagePanel
{
public:
    Splash (ControlEditor& owner, const ScalableImage& picture);

    void mouseUp (const juce::MouseEvent&) override { setVisible (false); }
};
