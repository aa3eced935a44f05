/*
 * Builds the command table and the lookups over it. Transform is a plain function pointer, so
 * small adapters give each WaveTransforms call the common Input signature. Templates bake
 * direction and step size into separate functions, one per row. of finds a row by id. forKey scans
 * rows in table order and returns the first whose key code and Shift rule both match, so row order
 * decides between rows sharing a key.
 */
#include "WaveCommands.h"

#include <algorithm>

namespace
{
    using M = WaveModifier;
    using K = juce::KeyPress;
    using Input = WaveCommands::Input;
    using Shift = WaveCommands::Shift;

    std::optional<WaveSnapshot> deletePoints (const Input& in) { return WaveTransforms::deletePoints (in.points, in.selected); }
    std::optional<WaveSnapshot> sine (const Input& in) { return WaveTransforms::sine (in.points); }
    std::optional<WaveSnapshot> triangle (const Input& in) { return WaveTransforms::triangle (in.points); }
    std::optional<WaveSnapshot> randomize (const Input& in) { return WaveTransforms::randomize (in.points, in.grid, in.random); }

    // One instantiation per direction and fineness, because a function pointer cannot carry the
    // direction as captured state.
    template <bool up, bool fine>
    std::optional<WaveSnapshot> moveValues (const Input& in)
    {
        // The same step magnitude serves both directions; down only negates it.
        const float step = WaveTransforms::valueStep (fine);
        return WaveTransforms::moveValues (in.points, in.selected, up ? step : -step);
    }

    template <int delta>
    std::optional<WaveSnapshot> moveTimes (const Input& in) { return WaveTransforms::moveTimes (in.points, in.selected, delta); }

    constexpr int coarse = WaveTransforms::timeStep, fine = WaveTransforms::timeStepFine;
}

const std::vector<WaveCommands::Command>& WaveCommands::all()
{
    // Fields in order: id, transform, keepsSelection, status, keyCodes, shift, keyNeedsSelection,
    // consumesKey, fine. For example Up alone matches ValueUp (Shift::up), Shift+Up matches
    // ValueUpFine (Shift::down), and a SHIFT-click on ValueUp's button runs ValueUpFine. Only
    // DeletePoints needs a selection and keeps its key from the host.
    static const std::vector<Command> commands {
        { M::DeletePoints, deletePoints, false, nullptr, { K::deleteKey, K::backspaceKey }, Shift::ignored, true, true, {} },
        { M::ValueUp, moveValues<true, false>, true, nullptr, { K::upKey }, Shift::up, false, false, M::ValueUpFine },
        { M::ValueUpFine, moveValues<true, true>, true, nullptr, { K::upKey }, Shift::down, false, false, {} },
        { M::ValueDown, moveValues<false, false>, true, nullptr, { K::downKey }, Shift::up, false, false, M::ValueDownFine },
        { M::ValueDownFine, moveValues<false, true>, true, nullptr, { K::downKey }, Shift::down, false, false, {} },
        { M::TimeEarlier, moveTimes<-coarse>, true, nullptr, { K::leftKey }, Shift::up, false, false, M::TimeEarlierFine },
        { M::TimeEarlierFine, moveTimes<-fine>, true, nullptr, { K::leftKey }, Shift::down, false, false, {} },
        { M::TimeLater, moveTimes<coarse>, true, nullptr, { K::rightKey }, Shift::up, false, false, M::TimeLaterFine },
        { M::TimeLaterFine, moveTimes<fine>, true, nullptr, { K::rightKey }, Shift::down, false, false, {} },
        { M::ShapeSine, sine, false, nullptr, {}, Shift::ignored, false, false, {} },
        { M::ShapeTriangle, triangle, false, nullptr, {}, Shift::ignored, false, false, {} },
        { M::Randomize, randomize, false, "Randomized existing points.", {}, Shift::ignored, false, false, {} },
        { M::Undo, nullptr, true, nullptr, {}, Shift::ignored, false, false, {} },
        { M::Redo, nullptr, true, nullptr, {}, Shift::ignored, false, false, {} },
    };
    return commands;
}

const WaveCommands::Command& WaveCommands::of (WaveModifier id)
{
    const auto& commands = all();
    // A linear search over a table built once, on the first call to all().
    const auto found = std::find_if (commands.begin(), commands.end(), [id] (const Command& c) { return c.id == id; });
    // Precondition: every id passed here has a row; the dereference below relies on it.
    jassert (found != commands.end());   // every command has a row
    return *found;
}

const WaveCommands::Command* WaveCommands::forKey (const juce::KeyPress& key)
{
    const bool shiftDown = key.getModifiers().isShiftDown();

    for (const auto& c : all())
    {
        // Rows with an empty keyCodes never match, so shape, randomize, undo and redo are not
        // reached from keys here.
        const bool codeMatches = std::find (c.keyCodes.begin(), c.keyCodes.end(), key.getKeyCode()) != c.keyCodes.end();
        // ignored matches either Shift state, up needs Shift released, down needs it held; e.g.
        // Shift+Left fails TimeEarlier and matches TimeEarlierFine.
        const bool shiftMatches = c.shift == Shift::ignored || (c.shift == Shift::down) == shiftDown;

        if (codeMatches && shiftMatches)
            return &c;
    }

    // No row matched; keyPressed then returns false and the key goes on unhandled.
    return nullptr;
}
