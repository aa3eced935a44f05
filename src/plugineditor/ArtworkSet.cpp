/*
 * Draws every bitmap of the plugin's interface from code. The constructor fills a list of
 * Pictures, each holding a file name, a strip size, a frame count and a function that paints one
 * frame, and render or renderFrame turns a Picture into pixels at any scale. Each draw function
 * paints in the unscaled coordinates of one frame, and renderFrame applies the scale as a
 * transform, so one piece of code serves every zoom. The helpers share only the surface colours,
 * the palette and the two typefaces, and the background is a fixed 525 × 633 layout whose
 * positions the editor's controls are placed to match.
 */
#include "ArtworkSet.h"

#include "../gui/Palette.h"

#include <cmath>

namespace
{
    using juce::Colour;
    using juce::Graphics;
    using juce::Path;
    using juce::Rectangle;

    // Surfaces, darkest first; the named palette carries the text and highlight colours.
    const Colour windowTop { 0xFF1E1F22 }, windowBottom { 0xFF141517 };
    const Colour well { 0xFF0D0E0F }, wellEdge { 0xFF2B2D31 };
    const Colour panel { 0xFF1A1B1E }, panelEdge { 0xFF303236 };
    const Colour fieldTop { 0xFF2C2E32 }, fieldBottom { 0xFF222327 };
    const Colour shadow { 0xFF08090A };

    // Angles follow JUCE's convention, clockwise from 12 o'clock, so the knob sweeps 270 degrees
    // with its gap at the bottom.
    constexpr float knobStart = -2.35619449f, knobEnd = 2.35619449f; // 7 and 5 o'clock
    constexpr float pi = juce::MathConstants<float>::pi;

