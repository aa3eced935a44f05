#pragma once

#include "../gui/GestureGroup.h"
#include "WaveUndoStep.h"

class AudioEditorBase;

// One edit of a wave by the user: one undo step, and one host gesture per parameter it writes.
class WaveEdit
{
public:
    WaveEdit (AudioEditorBase&, WaveState&, int wave, WaveUndoStep::End = WaveUndoStep::End::record);

private:
    GestureGroup gestures;   // outlives the undo step: the points are recorded before it ends
    WaveUndoStep undoStep;
};
