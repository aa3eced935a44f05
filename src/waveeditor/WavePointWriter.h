#pragma once

#include "../dsp/WaveState.h"
#include "../processor/ParameterLayout.h"

#include <functional>

// Writes a wave's points as parameters. The mirror it reads is only changed by the writes coming
// back (the editor tells its controls within the write), so a write the mirror already holds, or
// one to a locked slot, is not made at all.
class WavePointWriter
{
public:
    using StepWrite = std::function<void (int index, int step)>;
    using ValueWrite = std::function<void (int index, float value)>;

    struct Locks { bool firstPoint = false, secondPoint = false; };

    WavePointWriter (const WaveState& mirror, Locks, StepWrite, ValueWrite);

    bool isLocked (int slot) const noexcept;

    // The parameters of a point, and the point of a parameter. The layout counts from its own
    // first point parameter; the processor says where it put it.
    int parameterOf (int wave, int slot, ParameterLayout::PointField) const noexcept;
    ParameterLayout::PointAddress pointOf (int index) const noexcept;
    bool isPointParameter (int index) const noexcept;

    void setX (int wave, int slot, int x) const;
    void setY (int wave, int slot, float y) const;
    void setType (int wave, int slot, int type) const;
    void setPoint (int wave, int slot, int x, float y, int type) const;
    // Every slot whose x, y or type differs from the mirror's.
    void write (int wave, const WaveSnapshot&) const;
    void clear (int wave) const;

private:
    const WaveSnapshot& mirrorOf (int wave) const noexcept { return mirror.waves[(size_t) wave]; }

    const WaveState& mirror;
    Locks locks;
    StepWrite writeStep;
    ValueWrite writeValue;
};
