/*
 * Tests the wave processor that the product's processor creates. It owns numWaves waves backed by
 * the state's wave tables, publishes their display tables and update flags to the editor, and
 * rebuilds a wave over several processing calls after its point parameters change. The fixture
 * writes points through applyParameter and advances rebuilds by calling beginBlock with an empty
 * buffer until no wave reports isRebuilding. The tests cover a change that arrives mid-rebuild,
 * which waves get marked dirty, when the LFO's levels change, rebuild order, undo histories on
 * program load, fairness under constant automation, and copying waves drawn alike.
 */
#include "dsp/WaveProcessor.h"
#include "events/EventKinds.h"
#include "events/StringEvent.h"
#include "processor/AudioProcessor.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
    constexpr int numWaves = WaveProcessor::numWaves;

    // The product's processor with the wave processor it creates, and program 0 loaded; every
    // test starts once all ten waves are built.
    class WaveProcessorTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            // Finishes all pending rebuilds, so each test starts with every wave built.
            node().finishPendingWork();
        }

        AudioProcessorMixin& node() { return *processor->getWaveProcessor(); }
        WaveState& waveState() { return *node().getWaveState(); }
        Wave& wave (int w) { return *node().getWave (w); }
        // A zero-length buffer is enough: each beginBlock call lets pending rebuild work advance.
        void processCall() { node().beginBlock (buffer); }

        // Processing calls until no wave has a rebuild left.
        void rebuildAll()
        {
            const auto rebuilding = [this]
            {
                for (int w = 0; w < numWaves; ++w)
                    if (wave (w).isRebuilding())
                        return true;

                return false;
            };

            // Loops for as long as any wave still reports a rebuild, so a rebuild that never
            // finishes would hang the test.
            while (rebuilding())
                processCall();
        }

        // Writes slot p of wave w (both counted from 0) through the parameter store.
        void setPoint (int w, int p, int xStep, float y, int type)
        {
            // The Y and type parameters of a slot follow its X parameter at x + 1 and x + 2. For
            // example, setPoint (0, 0, 100, 0.75f, 1) writes X step 100, y 0.75 and type step 1.
            const int x = ParameterLayout::pointParameter (w, p, ParameterLayout::pointX);
            processor->applyParameter (x, ParameterRecord::valueOfStep (xStep, WaveTables::xSteps));
            processor->applyParameter (x + 1, y);
            processor->applyParameter (x + 2, ParameterRecord::valueOfStep (type, WaveTables::typeSteps));
        }

        // Empties every slot of wave w and lets the rebuild finish.
        void erase (int w)
        {
            // X step 0, y 0 and type 0 together mark a slot as empty.
            for (int p = 0; p < WaveTables::numSlots; ++p)
                setPoint (w, p, 0, 0.0f, 0);

            rebuildAll();
        }

        float displayed (int w, int i) { return (*waveState().displayTables[(size_t) w])[i]; }

        // Every level the LFO may play of wave w.
        std::vector<float> played (int w)
        {
            // Copies the levels, so a later comparison sees them as they were at the time of this
            // call.
            const auto& levels = processor->state->waves[(size_t) w].levels;
            return { levels.begin(), levels.end() };
        }

        std::unique_ptr<AudioProcessor> processor = std::make_unique<AudioProcessor>();
        juce::AudioBuffer<float> buffer { 2, 0 };
    };

    void postEvent (AudioProcessor& processor, int kind)
    {
        processor.getEventDispatcher().post (StringEvent (kind, {}), false);
    }
}

TEST_F (WaveProcessorTest, OwnsTenWavesAndPublishesThemToTheEditor)
{
    EXPECT_EQ (waveState().firstPointParameter, ParameterLayout::firstPointParameter);

    for (int w = 0; w < numWaves; ++w)
    {
        SCOPED_TRACE (w);
        EXPECT_EQ (wave (w).tables, &processor->state->waves[(size_t) w]);
        EXPECT_EQ (waveState().displayTables[(size_t) w], &wave (w).displayTable);
        EXPECT_EQ (waveState().displayFlags[(size_t) w], &wave (w).displayUpdated);
        EXPECT_TRUE (wave (w).displayUpdated) << "a new wave is built before processing starts";
    }

    EXPECT_EQ (node().getWave (-1), nullptr);
    EXPECT_EQ (node().getWave (numWaves), nullptr);
}

// The first change (y 0.75) starts a rebuild, and the second (y 0.25) arrives while it runs. The
// first must complete and show 2 × 0.75 - 1 = 0.5; the queued change then shows 2 × 0.25 - 1 =
// -0.5.
TEST_F (WaveProcessorTest, ChangeDuringARebuildIsNotLost)
{
    erase (0);
    setPoint (0, 0, 100, 0.75f, 1);
    processCall();
    setPoint (0, 0, 100, 0.25f, 1);

    while (wave (0).isMidRebuild())
        processCall();

    EXPECT_EQ (displayed (0, 0), 0.5f) << "the first change completes";

    rebuildAll();
    EXPECT_EQ (displayed (0, 0), -0.5f);
}

TEST_F (WaveProcessorTest, ChangingWave3RebuildsOnlyWave3)
{
    erase (2);

    for (auto* flag : waveState().displayFlags)
        *flag = false;

    setPoint (2, 25, 4000, 0.9f, 3);
    // Index 16 and -1 are not point parameters, so neither call may mark any wave dirty.
    node().pointParameterChanged (16);   // "Mix" is no point parameter
    node().pointParameterChanged (-1);

    for (int w = 0; w < numWaves; ++w)
        EXPECT_EQ (wave (w).dirty, w == 2) << w;

    processCall();

    for (int w = 0; w < numWaves; ++w)
        EXPECT_EQ (wave (w).isMidRebuild(), w == 2) << w;

    rebuildAll();

    for (int w = 0; w < numWaves; ++w)
        EXPECT_EQ (*waveState().displayFlags[(size_t) w], w == 2) << w;

    // Y 0.9 at X step 4000 displays 2 × 0.9 - 1 = 0.8.
    EXPECT_FLOAT_EQ (displayed (2, 4000), 0.8f);
}

