/*
 * Paints the curve editor: grid, play-position crosshair, the visible wave's curve with its
 * neighbouring cycles, borders, the step preview, a freehand stroke and the point markers. Each
 * part is drawn in that order, so later ones lie on top. Every part draws in (time, value)
 * coordinates from WaveGeometry, and a transform swaps them for the transposed layout. Scene
 * carries per-frame state such as the hovered point, drag state and play trail, and Style fixes
 * what is drawn at all.
 */
#include "WavePainter.h"

#include "WaveTransforms.h"

namespace
{
    const juce::Colour borderColour { 0x59ffffff };
    const juce::Colour markerShadow { 0x99000000 };
    const juce::Colour markerRing { 0xffe0e0e0 };
    const juce::Colour markerCore { 0xf0ffffff };

    constexpr float fixedTrailRate = 2.8000002f;   // faster than this, a trail would be a blur
    constexpr float trailSeconds = 1.0f / 2.9f;
    constexpr float curveWidth = 2.5f, previousCycleWidth = 2.0f;

    // Used for the inactive look: colour nearly drained and slightly darkened.
    juce::Colour greyed (juce::Colour c) { return c.withMultipliedSaturation (0.1f).withMultipliedBrightness (0.8f); }
    juce::Colour towardsWhite (juce::Colour c, float amount) { return c.interpolatedWith (juce::Colours::white, amount); }

    void strokeCircle (juce::Graphics& g, juce::Point<float> centre, float diameter, float width)
    {
        g.drawEllipse (juce::Rectangle<float> (diameter, diameter).withCentre (centre), width);
    }

    void fillCircle (juce::Graphics& g, juce::Point<float> centre, float diameter)
    {
        g.fillEllipse (juce::Rectangle<float> (diameter, diameter).withCentre (centre));
    }
}

WavePainter::WavePainter (const WaveState& s, const WaveGeometry& g, const Scene& sc, Style st)
    : state (s), geometry (g), scene (sc), style (st), table (std::make_unique<DisplayTable::Values>())
{
    // The painter only draws; mouse events go to the components beneath it.
    setInterceptsMouseClicks (false, false);
}

void WavePainter::Scene::showPlayPosition (float phase, float rate) noexcept
{
    // Above this rate a fixed trail from 0.2 to 0.999 of the cycle is shown instead of one that
    // follows the phase.
    if (rate > fixedTrailRate)
    {
        trailStart = 0.2f;
        trailEnd = 0.999f;
    }
    else
    {
        // The trail ends at the phase's fraction and spans rate times trailSeconds of the cycle.
        // For example, phase 3.25 and rate 1.45 give end 0.25 and start -0.25, which wraps to
        // 0.75.
        trailEnd = phase - std::floor (phase);
        trailStart = trailEnd - rate * trailSeconds;

        if (trailStart < 0.0f)
            trailStart += 1.0f;
    }

    playPositionShown = true;
}

void WavePainter::paint (juce::Graphics& g)
{
    if (geometry.transposed)
        g.addTransform ({ 0.0f, 1.0f, 0.0f, 1.0f, 0.0f, 0.0f });

    if (style.gridAndPoints)
        drawGrid (g);

    if (scene.readoutShown)
        drawReadout (g);

    if (style.editable)
        drawCurve (g);

    if (style.gridAndPoints)
        drawBorders (g);

    if (scene.stepPreview)
        drawStepPreview (g);

    if (! scene.stroke.empty())
        drawStroke (g);

    if (style.editable && style.gridAndPoints)
        drawMarkers (g);
}

void WavePainter::drawGrid (juce::Graphics& g)
{
    const auto grid = WaveTransforms::GridOptions::of (state, style.fixedGrid);
    const bool valueGrid = grid.hasValueGrid();

    g.setColour (juce::Colours::white.withAlpha ((juce::uint8) 0x08));
    drawTimeLines (g, grid.timeDivisions());

    // Without a value grid, fine value lines come from the grid's steps; with one, value lines are
    // drawn only in the last pass.
    if (! valueGrid)
        drawValueLines (g, grid.valueSteps());

    g.setColour (juce::Colours::white.withAlpha ((juce::uint8) 0x0c));
    drawTimeLines (g, grid.stepCells());

    if (! valueGrid)
        drawValueLines (g, 4);

    g.setColour (juce::Colours::white.withAlpha ((juce::uint8) 0x14));
    drawTimeLines (g, grid.majorDivisions());

    if (! valueGrid)
        drawValueLines (g, 4);

    // The value grid's lines use a brighter alpha than every time line.
    if (valueGrid)
    {
        g.setColour (juce::Colours::white.withAlpha ((juce::uint8) 0x2b));
        drawValueLines (g, 24);
        drawValueLines (g, 8);
    }
}

