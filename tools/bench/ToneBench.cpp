// The whole render path of the pan-modulation tone per sample: note tracking, the mix smoother
// (steady and moving), the LFO, the pan stage and the oscilloscope capture, against the same
// processing loop that only copies the signal through the StateBlock.

#include "dsp/OscilloscopeProcessor.h"
#include "dsp/SignalSmoother.h"
#include "dsp/ToneOrvanta.h"
#include "dsp/WaveProcessor.h"
#include "processor/AudioProcessorNotesBase.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace
{
    // Every benchmark renders 512-sample stereo blocks at 44.1 kHz, which is why the per_sample
    // counter multiplies iterations by 512.
    constexpr int benchBlockSize = 512;
    constexpr double benchSampleRate = 44100.0;

    // copyOnly moves the signal into the StateBlock and back with nothing in between, giving the
    // floor the tone paths are set against. The two tone paths differ only in whether the
    // oscilloscope captures.
    enum class Path
    {
        copyOnly,
        toneWithoutScope,
        toneWithScope
    };

    // The product's wiring, without the parameter registration (the records are written directly).
    class BenchProcessor : public AudioProcessorNotesBase
    {
    public:
        // The scope source can only be set once tone exists, and drawWave runs before
        // prepareToPlay so that preparing picks up the drawn wave.
        explicit BenchProcessor (Path renderPath) : path (renderPath)
        {
            setWaveProcessor (std::make_unique<WaveProcessor> (*this));
            setOscilloscope (std::make_unique<OscilloscopeProcessor> (*this));
            // The smoother reads state->mixBuffer, which renderVoice fills before each call to
            // process.
            smoother = std::make_unique<SignalSmoother> (*this, state->mixBuffer, -0.25f);
            smoother->setState (SignalSmoother::startFromNextValue);
            tone = std::make_unique<ToneOrvanta> (*this);
            addPermanentVoice (*tone);

            if (path == Path::toneWithScope)
            {
                getOscilloscope()->setScopeSource (0, &tone->getLfo());
                getOscilloscope()->setScopeCaptureEnabled (true);   // as while the editor is open
            }

            finishConstruction();
            drawWave();
            prepareToPlay (benchSampleRate, benchBlockSize);
        }

        ~BenchProcessor() override
        {
            tone.reset();
            smoother.reset();
        }

        const juce::String getName() const override { return "bench"; }
        bool acceptsMidi() const override { return true; }
        bool producesMidi() const override { return false; }
        double getTailLengthSeconds() const override { return 0.0; }

        // Both channels are copied into the StateBlock and back out on every path, so the paths
        // pay the same copying and differ only in the work between. The buffer must have at least
        // two channels.
        void renderVoice (ToneBase& voice, juce::AudioBuffer<float>& buffer, int start, int count) override
        {
            auto& s = *state;
            std::copy_n (buffer.getReadPointer (0, start), count, s.input.left.data());
            std::copy_n (buffer.getReadPointer (1, start), count, s.input.right.data());

            if (path == Path::copyOnly)
            {
                std::copy_n (s.input.left.data(), count, s.output.left.data());
                std::copy_n (s.input.right.data(), count, s.output.right.data());
            }
            else
            {
                // Puts the stored mix value into slot 0 and sets varying to false before the
                // smoother processes the block.
                s.mixBuffer.samples[0] = s.mix.storage;
                s.mixBuffer.varying = false;
                smoother->process (count);
                voice.render (count);
            }

            std::copy_n (s.output.left.data(), count, buffer.getWritePointer (0, start));
            std::copy_n (s.output.right.data(), count, buffer.getWritePointer (1, start));
        }

        // Wave 1: a busy drawing of 40 points, rebuilt when the processor is prepared.
        void drawWave()
        {
            // The y values follow a sine between 0.1 and 0.9, and the types cycle 1, 2, 3 across
            // the slots.
            auto& tables = state->waves[0];

            for (int p = 0; p < WaveTables::numSlots; ++p)
            {
                tables.x (p).writeStep ((p * 199) % WaveTables::xSteps);
                tables.y (p).writeValue (0.5f + 0.4f * std::sin (0.7f * (float) p));
                tables.type (p).writeStep (1 + p % 3);
            }

            // Marking the wave dirty and pointing the LFO at wave 0 makes the tone render from
            // this drawing.
            getWaveProcessor()->getWave (0)->dirty = true;
            tone->getLfo().setWave (0);
        }

        Path path;
        std::unique_ptr<SignalSmoother> smoother;
        std::unique_ptr<ToneOrvanta> tone;
    };

    struct Setting
    {
        int speedType;
        float speed;
        bool mixMoves;
    };

    void renderPath (benchmark::State& state, Path path, Setting setting)
    {
        // The processor is already prepared by its constructor; the values written below are in
        // place before the first block runs.
        auto processor = std::make_unique<BenchProcessor> (path);
        auto& s = *processor->state;
        s.speedType.writeStep (setting.speedType);
        s.speed.writeValue (setting.speed);
        s.mix.writeValue (1.0f);

        juce::AudioBuffer<float> buffer (2, benchBlockSize);
        juce::MidiBuffer midi;

        // A fixed sine input, with channel 1 shifted by 100 samples so the two channels differ.
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < benchBlockSize; ++i)
                buffer.setSample (ch, i, std::sin (0.01f * (float) (i + 100 * ch)));

        // Two untimed blocks run first, so the timed loop starts from a processor that has already
        // rendered.
        processor->processBlock (buffer, midi);
        processor->processBlock (buffer, midi);
        bool high = false;

        for (auto _ : state)
        {
            // A mix that keeps moving: every block heads for the other end.
            if (setting.mixMoves)
                s.mix.writeValue ((high = ! high) ? 0.9f : 0.1f);

            // The same buffer is processed in place, so after the first block the input is the
            // previous output. DoNotOptimize keeps the work from being optimised away.
            processor->processBlock (buffer, midi);
            benchmark::DoNotOptimize (buffer.getReadPointer (0));
        }

        // kIsRate with kInvert turns samples per second into seconds per sample. For example, 1000
        // iterations of 512 samples in 0.05 s report about 98 ns per sample.
        state.counters["per_sample"] = benchmark::Counter ((double) state.iterations() * benchBlockSize,
                                                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    }

    // slowLfo and slowLfoMixMoving differ only in mixMoves, so their benchmarks isolate the cost
    // of a moving mix.
    constexpr Setting slowLfo { WaveLfo::hertzRetrig, 0.3f, false };        // about 1 Hz
    constexpr Setting slowLfoMixMoving { WaveLfo::hertzRetrig, 0.3f, true };
    constexpr Setting fastLfo { WaveLfo::hertzRetrig, 0.9f, false };        // about 1.4 kHz: the scope's fast case

    // plainCopy passes slowLfo only to fill the Setting; the copy path never renders the tone.
    void plainCopy (benchmark::State& state) { renderPath (state, Path::copyOnly, slowLfo); }
    void toneMixSteady (benchmark::State& state) { renderPath (state, Path::toneWithoutScope, slowLfo); }
    void toneMixMoving (benchmark::State& state) { renderPath (state, Path::toneWithoutScope, slowLfoMixMoving); }
    void toneScopeMixSteady (benchmark::State& state) { renderPath (state, Path::toneWithScope, slowLfo); }
    void toneScopeMixMoving (benchmark::State& state) { renderPath (state, Path::toneWithScope, slowLfoMixMoving); }
    void toneScopeFastLfo (benchmark::State& state) { renderPath (state, Path::toneWithScope, fastLfo); }
}

// The benchmarks are registered, and so reported, in this order.
BENCHMARK (plainCopy);
BENCHMARK (toneMixSteady);
BENCHMARK (toneMixMoving);
BENCHMARK (toneScopeMixSteady);
BENCHMARK (toneScopeMixMoving);
BENCHMARK (toneScopeFastLfo);
