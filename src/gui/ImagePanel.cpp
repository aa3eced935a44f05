#include "ImagePanel.h"

ImagePanel::ImagePanel (ControlEditor& owner, const juce::Image& picture, bool opaque)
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
        g.drawImageAt (image, 0, 0);
}
