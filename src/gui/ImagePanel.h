#pragma once

#include "Control.h"
#include "ScalableImage.h"

#include <memory>
#include <vector>

// A picture drawn at the component's origin for the scale it lands on; the component takes the
// picture's logical size. It owns the children that are handed to it (the background panel owns
// the editor's controls this way). An invalid picture leaves it empty and 0 × 0.
class ImagePanel : public Control, public juce::Component
{
public:
    ImagePanel (ControlEditor& owner, const ScalableImage& picture, bool opaque);
    ~ImagePanel() override;

    void paint (juce::Graphics&) override;
    void mouseUp (const juce::MouseEvent&) override {}

    // Adds the component as a visible child, owned by the panel.
    template <typename ComponentType>
    ComponentType& addOwnedChild (std::unique_ptr<ComponentType> child)
    {
        auto& added = *child;
        addAndMakeVisible (added);
        ownedChildren.push_back (std::move (child));
        return added;
    }

    const ScalableImage& getImage() const noexcept { return image; }

private:
    ScalableImage image;
    std::vector<std::unique_ptr<juce::Component>> ownedChildren;
};
