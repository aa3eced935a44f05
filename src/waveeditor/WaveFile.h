#pragma once

#include "../dsp/WaveSnapshot.h"

#include <juce_core/juce_core.h>

#include <optional>

// One wave as a small text a producer can keep, send or paste: JSON with a format name and
// version, the program the wave came from, and all 40 point slots (X step, Y, type), the empty
// ones too, as the copy buffer holds them.
//
//   { "format": "Orvanta2 wave", "version": 1, "program": "Swoosh",
//     "points": [ { "x": 0, "y": 0.5, "type": 3 }, { "x": 2048, "y": 1.0, "type": 1 }, ... ] }
struct WaveFile
{
    static constexpr const char* formatName = "Orvanta2 wave";
    static constexpr int version = 1;
    static constexpr const char* extension = ".o2wave";
    static constexpr const char* notAWave = "This is not an Orvanta2 wave file.";

    static juce::String toText (const WaveSnapshot&, const juce::String& programName);

    // The points of a wave file's text, or why there are none: the error is the message to show.
    struct Read
    {
        std::optional<WaveSnapshot> points;
        juce::String error;
    };

    static Read fromText (const juce::String&);
};
