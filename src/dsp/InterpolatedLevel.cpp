#include "InterpolatedLevel.h"

void InterpolatedLevel::setLevel (const float* samples, int numSamples) noexcept
{
    jassert (juce::isPowerOfTwo (numSamples));
    level = samples;
    size = numSamples;
    cachedSample = -1;
}

void InterpolatedLevel::loadSample (int s) noexcept
{
    // In double precision and in exactly this order, so that every entry rounds to the float the
    // whole expression b + t·((c − a)/2 + t·(…)) gives when written out for it alone.
    const int mask = size - 1;
    const double a = level[(s - 1) & mask];
    b = level[s];
    const double c = level[(s + 1) & mask];
    const double d = level[(s + 2) & mask];

    c1 = (c - a) / 2.0;
    c2 = a - 2.5 * b + 2.0 * c - 0.5 * d;
    c3 = (d - a) / 2.0 + 1.5 * (b - c);
    cachedSample = s;
}
