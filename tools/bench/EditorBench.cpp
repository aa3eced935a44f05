// The editor: drawing its artwork, opening it up to its first paint and repainting it, each at
// a display scale of 1, 1.5 and 2 (the argument, in percent), and one refresh tick that delivers a
// change of every parameter.

#include "gui/AudioControl.h"
#include "gui/AudioEditorBase.h"
#include "gui/Font.h"
#include "plugineditor/ArtworkSet.h"
#include "processor/AudioProcessor.h"

#include <benchmark/benchmark.h>

namespace
{
    constexpr int numParameters = AudioProcessorBase::numParameters;

    // Counts what it hears, as cheaply as a control can.
    class CountingControl : public AudioControl, public juce::Component
    {
    public:
        using AudioControl::AudioControl;
        void valueChanged (float) override { ++heard; }
        void stepChanged (int) override { ++heard; }
        long heard = 0;
    };

    std::unique_ptr<AudioEditorBase> openEditor (AudioProcessor& processor)
    {
        return std::unique_ptr<AudioEditorBase> (static_cast<AudioEditorBase*> (processor.createEditor()));
    }

    float scaleOf (const benchmark::State& state) { return (float) state.range (0) / 100.0f; }

    // The whole window painted at the scale, as the screen would get it.
    juce::Image paint (AudioEditorBase& editor, float scale)
    {
        return editor.createComponentSnapshot (editor.getLocalBounds(), true, scale);
    }

    // Construction with the seeding of every parameter, then the first paint of the whole window
    // at the scale.
    void timeOpeningToFirstPaint (benchmark::State& state, AudioProcessor& processor)
    {
        for (auto _ : state)
        {
            auto editor = openEditor (processor);
            benchmark::DoNotOptimize (paint (*editor, scaleOf (state)));
            state.PauseTiming();
            editor.reset();
            state.ResumeTiming();
        }
    }

    // The first editor of the process at the scale, whose first paint draws the pictures it shows
    // for that scale. One iteration: later editors find them drawn.
    void firstEditorOfTheProcess (benchmark::State& state)
    {
        AudioProcessor processor;
        timeOpeningToFirstPaint (state, processor);
    }

    // Every picture of the product's artwork, drawn afresh at the scale: what the first editor of
    // a process at that scale adds to its opening (later editors share the drawn pictures).
    void drawArtwork (benchmark::State& state)
    {
        const ArtworkSet artwork (Font::embeddedTypeface (false), Font::embeddedTypeface (true));

        for (auto _ : state)
            for (const auto& picture : artwork.pictures())
                benchmark::DoNotOptimize (artwork.render (picture, scaleOf (state)));
    }

    // An editor opened again: its pictures already drawn at the scale.
    void openEditorToFirstPaint (benchmark::State& state)
    {
        AudioProcessor processor;
        paint (*openEditor (processor), scaleOf (state));
        timeOpeningToFirstPaint (state, processor);
    }

    // One repaint of the whole open window at the scale.
    void repaintWholeWindow (benchmark::State& state)
    {
        AudioProcessor processor;
        auto editor = openEditor (processor);
        paint (*editor, scaleOf (state));

        for (auto _ : state)
            benchmark::DoNotOptimize (paint (*editor, scaleOf (state)));

        editor.reset();
    }

    // One tick delivering all 1224 queued changes, each to one bound control.
    void refreshDeliversEveryParameter (benchmark::State& state)
    {
        AudioProcessor processor;
        auto editor = openEditor (processor);
        std::vector<std::unique_ptr<CountingControl>> controls;

        for (int i = 0; i < numParameters; ++i)
        {
            controls.push_back (std::make_unique<CountingControl> (*editor, i));
            editor->registerControl (*controls.back());
        }

        for (auto _ : state)
        {
            state.PauseTiming();
            for (int i = 0; i < numParameters; ++i)
                editor->queueParameterValue (i, 0.5f);
            state.ResumeTiming();

            editor->refresh();
        }

        state.SetItemsProcessed (state.iterations() * numParameters);
        editor.reset();
    }
}

// First, so that no other benchmark has drawn the pictures at its scales yet.
BENCHMARK (firstEditorOfTheProcess)->Arg (100)->Arg (150)->Arg (200)->Iterations (1)->Unit (benchmark::kMillisecond);
BENCHMARK (drawArtwork)->Arg (100)->Arg (150)->Arg (200)->Unit (benchmark::kMillisecond);
BENCHMARK (openEditorToFirstPaint)->Arg (100)->Arg (150)->Arg (200)->Unit (benchmark::kMillisecond);
BENCHMARK (repaintWholeWindow)->Arg (100)->Arg (150)->Arg (200)->Unit (benchmark::kMillisecond);
BENCHMARK (refreshDeliversEveryParameter)->Unit (benchmark::kMicrosecond);
