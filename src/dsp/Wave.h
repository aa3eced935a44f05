#pragma once

#include "../processor/AudioNode.h"
#include "ControlPolygon.h"
#include "CurveRender.h"
#include "DisplayTable.h"
#include "WavePoint.h"
#include "WaveTables.h"

#include <array>
#include <atomic>

class EventDispatcherAudio;

// One drawn wave. Its points live as parameter records in the wave's WaveTables; from them the
// wave renders one cycle of a periodic uniform cubic B-spline into the curve table and decimates
// that into the level tables the LFO plays. A rebuild is spread over processing calls in slices of
// bounded work; the LFO keeps playing the complete old levels until the new ones are published.
class Wave : public AudioNode
{
public:
    static constexpr int cycleLength = ControlPolygon::cycleLength;
    static constexpr int unitsPerXStep = ControlPolygon::unitsPerXStep;
    static constexpr int periodicNeighbours = ControlPolygon::periodicNeighbours;
    static constexpr int maxControlPoints = ControlPolygon::maxPoints;
    static constexpr int displaySize = DisplayTable::size;
    static_assert (displaySize == DspContext::levelSizeOf (0), "the display shows level 0 whole");
    // The curve's share of a slice: evaluations of the spline, about 2 ns each here. A curve
    // takes 60,000 to 110,000 of them, so 8 to 14 slices; the level tables take one more.
    static constexpr int curveStepsPerSlice = 8192;

    Wave (AudioNode& parentNode, WaveTables& waveTables, EventDispatcherAudio* eventDispatcher);

    // The point that slot 0 ... 39 holds, read from its X, Y and Type records.
    WavePoint point (int slot) const noexcept;

    // Builds the control polygon from the used slots; the has-points flag follows it when the
    // rebuild is published.
    void buildControlPoints() noexcept;

    // Fills the curve table from the control polygon; call only when it is not empty.
    void renderTable() noexcept;

    void clearDisplayTable() noexcept;

    // The value at which a one-shot LFO comes to rest: the end of the cycle, snapped to 0 and ±1.
    float endValue() const noexcept;
    static float endValueOf (const WaveTables& waveTables) noexcept;

    // Advances a pending rebuild by one slice: the control polygon and a part of the curve; the
    // rest of the curve; then the level tables, published at once.
    void updateStep() noexcept;
    // Runs every slice of a pending rebuild at once.
    void finishRebuild() noexcept;
    // Whether every slot adds the same to the control polygon as the other wave's.
    bool hasPointsOf (const Wave& other) const noexcept;
    // Instead of a rebuild that is due: takes the tables of a wave that has the same points and
    // is built, all in one slice.
    void copyBuild (const Wave& twin) noexcept;

    // A rebuild is due or under way.
    bool isRebuilding() const noexcept { return dirty || isMidRebuild(); }
    // Between its control polygon and its levels.
    bool isMidRebuild() const noexcept { return stage != Stage::idle; }

    int controlPointCount() const noexcept { return polygon.size(); }
    int controlPointX (int index) const noexcept { return polygon.xs()[index]; }
    float controlPointY (int index) const noexcept { return polygon.ys()[index]; }

    WaveTables* const tables;
    EventDispatcherAudio* const eventTarget;

    // The curve always repeats: the control polygon borrows its ends from the adjacent cycles.
    static constexpr bool periodic = true;

    DisplayTable displayTable;                        // level 0, for the curve editor
    std::atomic<bool> displayUpdated { false };       // the editor clears it after repainting
    // A point parameter has changed. Atomic: a host write applied at once (offline, or with a
    // full queue) sets it on the host's thread while the audio thread clears it.
    std::atomic<bool> dirty { true };

private:
    void startCurve() noexcept;

    enum class Stage { idle, curve, levels };

    void startRebuild() noexcept;
    void renderCurveSlice() noexcept;
    void buildLevelTables() noexcept;
    void publish() noexcept;
    void show (bool drawn) noexcept;

    ControlPolygon polygon;

    Stage stage = Stage::idle;
    CurveRender curveRender;
};
