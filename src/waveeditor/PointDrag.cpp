/*
 * Turns successive mouse positions into writes of one point's x and y. begin records the point and
 * the starting position. Each dragTo clamps the position near the cycle, writes only the
 * coordinates whose pixel changed, and returns the new read-out; end puts the pointer back on the
 * point. After an unsnapped move jumps past a neighbour, the next freezeCount events are
 * swallowed, and on the last of them the pointer is moved onto the point.
 */
#include "PointDrag.h"

PointDrag::PointDrag (const WaveState& s, const WaveGeometry& g, const WavePointWriter& w, bool fixed, PointerMover mover)
    : state (s), geometry (g), writer (w), fixedGrid (fixed), movePointer (std::move (mover))
{
}

void PointDrag::begin (int waveToDrag, int slotToDrag, juce::Point<int> timeValue)
{
    wave = waveToDrag;
    slot = slotToDrag;
    lastDrag = timeValue;
    // A freeze left over from an earlier drag must not swallow this drag's first events.
    freezeCounter = 0;
}

void PointDrag::movePointerTo (juce::Point<int> timeValue) const
{
    movePointer (geometry.toTimeValue (timeValue));
}

std::optional<juce::Point<float>> PointDrag::dragTo (juce::Point<int> at, bool shiftDown)
{
    const auto& points = state.waves[(size_t) wave];

    if (freezeCounter > 0)
    {
        // The pointer goes back onto the point only on the last frozen event, so the following
        // event starts from where the point actually is.
        if (freezeCounter == 1)
            movePointerTo (geometry.timeValueOf (points.x[(size_t) slot], points.y[(size_t) slot]));

        --freezeCounter;
        return std::nullopt;
    }

    const auto& g = geometry;
    const int reach = WaveTransforms::overshoot;
    // Time may overshoot the cycle by WaveTransforms::overshoot pixels on each side and value by
    // one pixel; a clamped position also moves the pointer back, so it cannot wander away.
    const int time = juce::jlimit (g.timeMargin - reach, g.timeLength - g.timeMargin + reach, at.x);
    const int value = juce::jlimit (g.valueMargin - 1, g.valueLength - g.valueMargin + 1, at.y);

    if (time != at.x || value != at.y)
        movePointerTo ({ time, value });

    // SHIFT inverts the snap switch for this move.
    const bool snapping = shiftDown != state.snapToGrid;
    int x = points.x[(size_t) slot];
    float y = points.y[(size_t) slot];

    // A locked slot keeps its x while its y can still move, and a purely vertical drag leaves x
    // unwritten.
    if (! writer.isLocked (slot) && time != lastDrag.x)
    {
        x = landingX (time, snapping);
        writer.setX (wave, slot, x);
    }

    if (value != lastDrag.y)
    {
        y = landingY (value, snapping, shiftDown);
        writer.setY (wave, slot, y);
    }

    lastDrag = { time, value };
    // x is reported as a fraction of numXSteps: with 8192 steps, an x of 4096 reads 0.5.
    return juce::Point<float> { (float) x / (float) WaveTransforms::numXSteps, y };
}

int PointDrag::landingX (int time, bool snapping)
{
    // A snap to the cycle's end would give numXSteps itself; jmin holds it at maxX.
    if (snapping)
        return juce::jmin (WaveTransforms::maxX, (int) (grid().snapTime (geometry.normalizedTimeAt (time)) * (float) WaveTransforms::numXSteps));

    const auto move = WaveTransforms::moveInTime (state.waves[(size_t) wave], slot, time, geometry);

    // Jumping a neighbour starts the freeze that dragTo counts down.
    if (move.jumped)
        freezeCounter = freezeCount;

    return move.x;
}

float PointDrag::landingY (int value, bool snapping, bool shiftDown) const
{
    const float y = geometry.yAt (value);
    // A value grid snaps y unless SHIFT is held; otherwise the snap switch, already inverted by
    // SHIFT, decides.
    return (grid().hasValueGrid() && ! shiftDown) || snapping ? grid().snapValue (y) : y;
}

void PointDrag::end()
{
    // slot is -1 until begin, so end before any drag does nothing.
    if (slot >= 0)
        movePointerTo (geometry.timeValueOf (state.waves[(size_t) wave].x[(size_t) slot], state.waves[(size_t) wave].y[(size_t) slot]));
}

juce::String PointDrag::readoutText (juce::Point<float> readout, const juce::String& valueName, ValueFormatter format, bool transposed)
{
    const auto rx = readout.x, ry = readout.y;

    // Without a formatter, y gets two decimals; x always gets three.
    if (format == nullptr)
        return "x: " + juce::String (rx, 3) + "  |  y: " + juce::String (ry, 2);

    // The transposed layout puts the value first and x on a second line.
    if (transposed)
        return valueName + " : " + format (ry) + "\ny: " + juce::String (rx, 3);

    return "x: " + juce::String (rx, 3) + "  |  " + valueName + ": " + format (ry);
}
