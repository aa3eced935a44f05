#include "ImagePanel.h"

ImagePanel::ImagePanel (ControlEditor& owner, const ScalableImage& picture, bool opaque)
    : Control (owner), image (picture)
{
    setSize (image.getWidth(), image.getHeight());
    setOpaque (opaque);
}

ImagePanel::~ImagePanel()
{
    // Children go first, newest first, while the panel is still a whole component.
    while (! ownedChildren.empty())
        ownedChildren.pop_back();
}

void ImagePanel::paint (juce::Graphics& g)
{
    if (image.isValid())
        image.drawAt (g, 0.0f, 0.0f);
}
