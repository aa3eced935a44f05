/*
 * Tests an oscilloscope, owned by a notes processor, that records input and output audio into a
 * set of traces whose columns follow the phase of a wave LFO. ScopeHost builds the oscilloscope
 * and registers its zoom parameter. ScopeRig draws a wave, points the scope at its own LFO, and
 * runs each span as captureInput, then LFO render, then captureOutput. The tests read the result
 * through copySnapshot and compare it column by column, including from a second thread while
 * another thread keeps capturing.
 */
#include "WaveDrawing.h"
#include "dsp/OscilloscopeProcessor.h"
#include "dsp/Wave.h"
#include "dsp/WaveLfo.h"
#include "processor/AudioProcessorNotesBase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <memory>
#include <thread>

namespace
{
    // Default span length, the most samples one SignalBuffer holds, so each runSpan fills one
    // whole LFO render call.
    constexpr int span = SignalBuffer::capacity;
    // Width of a trace, as the first test checks; the helpers below compare only this many entries
    // of each column array.
    constexpr int columns = ScopeTrace::defaultColumns;

    // A processor that owns an oscilloscope and registers its one parameter.
    class ScopeHost : public AudioProcessorNotesBase
    {
    public:
        ScopeHost()
        {
            // The oscilloscope is handed to the host before registerParameters, and
            // finishConstruction comes after both, so the zoom ends up as parameter 0, as the
            // first test expects.
            setOscilloscope (std::make_unique<OscilloscopeProcessor> (*this));
            getOscilloscope()->registerParameters();
            finishConstruction();
        }

        const juce::String getName() const override { return "scope"; }
        bool acceptsMidi() const override { return true; }
        bool producesMidi() const override { return false; }
        double getTailLengthSeconds() const override { return 0.0; }
        // Renders nothing, because the tests drive the oscilloscope and the LFO directly and never
        // play a voice.
        void renderVoice (ToneBase&, juce::AudioBuffer<float>&, int, int) override {}
    };

    // The oscilloscope following an LFO that plays a drawn wave, capture on as while an editor is
    // open; spans run the way the note tracking runs them: input capture, the LFO, output capture.
    struct ScopeRig
    {
        ScopeRig()
        {
            // Gives wave 0 a point, so the LFO has something to play; the LFO tests show that a
            // wave without points renders a constant zero.
            Wave wave { *host, state.waves[0], nullptr };
            WaveDrawing::drawAndRebuild (wave, { { 0, 0.8f, 1 } });
            // Trace set 0 follows this rig's LFO; getScopeTraces has no other index, as the first
            // test shows.
            scope.setScopeSource (0, &lfo);
            scope.setScopeCaptureEnabled (true);
        }

        // Fills the first n samples of each channel with one constant, so every column a span
        // reaches gets that value as both minimum and maximum. The buffer is not touched between
        // the two captures, so the output traces see the same samples as the input traces.
        void runSpan (float left, float right, int n = span)
        {
            // Clearing first keeps the samples past n at zero when n is shorter than the buffer.
            buffer.clear();
            juce::FloatVectorOperations::fill (buffer.getWritePointer (0), left, n);
            juce::FloatVectorOperations::fill (buffer.getWritePointer (1), right, n);
            scope.captureInput (buffer, 0, n);
            lfo.render (n);
            scope.captureOutput (buffer, midi, 0, n);
        }

        // If copySnapshot reports failure, the calling test fails here but still gets the default
        // copy. The reader thread in the concurrency test retries instead.
        ScopeTraceSet::Snapshot snapshot() const
        {
            ScopeTraceSet::Snapshot copy;
            EXPECT_TRUE (traces.copySnapshot (copy));
            return copy;
        }

        // Members initialise in declaration order, so host must come first: state, scope, traces
        // and lfo all refer to objects it owns.
        std::unique_ptr<ScopeHost> host = std::make_unique<ScopeHost>();
        StateBlock& state = *host->state;
        AudioProcessorMixin& scope = *host->getOscilloscope();
        ScopeTraceSet& traces = *scope.getScopeTraces (0);
        WaveLfo lfo { *host, state.loopLength, state.speed, state.speedType, state.lfoOutput };
        juce::AudioBuffer<float> buffer { 2, span };
        juce::MidiBuffer midi;
    };

    // Compares the whole minimum and maximum arrays of every trace, not just the first columns
    // entries.
    bool sameColumns (const ScopeTraceSet::Snapshot& a, const ScopeTraceSet::Snapshot& b)
    {
        for (size_t t = 0; t < (size_t) ScopeTraceSet::numTraces; ++t)
            if (a.traces[t].minimum != b.traces[t].minimum || a.traces[t].maximum != b.traces[t].maximum)
                return false;

        return true;
    }

