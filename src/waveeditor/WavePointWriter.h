#pragma once

#include "../dsp/WaveState.h"
#include "../processor/ParameterLayout.h"

#include <functional>

// A wave's points as parameters, both ways: writes them, and stores the changes reported back
// in the mirror. The editor reports each write within the write itself, so the mirror is current
// at once; a write the mirror already holds, or one to a locked slot, is not made at all.
class WavePointWriter
{
public:
    using StepWrite = std::function<void (int index, int step)>;
    using ValueWrite = std::function<void (int index, float value)>;

    struct Locks { bool firstPoint = false, secondPoint = false; };

    WavePointWriter (WaveState& mirror, Locks, StepWrite, ValueWrite);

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

    // A reported step (x or type) or value (y) of a point parameter, stored in the mirror: the
    // wave that changed, or -1 when nothing did.
    int followStep (int index, int step);
    int followValue (int index, float value);

private:
    const WaveSnapshot& mirrorOf (int wave) const noexcept { return mirror.waves[(size_t) wave]; }

    WaveState& mirror;
    Locks locks;
    StepWrite writeStep;
    ValueWrite writeValue;
};
