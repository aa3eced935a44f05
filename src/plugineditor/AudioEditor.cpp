/*
 * Builds the plugin editor on top of AudioEditorHelpers. The constructor adds each control at a
 * fixed position over the background that ProductArtwork supplies, ties the menus, knobs, switch
 * and curve editor to parameters, and then starts the editor with the default tip text. Order
 * matters: the curve editor must exist before the curve buttons, whose actions call it, and the
 * zoom button must come before them too, since the button column is placed under it. After that,
 * parameterStepChanged enables or disables dependent controls as the speed type, the MIDI input
 * and the trigger-note parameters change.
 */
#include "AudioEditor.h"

#include "ProductArtwork.h"

#include "../gui/Button.h"
#include "../gui/ButtonRow.h"
#include "../gui/ButtonWithParameter.h"
#include "../gui/Font.h"
#include "../gui/Menu.h"
#include "../gui/Splash.h"
#include "../gui/SplashClickArea.h"
#include "../gui/Switch.h"
#include "../gui/TipView.h"
#include "../gui/WebLink.h"
#include "../dsp/MidiPortsProcessor.h"
#include "../dsp/OscilloscopeProcessor.h"
#include "../dsp/WaveProcessor.h"
#include "../events/EventKinds.h"
#include "../processor/AudioProcessor.h"
#include "../processor/ParameterLayout.h"
#include "../waveeditor/WaveCommands.h"
#include "../waveeditor/WaveControl.h"

#include <optional>
#include <vector>

namespace
{
    using Parameters = ParameterLayout;

    // The top octave holds only the notes up to G8: G# (8) and above pick no MIDI note.
    constexpr int highestOctaveStep = (int) Parameters::midiInOctaveSteps.size() - 1;
    // Counts the notes left in the top octave after subtracting a full octave of note steps for
    // each octave step from 1 up to the one below the top. enableNoteMenu disables the note menu
    // in the top octave for any note from this count upward.
    constexpr int notesInHighestOctave =
        AudioProcessor::numNotes - (highestOctaveStep - 1) * (int) Parameters::midiInNoteSteps.size();
    constexpr juce::uint32 linkColour = 0xff878787;
    const juce::Point<int> linkPosition { 332, 595 };
    constexpr int linkHeight = 14;
    // The same 162 × 99 rectangle the background darkens for the INFO section, so the tip text
    // lands inside it.
    const juce::Rectangle<int> tipArea { 335, 378, 162, 99 };

    const char* const midiInTip =
        "We recommend selecting \"In From Host\" to receive MIDI directly from your host sequencer.\n\n"
        "If this does not work with your host, choose one of the given MIDI ins.";
    const char* const virtualPortsTip =
        "We recommend installing MIDI Yoke, LoopBe or loopMIDI if you want to add virtual MIDI ports.";
    const char* const portFlawsTip =
        "Note that (virtual) MIDI ports have two flaws:\n"
        "- Timing might not be accurate, especially when you bounce a song.\n"
        "- If you install or remove MIDI ports later, you might need to set up the chosen MIDI port again.";
    const char* const channelTip = "Select the MIDI In channel. This is only active if you receive MIDI from a MIDI port.";
    const char* const triggerNoteTip = "Select the note that will trigger Orvanta's LFO.";
    const char* const speedTypeTip =
        "Set the tempo in musical units or to a rate in hertz, synced to your host sequencer or retriggered when "
        "playing a note. Or let the LFO play at the pitch of the last played note.\n\n"
        "If set to \"1-Shot\", the LFO will play exactly once and keep the last value of the waveform until a new "
        "note is played.\n\n"
        "Note that \"Retrig.\", \"1-Shot\" and \"Pitch -> Rate\" only work if the plugin is receiving notes.";
    const char* const mixTip = "Set the balance between the processed and original audio signal. A value of 0% will "
                               "only play the original audio signal.";
    const char* const zoomTip = "Click and move mouse up/down to zoom oscilloscope.\n\n"
                                "CTRL-click to set the oscilloscope's default zooming.";
    const char* const showWaveTip = "Show current wave in waveform editor.";

