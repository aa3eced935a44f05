// The curve editor's view: coordinates, following parameters and events, and what it paints.

#include "WaveControlTesting.h"
#include "../gui/ControlTesting.h"

#include "events/EventKinds.h"

#include <gtest/gtest.h>

using namespace WaveControlTesting;

namespace
{
    // Tests the curve editor's view: its place in the editor, how point parameters are numbered,
    // when it takes up host writes, and what it paints, checked pixel by pixel on snapshots.
    // WaveControlView shares one Rig plus helpers that draw a flat wave, shorten the play trail
    // and classify colours. Drawing tests set points, settle, then sample the image at (value,
    // time) pixels. ScopeView builds a second, non-editable WaveControl that draws only the
    // oscilloscope. It feeds sines into the rig's scope traces and checks the width and colour of
    // the resulting bars.
    const juce::Colour productColour { 0xffec7811 };

    struct WaveControlView : testing::Test
    {
        Rig rig;
        WaveControl& view = *rig.view;

        // In the transposed layout a pixel is (value, time).
        juce::Colour at (const juce::Image& image, float value, int time) { return image.getPixelAt ((int) value, time); }

        // A flat wave at y: every used slot on the same value gives a constant curve.
        void drawFlatWave (int wave, float y)
        {
            // Two type-1 slots at times 1024 and 5120 with the same value; settling lets the view
            // take up the writes.
            rig.clearWave (wave);
            rig.setPoint (wave, 0, 1024, y, 1);
            rig.setPoint (wave, 1, 5120, y, 1);
            rig.settle();
        }

        // The processor's play position puts a light trail on the curve; a short one, at rows 306
        // to 316, keeps the colour of the rest plain.
        void shortTrail() { view.setPlayPosition (0.5f, 0.05f); }

        // Opaque, strongly saturated and red-heavy.
        bool isOrange (juce::Colour c) { return c.getAlpha() > 0xf0 && c.getSaturation() > 0.8f && c.getRed() > 0xd0; }
    };

    // Opaque and nearly without saturation.
    bool isGrey (juce::Colour c) { return c.getAlpha() > 0xf0 && c.getSaturation() < 0.15f; }
}

TEST_F (WaveControlView, SitsInTheProductsTransposedLayout)
{
    ASSERT_NE (rig.view, nullptr);
    EXPECT_EQ (view.getBounds(), juce::Rectangle<int> (35, 0, 273, 632));
}

TEST_F (WaveControlView, NumbersThePointParametersWithTheSecondHalfOfTheSlotsAfterAllFirstHalves)
{
    const int first = rig.waveState().firstPointParameter;
    ASSERT_EQ (first, ParameterLayout::firstPointParameter);

    struct Case { int wave, slot; Field field; int offset; };
    // Each slot has three fields, and a wave's 40 slots are split into two halves of 20. All ten
    // waves' first halves come first, 200 slots in all. Wave 3, slot 25, type: 200 + 3·20 + (25 −
    // 20) = 265, times 3 fields plus 2 = 797, the case's offset. Wave 9, slot 39 gives 1199, the
    // last of 1200.
    for (const auto& c : { Case { 0, 0, ParameterLayout::pointX, 0 },
                           Case { 3, 5, ParameterLayout::pointY, 3 * (20 * 3 + 5) + 1 },
                           Case { 3, 25, ParameterLayout::pointType, 3 * (20 * 3 + 25 + 180) + 2 },
                           Case { 9, 39, ParameterLayout::pointType, 1199 } })
    {
        EXPECT_EQ (rig.writer().parameterOf (c.wave, c.slot, c.field), first + c.offset) << c.wave << "/" << c.slot;
        // pointOf must invert parameterOf for every case.
        const auto back = rig.writer().pointOf (first + c.offset);
        EXPECT_EQ (back.wave, c.wave);
        EXPECT_EQ (back.slot, c.slot);
        EXPECT_EQ (back.field, c.field);
    }
}

