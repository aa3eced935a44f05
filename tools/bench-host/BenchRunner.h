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
        double audioSeconds = 0.0;
        double cpuPerSecond = 0.0;   // CPU seconds per second of audio
        double realTimeFactor = 0.0; // seconds of audio per CPU second
        double worstBlockShare = 0.0; // the slowest block's CPU time over the block's period
        // The same for the block that only one in a thousand exceeds: on a shared or virtual
        // machine the single worst block is often another process's interruption.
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
    CaseResult measure (const Subject& subject, double sampleRate, int blockSize, Scenario scenario);

    // The value that one in a thousand of the values exceeds.
    static double exceededByOneInAThousand (std::vector<double> values);

private:
    juce::String nameOf (Scenario scenario) const;
    // Samples between program changes; 0 for none.
    juce::int64 programChangeInterval (Scenario scenario, double sampleRate, int blockSize) const;

    Subject pluginSubject (const juce::File& file);
    const juce::AudioBuffer<float>& signalAt (double sampleRate);

    const BenchSettings& settings;
    PluginLoader& loader;
    std::map<double, juce::AudioBuffer<float>> signals;
};
