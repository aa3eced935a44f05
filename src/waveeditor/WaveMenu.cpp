/*
 * Carries out the wave menu's items on whichever wave is visible when the item arrives. Items that
 * change points run inside a WaveEdit, so each is one undo step with its host gestures. Toggles go
 * back to the owner's callback, and file errors and refused loads are posted as error messages.
 */
#include "WaveMenu.h"

#include "../events/EventKinds.h"
#include "../gui/AudioEditorBase.h"
#include "WaveEdit.h"

WaveMenu::WaveMenu (Parts p, bool canEdit, bool fixed, VisibleWave visible, Toggle switches)
    : parts (p), editable (canEdit), fixedGrid (fixed), visibleWave (std::move (visible)), toggle (std::move (switches)),
      files ([this] (const juce::String& text) { load (text); },
             [this] (const juce::String& message) { parts.editor.postString (EventKinds::errorMessage, message); })
{
}

juce::String WaveMenu::programName() const
{
    auto* processor = parts.editor.getAudioProcessor();
    // The current program's name becomes the suggested file name when saving.
    return processor->getProgramName (processor->getCurrentProgram());
}

WaveControlPopup::State WaveMenu::popupState() const
{
    return WaveControlPopup::State::of (parts.state, visibleWave(), fixedGrid);
}

void WaveMenu::handle (int item)
{
    const int wave = visibleWave();
    using P = WaveControlPopup;

    switch (item)
    {
        case P::selectAllPoints:
            // A read-only editor ignores select all.
            if (editable)
                parts.selection.selectAll (wave);
            break;
        case P::stepsDrawing:
        case P::freehandDrawing:
        // The item id itself tells the owner which switch to flip.
        case P::showTriplets:    toggle (item); break;
        case P::copy:            parts.commands.copy (wave); break;
        // The braces end the WaveEdit at break, so the undo step and gestures cover only the flip.
        // Copy and save change no points and open none.
        case P::flipChannels:    { const WaveEdit edit (parts.editor, parts.state, wave); parts.commands.flip (wave); break; }
        case P::paste:           { const WaveEdit edit (parts.editor, parts.state, wave); parts.commands.paste (wave); break; }
        case P::saveWave:        files.save (parts.commands.waveText (wave), programName()); break;
        case P::loadWave:        files.chooseAndLoad(); break;
        default: break;
    }
}

void WaveMenu::load (const juce::String& text)
{
    const int wave = visibleWave();
    // The edit is opened even when the text is then refused.
    const WaveEdit edit (parts.editor, parts.state, wave);

    // A non-empty result is the refusal message; an empty one means the wave was loaded.
    if (const auto refused = parts.commands.load (wave, text); refused.isNotEmpty())
        parts.editor.postString (EventKinds::errorMessage, refused);
}
