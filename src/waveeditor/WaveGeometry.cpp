#include "WaveGeometry.h"

#include "../dsp/WaveTables.h"

#include <cmath>

WaveGeometry WaveGeometry::ofSize (bool transposed, int width, int height) noexcept
{
    WaveGeometry g;
    g.transposed = transposed;
    g.timeLength = transposed ? height : width;
    g.valueLength = transposed ? width : height;
    return g;
}

float WaveGeometry::timeOf (int x) const noexcept
{
    return (float) timeMargin + (float) timeSpan() * (float) x * (1.0f / (float) WaveTables::xSteps);
}

float WaveGeometry::valueOf (float y) const noexcept
{
    return (float) valueMargin + (float) valueSpan() * (1.0f - y);
}

int WaveGeometry::xAt (int time) const noexcept
{
    return ((time - timeMargin) * WaveTables::xSteps) / timeSpan();
}

float WaveGeometry::normalizedTimeAt (int time) const noexcept
{
    return juce::jlimit (0.0f, 1.0f, (float) (time - timeMargin) / (float) timeSpan());
}

float WaveGeometry::yAt (int value) const noexcept
{
    return juce::jlimit (0.0f, 1.0f, (float) (valueMargin - value) / (float) valueSpan() + 1.0f);
}

juce::Point<float> WaveGeometry::cycleAt (juce::Point<float> timeValue) const noexcept
{
    return { (timeValue.x - (float) timeMargin) * (float) WaveTables::xSteps / (float) timeSpan(),
             1.0f - (timeValue.y - (float) valueMargin) / (float) valueSpan() };
}

juce::Point<int> WaveGeometry::timeValueOf (int x, float y) const noexcept
{
    return { (int) timeOf (x), (int) valueOf (y) };
}

juce::Point<int> WaveGeometry::toTimeValue (juce::Point<int> pixel) const noexcept
{
    return transposed ? juce::Point<int> { pixel.y, pixel.x } : pixel;
}

bool WaveGeometry::containsTime (int time, bool withEnd) const noexcept
{
    const int end = timeLength - timeMargin;
    return time >= timeMargin && (withEnd ? time <= end : time < end);
}

bool WaveGeometry::containsValue (int value) const noexcept
{
    return value >= valueMargin && value <= valueLength - valueMargin;
}

int WaveGeometry::timeLine (int k, int divisions) const noexcept
{
    return (int) ((float) timeMargin + (float) k * (float) timeSpan() / (float) divisions);
}

int WaveGeometry::valueLine (int k, int divisions) const noexcept
{
    return (int) ((float) valueMargin + (float) k * (float) valueSpan() / (float) divisions);
}

juce::Range<float> WaveGeometry::cellUnder (int time, int cells) const noexcept
{
    const float width = (float) timeSpan() / (float) cells;
    const float start = (float) timeMargin + std::floor ((float) (time - timeMargin) / width) * width;
    return { start, start + width };
}

float WaveGeometry::rowNear (int value, int steps) const noexcept
{
    const float height = (float) valueSpan() / (float) steps;
    return (float) valueMargin + std::round ((float) (value - valueMargin) / height) * height - 0.5f;
}

juce::Rectangle<int> WaveGeometry::drawableArea() const noexcept
{
    // Along time the last pixel before the far margin line, across value the whole span.
    if (transposed)
        return { valueMargin, timeMargin, valueSpan(), timeSpan() - 1 };

    return { timeMargin, valueMargin, timeSpan() - 1, valueSpan() };
}
