/*
 * Feeds the audio thread's input and output spans into a single ScopeTraceSet, positioned by the
 * LFO set as source. For each span, captureInput first applies any clear the message thread
 * requested, then, while capturing, aligns every trace to the LFO's next start and writes the
 * input pair. captureOutput writes the output pair without realigning, so it depends on
 * captureInput running first for the same span. Every write to the traces happens between
 * beginWrite and endWrite.
 */
#include "OscilloscopeProcessor.h"

#include "../processor/AudioProcessorBase.h"
#include "WaveLfo.h"


OscilloscopeProcessor::OscilloscopeProcessor (AudioProcessorBase& owner)
    : AudioProcessorMixin (owner)
{
    // The only trace set, given the zoom parameter's record; getScopeTraces reaches it as slot 0.
    traceSets.push_back (std::make_unique<ScopeTraceSet> (*this, &state->oscilloscopeZoom));
}

void OscilloscopeProcessor::registerParameters()
{
    processor->registerParameter (state->oscilloscopeZoom, ParameterLayout::nameOf (ParameterLayout::oscilloscopeZoom),
                                  ParameterRecord::plain);
}

void OscilloscopeProcessor::setScopeSource (int slot, WaveLfo* lfo)
{
    // Other slots are ignored; a null lfo stops capture, since capturing() needs a source.
    if (slot == 0)
        source = lfo;
}

ScopeTraceSet* OscilloscopeProcessor::getScopeTraces (int slot)
{
    // Any slot outside the vector, negative ones included, gives null.
    return juce::isPositiveAndBelow (slot, (int) traceSets.size()) ? traceSets[(size_t) slot].get() : nullptr;
}

void OscilloscopeProcessor::setScopeCaptureEnabled (bool enabled)
{
    // Only the change from off to on posts a clear; the audio thread carries it out in its next
    // captureInput.
    if (enabled && ! captureEnabled.load (std::memory_order_relaxed))
        for (auto& traces : traceSets)
            traces->requestClear();

    captureEnabled.store (enabled, std::memory_order_relaxed);
}

//==============================================================================
bool OscilloscopeProcessor::capturing() const noexcept
{
    // While a one-shot cycle holds its end value the picture stays as it is.
    return source != nullptr && captureEnabled.load (std::memory_order_relaxed) && ! source->isHolding();
}

void OscilloscopeProcessor::alignTraces (ScopeTraceSet& traces) const noexcept
{
    // Where the LFO's next render call starts, so the span lines up with what that call plays.
    const auto start = source->nextStart();
    const auto rate = (float) start.rate;

    for (int t = 0; t < ScopeTraceSet::numTraces; ++t)
    {
        auto& trace = traces.trace (t);
        // Phase times the column count gives the start column: a phase of 0.25 with 400 columns
        // starts at column 100.
        trace.setPosition (start.phase * trace.getColumns());
        trace.setSpeed (rate);
    }
}

void OscilloscopeProcessor::captureChannels (ScopeTraceSet& traces, const juce::AudioBuffer<float>& buffer, int start,
                                             int count, int leftTrace, int rightTrace) const noexcept
{
    // An empty span, or one running past the buffer, writes nothing.
    if (buffer.getNumChannels() < 1 || start < 0 || count <= 0 || start + count > buffer.getNumSamples())
        return;

    // A mono configuration shows channel 0 in both traces.
    const bool stereo = processor->getTotalNumInputChannels() >= 2 && buffer.getNumChannels() >= 2;
    traces.trace (leftTrace).capture (buffer.getReadPointer (0, start), count);
    traces.trace (rightTrace).capture (buffer.getReadPointer (stereo ? 1 : 0, start), count);
}

void OscilloscopeProcessor::captureInput (juce::AudioBuffer<float>& buffer, int start, int count)
{
    auto& traces = *traceSets.front();
    // Applied before the capturing check, so a pending clear takes effect even while the LFO holds
    // or no source is set.
    traces.applyRequestedClear();

    if (! capturing())
        return;

    traces.beginWrite();
    alignTraces (traces);
    captureChannels (traces, buffer, start, count, ScopeTraceSet::inputLeft, ScopeTraceSet::inputRight);
    traces.endWrite();
}

void OscilloscopeProcessor::captureOutput (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&, int start, int count)
{
    // There is no alignment here: the output traces keep the positions captureInput set for this
    // span.
    if (! capturing())
        return;

    auto& traces = *traceSets.front();
    traces.beginWrite();
    captureChannels (traces, buffer, start, count, ScopeTraceSet::outputLeft, ScopeTraceSet::outputRight);
    traces.endWrite();
}

void OscilloscopeProcessor::noteStarted()
{
    // The synced types keep their place at a note; every other type starts a new picture.
    if (source == nullptr || ! source->restartsAtNotes())
        return;

    // Clears directly on the audio thread, inside a write bracket, instead of posting a request.
    for (auto& traces : traceSets)
    {
        traces->beginWrite();
        traces->clearAll();
        traces->endWrite();
    }
}
