#include "CurveModifiers.h"

bool CurveModifiers::altOrStandIn (const juce::ModifierKeys& m) noexcept
{
    return m.isAltDown() || m.isCtrlDown();
}

bool CurveModifiers::bandsAnywhere (const juce::ModifierKeys& m) noexcept
{
    return m.isAltDown() || (m.isCtrlDown() && m.isShiftDown());
}