    // Exact float equality over the first columns entries of both arrays of one trace. The
    // constant-input tests can rely on this because every column holds the span's value unchanged.
    bool allColumnsAre (const ScopeTraceSet::Snapshot& s, int trace, float value)
    {
        const auto& columnsOf = s.traces[(size_t) trace];
        return std::all_of (columnsOf.maximum.begin(), columnsOf.maximum.begin() + columns, [value] (float v) { return v == value; })
            && std::all_of (columnsOf.minimum.begin(), columnsOf.minimum.begin() + columns, [value] (float v) { return v == value; });
    }
}

TEST (OscilloscopeProcessor, RegistersItsZoomAndHasOneTraceSet)
{
    auto host = std::make_unique<ScopeHost>();
    EXPECT_EQ (host->getParameterName (0), "Oscilloscope Zoom");
    EXPECT_EQ (host->getParameterRecord (0), &host->state->oscilloscopeZoom);

    auto& scope = *host->getOscilloscope();
    // Index 0 is the only trace set: 1 and -1 both give null.
    ASSERT_NE (scope.getScopeTraces (0), nullptr);
    EXPECT_EQ (scope.getScopeTraces (1), nullptr);
    EXPECT_EQ (scope.getScopeTraces (-1), nullptr);
    EXPECT_EQ (scope.getScopeTraces (0)->trace (0).getColumns(), columns);
}

// Runs three spans, then copies the rig LFO's phase into a reference LFO under the case's
// transport context. A zero-sample capture must then place each trace at that phase times the
// trace width, with the reference rate as its speed. For example, a phase of 0.25 must put the
// position at 0.25 × columns.
TEST (OscilloscopeProcessor, EachSpanStartsAtTheColumnOfTheLfoPhase)
{
    const struct
    {
        const char* what;
        int type, loopStep;
        float speed;
        double ppq, seconds, tempo;
    } cases[] = {
        { "Beat Synced, 1/4 at 120 bpm", WaveLfo::beatSynced, 6, 0.0f, 13.3, 0.0, 120.0 },
        { "Hertz Synced", WaveLfo::hertzSynced, 0, 0.4f, 0.0, 7.77, 120.0 },
        { "Hertz Retrig.", WaveLfo::hertzRetrig, 0, 0.4f, 0.0, 0.0, 120.0 },
        { "Beat Retrig., past a whole cycle", WaveLfo::beatRetrig, 0, 0.0f, 0.0, 0.0, 120.0 },
        { "Beat Synced, right after a tempo change", WaveLfo::beatSynced, 6, 0.0f, 13.3, 0.0, 97.0 },
        { "Beat Retrig., right after a tempo change", WaveLfo::beatRetrig, 3, 0.0f, 0.0, 0.0, 171.0 },
    };

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        auto rig = std::make_unique<ScopeRig>();
        rig->state.speedType.writeStep (c.type);
        rig->state.loopLength.writeStep (c.loopStep);
        rig->state.speed.writeValue (c.speed);

        for (int i = 0; i < 3; ++i)
            rig->runSpan (0.1f, 0.2f);

        // The same LFO state in a second LFO, which shows the phase its next render call starts from.
        rig->host->context->ppqPosition = c.ppq;
        rig->host->context->timeInSeconds = c.seconds;
        rig->host->context->tempo = c.tempo;
        WaveLfo reference { *rig->host, rig->state.loopLength, rig->state.speed, rig->state.speedType, rig->state.lfoOutput };
        reference.noteOn (0, 0.0f, rig->lfo.phase());
        // A zero-sample render settles rate and phase for the next call without producing output,
        // which is how the LFO tests read both values.
        reference.render (0);

        // With zero samples this capture only places the traces; it draws nothing.
        rig->scope.captureInput (rig->buffer, 0, 0);

        for (int t = 0; t < ScopeTraceSet::numTraces; ++t)
        {
            const auto& trace = rig->traces.trace (t);
            EXPECT_NEAR (trace.getPosition(), reference.phase() * columns, 1e-6) << t;
            EXPECT_EQ (trace.getSpeed(), (float) reference.rate()) << t;
        }
    }
}