    // The layout names a knob by the point 9 pixels right of and 2 below its top-left corner.
    const juce::Point<int> knobOffset { -9, -2 };
    // The zoom button heads the column right of the curve editor; the show-wave button sits beside
    // the wave menu's row at y 34.
    const juce::Point<int> zoomPosition { 307, 16 }, showWavePosition { 435, 34 };
    constexpr int showWaveStyle = 4;                   // normal, hovered and pressed pictures
    constexpr int commandStyle = 0, toggleStyle = 1;   // grey icons; orange while on

    // A switch of the curve editor that a button flips and shows.
    struct CurveToggle
    {
        // A member pointer into WaveState, read once to give the button its starting state.
        bool WaveState::*isOn;
        // The event kinds posted when the switch turns on and off; the button follows them
        // afterwards.
        int onKind, offKind;
        // Captureless lambdas convert to this plain function pointer, so each toggle can be a
        // constant.
        void (*flip) (WaveControl&);
    };

    const CurveToggle stepsDrawingToggle { &WaveState::stepsDrawing, EventKinds::stepDrawingOn, EventKinds::stepDrawingOff,
                                           [] (WaveControl& c) { c.toggleStepsDrawing(); } };
    const CurveToggle snapToggle { &WaveState::snapToGrid, EventKinds::snapToGridOn, EventKinds::snapToGridOff,
                                   [] (WaveControl& c) { c.toggleSnap(); } };

    // A button runs a command (its shift command on a SHIFT-click), or flips a toggle.
    struct CurveButton
    {
        // True puts a group gap above the button in the column.
        bool startsGroup;
        ScalableImage icon;
        const char* tip;
        WaveModifier command;   // left at 0 by a toggle; a SHIFT-click runs its fine command
        const CurveToggle* toggle;
    };

    using M = WaveModifier;

    // Builds the list anew on each call: five groups, from delete down to undo and redo, in the
    // order they appear in the column.
    std::vector<CurveButton> curveButtons()
    {
        using A = ProductArtwork;
        return {
            { true, A::deleteIcon(), "Delete points.", M::DeletePoints, nullptr },
            { true, A::stepsIcon(), "Activate steps drawing.", {}, &stepsDrawingToggle },
            { false, A::snapIcon(),
              "Snap to waveform grid when moving a point. You can hold SHIFT while moving a point to temporarily "
              "inverse this setting.", {}, &snapToggle },
            { true, A::sineIcon(), "Select classic analog waveform: Sine", M::ShapeSine, nullptr },
            { false, A::triangleIcon(), "Select classic analog waveform: Triangle", M::ShapeTriangle, nullptr },
            { false, A::randomizeIcon(),
              "Randomize waveform points. The randomized waveform will contain the same number of points as the current "
              "waveform.\n\nIf snapping to waveform grid is activated, the randomized points will snap to the grid.",
              M::Randomize, nullptr },
            { true, A::earlierIcon(), "Move up in time.\n\nSHIFT-click for more precise adjustments.", M::TimeEarlier, nullptr },
            { false, A::laterIcon(), "Move down in time.\n\nSHIFT-click for more precise adjustments.", M::TimeLater, nullptr },
            { true, A::undoIcon(), "Undo waveform changes.", M::Undo, nullptr },
            { false, A::redoIcon(), "Redo waveform changes.", M::Redo, nullptr },
        };
    }

    void addItems (Menu& menu, const juce::StringArray& items)
    {
        // Appends the items in the array's order, after any items the menu already has.
        for (auto& item : items)
            menu.addItem (item);
    }
}

// The plugin's version string completes the query; the string is built once, at static
// initialisation.
const juce::String AudioEditor::updateUrl =
    juce::String ("https://www.vostrelle.com/web_app.py?page_name=update&product=orvanta&version=") + JucePlugin_VersionString;

