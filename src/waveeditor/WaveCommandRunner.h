#pragma once

#include "../dsp/WaveState.h"
#include "SelectionController.h"
#include "WaveCommands.h"
#include "WavePointWriter.h"

#include <functional>

// Carries out the curve editor's commands on a wave: the table's transforms, undo and redo,
// copy, paste and flip. Each writes through the point writer, then fits or removes the selection
// and says what happened. The caller makes the call one undo step.
class WaveCommandRunner
{
public:
    using StatusPoster = std::function<void (const juce::String&)>;
    using ProgramName = std::function<juce::String()>;

    WaveCommandRunner (WaveState&, const WavePointWriter&, SelectionController&, bool fixedGrid, StatusPoster,
                       ProgramName);

    // Undo and redo only for a curve editor that edits.
    void setHistoryEnabled (bool enabled) noexcept { historyEnabled = enabled; }

    void run (WaveModifier, int wave);
    // The copy buffer, and a wave file's text on the system clipboard; paste prefers the clipboard
    // when it holds a wave.
    void copy (int wave);
    void paste (int wave);
    void flip (int wave);
    // A wave file's text for the wave; the message to show when it is refused, and then nothing changes.
    juce::String load (int wave, const juce::String& text);
    juce::String waveText (int wave) const;

private:
    void restore (int wave, const std::optional<WaveSnapshot>&, const char* nothingMessage);

    WaveState& state;
    const WavePointWriter& writer;
    SelectionController& selection;
    bool fixedGrid, historyEnabled = true;
    StatusPoster postStatus;
    ProgramName programName;
    juce::Random random { juce::Time::currentTimeMillis() };
};
