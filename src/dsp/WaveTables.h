#pragma once

#include "../processor/DspContext.h"
#include "../processor/ParameterRecord.h"

#include <array>

// The storage of one wave inside the StateBlock: its 40 point slots as parameter records, and the
// tables built from them (one cycle each).
struct WaveTables
{
    static constexpr int numSlots = ParameterLayout::numSlots;
    static constexpr int recordsPerSlot = ParameterLayout::fieldsPerPoint;   // X, Y, Type
    static constexpr int numPointRecords = numSlots * recordsPerSlot;
    static constexpr int curveSize = 32768;
    // The levels lie one after the other, halving: 8192 + 4096 + ... + 4 samples.
    static constexpr int levelTableSize = DspContext::levelOffsetOf (DspContext::numLevels);

    static constexpr int xSteps = ParameterLayout::xSteps;
    static constexpr int typeSteps = ParameterLayout::typeSteps;
    static_assert (DspContext::topLevelSize == xSteps, "the finest level has one value per X step");

    static_assert (levelTableSize == 16380);
    static_assert (curveSize % DspContext::topLevelSize == 0, "level 0 averages whole runs of curve entries");
    static_assert (curveSize % xSteps == 0, "every X step starts on a curve entry");

    WaveTables() noexcept
    {
        for (int slot = 0; slot < numSlots; ++slot)
        {
            x (slot).steps = xSteps;
            type (slot).steps = typeSteps;
        }
    }

    ParameterRecord& field (int slot, ParameterLayout::PointField f) noexcept { return points[(size_t) (recordsPerSlot * slot + f)]; }
    ParameterRecord& x (int slot) noexcept { return field (slot, ParameterLayout::pointX); }
    ParameterRecord& y (int slot) noexcept { return field (slot, ParameterLayout::pointY); }
    ParameterRecord& type (int slot) noexcept { return field (slot, ParameterLayout::pointType); }

    std::array<ParameterRecord, numPointRecords> points;
    std::array<float, curveSize> curve {};
    bool hasPoints = false;
    std::array<float, levelTableSize> levels {};
};
