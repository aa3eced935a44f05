#include "CurveRender.h"

#include <algorithm>

namespace
{
    constexpr float splineDivisor = 6.0f;
    constexpr int cornerRunFraction = 6;   // a corner leaves its point along one sixth of the way

    // One coordinate of a uniform cubic B-spline segment in power form, in single precision.
    struct SplineCoordinate
    {
        // Positions are whole curve units: the sums are exact integers before the division.
        static SplineCoordinate fromPositions (const int* p) noexcept
        {
            const int a = p[0], b = p[1], c = p[2], d = p[3];
            return { (float) (a + 4 * b + c) / splineDivisor,
                     (float) (3 * c - 3 * a) / splineDivisor,
                     (float) (3 * a - 6 * b + 3 * c) / splineDivisor,
                     (float) (-a + 3 * b - 3 * c + d) / splineDivisor };
        }

        static SplineCoordinate fromValues (const float* p) noexcept
        {
            const float a = p[0], b = p[1], c = p[2], d = p[3];
            return { (a + 4.0f * b + c) / splineDivisor,
                     (3.0f * c - 3.0f * a) / splineDivisor,
                     (3.0f * a - 6.0f * b + 3.0f * c) / splineDivisor,
                     (-a + 3.0f * b - 3.0f * c + d) / splineDivisor };
        }

        float at (float t) const noexcept { return c0 + t * c1 + t * t * c2 + t * t * t * c3; }

        float c0, c1, c2, c3;
    };

    // A segment is sampled at t, t + dt, t + 2 dt ..., a running float sum, and an entry takes
    // the y of the first sample whose x reaches it. A batch of samples keeps the sum and the
    // choice of samples serial, evaluates x in a loop the compiler vectorizes, and y only where an
    // entry is written: the bits of one evaluation after the other, in about 0.7 of the time.
    struct SegmentBatch
    {
        static constexpr int capacity = 64;

        // Up to `most` samples from t on, as far as t stays within the segment (t <= 1); t moves
        // on past them.
        void sample (float& t, float dt, int most) noexcept
        {
            float next = t;

            // Unrolled, the serial sum is what limits this loop, not its bookkeeping.
            #pragma GCC unroll 8
            for (int k = 0; k < most; ++k)
            {
                ts[k] = next;
                next += dt;
            }

            count = most;

            if (ts[most - 1] > 1.0f)
            {
                count = 0;

                while (ts[count] <= 1.0f)
                    ++count;

                next = ts[count];
            }

            t = next;
        }

        // How many entries from the cursor on each sample's x reaches; none when it is behind.
        void reachEntries (const SplineCoordinate& x, int cursor) noexcept
        {
            for (int k = 0; k < count; ++k)
                reach[k] = (unsigned) std::max ((int) x.at (ts[k]) - cursor + 1, 0);
        }

        // The samples that write, in order; their number. Free of branches: the count of written
        // entries grows by one whenever a sample reaches the next.
        int chooseWriters() noexcept
        {
            unsigned written = 0;

            for (int k = 0; k < count; ++k)
            {
                writers[written] = ts[k];
                written += written < reach[k] ? 1u : 0u;
            }

            return (int) written;
        }

        void writeValues (const SplineCoordinate& y, int numEntries, float* entries) const noexcept
        {
            for (int i = 0; i < numEntries; ++i)
                entries[i] = y.at (writers[i]);
        }

        int count = 0;
        float ts[capacity];
        unsigned reach[capacity];
        float writers[capacity];
    };
}

void CurveRender::start (const int* x, const float* y, int numPoints, float* table, int tableSize) noexcept
{
    xs = x;
    ys = y;
    count = numPoints;
    curve = table;
    size = tableSize;
    window = 0;
    cursor = 0;
    inWindow = false;
    t = 0.0f;
}

bool CurveRender::advance (int steps) noexcept
{
    while (! isComplete())
    {
        if (! renderWindow (steps))
            return false;

        nextWindow();
    }

    return true;
}

void CurveRender::nextWindow() noexcept
{
    ++window;
    inWindow = false;
    t = 0.0f;
}

bool CurveRender::renderWindow (int& steps) noexcept
{
    const int* x = xs + window;
    const float* y = ys + window;

    if (x[3] == x[0])
        return true;

    const bool cornerRun = x[1] == x[0] && x[2] == x[0] && y[1] == y[0] && y[2] == y[0];
    return cornerRun ? renderCornerRun (steps) : renderSegment (steps);
}

bool CurveRender::renderCornerRun (int& steps) noexcept
{
    // With a point three times in a row the segment is the straight line from the point over
    // one sixth of the way towards the next control point.
    if (steps <= 0)
        return false;

    const int x0 = xs[window];
    const float y0 = ys[window];
    const float width = (float) (xs[window + 3] - x0) / (float) cornerRunFraction;
    const float rise = (ys[window + 3] - y0) / (float) cornerRunFraction;
    float v = (float) (cursor - x0) / width;

    if (! inWindow)
    {
        if (cursor == 0 && width <= (float) -x0)
            return true;

        // A run that starts in the previous cycle enters the table part of the way along.
        v = (cursor == 0 && x0 < 0) ? (float) -x0 / width : 0.0f;
        inWindow = true;
    }

    // The first entry is written whatever v is; after it, the run goes on while v < 1.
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

bool CurveRender::renderSegment (int& steps) noexcept
{
    const auto x = SplineCoordinate::fromPositions (xs + window);
    const auto y = SplineCoordinate::fromValues (ys + window);

    // The spline's speed in x never exceeds the widest gap, so this step moves x by at most
    // about one table entry.
    const int* p = xs + window;
    const int widestGap = std::max ({ p[1] - p[0], p[2] - p[1], p[3] - p[2] });
    const float dt = 1.0f / (float) widestGap;
    inWindow = true;

    while (t <= 1.0f)
    {
        if (steps <= 0)
            return false;

        SegmentBatch batch;
        batch.sample (t, dt, std::min (steps, SegmentBatch::capacity));
        steps -= batch.count;
        batch.reachEntries (x, cursor);

        const int written = std::min (batch.chooseWriters(), size - cursor);
        batch.writeValues (y, written, curve + cursor);
        cursor += written;

        if (cursor == size)
            return true;
    }

    return true;
}
