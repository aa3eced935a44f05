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
    int entries() const noexcept { return factor * size; }

    // Entry 0 ... entries() - 1.
    float operator[] (int entry) noexcept
    {
        const int s = entry / factor;

        if (s != cachedSample)
            loadSample (s);

        const double t = (double) (entry % factor) / (double) factor;
        return (float) (b + t * (c1 + t * (c2 + t * c3)));
    }

private:
    void loadSample (int s) noexcept;

    const float* level = nullptr;
    int size = 0;
    int cachedSample = -1;
    double b = 0.0, c1 = 0.0, c2 = 0.0, c3 = 0.0;
};
