#pragma once

#include "WavePoint.h"
#include "WaveSnapshot.h"
#include "WaveTables.h"

#include <array>

// The control polygon of a wave's periodic uniform cubic B-spline, in curve units: each used
// point entered `type` times, sorted by x, with the ends borrowed from the adjacent cycles. Fixed
// storage: building it never allocates, so the audio thread's rebuild can use it.
class ControlPolygon
{
public:
    static constexpr int cycleLength = WaveTables::curveSize;             // curve units per cycle
    static constexpr int unitsPerXStep = cycleLength / WaveTables::xSteps;
    static constexpr int periodicNeighbours = 6;                           // 3 from each adjacent cycle
    static constexpr int maxPoints = WaveTables::numSlots * WavePoint::maxType + periodicNeighbours;

    void clear() noexcept { count = 0; }
    // A used point, behind every point already at its x.
    void add (const WavePoint&) noexcept;
    // Makes the polygon periodic once every point is in (nothing for an empty one).
    void close() noexcept;

    // The closed polygon of a snapshot's used points.
    static ControlPolygon of (const WaveSnapshot&) noexcept;

    int size() const noexcept { return count; }
    bool isEmpty() const noexcept { return count == 0; }
    const int* xs() const noexcept { return x.data(); }
    const float* ys() const noexcept { return y.data(); }

private:
    void insertCopies (int atX, float value, int copies) noexcept;
    bool allOnOnePosition() const noexcept;
    void makeConstantCurve() noexcept;
    void makeTwoPositionCycle() noexcept;
    void addPeriodicNeighbours() noexcept;

    int count = 0;
    std::array<int, maxPoints> x {};
    std::array<float, maxPoints> y {};
};