AudioEditor::AudioEditor (AudioProcessor& owner)
    : AudioEditorHelpers (owner, ProductArtwork::editor())
{
    // The switch is kept by reference so that it can be raised above the curve editor, which is
    // added after it.
    addMidiMenus (owner.getMidiPorts()->getMidiInputNames());
    addSpeedMenus();
    addWaveChoice();
    addKnobs();
    auto& visibleWaveSwitch = addVisibleWaveSwitch();
    addCurveEditor (owner);
    visibleWaveSwitch.toFront (false);   // it overlaps the curve editor
    // The curve buttons' column starts one group gap under the zoom icon.
    const auto zoom = addZoom().getBounds();
    // This must follow addCurveEditor, because the buttons' actions dereference curveEditor when
    // they are clicked.
    addCurveButtons (owner, zoom.getBottomLeft().translated (0, ButtonRow::groupSpacing));

    addAboutScreen();
    addTipArea();
    addUpdateLink();
    // The settings file is named after the plugin, so every window of it reads and stores one
    // shared zoom.
    useZoomSetting (std::make_unique<ZoomSetting> (ZoomSetting::fileFor (JucePlugin_Name)));
    start (defaultTipText());
}

AudioEditor::~AudioEditor() = default;

void AudioEditor::mouseDown (const juce::MouseEvent& e)
{
    // The base class handles the click first. Then, if the curve editor is showing but lacks
    // focus, it takes keyboard focus, so Delete and the arrow keys reach it after a click anywhere
    // in the editor.
    AudioEditorBase::mouseDown (e);

    if (curveEditor->isShowing() && ! curveEditor->hasKeyboardFocus (false))
        curveEditor->grabKeyboardFocus();
}

const juce::String& AudioEditor::defaultTipText()
{
    // Built once, on the first call: the plugin name with every '2' and '3' removed, the version,
    // and a hint to click the logo.
    static const juce::String text = juce::String (JucePlugin_Name).removeCharacters ("23") + " "
                                   + JucePlugin_VersionString + "\n\nClick the Vostrelle logo for additional information.";
    return text;
}

const ParameterRecord& AudioEditor::record (int index) const
{
    // The index must name a parameter that has a record; debug builds assert this.
    const auto* found = getProcessorBase().getParameterRecord (index);
    jassert (found != nullptr);
    return *found;
}

int AudioEditor::currentStep (int index) const
{
    const auto entry = mirrorEntry (index);
    // A mirror entry holds either a step directly or a value, and stepOf maps that value onto the
    // parameter's step count.
    return entry.isStep ? entry.step : Parameters::stepOf (entry.value, Parameters::stepsOf (index));
}

void AudioEditor::addMidiMenus (const juce::StringArray& midiInputs)
{
    // Every format of this product receives the host's MIDI, so "In From Host" is always enabled.
    auto& midiIn = addMenu (record (Parameters::midiIn), 371, 138, ProductArtwork::wideMenu(),
                            juce::String (midiInTip) + " " + virtualPortsTip + "\n\n" + portFlawsTip);
    // The parameter's own choices come first, and the port names follow them.
    addItems (midiIn, Parameters::stepNamesOf (Parameters::midiIn));
    addItems (midiIn, midiInputs);

    // The channel and note menus sit at x 455, right of the wide menus, in the rows at y 138 and
    // 155.
    addItems (addMenu (record (Parameters::midiInChannel), 455, 138, ProductArtwork::narrowMenu(), channelTip),
              Parameters::stepNamesOf (Parameters::midiInChannel));
    addItems (addMenu (record (Parameters::midiInOctave), 371, 155, ProductArtwork::wideMenu(), triggerNoteTip),
              Parameters::stepNamesOf (Parameters::midiInOctave));
    addItems (addMenu (record (Parameters::midiInNote), 455, 155, ProductArtwork::narrowMenu(), triggerNoteTip),
              Parameters::stepNamesOf (Parameters::midiInNote));
}

void AudioEditor::addSpeedMenus()
{
    addItems (addMenu (record (Parameters::speedType), 371, 54, ProductArtwork::wideMenu(), speedTypeTip),
              Parameters::stepNamesOf (Parameters::speedType));
    // The loop-length menu has no tip.
    addItems (addMenu (record (Parameters::loopLength), 371, 74, ProductArtwork::wideMenu(), {}),
              Parameters::stepNamesOf (Parameters::loopLength));
}

