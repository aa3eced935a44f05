/*
 * Maps the knob's value to a frame of its strip and draws that frame over its optional name and
 * value labels. The labels are made on first use and recoloured on hover and enablement changes.
 * The frame index and value text update only when the value differs from the current one.
 */
#include "Knob.h"

#include "Label.h"
#include "Palette.h"

namespace
{
    constexpr int frameX = 6;
    // The component is the frame plus 11 pixels wide, and the frame plus both text rows high.
    constexpr int extraWidth = 11, nameHeight = 11, valueHeight = 10;
}

Knob::Knob (AudioEditorBase& owner, int index, Strips strips, float defaultValueToUse)
    : MouseMovable (owner, index, defaultValueToUse), strip (std::move (strips.enabled))
{
    jassert (strip.isValid());

    if (strip.isValid())
        setSize (strip.getFrameWidth() + extraWidth, strip.getFrameHeight() + nameHeight + valueHeight);

    jassert (! strips.disabled.isValid() || strips.disabled.hasSameFramesAs (strip));

    if (strips.disabled.hasSameFramesAs (strip))
        disabledStrip = std::move (strips.disabled);

    // Moving the stored value to -1 first lets the following 0 pass the repeat check, so the frame
    // index is set.
    MouseMovable::valueChanged (-1.0f); // so the first value is never taken as a repeat
    valueChanged (0.0f);
}

Knob::~Knob() = default;

void Knob::setNameLabel (const juce::String& text)
{
    if (nameLabel == nullptr)
    {
        nameLabel = makeLabel (1, strip.getFrameHeight(), nameHeight);
        recolour();
    }

    nameLabel->setText (text, juce::dontSendNotification);
}

void Knob::setValueLabel (ValueFormatter newFormatter)
{
    // Only the first non-null formatter is taken; later calls change nothing.
    if (valueLabel != nullptr || newFormatter == nullptr)
        return;

    formatter = newFormatter;
    valueLabel = makeLabel (0, strip.getFrameHeight() + nameHeight, valueHeight);
    recolour();
    valueLabel->setText (formatter (getCurrentValue()), juce::dontSendNotification);
}

std::unique_ptr<Label> Knob::makeLabel (int fontType, int y, int height)
{
    auto label = std::make_unique<Label> (fontType, juce::String());
    label->setJustificationType (juce::Justification::centredBottom);
    label->setBounds (0, y, getWidth(), height);
    // The knob hears the label's mouse events, so a drag on the text moves the knob.
    label->addMouseListener (this, false);
    addAndMakeVisible (*label);
    return label;
}

void Knob::valueChanged (float value)
{
    if (value == getCurrentValue())
        return;

    MouseMovable::valueChanged (value);
    // Truncates toward the lower frame: with 64 frames, value 0.5 gives 31.5 and so frame 31, and
    // value 1 gives frame 63.
    frameIndex = strip.isValid() ? (int) (value * (float) (strip.getFrameCount() - 1)) : 0;
    repaint();

    if (valueLabel != nullptr)
        valueLabel->setText (formatter (value), juce::dontSendNotification);
}

void Knob::mouseEnter (const juce::MouseEvent& e)
{
    hovering = true;
    recolour();
    MouseMovable::mouseEnter (e);
}

void Knob::mouseExit (const juce::MouseEvent& e)
{
    hovering = false;
    recolour();
    MouseMovable::mouseExit (e);
}

void Knob::enablementChanged()
{
    recolour();
    repaint();
}

void Knob::recolour()
{
    const bool enabled = isEnabled();

    if (nameLabel != nullptr)
        nameLabel->setTextColour (enabled ? Palette::lightText : Palette::dimText);

    if (valueLabel != nullptr)
        valueLabel->setTextColour (enabled ? (hovering ? Palette::highlight : Palette::valueText)
                                           : (hovering ? Palette::dimHighlight : Palette::dimText));
}

void Knob::paintOverChildren (juce::Graphics& g)
{
    // When the knob is disabled and has no grey strip, that strip has no frames and drawFrame
    // draws nothing.
    const auto& source = isEnabled() ? strip : disabledStrip;
    source.drawFrame (g, frameIndex, (float) frameX, 0.0f);
}
