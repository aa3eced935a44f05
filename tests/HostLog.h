/*
 * Subscribes to parameters and keeps every value change and gesture edge as a string, in arrival
 * order. The tests then count or scan these strings. The destructor unsubscribes from every
 * parameter, whichever constructor was used.
 */
#pragma once

// What the host hears of some parameters, or of all, in order: "begin 2", "2=0.5", "end 2".

#include <juce_audio_processors/juce_audio_processors.h>

#include <algorithm>
#include <vector>

struct HostLog : juce::AudioProcessorParameter::Listener
{
    HostLog (juce::AudioProcessor& p, std::initializer_list<int> indices) : processor (p)
    {
        // The indices are positions in getParameters(), the same numbers that later appear in the
        // entries.
        for (const int i : indices)
            processor.getParameters()[i]->addListener (this);
    }

    explicit HostLog (juce::AudioProcessor& p) : processor (p)
    {
        for (auto* parameter : processor.getParameters())
            parameter->addListener (this);
    }

    ~HostLog() override
    {
        for (auto* parameter : processor.getParameters())
            parameter->removeListener (this);
    }

    // Values are formatted by juce::String (float), so count needs the exact same text to match.
    void parameterValueChanged (int i, float value) override { entries.push_back (juce::String (i) + "=" + juce::String (value)); }
    void parameterGestureChanged (int i, bool starting) override { entries.push_back ((starting ? "begin " : "end ") + juce::String (i)); }

    int count (const juce::String& entry) const { return (int) std::count (entries.begin(), entries.end(), entry); }

    // Every write of the parameter lies between one begin and its end.
    bool writesSitInGestures (int index) const
    {
        // For example, "begin 2", "2=0.5", "end 2" passes, while "2=0.5" before any "begin 2"
        // fails at once.
        bool open = false;

        for (const auto& e : entries)
        {
            if (e == "begin " + juce::String (index))
                open = true;
            else if (e == "end " + juce::String (index))
                open = false;
            else if (e.startsWith (juce::String (index) + "=") && ! open)
                return false;
        }

        // A gesture still open at the end also fails.
        return ! open;
    }

    juce::AudioProcessor& processor;
    std::vector<juce::String> entries;
};
