/*
 * Plays a juce::AudioProcessor offline the way a host would, one fixed-size block after another,
 * and measures the CPU time of each processBlock call. The constructor prepares the processor and
 * reserves room for MIDI; render then loops over the track, and for each block clears the shared
 * buffer, lets the caller fill it, gathers the MIDI events that fall in that block, moves the play
 * head and runs the timed call. collectMidi and processTimed both work on the one block buffer and
 * blockMidi, so they must run in that order within each block. applyPendingChanges reuses the same
 * timed path with zero samples.
 */
#include "OfflineRenderer.h"

#include "QuietStderr.h"

#include <ctime>

namespace
{
    constexpr int stereo = 2;
    constexpr double nanosecondsPerSecond = 1.0e9;
    constexpr int midiBytesReserved = 2048; // no allocation for the events of a usual block
}

OfflineRenderer::OfflineRenderer (juce::AudioProcessor& p, TransportPlayHead& head, double sampleRate,
                                  int samplesPerBlock, bool offline)
    : processor (p),
      playHead (head),
      blockSize (samplesPerBlock),
      block (juce::jmax (stereo, p.getTotalNumInputChannels(), p.getTotalNumOutputChannels()), samplesPerBlock)
{
    // The play head is set before prepareToPlay, so the processor can already query the transport
    // while it prepares.
    processor.setPlayHead (&playHead);
    processor.setNonRealtime (offline);
    processor.setRateAndBufferSizeDetails (sampleRate, blockSize);

    // An LV2 plug-in is instantiated again here, with its load-time messages.
    const QuietStderr quiet;
    processor.prepareToPlay (sampleRate, blockSize);
    blockMidi.ensureSize (midiBytesReserved);
}

OfflineRenderer::~OfflineRenderer()
{
    processor.releaseResources();
    processor.setPlayHead (nullptr);
}

void OfflineRenderer::applyPendingChanges()
{
    // Rewinds the transport to 0 and empties the MIDI buffer, so the zero-sample call sees no
    // stale events from an earlier block.
    playHead.setSamplePosition (0);
    blockMidi.clear();
    processTimed (0);
}

OfflineRenderer::Stats OfflineRenderer::render (juce::int64 numSamples, const juce::MidiMessageSequence& midi,
                                                const Callbacks& callbacks)
{
    Stats stats;
    int nextEvent = 0;
    const auto wallStart = juce::Time::getHighResolutionTicks();

    for (juce::int64 position = 0; position < numSamples; position += blockSize)
    {
        // The last block is shorter: with numSamples 1000 and blockSize 512, the blocks hold 512
        // and then 488 samples.
        const auto count = (int) juce::jmin ((juce::int64) blockSize, numSamples - position);

        if (callbacks.beforeBlock)
            callbacks.beforeBlock (position);

        // Clearing first leaves zeros in any channel or sample that readInput does not fill.
        block.clear();
        callbacks.readInput (block, count);
        // nextEvent keeps its value across blocks, so each event of the sequence is read only
        // once.
        collectMidi (midi, nextEvent, position, count);
        playHead.setSamplePosition (position);

        const double seconds = processTimed (count);
        stats.cpuSeconds += seconds;
        stats.worstBlockCpuSeconds = juce::jmax (stats.worstBlockCpuSeconds, seconds);
        ++stats.blocks;

        if (callbacks.blockTimed)
            callbacks.blockTimed (seconds);

        // A plug-in with one output channel plays it on both sides.
        if (processor.getTotalNumOutputChannels() == 1)
            block.copyFrom (1, 0, block, 0, 0, count);

        callbacks.writeOutput (block, count);
        stats.samples += count;

        if (callbacks.progress)
            callbacks.progress (stats.samples, numSamples);
    }

    stats.wallSeconds = juce::Time::highResolutionTicksToSeconds (juce::Time::getHighResolutionTicks() - wallStart);
    return stats;
}

void OfflineRenderer::collectMidi (const juce::MidiMessageSequence& midi, int& next, juce::int64 blockStart, int numSamples)
{
    blockMidi.clear();
    const auto blockEnd = (double) (blockStart + numSamples);

    for (; next < midi.getNumEvents(); ++next)
    {
        const auto& message = midi.getEventPointer (next)->message;

        // The sequence must be sorted by timestamp: the first event at or past the block end stops
        // the loop and stays for the next block.
        if (message.getTimeStamp() >= blockEnd)
            break;

        // Example: blockStart 512, numSamples 512, an event at 700 gets offset 188. A late event
        // (timestamp before blockStart) is clamped to offset 0, and with zero samples every offset
        // is 0.
        const auto offset = juce::jlimit (0, juce::jmax (0, numSamples - 1),
                                          (int) (message.getTimeStamp() - (double) blockStart));
        blockMidi.addEvent (message, offset);
    }
}

double OfflineRenderer::processTimed (int numSamples)
{
    // The view wraps the block's own channel pointers and copies nothing, so the processor writes
    // its output straight into block.
    juce::AudioBuffer<float> view (block.getArrayOfWritePointers(), block.getNumChannels(), numSamples);
    // The callback lock is held the way a host holds it, and it is taken before timing starts so
    // that waiting for it is not counted.
    const juce::ScopedLock lock (processor.getCallbackLock());
    const double start = threadCpuSeconds();
    processor.processBlock (view, blockMidi);
    return threadCpuSeconds() - start;
}

double OfflineRenderer::threadCpuSeconds()
{
    timespec now {};
    clock_gettime (CLOCK_THREAD_CPUTIME_ID, &now);
    // Thread CPU time leaves out any time the thread was not running, unlike wallSeconds in
    // render.
    return (double) now.tv_sec + (double) now.tv_nsec / nanosecondsPerSecond;
}
