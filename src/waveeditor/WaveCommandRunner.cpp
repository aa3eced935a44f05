/*
 * Runs editor commands against one wave held in the shared WaveState. run looks up the command's
 * row. Rows without a transform go through WaveHistory. The others get the wave's snapshot, the
 * current selection, the grid options and the runner's own random generator. Copy, paste and load
 * share WaveFile's text format. Every change is written through the point writer, and the
 * selection is then refitted or removed so it never refers to points that moved or vanished.
 */
#include "WaveCommandRunner.h"

#include "WaveFile.h"
#include "WaveHistory.h"

WaveCommandRunner::WaveCommandRunner (WaveState& s, const WavePointWriter& w, SelectionController& c, bool fixed,
                                      StatusPoster poster, ProgramName name)
    : state (s), writer (w), selection (c), fixedGrid (fixed), postStatus (std::move (poster)), programName (std::move (name))
{
}

void WaveCommandRunner::run (WaveModifier id, int wave)
{
    const auto& command = WaveCommands::of (id);

    // A row without a transform is undo or redo; when history is disabled they do nothing and post
    // no status.
    if (command.transform == nullptr)
    {
        if (! historyEnabled)
            return;

        WaveHistory history (state, wave);
        const bool isUndo = id == WaveModifier::Undo;
        // restore posts the matching "nothing to undo/redo" message when the history returns no
        // snapshot.
        restore (wave, isUndo ? history.undo() : history.redo(), isUndo ? WaveHistory::noEditToUndo : WaveHistory::noEditToRedo);
        return;
    }

    const auto grid = WaveTransforms::GridOptions::of (state, fixedGrid);
    const auto result = command.transform ({ state.waves[(size_t) wave], selection.selectedPoints(), grid, random });

    // A transform that does not apply leaves the wave and selection untouched and posts nothing.
    if (! result.has_value())
        return;

    writer.write (wave, *result);

    if (command.keepsSelection)
        selection.fit (true);
    else
        selection.remove();

    if (command.status != nullptr)
        postStatus (command.status);
}

void WaveCommandRunner::restore (int wave, const std::optional<WaveSnapshot>& points, const char* nothingMessage)
{
    if (! points.has_value())
    {
        postStatus (nothingMessage);
        return;
    }

    writer.write (wave, *points);
    selection.remove();
}

void WaveCommandRunner::copy (int wave)
{
    // The snapshot also goes into the history's copy buffer, so paste still works when the
    // clipboard is later overwritten with non-wave text.
    WaveHistory (state, wave).copy();
    juce::SystemClipboard::copyTextToClipboard (waveText (wave));
    postStatus (WaveHistory::copied);
}

juce::String WaveCommandRunner::waveText (int wave) const
{
    return WaveFile::toText (state.waves[(size_t) wave], programName());
}

juce::String WaveCommandRunner::load (int wave, const juce::String& text)
{
    const auto read = WaveFile::fromText (text);

    // A refused text returns its error before anything is changed; an empty string means it was
    // loaded.
    if (! read.points.has_value())
        return read.error;

    selection.remove();
    writer.write (wave, *read.points);
    return {};
}

void WaveCommandRunner::paste (int wave)
{
    // Clipboard text wins only when it parses as a wave file; otherwise the internal copy buffer
    // is used.
    auto points = WaveFile::fromText (juce::SystemClipboard::getTextFromClipboard()).points;

    if (! points.has_value())
        points = WaveHistory (state, wave).paste();

    if (! points.has_value())
    {
        postStatus (WaveHistory::nothingToPaste);
        return;
    }

    selection.remove();
    writer.write (wave, *points);
    postStatus (WaveHistory::pasted);
}

void WaveCommandRunner::flip (int wave)
{
    // Flip always yields points, so unlike run there is no empty-result case; the selection is
    // fitted with false rather than removed.
    writer.write (wave, WaveTransforms::flip (state.waves[(size_t) wave], selection.selectedPoints()));
    selection.fit (false);
}