    // The shared stroke for the line icons: curved joints and rounded caps keep the corners of the
    // small shapes soft.
    void strokeIcon (Graphics& g, const Path& p, float thickness = 1.6f)
    {
        g.setColour (juce::Colours::white);
        g.strokePath (p, juce::PathStrokeType (thickness, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    }

    // Adds two barbs to p, each size long, splaying 0.55 radians either side of the direction
    // opposite angle, so they trail back from tip; with angle 0 (pointing up) they fall below the
    // tip.
    void drawArrowHead (Path& p, juce::Point<float> tip, float angle, float size)
    {
        const auto left = tip.getPointOnCircumference (size, angle + pi - 0.55f);
        const auto right = tip.getPointOnCircumference (size, angle + pi + 0.55f);
        p.startNewSubPath (left);
        p.lineTo (tip);
        p.lineTo (right);
    }

    // The icons are white shapes on transparency: the buttons tint them from their alpha.
    void iconZoom (Graphics& g)
    {
        Path p;
        // A lens 9.5 across, centred at (7.75, 7.75), whose lower-right rim meets the handle near
        // (11.2, 11.2), with a plus sign centred in the lens.
        p.addEllipse (3.0f, 3.0f, 9.5f, 9.5f);
        p.startNewSubPath (11.2f, 11.2f);
        p.lineTo (16.0f, 16.0f);
        p.startNewSubPath (5.5f, 7.75f);
        p.lineTo (10.0f, 7.75f);
        p.startNewSubPath (7.75f, 5.5f);
        p.lineTo (7.75f, 10.0f);
        strokeIcon (g, p);
    }

    void iconDelete (Graphics& g)
    {
        Path p;
        // Two diagonals from (5, 5) to (14, 14) and (14, 5) to (5, 14), stroked heavier than the
        // other icons.
        p.startNewSubPath (5.0f, 5.0f);
        p.lineTo (14.0f, 14.0f);
        p.startNewSubPath (14.0f, 5.0f);
        p.lineTo (5.0f, 14.0f);
        strokeIcon (g, p, 2.0f);
    }

    void iconSnap (Graphics& g)
    {
        g.setColour (juce::Colours::white.withAlpha (0.55f));
        // Four grid lines each way at 3, 7, 11 and 15, each 13 long and drawn faint; the opaque
        // dot on top is centred at (11, 11), on a grid crossing.
        for (int i = 0; i < 4; ++i)
        {
            g.fillRect (3 + 4 * i, 3, 1, 13);
            g.fillRect (3, 3 + 4 * i, 13, 1);
        }
        g.setColour (juce::Colours::white);
        g.fillEllipse (8.5f, 8.5f, 5.0f, 5.0f);
    }

    void iconSine (Graphics& g)
    {
        Path p;
        // 31 samples cover one full period: x runs from 2.5 to 16.5 and y from 4 to 15. The sine
        // is subtracted because y grows downward, so the wave rises first.
        for (int i = 0; i <= 30; ++i)
        {
            const float x = 2.5f + 14.0f * (float) i / 30.0f;
            const float y = 9.5f - 5.5f * std::sin (2.0f * pi * (float) i / 30.0f);
            i == 0 ? p.startNewSubPath (x, y) : p.lineTo (x, y);
        }
        strokeIcon (g, p);
    }

    void iconTriangle (Graphics& g)
    {
        Path p;
        // One triangle period starting on the centre line, rising to 4, falling to 15 and
        // returning to 9.5, matching the sine icon's range.
        p.startNewSubPath (2.5f, 9.5f);
        p.lineTo (6.0f, 4.0f);
        p.lineTo (13.0f, 15.0f);
        p.lineTo (16.5f, 9.5f);
        strokeIcon (g, p);
    }

    void iconRandomize (Graphics& g)
    {
        Path p;
        // A die face: the rounded square is stroked, then the five pips are filled with the white
        // that strokeIcon left set.
        p.addRoundedRectangle (3.0f, 3.0f, 13.0f, 13.0f, 2.5f);
        strokeIcon (g, p, 1.4f);
        for (auto [x, y] : { std::pair { 6.5f, 6.5f }, { 12.5f, 6.5f }, { 9.5f, 9.5f }, { 6.5f, 12.5f }, { 12.5f, 12.5f } })
            g.fillEllipse (x - 1.2f, y - 1.2f, 2.4f, 2.4f);
    }

    // Time runs down the curve editor: earlier is up, later is down.
    void iconShift (Graphics& g, bool up)
    {
        // The shaft runs between 3.5 and 15.5 at x 9.5; the head's angle is 0 (up) or pi (down),
        // so its barbs always trail back along the shaft.
        const float tipY = up ? 3.5f : 15.5f, tailY = up ? 15.5f : 3.5f;
        Path p;
        p.startNewSubPath (9.5f, tailY);
        p.lineTo (9.5f, tipY);
        drawArrowHead (p, { 9.5f, tipY }, up ? 0.0f : pi, 5.0f);
        strokeIcon (g, p, 1.8f);
    }

    // Undo bends back to the left; redo is its mirror image.
    void iconHistory (Graphics& g, bool undo)
    {
        Path p;
        // A curve from the lower right bending up and to the left, ending in a chevron that points
        // left at (4, 6.5).
        p.startNewSubPath (15.0f, 15.5f);
        p.quadraticTo (15.0f, 6.5f, 8.0f, 6.5f);
        p.lineTo (4.0f, 6.5f);
        p.startNewSubPath (7.5f, 3.0f);
        p.lineTo (4.0f, 6.5f);
        p.lineTo (7.5f, 10.0f);

        // Mapping x to 19 - x mirrors the arrow within the 19-pixel-wide icon, so the chevron's
        // tip moves to (15, 6.5) and points right.
        if (! undo)
            p.applyTransform (juce::AffineTransform::scale (-1.0f, 1.0f).translated (19.0f, 0.0f));

        strokeIcon (g, p);
    }

    void iconSteps (Graphics& g)
    {
        Path p;
        // This icon is 24 high: the staircase starts below the 19-pixel square at y 20.5 and
        // climbs three steps of 5 to the right, where a filled dot marks the top.
        p.startNewSubPath (3.0f, 20.5f);
        p.lineTo (3.0f, 15.5f);
        p.lineTo (7.5f, 15.5f);
        p.lineTo (7.5f, 10.5f);
        p.lineTo (12.0f, 10.5f);
        p.lineTo (12.0f, 5.5f);
        p.lineTo (16.0f, 5.5f);
        strokeIcon (g, p);
        g.fillEllipse (14.5f, 2.0f, 3.0f, 3.0f);
    }

    // Fills r with a vertical gradient from top to bottom, then strokes a 1-pixel edge. The
    // callers pass rectangles on half-pixel coordinates, so that edge covers whole pixel rows and
    // columns.
    void fillField (Graphics& g, Rectangle<float> r, float corner, Colour top, Colour bottom, Colour edge)
    {
        g.setGradientFill (juce::ColourGradient (top, 0.0f, r.getY(), bottom, 0.0f, r.getBottom(), false));
        g.fillRoundedRectangle (r, corner);
        g.setColour (edge);
        g.drawRoundedRectangle (r, corner, 1.0f);
    }
}

ArtworkSet::ArtworkSet (juce::Typeface::Ptr regularFace, juce::Typeface::Ptr boldFace)
    : regular (std::move (regularFace)), bold (std::move (boldFace))
{
    // Adapts a function that takes only the Graphics into the Picture signature, ignoring the
    // frame size and index, for the single-frame pictures.
    const auto whole = [] (auto draw) { return [draw] (Graphics& g, int, int, int) { draw (g); }; };

    // Each strip's length is its frame size times its frame count. The knobs are 121 frames of 36
    // × 36 (4356 high), the wide menu 4 frames of 84 × 15, and the switch, the only picture marked
    // sideBySide, 10 frames of 16 × 150 laid left to right. The lambdas capture this, so the list
    // draws with this object's fonts and can be used only while it lives.
    list = {
        { "background.png", width, height, 1, whole ([this] (Graphics& g) { drawBackground (g); }) },
        { "about.png", width, height, 1, whole ([this] (Graphics& g) { drawAbout (g); }) },
        { "knob.png", 36, 4356, 121, [this] (Graphics& g, int, int, int f) { drawKnob (g, f, true); } },
        { "knob_disabled.png", 36, 4356, 121, [this] (Graphics& g, int, int, int f) { drawKnob (g, f, false); } },
        { "switch.png", 160, 150, 10, [this] (Graphics& g, int, int, int f) { drawSwitch (g, f); }, true },
        { "menu_wide.png", 84, 60, 4, [this] (Graphics& g, int w, int h, int f) { drawMenu (g, w, h, f); } },
        { "menu_narrow.png", 35, 60, 4, [this] (Graphics& g, int w, int h, int f) { drawMenu (g, w, h, f); } },
        { "menu_wave.png", 60, 30, 2, [this] (Graphics& g, int w, int h, int f) { drawMenu (g, w, h, f); } },
        { "icon_zoom.png", 19, 19, 1, whole (iconZoom) },
        { "icon_delete.png", 19, 19, 1, whole (iconDelete) },
        { "icon_steps.png", 19, 24, 1, whole (iconSteps) },
        { "icon_snap.png", 19, 19, 1, whole (iconSnap) },
        { "icon_sine.png", 19, 19, 1, whole (iconSine) },
        { "icon_triangle.png", 19, 19, 1, whole (iconTriangle) },
        { "icon_randomize.png", 19, 19, 1, whole (iconRandomize) },
        { "icon_earlier.png", 19, 19, 1, whole ([] (Graphics& g) { iconShift (g, true); }) },
        { "icon_later.png", 19, 19, 1, whole ([] (Graphics& g) { iconShift (g, false); }) },
        { "icon_undo.png", 19, 19, 1, whole ([] (Graphics& g) { iconHistory (g, true); }) },
        { "icon_redo.png", 19, 19, 1, whole ([] (Graphics& g) { iconHistory (g, false); }) },
        { "button_show_wave.png", 17, 48, 3, [this] (Graphics& g, int w, int h, int f) { drawShowWave (g, w, h, f); } },
        { "logo_company_highlight.png", 56, 32, 1, whole ([this] (Graphics& g) { drawCompanyLogo (g, Palette::highlight); }) },
        { "logo_product_highlight.png", 90, 21, 1, whole ([this] (Graphics& g) { drawProductLogo (g, Palette::highlight); }) },
        { "tick.png", 10, 10, 1, whole ([this] (Graphics& g) { drawTick (g); }) },
        { "button_ok.png", 54, 38, 2, [this] (Graphics& g, int w, int h, int f) { drawTextButton (g, w, h, f, "OK"); } },
    };
}

juce::Rectangle<int> ArtworkSet::frameSize (const Picture& picture) noexcept
{
    // Divides the strip along the axis the frames run: the switch's 160 × 150 gives 16 × 150, and
    // the wide menu's 84 × 60 gives 84 × 15.
    return picture.sideBySide ? juce::Rectangle<int> (picture.width / picture.frames, picture.height)
                              : juce::Rectangle<int> (picture.width, picture.height / picture.frames);
}

juce::Image ArtworkSet::renderFrame (const Picture& picture, int frame, float scale) const
{
    const auto size = frameSize (picture);
    // Every frame gets the same whole number of pixels, so a strip cuts evenly at any scale.
    juce::Image image (juce::Image::ARGB, juce::roundToInt ((float) size.getWidth() * scale),
                       juce::roundToInt ((float) size.getHeight() * scale), true);
    Graphics g (image);
    // The scale is applied as a transform once the image is sized, so drawFrame always paints in
    // unscaled frame coordinates; at scale 1.5 a 36 × 36 knob frame becomes a 54 × 54 image.
    g.addTransform (juce::AffineTransform::scale (scale));
    picture.drawFrame (g, size.getWidth(), size.getHeight(), frame);
    return image;
}

juce::Image ArtworkSet::render (const Picture& picture, float scale) const
{
    // Frame by frame, exactly as the editor draws each frame when it first shows it.
    juce::Image strip;

    // Rounding each frame keeps the strip an exact multiple of it. At scale 1.25 a wide-menu frame
    // of 84 × 15 rounds to 105 × 19, so the strip is 105 × 76, rather than the 75 that scaling the
    // whole 60-pixel strip would give.
    for (int frame = 0; frame < picture.frames; ++frame)
    {
        const auto pixels = renderFrame (picture, frame, scale);

        // The strip can be sized only once the first frame's rounded size is known. Every later
        // frame has the same size, so it is allocated once. With no frames the loop never runs and
        // a null image is returned.
        if (strip.isNull())
            strip = juce::Image (juce::Image::ARGB, picture.sideBySide ? pixels.getWidth() * picture.frames : pixels.getWidth(),
                                 picture.sideBySide ? pixels.getHeight() : pixels.getHeight() * picture.frames, true);

        Graphics g (strip);
        // Each frame lands at frame times the frame width (side by side) or the frame height
        // (stacked).
        g.drawImageAt (pixels, picture.sideBySide ? frame * pixels.getWidth() : 0, picture.sideBySide ? 0 : frame * pixels.getHeight());
    }

    return strip;
}

juce::Font ArtworkSet::font (float h, bool isBold) const
{
    // Each call builds a new Font at height h on one of the two typefaces given to the
    // constructor.
    return juce::Font (isBold ? bold : regular).withHeight (h);
}

//==============================================================================
void ArtworkSet::drawBackground (Graphics& g) const
{
    // The gradient spans the full background height, from 0 to 633.
    g.setGradientFill (juce::ColourGradient (windowTop, 0.0f, 0.0f, windowBottom, 0.0f, (float) height, false));
    g.fillAll();

    // The strip of the visible-wave switch, the curve editor's well and the button column.
    fillField (g, { 17.5f, 13.5f, 20.0f, 156.0f }, 3.0f, panel, panel, panelEdge);
    // Shadow first, then the well one pixel inside it, then the grid, then the edge. The edge
    // rectangle starts at y -1, so its top line falls outside the image and only the sides and the
    // bottom show.
    g.setColour (shadow);
    g.fillRect (34, 0, 275, 633);
    g.setColour (well);
    g.fillRect (35, 0, 273, 632);
    drawWellGrid (g);
    g.setColour (wellEdge);
    g.drawRect (34, -1, 275, 634);
    fillField (g, { 305.5f, 13.5f, 23.0f, 330.0f }, 3.0f, panel, panel, panelEdge);

    g.setColour (Palette::dimText);
    g.setFont (font (9.0f, true));
    {
        juce::Graphics::ScopedSaveState state (g);
        // Rotating -90 degrees about (27.5, 200), the centre of the text box below, turns the
        // label to read from bottom to top while keeping it centred on the switch's strip.
        g.addTransform (juce::AffineTransform::rotation (-pi / 2.0f, 27.5f, 200.0f));
        g.drawText ("WAVE", 0, 193, 55, 14, juce::Justification::centred);
    }

    // The field labels sit at x 337, left of the menus that the editor places at x 371.
    drawSection (g, { 333.5f, 14.5f, 184.0f, 86.0f }, "LFO");
    drawFieldLabel (g, "Wave", 337, 34);
    drawFieldLabel (g, "Type", 337, 54);
    drawFieldLabel (g, "Length", 337, 74);

    drawSection (g, { 333.5f, 118.5f, 184.0f, 58.0f }, "MIDI TRIGGER");
    drawFieldLabel (g, "Input", 337, 138);
    drawFieldLabel (g, "Note", 337, 155);

    drawSection (g, { 333.5f, 194.5f, 184.0f, 80.0f }, "OUTPUT");
    g.setColour (Palette::dimText);
    g.setFont (font (9.0f));
    // These labels flank the editor's mix knob, whose 36-pixel frame starts at (406, 211).
    g.drawText ("DRY", 362, 238, 40, 12, juce::Justification::centredRight);
    g.drawText ("WET", 460, 238, 40, 12, juce::Justification::centredLeft);

    drawSection (g, { 331.5f, 358.5f, 170.0f, 124.0f }, "INFO");
    // The editor places its tip view over this same 162 × 99 area at (335, 378).
    g.setColour (well);
    g.fillRect (335, 378, 162, 99);

    // The two logos; their highlight images are drawn with the same shapes on top.
    {
        juce::Graphics::ScopedSaveState state (g);
        // setOrigin moves the logo's zero point to (346, 526), where the editor places the product
        // logo's click area, so its highlight image lines up with these shapes.
        g.setOrigin (346, 526);
        drawProductLogo (g, Palette::valueText);
    }
    g.setColour (Palette::dimText);
    g.setFont (font (9.0f));
    g.drawText ("STEREO AUTO-PAN", 346, 548, 90, 12, juce::Justification::centred);
    {
        juce::Graphics::ScopedSaveState state (g);
        g.setOrigin (441, 579);
        // Placed at (441, 579), matching the editor's click area for the company logo.
        drawCompanyLogo (g, Palette::valueText.withAlpha (0.8f));
    }
    g.setColour (panelEdge);
    g.fillRect (340, 572, 170, 1);
}

void ArtworkSet::drawWellGrid (Graphics& g) const
{
    // Pan position across (left, centre, right), time down: what the curve editor draws over.
    constexpr int left = 35, width = 273, top = 0, height = 632;
    for (int i = 1; i < 8; ++i)
    {
        // Integer division places seven lines at eighths of 273: i = 1 gives x 69, and i = 4 gives
        // the brighter centre line at 171.
        const int x = left + width * i / 8;
        g.setColour (i == 4 ? Colour (0xFF24262A) : Colour (0xFF16171A));
        g.fillRect (x, top, 1, height);
    }
    for (int i = 1; i < 16; ++i)
    {
        // Fifteen rows at sixteenths of 632, about every 39.5 pixels, with every fourth row
        // brighter.
        g.setColour (i % 4 == 0 ? Colour (0xFF1D1E21) : Colour (0xFF131416));
        g.fillRect (left, top + height * i / 16, width, 1);
    }

    g.setColour (Palette::dimText);
    g.setFont (font (9.0f, true));
    // The channel letters sit 16 above the bottom, at the left edge, the centre and the right
    // edge.
    g.drawText ("L", left + 4, height - 16, 12, 12, juce::Justification::centredLeft);
    g.drawText ("C", left + width / 2 - 6, height - 16, 12, 12, juce::Justification::centred);
    g.drawText ("R", left + width - 16, height - 16, 12, 12, juce::Justification::centredRight);
}

void ArtworkSet::drawSection (Graphics& g, Rectangle<float> area, const juce::String& title) const
{
    // A soft drop shadow, the panel, and a light top edge as if lit from above.
    g.setColour (Colour (0x40000000));
    // Moved 1.5 down and grown by half a pixel, the translucent black shows only as a rim under
    // the panel.
    g.fillRoundedRectangle (area.translated (0.0f, 1.5f).expanded (0.5f), 4.5f);
    fillField (g, area, 4.0f, panel, panel.darker (0.15f), panelEdge);
    g.setColour (Colour (0x14FFFFFF));
    // A faint line one pixel inside the top, inset 4 at each end to stay clear of the rounded
    // corners.
    g.fillRect (area.getX() + 4.0f, area.getY() + 1.0f, area.getWidth() - 8.0f, 1.0f);
    g.setColour (Palette::highlight);
    g.setFont (font (9.0f, true).withExtraKerningFactor (0.1f));
    // The title box is 6 in from the left, 3 down and 11 high.
    g.drawText (title, area.withTrimmedLeft (6.0f).withTrimmedTop (3.0f).withHeight (11.0f), juce::Justification::centredLeft);
}

void ArtworkSet::drawFieldLabel (Graphics& g, const juce::String& text, int x, int y) const
{
    g.setColour (Palette::valueText.withAlpha (0.75f));
    g.setFont (font (9.5f));
    // Labels are 31 wide, so one starting at 337 ends at 368, before the menus at 371.
    g.drawText (text, x, y, 31, 15, juce::Justification::centredLeft);
}

void ArtworkSet::drawProductLogo (Graphics& g, Colour colour) const
{
    g.setColour (colour);
    g.setFont (font (14.0f, true).withExtraKerningFactor (0.06f));
    // The text is confined to the first 74 pixels and is not shortened with an ellipsis. This
    // leaves the ring from 75.5 to 88.5 for the numeral, inside the 90-wide picture.
    g.drawText ("ORVANTA", 0, 1, 74, 19, juce::Justification::centredLeft, false);
    Path mark;
    mark.addEllipse (75.5f, 3.5f, 13.0f, 13.0f);
    g.strokePath (mark, juce::PathStrokeType (1.4f));
    g.setFont (font (10.0f, true));
    g.drawText ("2", 75, 3, 14, 14, juce::Justification::centred);
}

void ArtworkSet::drawCompanyLogo (Graphics& g, Colour colour) const
{
    // A V made of two pan arcs meeting at the bottom, over the company's name.
    Path v;
    // Two quadratic arcs from (19, 3) down to (28, 19) and back up to (37, 3), centred over the
    // 56-wide name at x 28.
    v.startNewSubPath (19.0f, 3.0f);
    v.quadraticTo (23.0f, 14.0f, 28.0f, 19.0f);
    v.quadraticTo (33.0f, 14.0f, 37.0f, 3.0f);
    g.setColour (colour);
    g.strokePath (v, juce::PathStrokeType (2.2f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    g.setFont (font (8.5f, true).withExtraKerningFactor (0.08f));
    g.drawText ("VOSTRELLE", 0, 20, 56, 11, juce::Justification::centred);
}

void ArtworkSet::drawAbout (Graphics& g) const
{
    g.fillAll (Colour (0xF2101113));
    const Rectangle<float> card (32.5f, 36.5f, 460.0f, 560.0f);
    // The card sits inside the full window-sized picture, leaving a margin of the translucent wash
    // around it.
    fillField (g, card, 6.0f, Colour (0xFF1E1F23), Colour (0xFF16171A), panelEdge);
    g.setColour (Palette::highlight);
    g.fillRect (card.getX() + 1.0f, card.getY() + 1.0f, card.getWidth() - 2.0f, 3.0f);

    {
        juce::Graphics::ScopedSaveState state (g);
        // The transform scales first and then translates in device space. The 90-wide logo becomes
        // 180 wide starting at x 172, so its middle at 262 meets the card's centre at 262.5.
        g.addTransform (juce::AffineTransform::scale (2.0f).translated (172.0f, 58.0f));
        drawProductLogo (g, Palette::lightText);
    }

    const auto text = [&] (const juce::String& t, int x, int y, int w, float size, Colour colour, bool isBold,
                           juce::Justification justification) {
        g.setColour (colour);
        g.setFont (font (size, isBold));
        // The box height is the font size plus 6, so a 10-point row is 16 high, and rows placed 18
        // apart leave 2 pixels between them.
        g.drawText (t, x, y, w, (int) size + 6, justification);
    };
    const auto line = [&] (const juce::String& t, int y, float size, Colour colour, bool isBold = false) {
        // Lines are centred in x 52 to 472, which is 20 inside each side of the card.
        text (t, 52, y, 420, size, colour, isBold, juce::Justification::centred);
    };

    line ("Stereo auto-pan with drawn waveforms", 114, 12.0f, Palette::valueText);
    line ("Version 2.3.1", 133, 11.0f, Palette::dimHighlight, true);

    // The curve editor's gestures and keys, as the README's table gives them.
    line ("EDITING THE WAVE", 166, 10.5f, Palette::highlight, true);
    static const char* const help[][2] {
        { "Click on empty space", "adds a point; with CTRL a sharp one" },
        { "Drag a point", "moves it; SHIFT turns snapping on or off" },
        { "Double-click a point", "deletes it" },
        { "Right-click a point", "changes its type" },
        { "Right-click empty space", "select all, steps, freehand, flip, copy, paste, files" },
        { "SHIFT-drag empty space", "selects points; ALT or CTRL+SHIFT anywhere" },
        { "Drag the selection", "moves it; ALT or CTRL in time only, +SHIFT in value" },
        { "Drag a handle", "scales it; ALT or CTRL about the centre" },
        { "Delete, Backspace", "delete the selected points" },
        { "Arrow keys", "move points in value and time; SHIFT finely" },
        { "Steps drawing on", "click or drag to paint steps cell by cell" },
        { "Freehand drawing on", "drag to draw the wave; it becomes points" },
        { "Buttons right of the curve", "the same commands; undo and redo" },
        { "Right-click the background", "the window's size, 100 % to 300 %" },
    };

    // Fourteen rows starting at y 190 put the last one at 424, clear of the paragraph at 454.
    int y = 190;

    for (const auto& row : help)
    {
        // The gesture column is right-aligned and ends at x 208; the description starts 10 pixels
        // later at 218.
        text (row[0], 48, y, 160, 10.0f, Palette::lightText, true, juce::Justification::centredRight);
        text (row[1], 218, y, 262, 10.0f, Palette::valueText, false, juce::Justification::centredLeft);
        y += 18;
    }

    line ("Draw a wave of up to 40 points and let it move your signal between the left and", 454, 10.0f, Palette::valueText);
    line ("right channels, synced to the host tempo, in hertz, or restarted by notes.", 470, 10.0f, Palette::valueText);
    line ("Ten waves per program, undo for every edit.", 488, 10.0f, Palette::valueText);
    line ("Typeface: DejaVu Sans, Bitstream Vera licence.", 518, 10.0f, Palette::dimText.brighter (0.4f));
    // The literal holds UTF-8 escape bytes, so it is read through CharPointer_UTF8.
    line (juce::String (juce::CharPointer_UTF8 ("\xc2\xa9 Vostrelle. Free software under the GPL, version 3 or later.")),
          534, 10.0f, Palette::dimText.brighter (0.4f));
    line ("Click anywhere to close.", 568, 10.0f, Palette::highlight);
}

void ArtworkSet::drawKnob (Graphics& g, int frame, bool enabled) const
{
    // Frame 0 maps to value 0 and frame 120 to 1. Frame 60 gives 0.5 and an angle of 0, so the
    // pointer stands straight up.
    const float value = (float) frame / 120.0f;
    const float cx = 18.0f, cy = 18.0f;
    const Colour accent = enabled ? Palette::highlight : Palette::dimText;

    Path track, arc;
    // The full grey track is drawn first so that the coloured value arc covers its start.
    track.addCentredArc (cx, cy, 15.5f, 15.5f, 0.0f, knobStart, knobEnd, true);
    g.setColour (Colour (0xFF2A2B2F));
    g.strokePath (track, juce::PathStrokeType (3.0f, juce::PathStrokeType::curved, juce::PathStrokeType::butt));
    // At frame 0 the arc would have no length, so it is skipped.
    if (frame > 0)
    {
        arc.addCentredArc (cx, cy, 15.5f, 15.5f, 0.0f, knobStart, knobStart + value * (knobEnd - knobStart), true);
        g.setColour (accent);
        g.strokePath (arc, juce::PathStrokeType (3.0f, juce::PathStrokeType::curved, juce::PathStrokeType::butt));
    }

    g.setColour (shadow);
    // The shadow disc is half a pixel lower and one pixel wider than the 24-pixel body, so it
    // shows mostly at the bottom.
    g.fillEllipse (cx - 12.5f, cy - 11.5f, 25.0f, 25.0f);
    const Colour bodyTop = enabled ? Colour (0xFF45474C) : Colour (0xFF323337);
    const Colour bodyBottom = enabled ? Colour (0xFF222327) : Colour (0xFF1D1E21);
    g.setGradientFill (juce::ColourGradient (bodyTop, cx, cy - 12.0f, bodyBottom, cx, cy + 12.0f, false));
    g.fillEllipse (cx - 12.0f, cy - 12.0f, 24.0f, 24.0f);
    g.setColour (Colour (0x30FFFFFF));
    g.drawEllipse (cx - 11.5f, cy - 11.5f, 23.0f, 23.0f, 1.0f);

    const float angle = knobStart + value * (knobEnd - knobStart);
    Path pointer;
    // The pointer runs from radius 4 to radius 10 along the same angle as the end of the value
    // arc.
    pointer.startNewSubPath (juce::Point<float> (cx, cy).getPointOnCircumference (4.0f, angle));
    pointer.lineTo (juce::Point<float> (cx, cy).getPointOnCircumference (10.0f, angle));
    g.setColour (enabled ? Palette::lightText : Colour (0xFF77787C));
    g.strokePath (pointer, juce::PathStrokeType (2.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
}

void ArtworkSet::drawSwitch (Graphics& g, int frame) const
{
    // Ten cells of 16 × 15, one per wave; the frame of wave n lights cell n.
    g.setFont (font (9.0f, true));
    for (int cell = 0; cell < 10; ++cell)
    {
        // Cell n spans y 15n to 15n + 15 with a 1-pixel inset; in the 16-wide frame, the 14-wide
        // cell leaves a pixel on each side.
        const Rectangle<float> r (1.0f, (float) cell * 15.0f + 1.0f, 14.0f, 13.0f);
        // Only the cell equal to the frame lights, so frame 3 lights the cell labelled 4.
        const bool lit = cell == frame;
        g.setColour (lit ? Palette::highlight : Colour (0xFF26272B));
        g.fillRoundedRectangle (r, 2.0f);
        g.setColour (lit ? Colour (0xFF141414) : Palette::valueText.withAlpha (0.55f));
        g.drawText (juce::String (cell + 1), r, juce::Justification::centred);
    }
}

void ArtworkSet::drawMenu (Graphics& g, int w, int h, int frame) const
{
    // Frames: normal, hovered, disabled, disabled and hovered.
    const bool hovered = frame % 2 == 1, disabled = frame >= 2;
    const Rectangle<float> r (0.5f, 0.5f, (float) w - 1.0f, (float) h - 1.0f);
    const Colour edge = disabled ? (hovered ? Palette::dimHighlight : Colour (0xFF2A2B2E))
                                 : (hovered ? Palette::highlight : Colour (0xFF3C3E43));
    fillField (g, r, 3.0f, disabled ? Colour (0xFF1E1F22) : fieldTop, disabled ? Colour (0xFF1A1B1D) : fieldBottom, edge);

    Path arrow;
    // The drop-down arrow sits 7.5 from the right edge, centred vertically: a downward triangle 6
    // wide and 3.5 high.
    const float ax = (float) w - 7.5f, ay = (float) h * 0.5f;
    arrow.addTriangle (ax - 3.0f, ay - 1.5f, ax + 3.0f, ay - 1.5f, ax, ay + 2.0f);
    g.setColour (disabled ? Palette::dimText : hovered ? Palette::highlight : Palette::valueText);
    g.fillPath (arrow);
}

void ArtworkSet::drawTextButton (Graphics& g, int w, int h, int frame, const juce::String& text) const
{
    // Every frame other than 1 draws the normal look; the OK button's strip has frames 0 and 1.
    const bool over = frame == 1;
    fillField (g, { 0.5f, 0.5f, (float) w - 1.0f, (float) h - 1.0f }, 3.0f, fieldTop, fieldBottom,
               over ? Palette::highlight : Colour (0xFF3C3E43));
    g.setColour (over ? Palette::highlight : Palette::lightText);
    g.setFont (font (11.0f, true));
    g.drawText (text, 0, 0, w, h, juce::Justification::centred);
}

void ArtworkSet::drawShowWave (Graphics& g, int w, int h, int frame) const
{
    // Frames: normal, over, down. An arrow pointing at the curve editor on the left.
    const bool over = frame == 1, down = frame == 2;
    // When pressed, the whole face fills with the highlight and the arrow turns dark.
    fillField (g, { 0.5f, 0.5f, (float) w - 1.0f, (float) h - 1.0f }, 3.0f, down ? Palette::highlight : fieldTop,
               down ? Palette::highlight.darker (0.3f) : fieldBottom, over ? Palette::highlight : Colour (0xFF3C3E43));
    Path arrow;
    // A left-pointing triangle with its tip at x 4.5, 7 wide and 8 high, centred vertically.
    arrow.addTriangle (4.5f, (float) h * 0.5f, 11.5f, (float) h * 0.5f - 4.0f, 11.5f, (float) h * 0.5f + 4.0f);
    g.setColour (down ? Colour (0xFF141414) : over ? Palette::highlight : Palette::valueText);
    g.fillPath (arrow);
}

void ArtworkSet::drawTick (Graphics& g) const
{
    Path tick;
    // A short stroke down to (4, 8), then a long one up to (8.5, 2), inside the 10 × 10 picture.
    tick.startNewSubPath (1.5f, 5.5f);
    tick.lineTo (4.0f, 8.0f);
    tick.lineTo (8.5f, 2.0f);
    g.setColour (Palette::highlight);
    g.strokePath (tick, juce::PathStrokeType (1.8f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
}
