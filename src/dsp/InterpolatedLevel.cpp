/*
 * Binds new level samples and invalidates the cached sample's coefficients.
 */
#include "InterpolatedLevel.h"

void InterpolatedLevel::setLevel (const float* samples, int size) noexcept
{
    jassert (juce::isPowerOfTwo (size));
    level = samples;
    mask = size - 1;
    cachedSample = -1;
}
