#pragma once

#include "ScalableImage.h"

#include <juce_gui_basics/juce_gui_basics.h>

// A drawable showing a scalable picture at its logical size, drawn for the scale it lands on:
// the faces of picture buttons and the popup menus' tick.
class ScalableDrawable : public juce::Drawable
{
public:
    explicit ScalableDrawable (ScalableImage picture);

    void paint (juce::Graphics&) override;
    std::unique_ptr<juce::Drawable> createCopy() const override;
    juce::Rectangle<float> getDrawableBounds() const override;
    juce::Path getOutlineAsPath() const override { return {}; }

    const ScalableImage& getPicture() const noexcept { return picture; }

private:
    ScalableImage picture;
};