TEST_F (WaveControlView, FollowsHostWritesOfPointsAtTheNextTickAndShowsTheVisibleWave)
{
    rig.clearWave (4);
    rig.settle();
    // This write goes to the host parameters; the view's wave state changes only when the editor
    // refreshes.
    rig.setPoint (4, 25, 3000, 0.25f, 3);
    rig.process();
    EXPECT_NE (view.getVisibleWave(), 4);
    EXPECT_EQ (rig.waveState().waves[4].type[25], 0) << "not before the editor's tick";

    rig.editor->refresh();
    EXPECT_EQ (rig.waveState().waves[4].x[25], 3000);
    EXPECT_EQ (rig.waveState().waves[4].y[25], 0.25f);
    EXPECT_EQ (rig.waveState().waves[4].type[25], 3);

    // The parameter is normalised; 0.45 selects wave 4.
    rig.processor.setParameter (ParameterLayout::visibleWave, 0.45f);   // step 4 of 10
    rig.process();
    rig.editor->refresh();
    EXPECT_EQ (view.getVisibleWave(), 4);

    // The marker of the new point sits where its x and y say.
    const auto image = rig.snapshot();
    // Compared with an opaque version of a near-white colour, within a tolerance of 16.
    EXPECT_TRUE (ControlTesting::near (at (image, rig.geometry().valueOf (0.25f), (int) rig.geometry().timeOf (3000)),
                                       juce::Colour (0xf0ffffff).withAlpha ((juce::uint8) 0xff), 16));
}

TEST_F (WaveControlView, ItsPointSettersWriteOnlyChangesOfUnlockedSlots)
{
    rig.clearWave (2);
    rig.settle();
    const int x = rig.writer().parameterOf (2, 7, ParameterLayout::pointX);
    const int type = rig.writer().parameterOf (2, 7, ParameterLayout::pointType);

    rig.writer().setPoint (2, 7, 4000, 0.75f, 2);
    // The mirror entry holds the written time as its step.
    EXPECT_EQ (rig.editor->mirrorEntry (x).step, 4000);
    EXPECT_EQ (rig.waveState().waves[2].x[7], 4000) << "the editor tells the view at once";
    EXPECT_EQ (rig.waveState().waves[2].type[7], 2);

    rig.writer().clear (2);
    // Clearing wave 2 writes a type of 0 for slot 7 through the same path.
    EXPECT_EQ (rig.editor->mirrorEntry (type).step, 0);
    EXPECT_EQ (rig.waveState().waves[2].type[7], 0);
}

TEST_F (WaveControlView, AnEmptyWaveDrawsAFlatLineAtTheCentreAndNoMarkers)
{
    rig.clearWave (0);
    rig.settle();
    shortTrail();
    const auto image = rig.snapshot();

    for (int time : { 30, 200, 450, 600 })
    {
        // Columns 135 and 136 carry the centre line across the whole time range; column 132, just
        // beside it, is transparent.
        EXPECT_TRUE (isOrange (image.getPixelAt (135, time))) << time;
        EXPECT_TRUE (isOrange (image.getPixelAt (136, time))) << time;
        EXPECT_EQ (image.getPixelAt (132, time).getAlpha(), 0) << time;
    }
}

TEST_F (WaveControlView, DrawsTheRenderedCurveItsContinuationAndItsMarkersInTheProductColour)
{
    drawFlatWave (0, 0.75f);   // a table of 0.5: the curve at 136 − 125 · 0.5 = 73.5
    shortTrail();
    const auto image = rig.snapshot();

    // Row 300 lies between the two markers, on the curve alone.
    EXPECT_TRUE (isOrange (image.getPixelAt (73, 300)));
    EXPECT_EQ (image.getPixelAt (135, 300).getAlpha(), 0) << "nothing left at the centre";

    // Into the margins the curve goes on darker.
    const auto margin = image.getPixelAt (73, 10);
    EXPECT_GT (margin.getAlpha(), 0xf0);
    EXPECT_LT (margin.getBrightness(), 0.5f);
    EXPECT_GT (margin.getRed(), margin.getBlue());

    // The markers of type 1 at x = 1024 (98.5 px) and x = 5120 (388.5 px): a light ring of radius 2.5.
    EXPECT_GT (image.getPixelAt (76, 98).getBrightness(), 0.75f);
    EXPECT_GT (image.getPixelAt (76, 388).getBrightness(), 0.75f);
    EXPECT_GT (image.getPixelAt (73, 100).getBrightness(), 0.75f);
}

