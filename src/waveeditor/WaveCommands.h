#pragma once

#include "WaveModifier.h"
#include "WaveTransforms.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>
#include <vector>

// The curve editor's commands, one row each: what it does to the visible wave's points, whether
// a selection survives it, what it says, its key. The editor's keys and button column read this
// table, so a new command is an enum value, a transform and a row.
struct WaveCommands
{
    struct Input
    {
        const WaveSnapshot& points;
        const PointQueries::Slots& selected;
        const WaveTransforms::GridOptions& grid;
        juce::Random& random;
    };

    // The points afterwards, or nothing when the command does not apply.
    using Transform = std::optional<WaveSnapshot> (*) (const Input&);

    enum class Shift { ignored, up, down };

    struct Command
    {
        WaveModifier id;
        Transform transform;                // none for undo and redo: they restore the history
        bool keepsSelection;                // a kept selection is fitted to the points again
        const char* status;                 // posted after the command ran; none when null
        std::vector<int> keyCodes;          // none for no key
        Shift shift = Shift::ignored;
        bool keyNeedsSelection = false;     // the key does nothing without a selection
        bool consumesKey = false;           // else the key goes on to the host as well
        std::optional<WaveModifier> fine;   // the finer command of a SHIFT-click on its button
    };

    static const std::vector<Command>& all();
    static const Command& of (WaveModifier);
    // The command of a key, or null.
    static const Command* forKey (const juce::KeyPress&);

    static bool restoresHistory (WaveModifier id) noexcept { return id == WaveModifier::Undo || id == WaveModifier::Redo; }
};
