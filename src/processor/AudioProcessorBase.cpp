/*
 * Host-facing plumbing shared by the product processor: a stereo-only bus layout, parameter
 * registration with stable host IDs, a parameter store written from host and GUI and drained
 * during processing and idle, program bank load and save, and block rendering in bounded ranges. A
 * derived constructor registers its parameters and then calls finishConstruction, which loads
 * program 0, drains, marks the store ready, records defaults and starts the idle timer.
 * processBlock drains queued changes, reads the transport, merges MIDI and renders range by range.
 * When the host stops calling, the idle tick does the draining and wave work instead. Status text
 * and program loads are posted as events.
 */
#include "AudioProcessorBase.h"

#include "../events/ActionEvent.h"
#include "../events/EventKinds.h"
#include "HostParameter.h"
#include "HostProcessingCall.h"

const juce::String AudioProcessorBase::bankRefusedMessage =
    "Unable to load bank. It has been saved with a newer version of the software.";
const juce::String AudioProcessorBase::presetRefusedMessage =
    "Unable to load preset. It has been saved with a newer version of the software.";
const juce::String AudioProcessorBase::presetLoadedMessage = "Loaded preset.";

AudioProcessorBase::AudioProcessorBase()
    : juce::AudioProcessor (BusesProperties()
                                .withInput ("Input", juce::AudioChannelSet::stereo(), true)
                                .withOutput ("Output", juce::AudioChannelSet::stereo(), true)),
      // The dispatcher member is built below; the handler only keeps its address until then.
      EventHandler (dispatcher)
{
}

AudioProcessorBase::~AudioProcessorBase()
{
    // Members then bases go in reverse order: the nodes before the dispatcher they post to, and
    // all of them before AudioNode frees the shared blocks they borrow.
    stopIdleTick();
}

void AudioProcessorBase::finishConstruction()
{
    // Loads program 0 without notifying the host.
    loadProgram (0, false);
    // Applies the queued writes, so the values read below are program 0's.
    drainParameterQueue();
    store.markReady();

    // Each host parameter's default becomes program 0's value.
    for (int i = 0; i < store.size(); ++i)
        hostParameters[(size_t) i]->setDefaultValue (store.valueOf (i));

    // Each tick first delivers any pending host display update, then idles with the current
    // millisecond counter.
    idleTimer.start (idleIntervalMs, [this]
    {
        deliverHostDisplayUpdate();
        idleTick (juce::Time::getApproximateMillisecondCounter());
    });
}

void AudioProcessorBase::prepareToPlay (double sampleRate, int)
{
    // The block size does not matter: rendering never takes more than maxRangeLength at a time.
    context->setSampleRate (sampleRate);

    // Called from inside a processing call (a VST 2 host that processes without resuming first),
    // this is the audio thread: the queued changes and rebuilds are left to the processing calls,
    // which drain and rebuild in bounded slices, instead of finishing them here under the lock.
    if (waveProcessor != nullptr && ! HostProcessingCall::isInside())
        waveProcessor->finishPendingWork();

    postAction (EventKinds::processingPrepared);
}

void AudioProcessorBase::releaseResources()
{
    postAction (EventKinds::processingReleased);
}

std::unique_ptr<juce::AudioProcessorEditor> AudioProcessorBase::createProductEditor()
{
    return nullptr;
}

juce::AudioProcessorEditor* AudioProcessorBase::createEditor()
{
    // The base version returns nullptr, so a product that does not override it has no editor.
    auto editor = createProductEditor();

    // The editor set its change receiver as it was built; it opens with every current value.
    if (editor != nullptr)
        store.handCurrentValuesToReceiver();

    // Ownership passes to the host through the raw pointer.
    return editor.release();
}

void AudioProcessorBase::setPlayPositionReceiver (PlayPositionReceiver* receiver)
{
    if (receiver == nullptr)
        playPositionReceiver.clearAndWait();
    else
        playPositionReceiver.set (receiver);
}

bool AudioProcessorBase::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    // Only exactly one stereo input bus with one stereo output bus is accepted.
    return layouts.inputBuses.size() == 1 && layouts.outputBuses.size() == 1
        && layouts.getMainInputChannelSet() == juce::AudioChannelSet::stereo()
        && layouts.getMainOutputChannelSet() == juce::AudioChannelSet::stereo();
}

