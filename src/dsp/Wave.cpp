#include "Wave.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>

namespace
{
    constexpr float endSnapToZero = 0.025f;
    constexpr float endSnapToRail = 0.975f;

    // Two slots that put the same into the control polygon: nothing, or the same point.
    bool drawnAlike (const WavePoint& a, const WavePoint& b) noexcept
    {
        if (! a.isUsed())
            return ! b.isUsed();

        return a.x == b.x && a.y == b.y && a.type == b.type;
    }

}

Wave::Wave (AudioNode& parentNode, WaveTables& waveTables, EventDispatcherAudio* eventDispatcher)
    : AudioNode (parentNode), tables (&waveTables), eventTarget (eventDispatcher)
{
    // Until the first build the wave counts as drawn; it is dirty, so the first processing calls
    // (or prepareToPlay) build it.
    tables->hasPoints = true;
}

WavePoint Wave::point (int slot) const noexcept
{
    WavePoint result;
    result.x = tables->x (slot).currentStep();
    result.y = tables->y (slot).storage;
    result.type = tables->type (slot).currentStep();
    return result;
}

//==============================================================================
void Wave::buildControlPoints() noexcept
{
    numControlPoints = 0;

    for (int slot = 0; slot < WaveTables::numSlots; ++slot)
    {
        const auto p = point (slot);

        if (p.isUsed())
            insertCopies (unitsPerXStep * p.x, p.curveValue(), p.type);
    }

    if (numControlPoints == 0)
    {
        tables->curve[0] = 0.0f;
        return;
    }

    if (allOnOnePosition())
        makeConstantCurve();
    else if (numControlPoints == 2)
        makeTwoPositionCycle();
    else
        addPeriodicNeighbours();
}

void Wave::insertCopies (int x, float y, int copies) noexcept
{
    // Behind every entry at the same position, so that among equal x the earlier slot comes first.
    const auto end = controlX.begin() + numControlPoints;
    const auto index = (int) (std::upper_bound (controlX.begin(), end, x) - controlX.begin());

    for (int i = numControlPoints - 1; i >= index; --i)
    {
        controlX[(size_t) (i + copies)] = controlX[(size_t) i];
        controlY[(size_t) (i + copies)] = controlY[(size_t) i];
    }

    for (int i = index; i < index + copies; ++i)
    {
        controlX[(size_t) i] = x;
        controlY[(size_t) i] = y;
    }

    numControlPoints += copies;
}

bool Wave::allOnOnePosition() const noexcept
{
    return numControlPoints == 1
        || (numControlPoints == 2 && controlX[0] == controlX[1])
        || (numControlPoints == 3 && controlX[0] == controlX[2]);
}

void Wave::makeConstantCurve() noexcept
{
    // Three copies at each end of the cycle make the spline the constant y.
    constexpr int copies = periodicNeighbours / 2;
    const float y = controlY[0];

    for (int i = 0; i < 2 * copies; ++i)
    {
        controlX[(size_t) i] = i < copies ? 0 : cycleLength;
        controlY[(size_t) i] = y;
    }

    numControlPoints = 2 * copies;
}

void Wave::makeTwoPositionCycle() noexcept
{
    // Two positions a < b alternate over four cycles, so every window has distinct neighbours.
    const int a = controlX[0];
    const int b = controlX[1];
    const float ya = controlY[0];
    const float yb = controlY[1];

    const int xs[] = { b - 2 * cycleLength, a - cycleLength, b - cycleLength, a,
                       b, a + cycleLength, b + cycleLength, a + 2 * cycleLength };

    for (size_t i = 0; i < std::size (xs); ++i)
    {
        controlX[i] = xs[i];
        controlY[i] = i % 2 == 0 ? yb : ya;
    }

    numControlPoints = (int) std::size (xs);
}

void Wave::addPeriodicNeighbours() noexcept
{
    // E1 ... Ec become the middle of [E(c-2) E(c-1) Ec] E1 ... Ec [E1 E2 E3], the brackets moved
    // one cycle back and forward.
    constexpr int border = periodicNeighbours / 2;
    const int c = numControlPoints;

    for (int i = c - 1; i >= 0; --i)
    {
        controlX[(size_t) (i + border)] = controlX[(size_t) i];
        controlY[(size_t) (i + border)] = controlY[(size_t) i];
    }

    for (int i = 0; i < border; ++i)
    {
        const auto before = (size_t) i;
        const auto last = (size_t) (c + i);            // E(c-2+i), already moved
        controlX[before] = controlX[last] - cycleLength;
        controlY[before] = controlY[last];

        const auto after = (size_t) (c + border + i);
        const auto first = (size_t) (border + i);      // E(1+i), already moved
        controlX[after] = controlX[first] + cycleLength;
        controlY[after] = controlY[first];
    }

    numControlPoints = c + periodicNeighbours;
}

