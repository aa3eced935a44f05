#include "WaveProcessor.h"

#include "../events/Event.h"
#include "../events/EventKinds.h"
#include "../processor/AudioProcessorBase.h"

WaveProcessor::WaveProcessor (AudioProcessorBase& owner)
    : AudioProcessorMixin (owner)
{
    subscribe (EventKinds::programLoaded);

    // Every wave borrows the processor's shared blocks directly.
    for (size_t w = 0; w < waves.size(); ++w)
    {
        waves[w] = std::make_unique<Wave> (owner, state->waves[w], &owner.getEventDispatcher());
        waveState.displayTables[w] = &waves[w]->displayTable;
        waveState.displayFlags[w] = &waves[w]->displayUpdated;
    }
}

void WaveProcessor::respond (const Event& event)
{
    // Posted on whichever thread loaded the program, often not the editor's: only a request is
    // recorded here, and the message thread empties the histories before it next touches them.
    if (event.getKind() == EventKinds::programLoaded)
        waveState.requestHistoryClear();
}

//==============================================================================
void WaveProcessor::registerParameters()
{
    // In index order, which puts slots 1 ... 20 of every wave before slots 21 ... 40.
    using Layout = ParameterLayout;

    for (int index = Layout::firstPointParameter; index < Layout::numParameters; ++index)
    {
        const auto point = Layout::pointAt (index);
        auto& record = state->waves[(size_t) point.wave].field (point.slot, point.field);
        record.group = point.wave;
        processor->registerParameter (record, Layout::nameOf (index), ParameterRecord::wavePoint);
    }

    waveState.firstPointParameter = state->waves[0].x (0).index;
}

void WaveProcessor::pointParameterChanged (int index)
{
    const auto* record = processor->getParameterRecord (index);

    if (record == nullptr || record->kind != ParameterRecord::wavePoint)
        return;

    if (auto* wave = getWave (record->group))
        wave->dirty = true;
}

void WaveProcessor::beginBlock (juce::AudioBuffer<float>& buffer)
{
    // Work in proportion to the block keeps the rebuild's share of real time the same at every
    // block size; the idle tick's one-sample buffer gets one slice.
    advanceRebuilds (juce::jmax (1, buffer.getNumSamples() / samplesPerSlice));
}

void WaveProcessor::finishPendingWork()
{
    // Off the audio thread: under the callback lock no processing call runs meanwhile, so the
    // queue and the tables are this thread's alone.
    const juce::ScopedLock lock (processor->getCallbackLock());
    processor->drainParameterQueue();

    while (waveToAdvance() != nullptr)
        advanceRebuilds (1);
}

void WaveProcessor::advanceRebuilds (int slices) noexcept
{
    for (; slices > 0; --slices)
    {
        auto* wave = waveToAdvance();

        if (wave == nullptr)
            return;

        rebuilding = wave;

        if (wave->isMidRebuild())
            wave->updateStep();
        else
            start (*wave);
    }
}

Wave* WaveProcessor::waveToAdvance() noexcept
{
    // A wave between its control polygon and its levels goes on first. Then the played wave, so
    // that an edit is heard soon, but not twice in a row while another waits: a host automating
    // the played wave in every block would keep the others on their old levels for good. The
    // others take their turns in rotation.
    if (rebuilding != nullptr && rebuilding->isMidRebuild())
        return rebuilding;

    auto* played = getWave (state->usedWave.currentStep());
    const bool playedWaits = played != nullptr && played->isRebuilding();

    if (playedWaits && lastStarted != played)
        return played;

    if (auto* next = nextInTurn (played))
        return next;

    return playedWaits ? played : nullptr;
}

const Wave* WaveProcessor::builtTwinOf (const Wave& wave) const noexcept
{
    // Programs often draw several waves alike: the first is built, the others copy it.
    for (auto& other : waves)
        if (other.get() != &wave && other->tables->hasPoints && ! other->isRebuilding() && wave.hasPointsOf (*other))
            return other.get();

    return nullptr;
}

Wave* WaveProcessor::nextInTurn (const Wave* played) noexcept
{
    for (int i = 0; i < numWaves; ++i)
    {
        auto* wave = waves[(size_t) ((turn + i) % numWaves)].get();

        if (wave != played && wave->isRebuilding())
            return wave;
    }

    return nullptr;
}

void WaveProcessor::start (Wave& wave) noexcept
{
    lastStarted = &wave;

    for (int w = 0; w < numWaves; ++w)
        if (waves[(size_t) w].get() == &wave && w != state->usedWave.currentStep())
            turn = (w + 1) % numWaves;

    if (auto* twin = builtTwinOf (wave))
        wave.copyBuild (*twin);
    else
        wave.updateStep();
}

Wave* WaveProcessor::getWave (int waveIndex)
{
    return juce::isPositiveAndBelow (waveIndex, numWaves) ? waves[(size_t) waveIndex].get() : nullptr;
}