void WavePainter::drawTimeLines (juce::Graphics& g, int divisions)
{
    // Lines run from 1 to divisions - 1; the lines at both margins are the borders.
    for (int k = 1; k < divisions; ++k)
    {
        g.fillRect (geometry.timeLine (k, divisions), geometry.valueMargin + 1, 1, geometry.valueSpan() - 1);
    }
}

void WavePainter::drawValueLines (juce::Graphics& g, int divisions)
{
    // Both ends are included, so the lines at the two value margins are drawn too, across the full
    // time length.
    for (int k = 0; k <= divisions; ++k)
    {
        g.fillRect (0, geometry.valueLine (k, divisions), geometry.timeLength, 1);
    }
}

juce::Colour WavePainter::baseColour() const
{
    return scene.inactiveLook ? greyed (style.colour) : style.colour;
}

float WavePainter::curveValueAt (float position) const noexcept
{
    // The position is truncated and held inside the table, so positions past either end read the
    // first or last entry.
    const auto index = juce::jlimit (0, DisplayTable::size - 1, (int) position);
    const auto centre = (float) (geometry.valueLength / 2), half = (float) ((geometry.valueLength - 2 * geometry.valueMargin) / 2);
    // With the default 273-pixel height, centre is 136 and half 125, so a table value of 1 lands
    // at pixel 11 and -1 at 261.
    return centre - half * (*table)[(size_t) index];
}

void WavePainter::drawCurve (juce::Graphics& g)
{
    // Without a display table for the wave, the values copied last time are drawn again.
    if (auto* source = state.displayTables[(size_t) scene.visibleWave])
        source->copyTo (*table);

    // Table entries per pixel, so the timeSpan pixels walk the whole table once.
    const float step = (float) DisplayTable::size / (float) geometry.timeSpan();
    auto time = (float) geometry.timeMargin;
    float position = 0.0f;
    juce::Path curve;
    curve.startNewSubPath (time, curveValueAt (0.0f));

    for (int i = 1; i < geometry.timeSpan(); ++i)
    {
        time += 1.0f;
        position += step;
        curve.lineTo (time, curveValueAt (position));
    }

    const auto base = baseColour();
    g.setFillType (curveFill (base));
    g.strokePath (curve, juce::PathStrokeType (curveWidth));
    drawContinuation (g, base, curve.getCurrentPosition());
}

juce::FillType WavePainter::curveFill (juce::Colour base) const
{
    // Without the play position, or without grid and points, the curve is one flat colour.
    if (! (scene.playPositionShown && style.gridAndPoints))
        return base;

    const float brightness = base.getPerceivedBrightness();
    // The gradient runs along time across the cycle. The trail brightens from its start to its end
    // by the base colour's perceived brightness, then drops back to the base just after.
    juce::ColourGradient gradient (base, (float) geometry.timeMargin, 0.0f, base, (float) (geometry.timeMargin + geometry.timeSpan()), 0.0f, false);
    gradient.addColour (scene.trailStart, base);
    gradient.addColour (scene.trailEnd, towardsWhite (base, brightness));
    gradient.addColour (juce::jmin (1.0f, scene.trailEnd + 0.005f), base);

    if (scene.trailStart > scene.trailEnd)
    {
        // The trail wraps past the end of the cycle: both ends of the cycle lie inside it.
        const auto wrapped = towardsWhite (base, (1.0f - scene.trailStart) / (scene.trailEnd + 1.0f - scene.trailStart) * brightness);
        gradient.setColour (0, wrapped);
        gradient.setColour (gradient.getNumColours() - 1, wrapped);
    }

    return gradient;
}

void WavePainter::drawContinuation (juce::Graphics& g, juce::Colour base, juce::Point<float> mainEnd)
{
    const float step = (float) DisplayTable::size / (float) geometry.timeSpan();
    // The neighbouring cycles are drawn dimmed and desaturated.
    g.setColour (base.withMultipliedSaturation (0.4f).withMultipliedBrightness (0.3f));

    // The start of the next cycle, below the end of this one.
    juce::Path next;
    next.startNewSubPath (mainEnd);

    // Extends one pixel per step into the far margin, reading the table from its start.
    for (int i = 0; i < geometry.timeMargin; ++i)
        next.lineTo (mainEnd.x + (float) (i + 1), curveValueAt ((float) i * step));

    g.strokePath (next, juce::PathStrokeType (curveWidth));

    // The end of the previous cycle, above the start of this one.
    juce::Path previous;
    auto time = (float) geometry.timeMargin;
    // Reads backwards from the table's end; curveValueAt holds the first index inside the table.
    auto position = (float) DisplayTable::size;
    previous.startNewSubPath (time, curveValueAt (0.0f));

    for (int i = 0; i < geometry.timeMargin; ++i)
    {
        time -= 1.0f;
        position -= step;
        previous.lineTo (time, curveValueAt (position));
    }

    g.strokePath (previous, juce::PathStrokeType (previousCycleWidth));
}

