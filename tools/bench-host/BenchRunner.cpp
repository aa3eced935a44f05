/*
 * Produces the bench's measurements. It builds the subject list (a pass-through processor, the
 * chosen plug-in, then each other file) and measures resident memory by keeping several instances
 * alive together. It times cases by rendering a looping demo signal through fresh instances, block
 * by block. Each case runs settings.runs times: runOnce returns per-block CPU times, and measure
 * gathers them in BlockTimes to derive the quietest total and the block shares. Signals are cached
 * per sample rate, so every subject and block size at a rate gets the same audio. settings and
 * loader are held by reference and must outlive the runner.
 */
#include "BenchRunner.h"

#include "BlockTimes.h"
#include "DemoSignal.h"
#include "MemoryProbe.h"
#include "OfflineRenderer.h"
#include "PassThroughProcessor.h"
#include "PluginLoader.h"
#include "TransportPlayHead.h"

#include <algorithm>

namespace
{
    // Memory is measured at one fixed configuration for every subject, so the figures compare
    // across plug-ins.
    constexpr double memorySampleRate = 48000.0;
    constexpr int memoryBlockSize = 512;
    constexpr double benchTempo = 120.0;
    constexpr int benchBeatsPerBar = 4;
    constexpr int benchBeatUnit = 4;

    // Plays the signal from its start, over and over.
    OfflineRenderer::Callbacks loopingInput (const juce::AudioBuffer<float>& signal, juce::int64& position)
    {
        OfflineRenderer::Callbacks callbacks;
        // signal and position are captured by reference, so both must outlive the callbacks, and
        // position carries on across render calls. For example, after a warm-up of 11025 samples,
        // the timed render starts reading at sample 11025. The modulo wraps the reads, so any
        // render length works with any signal length.
        callbacks.readInput = [&signal, &position] (juce::AudioBuffer<float>& block, int numSamples)
        {
            for (int i = 0; i < numSamples; ++i, ++position)
                for (int channel = 0; channel < DemoSignal::numChannels; ++channel)
                    block.setSample (channel, i, signal.getSample (channel, (int) (position % signal.getNumSamples())));
        };
        // Output is discarded; only the processing time matters.
        callbacks.writeOutput = [] (const juce::AudioBuffer<float>&, int) {};
        return callbacks;
    }
}

BenchRunner::BenchRunner (const BenchSettings& s, PluginLoader& l) : settings (s), loader (l)
{
}

std::vector<BenchRunner::Subject> BenchRunner::subjects()
{
    std::vector<Subject> all;
    // The baseline is built fresh on each call and ignores the rate and block size.
    all.push_back ({ "pass-through (in-process)", [] (double, int) { return std::make_unique<PassThroughProcessor>(); } });
    // An unset --plugin (a default-constructed juce::File) falls back to
    // PluginLoader::defaultPlugin().
    all.push_back (pluginSubject (settings.plugin == juce::File() ? PluginLoader::defaultPlugin() : settings.plugin));

    for (const auto& other : settings.others)
        all.push_back (pluginSubject (other));

    return all;
}

BenchRunner::Subject BenchRunner::pluginSubject (const juce::File& file)
{
    // The description is looked up once here and copied into the factory, so every later create
    // reuses it. The same lv2Uri applies to every file.
    const auto description = loader.describe (file, settings.lv2Uri);
    // The factory captures the loader by reference, so the loader must outlive every Subject
    // returned.
    auto& pluginLoader = loader;

    return { description.name + " (" + description.pluginFormatName + ")",
             [description, &pluginLoader] (double sampleRate, int blockSize) -> std::unique_ptr<juce::AudioProcessor>
             {
                 return pluginLoader.create (description, sampleRate, blockSize);
             } };
}

