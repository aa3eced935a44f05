/*
 * Builds the product's processor. The constructor creates the wave, oscilloscope and MIDI-port
 * nodes, registers the parameters at their fixed layout indices, then creates the mix smoother and
 * the permanent voice before finishConstruction loads the first program. Each rendered range
 * copies the host's stereo input into the shared state, sets the mix value, runs the smoother and
 * then the voice, copies the output back, and reports the LFO's phase and rate for display.
 */
#include "AudioProcessor.h"

#include "../dsp/MidiPortsProcessor.h"
#include "../dsp/OscilloscopeProcessor.h"
#include "../dsp/SignalSmoother.h"
#include "../dsp/ToneOrvanta.h"
#include "../dsp/WaveProcessor.h"
#include "../plugineditor/AudioEditor.h"

AudioProcessor::AudioProcessor()
{
    // The nodes must exist before registerParameters, which calls into each of them to register
    // its own run of parameters.
    setWaveProcessor (std::make_unique<WaveProcessor> (*this));
    setOscilloscope (std::make_unique<OscilloscopeProcessor> (*this));
    setMidiPorts (std::make_unique<MidiPortsProcessor> (*this));
    registerParameters();

    // The smoother starts from the first mix value it sees, so playback does not fade in.
    smoother = std::make_unique<SignalSmoother> (*this, state->mixBuffer, mixSmoothingSpeed);
    smoother->setState (SignalSmoother::startFromNextValue);
    tone = std::make_unique<ToneOrvanta> (*this);
    addPermanentVoice (*tone);
    // The oscilloscope's source 0 is the voice's LFO.
    getOscilloscope()->setScopeSource (0, &tone->getLfo());
    // The input channels change sample by sample, unlike the mix buffer below, which holds one
    // value.
    state->input.left.varying = true;
    state->input.right.varying = true;

    // This comes last: it loads and applies program 0, and applying a used-wave step calls into
    // tone.
    finishConstruction();
}

AudioProcessor::~AudioProcessor()
{
    // The idle timer is stopped first, so it cannot drain parameter changes into the voice while
    // it is being destroyed.
    stopIdleTick();

    // The voice and the smoother borrow the shared blocks that the base classes free later.
    tone.reset();
    smoother.reset();
}

void AudioProcessor::registerParameters()
{
    using Indices = ParameterLayout;
    auto& s = *state;

    registerNamed (s.loopLength, Indices::loopLength);
    registerNamed (s.usedWave, Indices::usedWave);
    registerNamed (s.visibleWave, Indices::visibleWave);
    // registerNamed asserts that the count equals the index, so each gap before a fixed index is
    // padded with placeholders; the nodes register their own runs in between.
    addReservedUpTo (Indices::speedType);
    registerNamed (s.speedType, Indices::speedType);
    registerNamed (s.speed, Indices::speed);
    addReservedUpTo (Indices::midiIn);
    getMidiPorts()->registerMidiInputParameters();
    addReservedUpTo (Indices::oscilloscopeZoom);
    getOscilloscope()->registerParameters();
    addReservedUpTo (Indices::mix);
    registerNamed (s.mix, Indices::mix);
    addReservedUpTo (Indices::firstPointParameter);
    getWaveProcessor()->registerParameters();
}

void AudioProcessor::registerNamed (ParameterRecord& record, int index)
{
    jassert (getParameterCount() == index);
    registerParameter (record, ParameterLayout::nameOf (index), ParameterRecord::plain);
}

void AudioProcessor::addReservedUpTo (int index)
{
    // When the count already equals index, n is 0 and nothing is added.
    addReservedParameters (index - getParameterCount());
}

void AudioProcessor::steppedParameterChanged (int index, int step)
{
    // The base class runs first, so the MIDI ports see every step change.
    AudioProcessorNotesBase::steppedParameterChanged (index, step);

    if (index == ParameterLayout::usedWave)
        tone->getLfo().setWave (step);
    else if (index == ParameterLayout::midiInOctave || index == ParameterLayout::midiInNote)
        setTriggerNote (triggerNoteFor (state->midiInOctave.currentStep(), state->midiInNote.currentStep()));
}

int AudioProcessor::triggerNoteFor (int octaveStep, int noteStep) noexcept
{
    // With 12 note steps, octave step 3 and note step 4 give (3 - 1) * 12 + 4 = 28.
    constexpr int notesPerOctave = (int) ParameterLayout::midiInNoteSteps.size(), highestNote = numNotes - 1;

    if (octaveStep == ParameterLayout::allNotesStep)
        return allNotes;

    // The clamp maps any combination past the last note onto highestNote.
    return juce::jmin (highestNote, (octaveStep - 1) * notesPerOctave + noteStep);
}

void AudioProcessor::renderVoice (ToneBase& voice, juce::AudioBuffer<float>& buffer, int start, int count)
{
    auto& s = *state;

    // A zero count skips the copies, but the smoother and voice still run and the position is
    // still reported.
    if (count > 0)
    {
        std::copy_n (buffer.getReadPointer (0, start), count, s.input.left.data());
        std::copy_n (buffer.getReadPointer (1, start), count, s.input.right.data());
    }

    // The mix is handed over as one non-varying sample for the smoother to follow.
    s.mixBuffer.samples[0] = s.mix.storage;
    s.mixBuffer.varying = false;
    smoother->process (count);
    voice.render (count);

    if (count > 0)
    {
        std::copy_n (s.output.left.data(), count, buffer.getWritePointer (0, start));
        std::copy_n (s.output.right.data(), count, buffer.getWritePointer (1, start));
    }

    const auto& lfo = tone->getLfo();
    // Reported after rendering, so it gives the LFO's state at the end of the range.
    reportPlayPosition ((float) lfo.phase(), (float) lfo.rate());
}

std::unique_ptr<juce::AudioProcessorEditor> AudioProcessor::createProductEditor()
{
    return std::make_unique<AudioEditor> (*this);
}

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    // The host takes ownership of the returned processor.
    return new AudioProcessor();
}
