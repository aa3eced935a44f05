/*
 * Builds the standard controls for the editor and hands each to addToBackground. That places it,
 * gives its ownership to the background panel, and registers it only when its type derives from
 * AudioControl.
 */
#include "AudioEditorHelpers.h"

#include "Button.h"
#include "ButtonWithParameter.h"
#include "Menu.h"
#include "../processor/ParameterRecord.h"

Menu& AudioEditorHelpers::addMenu (const ParameterRecord& parameter, int x, int y, FilmStrip strip, const juce::String& tip)
{
    auto menu = std::make_unique<Menu> (*this, parameter.index, std::move (strip));
    // The menu draws with the editor's layout, which was built from the artwork's tick picture.
    menu->setLookAndFeel (&getLayout());
    menu->setTip (tip);
    return addToBackground (std::move (menu), x, y);
}

Knob& AudioEditorHelpers::addKnob (const ParameterRecord& parameter, const juce::String& name, int x, int y,
                                   const Knob::Strips& strips, ValueFormatter formatter, const juce::String& tip,
                                   float defaultValue)
{
    auto knob = std::make_unique<Knob> (*this, parameter.index, strips, defaultValue);

    if (name.isNotEmpty())
        knob->setNameLabel (name);

    // The value label is always set, whatever the name.
    knob->setValueLabel (formatter);
    knob->setTip (tip);
    return addToBackground (std::move (knob), x, y);
}

ButtonWithParameter& AudioEditorHelpers::addButtonWithParameter (int index, int x, int y, const ScalableImage& icon,
                                                                 float defaultValue, const juce::String& tip)
{
    auto button = std::make_unique<ButtonWithParameter> (*this, index, icon, defaultValue);
    button->setTip (tip);
    return addToBackground (std::move (button), x, y);
}

Button& AudioEditorHelpers::addButton (int x, int y, const ScalableImage& strip, int style, const juce::String& tip)
{
    auto button = std::make_unique<Button> (*this, strip, style);
    button->setTip (tip);
    return addToBackground (std::move (button), x, y);
}