void AudioEditor::addWaveChoice()
{
    addItems (addMenu (record (Parameters::usedWave), 371, 34, ProductArtwork::waveMenu(), {}),
              Parameters::stepNamesOf (Parameters::usedWave));
    // A click shows the wave in use in the curve editor.
    addButton (showWavePosition.x, showWavePosition.y, ProductArtwork::showWaveButton(), showWaveStyle, showWaveTip)
        .addAction ([this] { showCurrentWave(); });
}

void AudioEditor::addKnobs()
{
    const Knob::Strips strips { ProductArtwork::knob(), ProductArtwork::greyKnob() };
    // Each layout point is moved 9 left and 2 up to get the knob's top-left: speed's (460, 35)
    // becomes (451, 33), and mix's (415, 213) becomes (406, 211).
    const auto speed = knobOffset + juce::Point<int> (460, 35), mix = knobOffset + juce::Point<int> (415, 213);
    addKnob (record (Parameters::speed), "Speed", speed.x, speed.y, strips, formatLfoRate, {}, 0.5f);
    addKnob (record (Parameters::mix), "Mix", mix.x, mix.y, strips, formatPercent, mixTip, 1.0f);
}

Switch& AudioEditor::addVisibleWaveSwitch()
{
    // Placed at (20, 16), on the panel strip the background draws from x 17.5 for the switch.
    return addToBackground (std::make_unique<Switch> (*this, Parameters::visibleWave, ProductArtwork::waveSwitch()), 20, 16);
}

void AudioEditor::addCurveEditor (AudioProcessor& owner)
{
    WaveControl::Options options;
    options.colour = Palette::highlight;
    options.transposed = true;
    options.oscilloscope = owner.getOscilloscope()->getScopeTraces (0);
    options.editable = true;
    options.gridAndPoints = true;
    // The control works on the wave processor's WaveState, the same object the curve buttons read
    // their toggle states from.
    auto control = std::make_unique<WaveControl> (*this, *owner.getWaveProcessor()->getWaveState(), options);
    control->setValueName ("Panning");
    // (35, 0) is the top-left of the well the background draws for the curve editor.
    control->setTopLeftPosition (35, 0);
    // The background owns the control; curveEditor only points at it.
    curveEditor = &getBackground().addOwnedChild (std::move (control));

    // It hears the visible wave and every point of every wave.
    registerControl (Parameters::visibleWave, *curveEditor);

    // One registration for each wave, slot and field: numWaves × numSlots × 3 in all.
    for (int wave = 0; wave < Parameters::numWaves; ++wave)
        for (int slot = 0; slot < Parameters::numSlots; ++slot)
            for (auto field : { Parameters::pointX, Parameters::pointY, Parameters::pointType })
                registerControl (Parameters::pointParameter (wave, slot, field), *curveEditor);
}

ButtonWithParameter& AudioEditor::addZoom()
{
    // The default zoom is passed as a float value.
    return addButtonWithParameter (Parameters::oscilloscopeZoom, zoomPosition.x, zoomPosition.y, ProductArtwork::zoomIcon(),
                                   (float) Parameters::defaultOscilloscopeZoom, zoomTip);
}

void AudioEditor::addCurveButtons (AudioProcessor& owner, juce::Point<int> topLeft)
{
    const auto& waveState = *owner.getWaveProcessor()->getWaveState();
    auto& row = addToBackground (std::make_unique<ButtonRow> (*this), topLeft.x, topLeft.y);

    for (auto& b : curveButtons())
    {
        // Toggle buttons get the style that turns orange while on; command buttons get the grey
        // one.
        auto& button = row.addButton (b.startsGroup, b.icon, b.tip, b.toggle != nullptr ? toggleStyle : commandStyle);

        if (auto* toggle = b.toggle)
        {
            // The starting state is read from WaveState through the member pointer. followState
            // then tracks the on and off events, and a click only flips the curve editor's switch.
            button.setToggleState (waveState.*(toggle->isOn), juce::dontSendNotification);
            button.followState (toggle->onKind, toggle->offKind);
            button.addAction ([this, flip = toggle->flip] { flip (*curveEditor); });
            continue;
        }

        // run wraps a command into an action that applies it to the curve editor at the time of
        // the click.
        const auto run = [this] (WaveModifier command) -> Button::Action { return [this, command] { curveEditor->modify (command); }; };
        const auto fine = WaveCommands::of (b.command).fine;
        // A command with a fine variant gets it as the SHIFT-click action; for one without, the
        // SHIFT-click action is empty.
        button.addAction (run (b.command), fine ? run (*fine) : Button::Action {});
    }
}

