#pragma once

struct WaveState;

// One undo step of a wave: records the points when it begins, so that changes from elsewhere
// (automation) become a step of their own, and again when it ends, unless told otherwise.
class WaveUndoStep
{
public:
    enum class End { record, leave };

    WaveUndoStep (WaveState&, int wave, End = End::record);
    ~WaveUndoStep();

    WaveUndoStep (const WaveUndoStep&) = delete;
    WaveUndoStep& operator= (const WaveUndoStep&) = delete;

private:
    WaveState& state;
    int wave;
    End end;
};