//==============================================================================
void Wave::renderTable() noexcept
{
    startCurve();
    curveRender.advance (std::numeric_limits<int>::max());
}

void Wave::startCurve() noexcept
{
    curveRender.start (controlX.data(), controlY.data(), numControlPoints, tables->curve.data(), cycleLength);
}

void Wave::buildLevelTables() noexcept
{
    // Level 0 averages four curve entries per sample, every further level two of the level above.
    constexpr int curvePerSample = WaveTables::curveSize / DspContext::topLevelSize;
    static_assert (curvePerSample == 4);

    const auto& curve = tables->curve;
    auto& levels = tables->levels;

    for (int j = 0; j < context->levelSizes[0]; ++j)
    {
        const auto c = (size_t) (curvePerSample * j);
        levels[(size_t) j] = (curve[c] + curve[c + 1] + curve[c + 2] + curve[c + 3]) * 0.25f;
    }

    for (int k = 1; k < DspContext::numLevels; ++k)
    {
        const auto above = (size_t) context->levelOffsets[(size_t) k - 1];
        const auto level = (size_t) context->levelOffsets[(size_t) k];

        for (size_t j = 0; j < (size_t) context->levelSizes[(size_t) k]; ++j)
            levels[level + j] = (levels[above + 2 * j] + levels[above + 2 * j + 1]) * 0.5f;
    }
}

void Wave::clearDisplayTable() noexcept
{
    displayTable.clear();
}

float Wave::endValue() const noexcept
{
    return endValueOf (*tables);
}

float Wave::endValueOf (const WaveTables& waveTables) noexcept
{
    if (! waveTables.hasPoints)
        return 0.0f;

    // The last X step of the cycle, 1 - 1/8192.
    const float v = waveTables.curve[(size_t) (cycleLength - unitsPerXStep)];

    if (std::abs (v) < endSnapToZero)
        return 0.0f;

    if (v > endSnapToRail)
        return 1.0f;

    if (v < -endSnapToRail)
        return -1.0f;

    return v;
}

//==============================================================================
void Wave::updateStep() noexcept
{
    switch (stage)
    {
        case Stage::idle:   if (dirty) startRebuild(); break;
        case Stage::curve:  renderCurveSlice(); break;
        case Stage::levels: publish(); break;
    }
}

void Wave::finishRebuild() noexcept
{
    while (isRebuilding())
        updateStep();
}

void Wave::startRebuild() noexcept
{
    dirty = false;
    buildControlPoints();

    if (numControlPoints == 0)
    {
        stage = Stage::levels;
        return;
    }

    startCurve();
    renderCurveSlice();
}

void Wave::renderCurveSlice() noexcept
{
    stage = curveRender.advance (curveStepsPerSlice) ? Stage::levels : Stage::curve;
}

void Wave::publish() noexcept
{
    // On the LFO's thread (or the idle tick's, under the callback lock), so the LFO sees the new
    // levels whole at its next call. A wave without points keeps its old levels: the LFO plays
    // none of them then.
    if (numControlPoints > 0)
        buildLevelTables();

    show (numControlPoints > 0);
}

void Wave::show (bool drawn) noexcept
{
    tables->hasPoints = drawn;

    if (drawn)
        displayTable.write (tables->levels.data());
    else
        clearDisplayTable();

    displayUpdated = true;
    stage = Stage::idle;
}

bool Wave::hasPointsOf (const Wave& other) const noexcept
{
    for (int slot = 0; slot < WaveTables::numSlots; ++slot)
        if (! drawnAlike (point (slot), other.point (slot)))
            return false;

    return true;
}

void Wave::copyBuild (const Wave& twin) noexcept
{
    // Equal points give equal tables, bit for bit: a copy instead of the slices of a rebuild.
    dirty = false;
    numControlPoints = twin.numControlPoints;
    controlX = twin.controlX;
    controlY = twin.controlY;
    tables->curve = twin.tables->curve;
    tables->levels = twin.tables->levels;
    show (twin.tables->hasPoints);
}
