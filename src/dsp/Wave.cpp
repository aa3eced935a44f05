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
    polygon.clear();

    for (int slot = 0; slot < WaveTables::numSlots; ++slot)
        polygon.add (point (slot));

    if (polygon.isEmpty())
        tables->curve[0] = 0.0f;

    polygon.close();
}

//==============================================================================
void Wave::renderTable() noexcept
{
    startCurve();
    curveRender.advance (std::numeric_limits<int>::max());
}

void Wave::startCurve() noexcept
{
    curveRender.start (polygon.xs(), polygon.ys(), polygon.size(), tables->curve.data(), cycleLength);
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

    if (polygon.isEmpty())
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
    if (! polygon.isEmpty())
        buildLevelTables();

    show (! polygon.isEmpty());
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
    polygon = twin.polygon;
    tables->curve = twin.tables->curve;
    tables->levels = twin.tables->levels;
    show (twin.tables->hasPoints);
}
