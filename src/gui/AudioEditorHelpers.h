#pragma once

#include "AudioControl.h"
#include "AudioEditorBase.h"
#include "FilmStrip.h"
#include "Knob.h"
#include "ValueFormatters.h"

class Button;
class ButtonWithParameter;
class Menu;
struct ParameterRecord;

// The editor base with factories for the standard controls: each builds the control, gives it
// its tip, places it, makes it a visible child of the background panel (which owns it) and binds
// it to its parameter.
class AudioEditorHelpers : public AudioEditorBase
{
public:
    using AudioEditorBase::AudioEditorBase;

    template <typename ControlType>
    ControlType& addToBackground (std::unique_ptr<ControlType> control, int x, int y)
    {
        control->setTopLeftPosition (x, y);
        auto& added = getBackground().addOwnedChild (std::move (control));

        if constexpr (std::is_base_of_v<AudioControl, ControlType>)
            registerControl (added);

        return added;
    }

    // A menu of the strip's frames; it shows its first item, once added, until its step arrives.
    Menu& addMenu (const ParameterRecord& parameter, int x, int y, FilmStrip strip, const juce::String& tip);
    // A knob; no name label for an empty name.
    Knob& addKnob (const ParameterRecord& parameter, const juce::String& name, int x, int y, const Knob::Strips& strips,
                   ValueFormatter formatter, const juce::String& tip, float defaultValue);
    // An icon dragged like a knob.
    ButtonWithParameter& addButtonWithParameter (int index, int x, int y, const ScalableImage& icon, float defaultValue,
                                                 const juce::String& tip);
    // A button of the style's frames (see Button), bound to no parameter.
    Button& addButton (int x, int y, const ScalableImage& strip, int style, const juce::String& tip);
};