// Capture is off for the first span, so all traces keep their initial zeros. The same span with
// capture on then fills the screen, because at speed 1 a single span covers every column.
TEST (OscilloscopeProcessor, CapturesNothingUntilCaptureIsTurnedOn)
{
    auto rig = std::make_unique<ScopeRig>();
    rig->scope.setScopeCaptureEnabled (false);
    rig->state.speedType.writeStep (WaveLfo::hertzRetrig);
    rig->state.speed.writeValue (1.0f);   // one span covers the screen
    rig->runSpan (0.5f, -0.5f);

    for (int t = 0; t < ScopeTraceSet::numTraces; ++t)
        EXPECT_TRUE (allColumnsAre (rig->snapshot(), t, 0.0f)) << t;

    rig->scope.setScopeCaptureEnabled (true);
    rig->runSpan (0.5f, -0.5f);
    EXPECT_TRUE (allColumnsAre (rig->snapshot(), ScopeTraceSet::inputLeft, 0.5f));
    // The right output trace shows -0.5 because runSpan leaves the buffer as it was filled between
    // the input and output captures.
    EXPECT_TRUE (allColumnsAre (rig->snapshot(), ScopeTraceSet::outputRight, -0.5f));
}

// After capture is switched off and on again, the snapshot reports zero valid columns until a span
// arrives. A single sample then makes the full width valid, with the columns cleared to 0 rather
// than keeping the old 0.5.
TEST (OscilloscopeProcessor, AnEditorOpeningAgainStartsWithAnEmptyPicture)
{
    auto rig = std::make_unique<ScopeRig>();
    rig->state.speedType.writeStep (WaveLfo::hertzRetrig);
    rig->state.speed.writeValue (1.0f);
    rig->runSpan (0.5f, -0.5f);
    rig->scope.setScopeCaptureEnabled (false);   // the editor closes

    rig->scope.setScopeCaptureEnabled (true);    // and opens again, the transport stopped
    ScopeTraceSet::Snapshot copy;
    ASSERT_TRUE (rig->traces.copySnapshot (copy));
    EXPECT_EQ (copy.columns, 0) << "nothing of the earlier picture";

    rig->runSpan (0.0f, 0.0f, 1);
    EXPECT_EQ (rig->snapshot().columns, columns);
    EXPECT_TRUE (allColumnsAre (rig->snapshot(), ScopeTraceSet::inputLeft, 0.0f)) << "cleared, not the old 0.5";
}

TEST (OscilloscopeProcessor, OutputContinuesFromThePositionsOfTheInput)
{
    auto rig = std::make_unique<ScopeRig>();
    rig->state.speedType.writeStep (WaveLfo::hertzRetrig);
    rig->state.speed.writeValue (0.45f);   // about 8.5 Hz: some 10 samples per column

    // Each span carries a different constant, sin i on the left and cos i on the right, so the
    // columns hold varied values instead of one repeated value.
    for (int i = 0; i < 40; ++i)
        rig->runSpan (std::sin ((float) i), std::cos ((float) i));

    const auto s = rig->snapshot();
    EXPECT_EQ (s.traces[ScopeTraceSet::outputLeft].maximum, s.traces[ScopeTraceSet::inputLeft].maximum);
    EXPECT_EQ (s.traces[ScopeTraceSet::outputRight].minimum, s.traces[ScopeTraceSet::inputRight].minimum);
    // The left and right inputs differ, so the equalities above are not met trivially by identical
    // data.
    EXPECT_NE (s.traces[ScopeTraceSet::inputLeft].maximum, s.traces[ScopeTraceSet::inputRight].maximum);
}

TEST (OscilloscopeProcessor, OneChannelBufferShowsChannelZeroInBothTraces)
{
    auto rig = std::make_unique<ScopeRig>();
    rig->state.speedType.writeStep (WaveLfo::hertzRetrig);
    rig->state.speed.writeValue (1.0f);   // one span covers the screen
    juce::AudioBuffer<float> mono { 1, span };
    juce::FloatVectorOperations::fill (mono.getWritePointer (0), 0.25f, span);

    for (int i = 0; i < 3; ++i)
    {
        // The one-channel buffer goes through the same three steps as runSpan, and channel 0 must
        // appear in the left and right traces of both input and output.
        rig->scope.captureInput (mono, 0, span);
        rig->lfo.render (span);
        rig->scope.captureOutput (mono, rig->midi, 0, span);
    }

    const auto s = rig->snapshot();

    for (int t = 0; t < ScopeTraceSet::numTraces; ++t)
        EXPECT_TRUE (allColumnsAre (s, t, 0.25f)) << t;
}

