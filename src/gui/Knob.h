#pragma once

#include "FilmStrip.h"
#include "MouseMovable.h"
#include "ValueFormatters.h"

class Label;

// A film-strip knob: frames from value 0 first to 1 last, with an optional name under the frame
// and the value text under the name. Drags on the labels move the knob too. When disabled it
// draws its grey strip and dims its texts.
//
// An empty strip gives a knob of no size that draws nothing; a grey strip cut unlike the strip
// is left out, so the disabled knob draws no frame.
class Knob : public MouseMovable
{
public:
    struct Strips
    {
        FilmStrip enabled, disabled;
    };

    Knob (AudioEditorBase& editor, int parameterIndex, Strips strips, float defaultValue);
    ~Knob() override;

    void setNameLabel (const juce::String& text);
    void setValueLabel (ValueFormatter formatter);

    void valueChanged (float value) override;

    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void enablementChanged() override;
    void paintOverChildren (juce::Graphics&) override;

    int getFrameCount() const noexcept { return strip.getFrameCount(); }
    int getFrameIndex() const noexcept { return frameIndex; }
    bool isHovering() const noexcept { return hovering; }
    Label* getNameLabel() const noexcept { return nameLabel.get(); }
    Label* getValueLabel() const noexcept { return valueLabel.get(); }

private:
    std::unique_ptr<Label> makeLabel (int fontType, int y, int height);
    void recolour();

    FilmStrip strip, disabledStrip;
    int frameIndex = 0;
    std::unique_ptr<Label> nameLabel, valueLabel;
    ValueFormatter formatter = nullptr;
    bool hovering = false;
};