const juce::AudioBuffer<float>& BenchRunner::signalAt (double sampleRate)
{
    // The first request at a rate builds settings.seconds of demo signal; later requests return
    // the same buffer. std::map does not move its elements on insert, so references returned
    // earlier stay valid when new rates are added.
    auto found = signals.find (sampleRate);

    if (found == signals.end())
        found = signals.emplace (sampleRate, DemoSignal::make (sampleRate, settings.seconds)).first;

    return found->second;
}

BenchRunner::MemoryResult BenchRunner::measureMemory (const Subject& subject)
{
    struct Running
    {
        std::unique_ptr<juce::AudioProcessor> processor;
        std::unique_ptr<TransportPlayHead> playHead;
        std::unique_ptr<OfflineRenderer> renderer;
    };

    MemoryResult result;
    result.plugin = subject.label;
    result.instances = settings.instances;
    // resetPeak decides the counter for the whole measurement: the peak when it returns true,
    // otherwise the current resident size.
    result.fromPeak = MemoryProbe::resetPeak();
    const auto measureKib = [&] { return result.fromPeak ? MemoryProbe::peakKib() : MemoryProbe::residentKib(); };

    const auto& signal = signalAt (memorySampleRate);
    // The baseline is read after signalAt has built the signal, so the signal's buffer is not
    // charged to the first instance.
    const auto before = measureKib();
    std::vector<Running> running;
    juce::int64 afterFirst = before;

    for (int i = 0; i < settings.instances; ++i)
    {
        // Each instance keeps its processor, play head and renderer in running until the end, so
        // later readings include every earlier instance.
        Running instance;
        instance.processor = subject.create (memorySampleRate, memoryBlockSize);
        instance.playHead = std::make_unique<TransportPlayHead> (memorySampleRate, benchTempo, benchBeatsPerBar, benchBeatUnit);
        instance.renderer = std::make_unique<OfflineRenderer> (*instance.processor, *instance.playHead, memorySampleRate,
                                                               memoryBlockSize, false);
        juce::int64 position = 0;
        // Renders one block, so each instance has processed audio before memory is read.
        instance.renderer->render (memoryBlockSize, {}, loopingInput (signal, position));
        running.push_back (std::move (instance));

        // Main measures memory before any timing, so for a plug-in file this first figure also
        // includes loading its library.
        if (i == 0)
            afterFirst = measureKib();
    }

    const auto afterAll = measureKib();
    result.firstInstanceKib = afterFirst - before;
    // The growth after the first instance is spread evenly, with the remainder dropped. For
    // example, 4 instances with afterFirst at 12000 KiB and afterAll at 15000 KiB give 1000 KiB
    // each. With a single instance, the first figure is repeated.
    result.perInstanceKib = settings.instances > 1 ? (afterAll - afterFirst) / (settings.instances - 1)
                                                   : result.firstInstanceKib;

    // Renderers release their processors before the processors go.
    for (auto& instance : running)
        instance.renderer.reset();

    return result;
}

juce::String BenchRunner::nameOf (Scenario scenario) const
{
    switch (scenario)
    {
        case Scenario::steady:                return "steady";
        case Scenario::programChange:         return "program-change";
        // Putting the block count in the name keeps the JSON case key distinct for each setting.
        case Scenario::programChangeInBlocks: return "program-change-" + juce::String (settings.programChangeBlocks) + "-blocks";
    }

    return {};
}

juce::int64 BenchRunner::programChangeInterval (Scenario scenario, double sampleRate, int blockSize) const
{
    switch (scenario)
    {
        case Scenario::steady:                return 0;
        // Truncates to whole samples: 0.1 s at 44100 Hz gives 4410. The block variant with 5
        // blocks of 128 gives 640.
        case Scenario::programChange:         return (juce::int64) (settings.programChangeSeconds * sampleRate);
        case Scenario::programChangeInBlocks: return (juce::int64) settings.programChangeBlocks * blockSize;
    }

    return 0;
}

