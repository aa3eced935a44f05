/*
 * Turns point edits into parameter writes through the two callbacks, and reported parameter
 * changes back into the mirror. The setters only read the mirror and the locks. followStep and
 * followValue are the only code here that changes the mirror. So until a write's report arrives,
 * the mirror keeps the old value, and repeating the same edit writes again. Indices cross between
 * the layout's numbering and the processor's by one fixed offset.
 */
#include "WavePointWriter.h"

#include "../dsp/WaveTables.h"

WavePointWriter::WavePointWriter (WaveState& m, Locks l, StepWrite steps, ValueWrite values)
    : mirror (m), locks (l), writeStep (std::move (steps)), writeValue (std::move (values))
{
}

bool WavePointWriter::isLocked (int slot) const noexcept
{
    // Only slots 0 and 1 can be locked; every other slot is always writable.
    return (slot == 0 && locks.firstPoint) || (slot == 1 && locks.secondPoint);
}

int WavePointWriter::parameterOf (int wave, int slot, ParameterLayout::PointField field) const noexcept
{
    // Shifts the layout's index by the gap between the two first point parameters. For example, if
    // the layout's first is 10 and the processor's is 40, layout index 13 becomes 43.
    return ParameterLayout::pointParameter (wave, slot, field) - ParameterLayout::firstPointParameter
         + mirror.firstPointParameter;
}

ParameterLayout::PointAddress WavePointWriter::pointOf (int index) const noexcept
{
    // The inverse shift of parameterOf, so pointOf (parameterOf (w, s, f)) names the same point
    // again.
    return ParameterLayout::pointAt (index - mirror.firstPointParameter + ParameterLayout::firstPointParameter);
}

bool WavePointWriter::isPointParameter (int index) const noexcept
{
    const int d = index - mirror.firstPointParameter;
    // The processor's point parameters form one contiguous block starting at its first point
    // parameter.
    return d >= 0 && d < ParameterLayout::numPointParameters;
}

void WavePointWriter::setX (int wave, int slot, int x) const
{
    if (! isLocked (slot) && mirrorOf (wave).x[(size_t) slot] != x)
        writeStep (parameterOf (wave, slot, ParameterLayout::pointX), x);
}

void WavePointWriter::setY (int wave, int slot, float y) const
{
    // An exact float comparison: any difference, however small, causes a write.
    if (! isLocked (slot) && mirrorOf (wave).y[(size_t) slot] != y)
        writeValue (parameterOf (wave, slot, ParameterLayout::pointY), y);
}

void WavePointWriter::setType (int wave, int slot, int type) const
{
    if (! isLocked (slot) && mirrorOf (wave).type[(size_t) slot] != type)
        writeStep (parameterOf (wave, slot, ParameterLayout::pointType), type);
}

void WavePointWriter::setPoint (int wave, int slot, int x, float y, int type) const
{
    // Three separate writes, each skipped on its own when unchanged or locked, so a host may see
    // anywhere from none to three.
    setX (wave, slot, x);
    setY (wave, slot, y);
    setType (wave, slot, type);
}

void WavePointWriter::write (int wave, const WaveSnapshot& points) const
{
    for (int slot = 0; slot < WaveState::numSlots; ++slot)
    {
        const auto i = (size_t) slot;
        setPoint (wave, slot, points.x[i], points.y[i], points.type[i]);
    }
}

void WavePointWriter::clear (int wave) const
{
    // Only the types are reset; x and y keep their values in the mirror and in the parameters.
    for (int slot = 0; slot < WaveState::numSlots; ++slot)
        setType (wave, slot, 0);
}

int WavePointWriter::followStep (int index, int step)
{
    // y fields are stored only by followValue, so a step report for one is ignored here.
    if (! isPointParameter (index) || pointOf (index).field == ParameterLayout::pointY)
        return -1;

    const auto point = pointOf (index);
    auto& points = mirror.waves[(size_t) point.wave];
    const bool isX = point.field == ParameterLayout::pointX;
    auto& stored = isX ? points.x[(size_t) point.slot] : points.type[(size_t) point.slot];
    // An x step is clamped before the comparison, so a step of xSteps or more is stored as xSteps
    // - 1; a type is stored as given.
    const int value = isX ? juce::jmin (step, WaveTables::xSteps - 1) : step;

    if (stored == value)
        return -1;

    // Writing through the reference updates the mirror's x or type array in place.
    stored = value;
    return point.wave;
}

int WavePointWriter::followValue (int index, float value)
{
    if (! isPointParameter (index) || pointOf (index).field != ParameterLayout::pointY)
        return -1;

    const auto point = pointOf (index);
    auto& stored = mirror.waves[(size_t) point.wave].y[(size_t) point.slot];

    if (stored == value)
        return -1;

    stored = value;
    return point.wave;
}
