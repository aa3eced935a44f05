#pragma once

#include "AudioControl.h"
#include "FilmStrip.h"

// A drop-down menu for a stepped parameter, item n + 1 standing for step n, drawn from a strip
// of 2 frames (normal, hovered) or 4 (and disabled, disabled and hovered) by the editor's look
// and feel. Picking an item writes the step; a step that comes back only selects its item.
//
// An empty strip gives a menu of no size that draws no frame.
class Menu : public AudioControl, public juce::ComboBox, private juce::ComboBox::Listener
{
public:
    Menu (AudioEditorBase& editor, int parameterIndex, FilmStrip strip);
    ~Menu() override;

    // Items take the ids 1, 2, 3, ... in the order they are added. The item of the step last
    // received (the first item until then) shows as soon as it exists.
    void addItem (const juce::String& text);

    void stepChanged (int step) override;

    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void enablementChanged() override;
    void lookAndFeelChanged() override;
    void paint (juce::Graphics&) override;

    const FilmStrip& getStrip() const noexcept { return strip; }
    juce::Image getImage() const { return strip.getImage(); }   // the strip's pixels at 1×
    int getFrameIndex() const noexcept { return frameIndex; }
    // The area of the picture it draws; empty when it draws none.
    juce::Rectangle<int> getFrameBounds() const noexcept { return strip.getFrameBounds (frameIndex); }

private:
    void comboBoxChanged (juce::ComboBox*) override;
    void setHovering (bool shouldHover);
    void update();

    FilmStrip strip;
    int shownStep = 0;
    int frameIndex = 0;
    bool hovering = false;
};
