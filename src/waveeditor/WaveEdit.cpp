/*
 * Member order starts the gesture group before the undo step, so the undo step is destroyed first.
 */
#include "WaveEdit.h"

WaveEdit::WaveEdit (AudioEditorBase& editor, WaveState& state, int wave, WaveUndoStep::End end)
    : gestures (editor), undoStep (state, wave, end)
{
}