TEST_F (WaveControlView, DrawsEachPointTypesMarker)
{
    // At (98.5, 136.5): pixel (136, 98) is the centre; (139, 98) lies 2.5 px to the side.
    struct Case { int type; bool whiteCentre; bool whiteAtThree; };
    // Type 1 has a ring with a dark centre, type 2 a white centre, and type 3 a white disc that
    // reaches 2.5 px from the centre.
    for (const auto& c : { Case { 1, false, false }, Case { 2, true, false }, Case { 3, true, true } })
    {
        rig.clearWave (0);
        rig.setPoint (0, 0, 1024, 0.5f, c.type);
        rig.settle();
        const auto image = rig.snapshot();
        // White here means bright and nearly unsaturated.
        const auto white = [] (juce::Colour p) { return p.getBrightness() > 0.9f && p.getSaturation() < 0.1f; };

        EXPECT_EQ (white (image.getPixelAt (136, 98)), c.whiteCentre) << c.type;
        EXPECT_EQ (white (image.getPixelAt (139, 98)), c.whiteAtThree) << c.type;
    }
}

TEST_F (WaveControlView, TripletsMoveTheStrongTimeLinesToThirds)
{
    rig.clearWave (0);
    rig.settle();

    // The rows where all three time grids meet (the strongest lines), in a column free of value lines.
    const auto strongest = [this]
    {
        const auto image = rig.snapshot();
        std::vector<int> rows;
        int best = 0;

        // Rows 27 to 604 are scanned; a stronger alpha restarts the list and equal ones are
        // appended, so every row tied for the maximum is returned.
        for (int time = 27; time < 605; ++time)
        {
            const int alpha = image.getPixelAt (30, time).getAlpha();

            if (alpha > best)
                rows.clear();
            if (alpha >= best && alpha > 0)
                rows.push_back (time);

            best = std::max (best, alpha);
        }

        return rows;
    };

    // Without triplets the strongest lines are 145 px apart; with triplets they move to 219 and
    // 412, 193 px apart, thirds of the same span.
    EXPECT_EQ (strongest(), (std::vector<int> { 171, 316, 461 }));
    // Setting the flag on the state directly is enough; the next snapshot repaints with it.
    rig.waveState().showTriplets = true;
    EXPECT_EQ (strongest(), (std::vector<int> { 219, 412 }));
}

TEST_F (WaveControlView, TurnsGreyWhenTheHostReleasesProcessingAndOrangeWhenItPreparesAgain)
{
    rig.clearWave (0);
    rig.settle();
    shortTrail();
    auto& gui = rig.editor->getGuiDispatcher();

    rig.processor.releaseResources();
    // The processor's notice reaches the view only when the dispatcher's queue is delivered.
    gui.deliverQueued();
    EXPECT_TRUE (rig.scene().inactiveLook);
    EXPECT_TRUE (isGrey (rig.snapshot().getPixelAt (135, 300)));

    rig.processor.prepareToPlay (48000.0, 512);
    gui.deliverQueued();
    EXPECT_FALSE (rig.scene().inactiveLook);
    EXPECT_TRUE (isOrange (rig.snapshot().getPixelAt (135, 300)));
}

