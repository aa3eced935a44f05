#pragma once

// Renders a wave's control polygon into its curve table, one window of four control points after
// the other: a uniform cubic B-spline segment, or the straight run that leaves a point entered
// three times. The work can be spread over several calls of bounded size; the table comes out
// the same, bit for bit, however it is divided.
class CurveRender
{
public:
    // Starts over with count control points (at least one window of four), sorted by x in curve
    // units, rendering into a table of tableSize entries. The arrays must stay as they are until
    // the render is complete.
    void start (const int* x, const float* y, int count, float* table, int tableSize) noexcept;

    // Renders for about `steps` evaluations of the curve; true once the table is complete.
    bool advance (int steps) noexcept;

    bool isComplete() const noexcept { return cursor >= size || window + 3 >= count; }

private:
    bool renderWindow (int& steps) noexcept;
    bool renderCornerRun (int& steps) noexcept;
    bool renderSegment (int& steps) noexcept;
    void nextWindow() noexcept;

    const int* xs = nullptr;
    const float* ys = nullptr;
    int count = 0;
    float* curve = nullptr;
    int size = 0;

    int window = 0;        // the first of the four control points
    int cursor = 0;        // the next table entry to write
    bool inWindow = false; // part of the window is written
    float t = 0.0f;        // where a segment goes on
};
