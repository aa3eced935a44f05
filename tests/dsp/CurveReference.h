#pragma once

#include <algorithm>

// A control polygon rendered into a curve table the plain way, one evaluation after the other:
// the bits and the amount of work every faster rendering must reproduce. Windows of four control
// points are uniform cubic B-spline segments in single precision, sampled at t = 0, dt, 2 dt ...
// as a running float sum with dt = 1 / the widest gap; each entry takes the y of the first sample
// whose x reaches it. A point entered three times leaves it in a straight run over a sixth of
// the way to the next.
class CurveReference
{
public:
    CurveReference (const int* x, const float* y, int count, float* table, int tableSize)
        : xs (x), ys (y), numPoints (count), curve (table), size (tableSize)
    {
    }

    // Like CurveRender::advance: about `steps` evaluations; true once the table is complete.
    bool advance (int steps)
    {
        for (; cursor < size && window + 3 < numPoints; ++window, inWindow = false, t = 0.0f)
        {
            const int* x = xs + window;
            const float* y = ys + window;

            if (x[3] == x[0])
                continue;

            const bool cornerRun = x[1] == x[0] && x[2] == x[0] && y[1] == y[0] && y[2] == y[0];

            if (! (cornerRun ? cornerRunWindow (steps) : segmentWindow (steps)))
                return false;
        }

        return true;
    }

private:
    struct Coordinate
    {
        float at (float u) const { return c0 + u * c1 + u * u * c2 + u * u * u * c3; }
        float c0, c1, c2, c3;
    };

    static Coordinate positions (const int* p)
    {
        const int a = p[0], b = p[1], c = p[2], d = p[3];
        return { (float) (a + 4 * b + c) / 6.0f, (float) (3 * c - 3 * a) / 6.0f,
                 (float) (3 * a - 6 * b + 3 * c) / 6.0f, (float) (-a + 3 * b - 3 * c + d) / 6.0f };
    }

    static Coordinate values (const float* p)
    {
        const float a = p[0], b = p[1], c = p[2], d = p[3];
        return { (a + 4.0f * b + c) / 6.0f, (3.0f * c - 3.0f * a) / 6.0f,
                 (3.0f * a - 6.0f * b + 3.0f * c) / 6.0f, (-a + 3.0f * b - 3.0f * c + d) / 6.0f };
    }

    bool segmentWindow (int& steps)
    {
        const int* p = xs + window;
        const auto x = positions (p);
        const auto y = values (ys + window);
        const float dt = 1.0f / (float) std::max ({ p[1] - p[0], p[2] - p[1], p[3] - p[2] });
        inWindow = true;

        for (; t <= 1.0f; t += dt)
        {
            if (steps-- <= 0)
                return false;

            if ((int) x.at (t) >= cursor)
            {
                curve[cursor] = y.at (t);

                if (++cursor == size)
                    return true;
            }
        }

        return true;
    }

    bool cornerRunWindow (int& steps)
    {
        if (steps <= 0)
            return false;

        const int x0 = xs[window];
        const float y0 = ys[window];
        const float width = (float) (xs[window + 3] - x0) / 6.0f;
        const float rise = (ys[window + 3] - y0) / 6.0f;
        float v = (float) (cursor - x0) / width;

        if (! inWindow)
        {
            if (cursor == 0 && width <= (float) -x0)
                return true;

            v = (cursor == 0 && x0 < 0) ? (float) -x0 / width : 0.0f;
            inWindow = true;
        }

        do
        {
            if (steps-- <= 0)
                return false;

            curve[cursor] = y0 + v * rise;
            ++cursor;
            v = (float) (cursor - x0) / width;
        }
        while (v < 1.0f && cursor < size);

        return true;
    }

    const int* xs;
    const float* ys;
    int numPoints;
    float* curve;
    int size;
    int window = 0;
    int cursor = 0;
    bool inWindow = false;
    float t = 0.0f;
};
