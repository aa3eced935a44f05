#pragma once

#include "../processor/DspContext.h"

// One level of a wave's level tables read as 32 Catmull-Rom values per level sample, one cycle,
// so that the level's neighbours wrap around. Entry 32·s + j is the curve through samples
// s - 1 ... s + 2 at t = j / 32, in double precision and then rounded to float. The four
// coefficients of sample s are kept while the lookups stay within it.
class InterpolatedLevel
{
public:
    static constexpr int factor = DspContext::interpolationFactor;

    // The level's samples (a power of two of them), read from the next lookup on.
    void setLevel (const float* samples, int size) noexcept;

    // The number of entries, 32 per level sample.
    int entries() const noexcept { return factor * mask + factor; }

    // Entry 0 ... entries() - 1. Inline with its sample's coefficients, so that the LFO's loop
    // keeps them at hand.
    float operator[] (int entry) noexcept
    {
        const auto s = (int) ((unsigned) entry / factor);

        if (s != cachedSample)
            loadSample (s);

        const auto j = (double) ((unsigned) entry % factor);
        return (float) (b + j * (k1 + j * (k2 + j * k3)));
    }

private:
    void loadSample (int s) noexcept
    {
        // The curve at t = j / 32 is b + t·(c1 + t·(c2 + t·c3)), in double precision, with
        // c1 = (c − a)/2, c2 = a − 2.5·b + 2·c − 0.5·d and c3 = (d − a)/2 + 1.5·(b − c) formed in
        // this order. Powers of two scale without rounding, so with k1 = c1/32, k2 = c2/32², k3 =
        // c3/32³ the same steps in j round to the same bits, one multiplication fewer.
        const double a = level[(s - 1) & mask];
        b = level[s];
        const double c = level[(s + 1) & mask];
        const double d = level[(s + 2) & mask];

        k1 = (c - a) / 2.0 / factor;
        k2 = (a - 2.5 * b + 2.0 * c - 0.5 * d) / (factor * factor);
        k3 = ((d - a) / 2.0 + 1.5 * (b - c)) / (factor * factor * factor);
        cachedSample = s;
    }

    const float* level = nullptr;
    int mask = 0;
    int cachedSample = -1;
    double b = 0.0, k1 = 0.0, k2 = 0.0, k3 = 0.0;
};