TEST (OscilloscopeProcessor, TracesFreezeWhileAOneShotHoldsAndTheNextNoteClearsThem)
{
    // "Beat 1-Shot" over a 128th note at 120 bpm: 64 Hz, a cycle of about 689 samples.
    auto rig = std::make_unique<ScopeRig>();
    rig->state.speedType.writeStep (WaveLfo::beatOneShot);
    rig->state.loopLength.writeStep (0);
    // Like startOneShot in the LFO tests: a zero-sample render lets the one-shot type take effect
    // before the note starts it.
    rig->lfo.render (0);
    rig->lfo.noteOn (60, 1.0f, 0.0);

    rig->runSpan (0.5f, 0.5f);
    rig->runSpan (0.5f, 0.5f);   // the cycle ends in this span
    const auto held = rig->snapshot();
    // Column 300 must hold captured data, so the later comparisons check a real picture and not an
    // empty one.
    ASSERT_NE (held.traces[ScopeTraceSet::inputLeft].maximum[300], 0.0f);

    rig->runSpan (-0.9f, 0.9f);
    rig->runSpan (-0.9f, 0.9f);
    EXPECT_TRUE (sameColumns (rig->snapshot(), held)) << "nothing is captured while the end value holds";

    // noteStarted clears the traces; the LFO's own note follows, and the snapshot must already be
    // all zeros.
    rig->scope.noteStarted();
    rig->lfo.noteOn (60, 1.0f, 0.0);
    const auto cleared = rig->snapshot();

    for (int t = 0; t < ScopeTraceSet::numTraces; ++t)
        EXPECT_TRUE (allColumnsAre (cleared, t, 0.0f)) << t;

    rig->runSpan (-0.9f, 0.9f);
    EXPECT_EQ (rig->snapshot().traces[ScopeTraceSet::inputLeft].minimum[100], -0.9f) << "capture restarts";
}

TEST (OscilloscopeProcessor, NotesClearTheTracesOnlyInTypesThatRestartAtNotes)
{
    // Speed 0.5 applies to every type and the loop length keeps its default. A note clears the
    // traces only in the types other than the two synced ones.
    for (int type = 0; type < 7; ++type)
    {
        SCOPED_TRACE (type);
        auto rig = std::make_unique<ScopeRig>();
        rig->state.speedType.writeStep (type);
        rig->state.speed.writeValue (0.5f);

        for (int i = 0; i < 4; ++i)
            rig->runSpan (0.5f, 0.5f);

        rig->scope.noteStarted();
        const bool restarts = type != WaveLfo::beatSynced && type != WaveLfo::hertzSynced;
        EXPECT_EQ (allColumnsAre (rig->snapshot(), ScopeTraceSet::inputLeft, 0.0f), restarts);
    }
}

TEST (OscilloscopeProcessor, ConcurrentSnapshotsNeverMixTwoSpans)
{
    // At about 5 kHz every span redraws the whole screen with that span's one value, so a copy
    // that mixed two captures would show two values in one trace.
    auto rig = std::make_unique<ScopeRig>();
    rig->state.speedType.writeStep (WaveLfo::hertzRetrig);
    rig->state.speed.writeValue (1.0f);
    rig->runSpan (0.0f, 0.0f);

    constexpr int numSpans = 3000;
    std::atomic<bool> done { false };
    // Both counters are written only by the reader thread and read only after that thread has been
    // joined.
    int torn = 0;
    int copies = 0;

    std::thread reader ([&]
    {
        ScopeTraceSet::Snapshot s;

        while (! done.load())
        {
            // A failed copy is counted neither as a copy nor as torn.
            if (! rig->traces.copySnapshot (s))
                continue;

            ++copies;

            // Each trace is checked against its own first maximum, so a copy that holds values
            // from two spans in different columns counts as torn.
            for (int t = 0; t < ScopeTraceSet::numTraces; ++t)
                if (! allColumnsAre (s, t, s.traces[(size_t) t].maximum[0]))
                    ++torn;
        }
    });

    std::thread audio ([&]
    {
        // Span i writes i on the left and -i on the right, so every span leaves its own distinct
        // value.
        for (int i = 1; i <= numSpans; ++i)
            rig->runSpan ((float) i, (float) -i);

        done.store (true);
    });

    // The audio thread is joined first; the reader then stops once it sees done.
    audio.join();
    reader.join();

    EXPECT_EQ (torn, 0) << "of " << copies << " copies";
    const auto last = rig->snapshot();
    // The last span wrote 3000 and -3000, and these must fill the final picture.
    EXPECT_TRUE (allColumnsAre (last, ScopeTraceSet::inputLeft, (float) numSpans));
    EXPECT_TRUE (allColumnsAre (last, ScopeTraceSet::outputRight, (float) -numSpans));
}