TEST_F (WaveProcessorTest, TheLfoPlaysTheOldLevelsWholeUntilTheNewOnesArePublished)
{
    setPoint (0, 0, 100, 0.9f, 3);
    const auto before = played (0);
    int calls = 0;

    // Every call made before the rebuild finishes must leave the played levels exactly as they
    // were.
    while (wave (0).isRebuilding())
    {
        ASSERT_EQ (played (0), before) << "after " << calls << " calls";
        processCall();
        ++calls;
    }

    EXPECT_NE (played (0), before);
    EXPECT_GE (calls, 2) << "the curve in one slice or more, then the levels";
}

TEST_F (WaveProcessorTest, ThePlayedWaveIsRebuiltFirst)
{
    // Makes wave index 3 the played wave. After one call, it is mid-rebuild while wave 0 is still
    // waiting, although wave 0 was changed first.
    processor->applyParameter (ParameterLayout::usedWave, ParameterRecord::valueOfStep (3, numWaves));
    setPoint (0, 0, 100, 0.9f, 3);
    setPoint (3, 0, 100, 0.9f, 3);
    processCall();

    EXPECT_TRUE (wave (3).isMidRebuild());
    EXPECT_TRUE (wave (0).dirty);
}

TEST_F (WaveProcessorTest, ProgramLoadEmptiesEveryUndoHistory)
{
    for (int w : { 0, 9 })
    {
        auto& history = waveState().history (w);
        history.entries.resize (2);
        history.position = 1;
    }

    // A status-text event must leave the histories alone; only programLoaded resets every wave's
    // history to an empty list at position -1.
    postEvent (*processor, EventKinds::statusText);
    EXPECT_EQ (waveState().history (9).entries.size(), 2u) << "other kinds leave the histories alone";

    postEvent (*processor, EventKinds::programLoaded);

    for (int w = 0; w < numWaves; ++w)
    {
        EXPECT_EQ (waveState().history (w).position, -1) << w;
        EXPECT_TRUE (waveState().history (w).entries.empty()) << w;
    }

    // What the editor records after the load stays.
    waveState().history (0).entries.resize (1);
    waveState().history (0).position = 0;
    EXPECT_EQ (waveState().history (0).entries.size(), 1u);
    EXPECT_EQ (waveState().history (0).position, 0);
}

TEST_F (WaveProcessorTest, AutomatingThePlayedWaveInEveryBlockStarvesNoOtherWave)
{
    processor->setCurrentProgram (13);   // "Saw Destruction": all ten waves drawn
    node().finishPendingWork();
    std::vector<float> before;

    for (int w = 0; w < numWaves; ++w)
    {
        before.push_back (displayed (w, 4000));
        setPoint (w, 9, 4000, 0.2f, 3);
    }

    // A point of the played wave automated in every 32-sample block. Every other wave must be
    // built after one rebuild of the played wave at most: 2 × 10 rebuilds of at most 20 slices.
    constexpr int boundInBlocks = 2 * numWaves * 20;
    juce::AudioBuffer<float> block (2, 32);
    juce::MidiBuffer midi;
    const int automated = ParameterLayout::pointParameter (0, 0, ParameterLayout::pointY);

    for (int b = 0; b < boundInBlocks; ++b)
    {
        // Alternating y values mark wave 0 dirty again in every block, so its rebuild never
        // settles.
        processor->applyParameter (automated, b % 2 == 0 ? 0.25f : 0.75f);
        processor->processBlock (block, midi);
    }

    // The loop starts at wave 1 because wave 0, the automated one, never stops rebuilding.
    for (int w = 1; w < numWaves; ++w)
    {
        EXPECT_FALSE (wave (w).isRebuilding()) << w;
        EXPECT_NE (displayed (w, 4000), before[(size_t) w]) << w;
    }
}

TEST_F (WaveProcessorTest, WavesDrawnAlikeCopyTheFirstOneBuiltInOneSliceEach)
{
    // Wave 2 played, so it is built first; then the saw of wave 1, then the copies.
    processor->applyParameter (ParameterLayout::usedWave, ParameterRecord::valueOfStep (1, numWaves));
    processor->setCurrentProgram (13);   // "Saw Destruction": waves 2 ... 10 the same level line
    // Drains the queued parameters of the program change, so the marked waves are rebuilt by the
    // calls below.
    processor->drainParameterQueue();

    while (wave (1).isRebuilding())
        processCall();

    int callsWithoutTheSaw = 0;

    for (int w = 2; w < numWaves; ++w)
        while (wave (w).isRebuilding())
        {
            // Counts only calls made after wave 0 has finished; each should finish one copy,
            // giving numWaves - 2 = 8 calls in total.
            callsWithoutTheSaw += wave (0).isRebuilding() ? 0 : 1;
            processCall();
        }

    EXPECT_EQ (callsWithoutTheSaw, numWaves - 2) << "one copy for each wave drawn like wave 2";

    const auto& first = processor->state->waves[1];

    for (int w = 2; w < numWaves; ++w)
    {
        const auto& copy = processor->state->waves[(size_t) w];
        // A copy must match wave 1 in both its curve and its levels.
        EXPECT_TRUE (copy.curve == first.curve && copy.levels == first.levels) << w;
        EXPECT_EQ (displayed (w, 100), displayed (1, 100)) << w;
    }
}