TEST_F (WaveControlView, ThePlayTrailFollowsThePhaseOrStaysFixedAboveTwoPointEightHertz)
{
    EXPECT_FALSE (rig.scene().playPositionShown) << "nothing rendered since the editor opened";

    struct Case { float phase, rate, start, end; };
    // At rates above 2.8 the trail is fixed from 0.2 to 0.999. Otherwise it ends at the phase and
    // starts rate / 2.9 earlier, wrapped into 0 to 1. Phase 0.1 at rate 1 starts at 0.1 − 0.345 +
    // 1 = 0.755, and phase 1.5 wraps to 0.5 first. Rate 2.8 itself still follows the phase.
    for (const auto& c : { Case { 0.6f, 3.0f, 0.2f, 0.999f },
                           Case { 0.6f, 2.8f, 0.6f - 2.8f / 2.9f + 1.0f, 0.6f },
                           Case { 0.1f, 1.0f, 0.1f - 1.0f / 2.9f + 1.0f, 0.1f },
                           Case { 1.5f, 0.5f, 0.5f - 0.5f / 2.9f, 0.5f } })
    {
        view.setPlayPosition (c.phase, c.rate);
        EXPECT_TRUE (rig.scene().playPositionShown);
        EXPECT_NEAR (rig.scene().trailStart, c.start, 1.0e-6f) << c.phase << " at " << c.rate;
        EXPECT_NEAR (rig.scene().trailEnd, c.end, 1.0e-6f) << c.phase << " at " << c.rate;
    }
}

TEST_F (WaveControlView, TheTrailLightensTheCurveUpToThePlayPositionAndWrapsPastTheCycleEnd)
{
    rig.clearWave (0);
    rig.settle();
    const auto saturation = [this] (int time) { return rig.snapshot().getPixelAt (135, time).getSaturation(); };
    shortTrail();
    const float base = saturation (200);

    view.setPlayPosition (0.5f, 1.0f);   // from 0.155 to 0.5: rows 116 ... 316
    // Rows just before the play position lighten most; further back the change is smaller, and
    // outside the trail saturation stays at base.
    EXPECT_LT (saturation (314), base - 0.2f);
    EXPECT_LT (saturation (250), base - 0.05f);
    EXPECT_NEAR (saturation (100), base, 0.02f);
    EXPECT_NEAR (saturation (330), base, 0.02f);

    view.setPlayPosition (0.1f, 1.0f);   // from 0.755 (464) through the end to 0.1 (84)
    EXPECT_LT (saturation (30), base - 0.05f);
    EXPECT_LT (saturation (600), base - 0.05f);
    EXPECT_NEAR (saturation (300), base, 0.02f);
}

TEST_F (WaveControlView, TheProcessorsPlayPositionReachesTheViewAtTheTick)
{
    rig.process();
    // tick carries the processor's play position into the scene; trailEnd is a phase in [0, 1).
    view.tick();
    EXPECT_TRUE (rig.scene().playPositionShown);
    EXPECT_GE (rig.scene().trailEnd, 0.0f);
    EXPECT_LT (rig.scene().trailEnd, 1.0f);
}


//==============================================================================
namespace
{
    // The oscilloscope alone: a view that draws neither grid nor curve, on the product's traces.
    struct ScopeView : testing::Test
    {
        ScopeView()
        {
            WaveControl::Options options;
            // The view draws from the rig's scope traces, so it must not outlive the rig. It is
            // added as an owned child of the editor's background, which keeps it alive.
            options.oscilloscope = &rig.scope();
            options.editable = false;
            // With editing off and neither grid nor points drawn, only oscilloscope bars can
            // appear in snapshots.
            options.gridAndPoints = false;
            view = &rig.editor->getBackground().addOwnedChild (
                std::make_unique<WaveControl> (*rig.editor, rig.waveState(), options));
        }

        void setZoom (float value)
        {
            rig.processor.setParameter (ParameterLayout::oscilloscopeZoom, value);
            rig.process();
            // Clearing after the zoom change drops data captured at the old zoom.
            rig.scope().clearAll();
        }

        // One second of a full-scale 1 kHz sine at 1 Hz: every column of the trace sees its peaks.
        void captureSine (int traceIndex, float amplitude)
        {
            auto& trace = rig.scope().trace (traceIndex);
            trace.setSpeed (1.0f);
            trace.setPosition (0.0);
            // Each sample advances 1/48 of a cycle, so every block of 480 holds ten whole cycles.
            // 101 blocks give 48 480 samples, a little more than one trace's length.
            std::array<float, 480> samples;

            for (int block = 0; block < 101; ++block)
            {
                for (size_t i = 0; i < samples.size(); ++i)
                    samples[i] = amplitude * (float) std::sin (juce::MathConstants<double>::twoPi * (double) i / 48.0);

                trace.capture (samples.data(), (int) samples.size());
            }
        }

