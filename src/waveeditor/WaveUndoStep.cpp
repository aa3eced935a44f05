/*
 * Records the wave's points at construction, and with End::record again at destruction.
 */
#include "WaveUndoStep.h"

#include "WaveHistory.h"

WaveUndoStep::WaveUndoStep (WaveState& s, int w, End e) : state (s), wave (w), end (e)
{
    WaveHistory (state, wave).record();
}

WaveUndoStep::~WaveUndoStep()
{
    if (end == End::record)
        WaveHistory (state, wave).record();
}
