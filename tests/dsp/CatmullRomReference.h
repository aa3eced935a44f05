#pragma once

// Entry 32·s + j of a level of n samples expanded into 32 Catmull-Rom values per sample, written
// out whole as a table builder forms it: the bits every lookup of the LFO must reproduce.
namespace CatmullRomReference
{
    inline float entry (const float* level, int n, int index)
    {
        const int s = index / 32;
        const double a = level[(s + n - 1) % n];
        const double b = level[s];
        const double c = level[(s + 1) % n];
        const double d = level[(s + 2) % n];
        const double t = (double) (index % 32) / 32.0;
        return (float) (b + t * ((c - a) / 2.0 + t * ((a - 2.5 * b + 2.0 * c - 0.5 * d) + t * ((d - a) / 2.0 + 1.5 * (b - c)))));
    }
}