        Rig rig;
        WaveControl* view = nullptr;
        // The input bars' colour, partly transparent.
        const juce::Colour input { 0x66787878 };
    };
}

TEST_F (ScopeView, SilenceDrawsNoBars)
{
    rig.scope().clearAll();
    const auto image = view->createComponentSnapshot (view->getLocalBounds());

    // Every seventh row and every column must be fully transparent; the first failure stops the
    // test.
    for (int y = 0; y < image.getHeight(); y += 7)
        for (int x = 0; x < image.getWidth(); ++x)
            ASSERT_EQ (image.getPixelAt (x, y).getAlpha(), 0) << x << ", " << y;
}

TEST_F (ScopeView, AFullScaleLeftSineDrawsGreyBarsReachingTwoPixelsShortOfTheMarginOnTheLeftOnly)
{
    setZoom (5.0f / 13.0f);   // zoom 1
    captureSine (ScopeTraceSet::inputLeft, 1.0f);
    const auto image = view->createComponentSnapshot (view->getLocalBounds());

    // Each sampled row shows a left bar from column 14 to 132. Column 12 is the margin, 133 the
    // centre gap, and 150 on the right stays empty because only the left input was fed.
    for (int row = 26; row < 606; row += 29)
    {
        EXPECT_TRUE (ControlTesting::near (image.getPixelAt (14, row), input)) << row;
        EXPECT_TRUE (ControlTesting::near (image.getPixelAt (132, row), input)) << row;
        EXPECT_EQ (image.getPixelAt (12, row).getAlpha(), 0) << row;
        EXPECT_EQ (image.getPixelAt (133, row).getAlpha(), 0) << "the gap at the centre, " << row;
        EXPECT_EQ (image.getPixelAt (150, row).getAlpha(), 0) << row;
    }

    // Rows 25 and 606 lie outside the time range that bars occupy.
    EXPECT_EQ (image.getPixelAt (100, 25).getAlpha(), 0) << "nothing in the time margin";
    EXPECT_EQ (image.getPixelAt (100, 606).getAlpha(), 0);
}

TEST_F (ScopeView, AtZoomZeroAFullScaleSignalDrawsThreePixelBars)
{
    setZoom (0.0f);
    captureSine (ScopeTraceSet::inputRight, 1.0f);
    const auto image = view->createComponentSnapshot (view->getLocalBounds());

    // Right of the gap: from 140 to 143.
    for (int x : { 140, 141, 142 })
        EXPECT_TRUE (ControlTesting::near (image.getPixelAt (x, 300), input)) << x;

    EXPECT_EQ (image.getPixelAt (139, 300).getAlpha(), 0);
    EXPECT_EQ (image.getPixelAt (143, 300).getAlpha(), 0);
}

TEST_F (ScopeView, OutputBarsLieOverInputBarsInTheTintedColour)
{
    setZoom (5.0f / 13.0f);
    captureSine (ScopeTraceSet::inputLeft, 1.0f);
    captureSine (ScopeTraceSet::outputLeft, 0.5f);
    const auto image = view->createComponentSnapshot (view->getLocalBounds());
    // The output colour is the product colour blended 80 % toward a translucent white, then
    // darkened to 80 % brightness.
    const auto output = productColour.interpolatedWith (juce::Colours::white.withAlpha (0.4f), 0.8f)
                            .withMultipliedBrightness (0.8f);

    // At column 20 only the full-scale input bar reaches; the half-scale output bar stops nearer
    // the centre.
    EXPECT_TRUE (ControlTesting::near (image.getPixelAt (20, 300), input));
    // At column 120 the output bar is drawn over the input bar, within a tolerance of 3.
    EXPECT_TRUE (ControlTesting::near (image.getPixelAt (120, 300), input.overlaidWith (output), 3));
    EXPECT_GT (image.getPixelAt (120, 300).getRed(), image.getPixelAt (120, 300).getBlue());
}