void AudioProcessorBase::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
{
    juce::ScopedNoDenormals noDenormals;
    // idleTick reads this stamp to tell when the host has stopped processing.
    lastProcessTime.store (juce::Time::getApproximateMillisecondCounter(), std::memory_order_relaxed);

    // Host and GUI changes are applied before the block renders, so the whole block uses the
    // latest values.
    drainParameterQueue();
    context->readHostPosition (getPlayHead());

    if (midiPorts != nullptr)
        midiPorts->mergeMidiInput (midi);

    processMidi (midi);

    if (waveProcessor != nullptr)
        waveProcessor->beginBlock (buffer);

    renderInRanges (buffer, midi);

    if (midiPorts != nullptr)
        midiPorts->endBlock (buffer, midi);
}

void AudioProcessorBase::renderInRanges (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
{
    // While a range renders, the transport stands at the range's first sample.
    const int numSamples = buffer.getNumSamples();

    for (int start = 0; start < numSamples; start += maxRangeLength)
    {
        // If maxRangeLength were 256, a 1000-sample block would render as 256, 256, 256 and 232.
        const int count = juce::jmin (maxRangeLength, numSamples - start);
        renderRange (buffer, midi, start, count);
        // The transport advances after each range, so the next range starts where this one ended.
        context->advanceTransport (count);
    }
}

void AudioProcessorBase::steppedParameterChanged (int index, int step)
{
    if (midiPorts != nullptr)
        midiPorts->steppedParameterChanged (index, step);
}

void AudioProcessorBase::deliverHostDisplayUpdate()
{
    // exchange reads and clears the flag in one step, so several requests between ticks produce
    // one update.
    if (hostDisplayUpdatePending.exchange (false, std::memory_order_acq_rel))
        updateHostDisplay (ChangeDetails().withProgramChanged (true));
}

void AudioProcessorBase::idleTick (juce::uint32 now)
{
    // Unsigned difference, so the counter's wrap-around after 49 days does not stop the tick.
    if (now - getLastProcessTime() <= hostSilenceBeforeIdleMs)
        return;

    if (isNonRealtime())
        return;

    // A try-lock, so the message thread never waits on the audio callback; while the callback
    // holds the lock, this tick is skipped.
    const juce::ScopedTryLock lock (getCallbackLock());

    if (! lock.isLocked())
        return;

    drainParameterQueue();

    // The scratch buffer lets the wave processor do its per-block work without host audio.
    if (waveProcessor != nullptr)
        waveProcessor->beginBlock (idleScratch);
}

//==============================================================================
void AudioProcessorBase::registerParameter (ParameterRecord& record, const juce::String& name, int kind)
{
    const int index = store.add (record, name, kind);

    // The ID is what saved host sessions refer to, so it is made of what never changes: the index
    // (first, so hosts that sort parameters by ID keep their order) and the name.
    const auto slug = kind == ParameterRecord::placeholder ? juce::String ("reserved")
                                                           : name.toLowerCase().replaceCharacters (" .", "__");
    const auto id = juce::String::formatted ("p%04d_", index) + slug;
    auto hostParameter = std::make_unique<HostParameter> (*this, index, id, name);
    // A raw pointer is kept for notifications; addParameter takes ownership.
    hostParameters[(size_t) index] = hostParameter.get();
    addParameter (hostParameter.release());
}

void AudioProcessorBase::addReservedParameters (int n)
{
    // Each placeholder is a fresh record created by the store.
    for (int i = 0; i < n; ++i)
        registerParameter (store.createPlaceholder(), ParameterLayout::placeholderName, ParameterRecord::placeholder);
}

const juce::String AudioProcessorBase::getParameterName (int index)
{
    const auto* record = store.recordAt (index);
    // An index with no record gives an empty name.
    return record != nullptr ? record->name : juce::String();
}

juce::String AudioProcessorBase::getParameterName (int index, int maximumLength)
{
    return getParameterName (index).substring (0, maximumLength);
}

float AudioProcessorBase::getParameter (int index)
{
    return store.valueOf (index);
}

const juce::String AudioProcessorBase::getParameterText (int index)
{
    return HostParameter::formatValue (getParameter (index));
}

juce::String AudioProcessorBase::getParameterText (int index, int maximumLength)
{
    return getParameterText (index).substring (0, maximumLength);
}

void AudioProcessorBase::setParameter (int index, float value)
{
    // Host writes go into the store and take effect when it is drained.
    store.writeFromHost (index, value);
}

void AudioProcessorBase::setParameterFromGui (int index, float value, bool notifyHost)
{
    // An invalid index is ignored, so hostParameters is never indexed out of range.
    if (! store.isValidIndex (index))
        return;

    store.writeFromGui (index, value);

    if (notifyHost)
        hostParameters[(size_t) index]->sendValueChangedMessageToListeners (ParameterStore::normalized (value));
}

void AudioProcessorBase::setParameterStepFromGui (int index, int step)
{
    // The step becomes a value through the record's step count; an index with no record does
    // nothing.
    if (auto* record = getParameterRecord (index))
        setParameterFromGui (index, ParameterRecord::valueOfStep (step, record->steps), true);
}

void AudioProcessorBase::parameterStepApplied (int index, const ParameterRecord& record, int step)
{
    steppedParameterChanged (index, step);

    // Wave-point records also tell the wave processor, after the stepped hook has run.
    if (record.kind == ParameterRecord::wavePoint && waveProcessor != nullptr)
        waveProcessor->pointParameterChanged (index);
}

void AudioProcessorBase::parameterValueApplied (int index, const ParameterRecord& record, float value)
{
    continuousParameterChanged (index, value);

    if (record.kind == ParameterRecord::wavePoint && waveProcessor != nullptr)
        waveProcessor->pointParameterChanged (index);
}

//==============================================================================
const juce::String AudioProcessorBase::getProgramName (int index)
{
    return programs.nameOf (index);
}

void AudioProcessorBase::changeProgramName (int index, const juce::String& newName)
{
    // The display is updated only when rename reports success.
    if (programs.rename (index, newName))
        requestHostDisplayUpdate();
}

void AudioProcessorBase::storeCurrentProgram()
{
    programs.storeCurrent (store);
}

void AudioProcessorBase::getStateInformation (juce::MemoryBlock& block)
{
    // The live values go into the current program first, so the saved bank includes unsaved edits.
    storeCurrentProgram();
    programs.writeBank (block, savesCurrentProgramWithState());
}

void AudioProcessorBase::getCurrentProgramStateInformation (juce::MemoryBlock& block)
{
    storeCurrentProgram();
    programs.writeCurrentProgram (block);
}

void AudioProcessorBase::setStateInformation (const void* data, int size)
{
    // Null or empty data is ignored.
    if (data == nullptr || size <= 0)
        return;

    if (! programs.readBank (data, (size_t) size))
    {
        // On a refused bank, only the status text is posted and no program is loaded.
        postString (EventKinds::statusText, bankRefusedMessage);
        return;
    }

    // Loads the bank's current program, notifying the host only when hostNeedsValuesAfterStateLoad
    // says so.
    loadProgram (programs.current(), hostNeedsValuesAfterStateLoad());
}

void AudioProcessorBase::setCurrentProgramStateInformation (const void* data, int size)
{
    if (data == nullptr || size <= 0)
        return;

    if (! programs.readCurrentProgram (data, (size_t) size))
    {
        postString (EventKinds::statusText, presetRefusedMessage);
        return;
    }

    loadProgram (programs.current(), hostNeedsValuesAfterStateLoad());
    postString (EventKinds::statusText, presetLoadedMessage);
}

void AudioProcessorBase::loadProgram (int index, bool notifyHost)
{
    if (! ProgramBank::isValid (index))
        return;

    // Switching programs saves the edits into the program being left. Reloading the current index
    // skips this, so the stored values replace the live ones.
    if (index != programs.current())
        storeCurrentProgram();

    // Queued writes are dropped so that older changes do not land on top of the new program's
    // values.
    store.discardPending();
    programs.setCurrent (index);

    const auto& program = programs.program (index);
    for (int i = 0; i < store.size(); ++i)
        setParameterFromGui (i, program.values[(size_t) i], notifyHost);

    postString (EventKinds::programLoaded, {});
    // The update is delivered by the next idle tick.
    requestHostDisplayUpdate();
}
