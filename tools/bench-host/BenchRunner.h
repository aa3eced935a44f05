#pragma once

#include "BenchSettings.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>
#include <map>
#include <memory>
#include <vector>

class PluginLoader;

// Measures each plug-in the way a host plays it: fresh instances, prepared at a sample rate and
// block size, fed a stereo signal block after block on this thread.
class BenchRunner
{
public:
    struct Subject
    {
        juce::String label;
        std::function<std::unique_ptr<juce::AudioProcessor> (double sampleRate, int blockSize)> create;
    };

    // Steady playback, a program change every programChangeSeconds of audio, or one every
    // programChangeBlocks blocks.
    enum class Scenario { steady, programChange, programChangeInBlocks };
    static constexpr Scenario scenarios[] = { Scenario::steady, Scenario::programChange, Scenario::programChangeInBlocks };

    struct CaseResult
    {
        juce::String plugin;
        juce::String scenario; // "steady", "program-change" or "program-change-N-blocks"
        double sampleRate = 0.0;
        int blockSize = 0;
        int runs = 0;
        double audioSeconds = 0.0;
        double cpuPerSecond = 0.0;   // CPU seconds per second of audio, in the quietest run
        double realTimeFactor = 0.0; // seconds of audio per CPU second, in the same run
        double worstBlockShare = 0.0; // the slowest block of any run, over the block's period
        // On a shared or virtual machine the single worst block is often another process's
        // interruption. Each block's least time over the runs leaves that out: the worst of
        // those, and the one that only one in a thousand exceeds.
        double worstLeastBlockShare = 0.0;
        double rareBlockShare = 0.0;
    };

    struct MemoryResult
    {
        juce::String plugin;
        int instances = 0;
        juce::int64 firstInstanceKib = 0; // with the library's code and data
        juce::int64 perInstanceKib = 0;   // each further instance
        bool fromPeak = false;            // VmHWM; else VmRSS
    };

    static constexpr double warmUpSeconds = 0.25;

    BenchRunner (const BenchSettings& settings, PluginLoader& loader);

    // The pass-through baseline, the plug-in, then the other plug-in files.
    std::vector<Subject> subjects();

    MemoryResult measureMemory (const Subject& subject);
    // Runs the case settings.runs times, each with a fresh instance.
    CaseResult measure (const Subject& subject, double sampleRate, int blockSize, Scenario scenario);

private:
    // The CPU time of each block of one run.
    std::vector<double> runOnce (const Subject& subject, double sampleRate, int blockSize, Scenario scenario);
    juce::String nameOf (Scenario scenario) const;
    // Samples between program changes; 0 for none.
    juce::int64 programChangeInterval (Scenario scenario, double sampleRate, int blockSize) const;

    Subject pluginSubject (const juce::File& file);
    const juce::AudioBuffer<float>& signalAt (double sampleRate);

    const BenchSettings& settings;
    PluginLoader& loader;
    std::map<double, juce::AudioBuffer<float>> signals;
};