void AudioEditor::addAboutScreen()
{
    // One splash, shown by clicking either logo.
    aboutScreen = std::make_unique<Splash> (*this, ProductArtwork::about());
    addChildComponent (*aboutScreen);
    auto& splash = *aboutScreen;
    // The click areas sit where the background draws the logos, at (441, 579) and (346, 526), so
    // their highlight images cover the same shapes.
    addToBackground (std::make_unique<SplashClickArea> (*this, ProductArtwork::companyLogo(), splash), 441, 579);
    addToBackground (std::make_unique<SplashClickArea> (*this, ProductArtwork::productLogo(), splash), 346, 526);
}

void AudioEditor::addTipArea()
{
    // The view starts with a single space as its text.
    auto& tips = addToBackground (std::make_unique<TipView> (*this, " "), tipArea.getX(), tipArea.getY());
    tips.setSize (tipArea.getWidth(), tipArea.getHeight());
}

void AudioEditor::addUpdateLink()
{
    auto link = std::make_unique<WebLink> ("Check for updates", juce::URL (updateUrl), [this] {
        // Runs when no browser can open the link; it posts the fallback message as status text.
        postString (EventKinds::statusText, "No web browser could be started. Look for updates at www.vostrelle.com.");
    });
    link->setFont (Font (1, juce::Font::underlined), false, juce::Justification::centred);
    link->setColour (juce::HyperlinkButton::textColourId, juce::Colour (linkColour));
    // Width 0 is only a start: changeWidthToFitText then sets the width from the text at this
    // height.
    link->setSize (0, linkHeight);
    link->changeWidthToFitText();
    addToBackground (std::move (link), linkPosition.x, linkPosition.y);
}

void AudioEditor::showCurrentWave()
{
    // The wave in use, a 0-based step, becomes the visible wave. The message counts from 1, so
    // step 2 reads "Show wave 3."
    const int wave = currentStep (Parameters::usedWave);
    setParameterStep (Parameters::visibleWave, wave);
    postString (EventKinds::statusText, "Show wave " + juce::String (wave + 1) + ".");
}

void AudioEditor::parameterStepChanged (int index, int step)
{
    // Only these parameters change which controls are enabled; steps of any other parameter are
    // ignored here.
    if (index == Parameters::speedType)
        enableSpeedControls (step);
    else if (index == Parameters::midiIn)
        setParameterControlsEnabled (Parameters::midiInChannel, step != MidiPortsProcessor::noPort);
    else if (index == Parameters::midiInOctave || index == Parameters::midiInNote)
        enableNoteMenu();
}

void AudioEditor::enableSpeedControls (int speedTypeStep)
{
    // These tests depend on the step order: the beat types run up to beatOneShot, and the hertz
    // types from hertzSynced to hertzOneShot. A step outside both ranges disables both the speed
    // knob and the loop-length menu.
    const bool hertz = speedTypeStep >= Parameters::hertzSynced && speedTypeStep <= Parameters::hertzOneShot;
    const bool beat = speedTypeStep <= Parameters::beatOneShot;
    setParameterControlsEnabled (Parameters::speed, hertz);
    setParameterControlsEnabled (Parameters::loopLength, beat);
}

void AudioEditor::enableNoteMenu()
{
    const int octave = currentStep (Parameters::midiInOctave), note = currentStep (Parameters::midiInNote);
    // The menu is enabled only when a real octave is chosen, above allNotesStep, and the note
    // exists: any note below the top octave, or, in the top octave, only notes below
    // notesInHighestOctave.
    const bool enabled = octave > Parameters::allNotesStep && (octave < highestOctaveStep || note < notesInHighestOctave);
    setParameterControlsEnabled (Parameters::midiInNote, enabled);
}
