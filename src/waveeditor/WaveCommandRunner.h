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

    WaveCommandRunner (WaveState&, const WavePointWriter&, SelectionController&, bool fixedGrid, StatusPoster);

    // Undo and redo only for a curve editor that edits.
    void setHistoryEnabled (bool enabled) noexcept { historyEnabled = enabled; }

    void run (WaveModifier, int wave);
    void copy (int wave);
    void paste (int wave);
    void flip (int wave);

private:
    void restore (int wave, const std::optional<WaveSnapshot>&, const char* nothingMessage);

    WaveState& state;
    const WavePointWriter& writer;
    SelectionController& selection;
    bool fixedGrid, historyEnabled = true;
    StatusPoster postStatus;
    juce::Random random { juce::Time::currentTimeMillis() };
};