BenchRunner::CaseResult BenchRunner::measure (const Subject& subject, double sampleRate, int blockSize, Scenario scenario)
{
    BlockTimes times;
    double leastCpuSeconds = 0.0;

    // Every run gets a fresh instance from runOnce. Only the smallest CPU total is kept, so
    // cpuPerSecond and realTimeFactor describe the quietest run, not an average.
    for (int run = 0; run < settings.runs; ++run)
    {
        auto blockSeconds = runOnce (subject, sampleRate, blockSize, scenario);
        double cpuSeconds = 0.0;

        for (const auto seconds : blockSeconds)
            cpuSeconds += seconds;

        leastCpuSeconds = run == 0 ? cpuSeconds : juce::jmin (leastCpuSeconds, cpuSeconds);
        times.addRun (std::move (blockSeconds));
    }

    CaseResult result;
    result.plugin = subject.label;
    result.scenario = nameOf (scenario);
    result.sampleRate = sampleRate;
    result.blockSize = blockSize;
    result.runs = settings.runs;
    // The audio length is taken from the signal actually rendered rather than from
    // settings.seconds.
    result.audioSeconds = (double) signalAt (sampleRate).getNumSamples() / sampleRate;
    result.cpuPerSecond = leastCpuSeconds / result.audioSeconds;
    // The 1e-9 floor keeps a CPU total of zero from dividing by zero.
    result.realTimeFactor = result.audioSeconds / juce::jmax (1.0e-9, leastCpuSeconds);

    // Each block's time is compared with its real-time budget. For example, 512 samples at 48000
    // Hz last 10.67 ms, so a block taking 2.1 ms is a share of about 0.197.
    const double blockPeriod = (double) blockSize / sampleRate;
    const auto least = times.leastPerBlock();
    result.worstBlockShare = times.worstOfAnyRun() / blockPeriod;
    result.worstLeastBlockShare = BlockTimes::worst (least) / blockPeriod;
    result.rareBlockShare = BlockTimes::exceededByOneInAThousand (least) / blockPeriod;
    return result;
}

std::vector<double> BenchRunner::runOnce (const Subject& subject, double sampleRate, int blockSize, Scenario scenario)
{
    auto processor = subject.create (sampleRate, blockSize);
    TransportPlayHead playHead (sampleRate, benchTempo, benchBeatsPerBar, benchBeatUnit);
    OfflineRenderer renderer (*processor, playHead, sampleRate, blockSize, false);

    const auto& signal = signalAt (sampleRate);
    juce::int64 position = 0;
    auto callbacks = loopingInput (signal, position);
    // The warm-up is not timed: blockTimed and beforeBlock are still unset, so first-call costs
    // and program changes stay out of the figures.
    renderer.render ((juce::int64) (warmUpSeconds * sampleRate), {}, callbacks);

    const auto changeEvery = programChangeInterval (scenario, sampleRate, blockSize);
    juce::int64 nextChange = changeEvery;

    if (changeEvery > 0)
        callbacks.beforeBlock = [&] (juce::int64 blockStart)
        {
            // Changes happen only at block starts. With 4410 samples between changes and blocks of
            // 512, the first change lands on the block starting at 4608, and the next is due at
            // 8820, so the schedule does not drift. jmax keeps the modulo from dividing by zero
            // when a processor reports no programs.
            if (blockStart < nextChange)
                return;

            nextChange += changeEvery;
            const auto numPrograms = juce::jmax (1, processor->getNumPrograms());
            processor->setCurrentProgram ((processor->getCurrentProgram() + 1) % numPrograms);
        };

    const auto numSamples = (juce::int64) signal.getNumSamples();
    std::vector<double> blockSeconds;
    // One slot per full block, plus one for a final partial block.
    blockSeconds.reserve ((size_t) (numSamples / blockSize + 1));
    callbacks.blockTimed = [&blockSeconds] (double seconds) { blockSeconds.push_back (seconds); };
    renderer.render (numSamples, {}, callbacks);
    return blockSeconds;
}