void WavePainter::drawBorders (juce::Graphics& g)
{
    // With no margin there is no border line to draw.
    if (geometry.timeMargin < 1)
        return;

    g.setColour (borderColour);
    // The lines span the value area less the pixel on the first margin line, matching the time
    // lines.
    const int top = geometry.valueMargin + 1, height = geometry.valueLength - geometry.valueMargin - top;
    g.fillRect (geometry.timeMargin, top, 1, height);
    // This is the far margin line, the one that containsTime counts only with withEnd.
    g.fillRect (geometry.timeLength - geometry.timeMargin, top, 1, height);
}

void WavePainter::drawMarkers (juce::Graphics& g)
{
    const auto c = baseColour();
    const auto& points = state.waves[(size_t) scene.visibleWave];

    for (int slot = 0; slot < WaveState::numSlots; ++slot)
    {
        const auto i = (size_t) slot;

        // Slots of type zero or below are empty and get no marker.
        if (points.type[i] > 0)
            drawMarker (g, { geometry.timeOf (points.x[i]), geometry.valueOf (points.y[i]) }, points.type[i], slot == scene.activePoint, c);
    }
}

void WavePainter::drawMarker (juce::Graphics& g, juce::Point<float> at, int type, bool hovered, juce::Colour c)
{
    // While dragging, the halo is more opaque and slightly smaller.
    const auto halo = c.withBrightness (1.0f).withAlpha (scene.dragging ? 0.7f : 0.4f);

    // Type 1 is drawn as hollow rings; every other type gets a filled core.
    if (type == 1)
    {
        if (hovered)
        {
            g.setColour (halo);
            strokeCircle (g, at, 2.0f * (2.5f + (scene.dragging ? 3.0f : 3.5f)), scene.dragging ? 3.5f : 4.0f);
        }

        g.setColour (markerShadow);
        strokeCircle (g, at, 7.0f, 1.0f);
        strokeCircle (g, at, 3.0f, 1.0f);
        g.setColour (markerRing);
        strokeCircle (g, at, 5.0f, 1.0f);
        return;
    }

    // Type 3 is type 2, larger.
    const float extra = type == 3 ? 2.0f : 0.0f;

    if (hovered)
    {
        g.setColour (halo);
        fillCircle (g, at, 2.0f * ((scene.dragging ? 5.0f : 6.0f) + 2.5f + extra * 0.5f));
    }

    g.setColour (c.withSaturation (0.0f));
    strokeCircle (g, at, 5.0f + extra, 1.0f);
    g.setColour (markerShadow);
    strokeCircle (g, at, 8.0f + extra, 1.5f);
    g.setColour (markerCore);
    fillCircle (g, at, 5.0f + extra);
}

void WavePainter::drawReadout (juce::Graphics& g)
{
    g.setColour (juce::Colour (0xffa0a0a0));
    // The 0.01 nudge keeps a float landing just under a whole pixel from truncating to the pixel
    // before.
    const auto time = (int) ((float) geometry.timeMargin + (float) geometry.timeSpan() * scene.readoutPosition.x + 0.01f);
    const auto value = (int) ((float) geometry.valueMargin + (float) geometry.valueSpan() * (1.0f - scene.readoutPosition.y));
    g.fillRect (time, 0, 1, geometry.valueLength);
    g.fillRect (0, value, geometry.timeLength, 1);
}

void WavePainter::drawStroke (juce::Graphics& g)
{
    juce::Path line;
    // The first point is both the start and the first lineTo, so a single point gives a
    // zero-length path.
    line.startNewSubPath (scene.stroke.front());

    for (const auto& p : scene.stroke)
        line.lineTo (p);

    g.setColour (juce::Colour (0xffdddddd));
    g.strokePath (line, juce::PathStrokeType (1.5f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
}

void WavePainter::drawStepPreview (juce::Graphics& g)
{
    const juce::Colour line (0xffdddddd);
    // rowNear returns the row's centre less half a pixel; adding 0.5 restores it before snapping
    // to a whole pixel row.
    const float centre = scene.previewValue + 0.5f;
    // The line is inset by the 3.5-pixel radius of the end circles on each side, and is skipped
    // when the cell is narrower than both.
    const float length = scene.previewCell.getLength() - 7.0f;
    g.setColour (line);

    if (length > 0.0f)
        g.fillRect (juce::Rectangle<float> (scene.previewCell.getStart() + 3.5f, (float) (int) centre, length, 1.0f));

    // Each end of the cell gets a filled circle in the wave colour with a light ring.
    for (const auto end : { scene.previewCell.getStart(), scene.previewCell.getEnd() })
    {
        g.setColour (style.colour.withAlpha (0.4f));
        fillCircle (g, { end, centre }, 7.0f);
        g.setColour (line);
        strokeCircle (g, { end, centre }, 7.0f, 1.0f);
    }
}
