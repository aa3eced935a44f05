/*
 * Tests the shared processing loop of AudioProcessorBase through a small subclass that logs every
 * hook it overrides. Each test builds a fresh TestProcessor and calls process(), which runs one
 * processBlock on a new stereo buffer. The one Log is shared by the processor and any
 * RecordingNode given to it, so a single vector shows how the base interleaves node hooks, MIDI
 * processing and ranges. Other tests cover: the transport at each range, the host play head,
 * prepare and release events, the idle tick's timing and lock rules, node ownership, bus layouts,
 * and program-change notices that are gathered up and delivered later.
 */
#include "events/Event.h"
#include "events/EventKinds.h"
#include "processor/AudioProcessorBase.h"

#include <gtest/gtest.h>

#include <future>
#include <string>
#include <thread>
#include <vector>

namespace
{
    // Records the hooks of the processing loop in one log, with the transport at each range.
    struct Log
    {
        // Entries from the processor and from every node sharing this Log, in call order, so one
        // equality check verifies the interleaving.
        std::vector<std::string> calls;
        // One entry per renderRange call: the ppq the context held when that range began.
        std::vector<double> rangePpq;
    };

    // A node that logs "name.merge", "name.begin N" and "name.end"; the optional flag lets a test
    // see when its owner deletes it.
    class RecordingNode : public AudioProcessorMixin
    {
    public:
        RecordingNode (AudioProcessorBase& owner, Log& sharedLog, std::string nodeName, bool* destroyedFlag = nullptr)
            : AudioProcessorMixin (owner), log (sharedLog), name (std::move (nodeName)), destroyed (destroyedFlag)
        {
        }

        // Lets a test observe that the processor destroyed a node it was given.
        ~RecordingNode() override
        {
            if (destroyed != nullptr)
                *destroyed = true;
        }

        void mergeMidiInput (juce::MidiBuffer&) override { log.calls.push_back (name + ".merge"); }
        void beginBlock (juce::AudioBuffer<float>& b) override
        {
            // Logs the sample count, which shows that begin sees the whole block (for example
            // 600), not a single range.
            log.calls.push_back (name + ".begin " + std::to_string (b.getNumSamples()));
        }
        void endBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override { log.calls.push_back (name + ".end"); }

        Log& log;
        std::string name;
        bool* destroyed;
    };

    class TestProcessor : public AudioProcessorBase
    {
    public:
        TestProcessor() { finishConstruction(); }

        const juce::String getName() const override { return "test"; }
        bool acceptsMidi() const override { return true; }
        bool producesMidi() const override { return false; }
        double getTailLengthSeconds() const override { return 0.0; }

        void processMidi (juce::MidiBuffer&) override { log.calls.push_back ("processMidi"); }
        void renderRange (juce::AudioBuffer<float>&, juce::MidiBuffer&, int start, int count) override
        {
            log.calls.push_back ("range " + std::to_string (start) + " " + std::to_string (count));
            // Read while the range renders, so it shows where the base moved the transport before
            // this range.
            log.rangePpq.push_back (context->ppqPosition);
        }

        // Zero samples is allowed and still runs a full processBlock on an empty buffer.
        void process (int numSamples)
        {
            juce::AudioBuffer<float> buffer (2, numSamples);
            juce::MidiBuffer midi;
            processBlock (buffer, midi);
        }

        Log log;
    };

    struct FixedPlayHead : juce::AudioPlayHead
    {
        juce::Optional<PositionInfo> getPosition() const override { return position; }
        juce::Optional<PositionInfo> position;
    };

    class KindCounter : public EventHandler
    {
    public:
        explicit KindCounter (EventDispatcher& d) : EventHandler (d) {}
        // Keeps kinds in delivery order, so the test checks both which events arrived and their
        // order.
        void respond (const Event& event) override { kinds.push_back (event.getKind()); }
        std::vector<int> kinds;
    };

    // Keeps only the renderRange entries; rfind with position 0 is a starts-with test.
    std::vector<std::string> ranges (const std::vector<std::string>& calls)
    {
        std::vector<std::string> result;
        for (auto& call : calls)
            if (call.rfind ("range", 0) == 0)
                result.push_back (call);
        return result;
    }
}

// Blocks split greedily: 1000 gives 512 then 488, 1025 gives 512, 512 and 1, and 0 gives no range
// at all.
TEST (AudioProcessorBase, SplitsBlocksIntoRangesOfAtMost512)
{
    struct Case { int samples; std::vector<std::string> expected; };
    const Case cases[] = {
        { 0, {} },
        { 1, { "range 0 1" } },
        { 511, { "range 0 511" } },
        { 512, { "range 0 512" } },
        { 1000, { "range 0 512", "range 512 488" } },
        { 1025, { "range 0 512", "range 512 512", "range 1024 1" } },
    };

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.samples);
        // A fresh processor per case, so the log holds only this block's calls.
        TestProcessor processor;
        processor.process (c.samples);
        EXPECT_EQ (ranges (processor.log.calls), c.expected);
    }
}

TEST (AudioProcessorBase, EachRangeSeesTheTransportAtItsFirstSample)
{
    TestProcessor processor;
    processor.prepareToPlay (48000.0, 1000);
    processor.context->tempo = 120.0; // no play head: 120 bpm, stopped, free-running
    processor.process (1000);

    // At 48 kHz and 120 bpm one sample is 1/24000 beat, so the range at sample 512 sees about
    // 0.02133 beats and the block ends at about 0.04167.
    const double beatsPerSample = 120.0 / (48000.0 * 60.0);
    ASSERT_EQ (processor.log.rangePpq.size(), 2u);
    EXPECT_DOUBLE_EQ (processor.log.rangePpq[0], 0.0);
    EXPECT_DOUBLE_EQ (processor.log.rangePpq[1], 512 * beatsPerSample);
    // After the block the context has moved on by all 1000 samples, in both ppq and seconds.
    EXPECT_DOUBLE_EQ (processor.context->ppqPosition, 1000 * beatsPerSample);
    EXPECT_DOUBLE_EQ (processor.context->timeInSeconds, 1000 / 48000.0);
}

TEST (AudioProcessorBase, RunsTheNodeHooksInLoopOrderEvenForAnEmptyBlock)
{
    TestProcessor processor;
    processor.setWaveProcessor (std::make_unique<RecordingNode> (processor, processor.log, "wave"));
    processor.setMidiPorts (std::make_unique<RecordingNode> (processor, processor.log, "ports"));

    processor.process (600);
    processor.process (0);

    // Merge and end are logged only for the ports node and begin only for the wave node. The
    // zero-sample block still runs every hook but renders no range.
    EXPECT_EQ (processor.log.calls, (std::vector<std::string> {
        "ports.merge", "processMidi", "wave.begin 600", "range 0 512", "range 512 88", "ports.end",
        "ports.merge", "processMidi", "wave.begin 0", "ports.end" }));
}

// While the host plays, ppq follows it: 4 + 441·100/(44100·60) = 4 + 1/60. When the host stops and
// reports 0, the base keeps counting from its own position, reaching 4 + 3/60 after three blocks.
// When the host plays again, the next range starts exactly at the host's 10.
TEST (AudioProcessorBase, StoppedHostFreeRunsAndRestartJumpsToTheHostPosition)
{
    TestProcessor processor;
    FixedPlayHead head;
    processor.setPlayHead (&head);
    processor.prepareToPlay (44100.0, 512);

    juce::AudioPlayHead::PositionInfo info;
    info.setIsPlaying (true);
    info.setBpm (100.0);
    info.setPpqPosition (4.0);
    head.position = info;
    processor.process (441);
    EXPECT_DOUBLE_EQ (processor.context->ppqPosition, 4.0 + 441 * 100.0 / (44100.0 * 60.0));

    info.setIsPlaying (false);
    info.setPpqPosition (0.0);
    head.position = info;
    processor.process (441);
    processor.process (441);
    EXPECT_EQ (processor.context->playing, 0.0);
    EXPECT_DOUBLE_EQ (processor.context->ppqPosition, 4.0 + 3 * 441 * 100.0 / (44100.0 * 60.0));

    info.setIsPlaying (true);
    info.setPpqPosition (10.0);
    head.position = info;
    processor.process (441);
    EXPECT_DOUBLE_EQ (processor.log.rangePpq.back(), 10.0);

    // The processor keeps the raw play-head pointer, and head is destroyed before processor, so it
    // is cleared first.
    processor.setPlayHead (nullptr);
}

TEST (AudioProcessorBase, RendersAt44100UntilPreparedAndPostsPrepareAndRelease)
{
    TestProcessor processor;
    KindCounter counter (processor.getEventDispatcher());
    counter.subscribe (EventKinds::processingPrepared);
    counter.subscribe (EventKinds::processingReleased);

    // Before prepareToPlay the context reports 44100.
    EXPECT_EQ (processor.context->sampleRateDouble, 44100.0);
    processor.prepareToPlay (96000.0, 64);
    EXPECT_EQ (processor.context->sampleRateDouble, 96000.0);
    EXPECT_EQ (processor.context->sampleRate, 96000.0f);
    processor.releaseResources();

    // Only these two kinds are subscribed, so the vector proves that each was posted once and in
    // this order.
    EXPECT_EQ (counter.kinds, (std::vector<int> { EventKinds::processingPrepared, EventKinds::processingReleased }));
}

TEST (AudioProcessorBase, IdleTickWorksOnlyAfter1200MsOfHostSilenceAndNeverOffline)
{
    TestProcessor processor;
    processor.setWaveProcessor (std::make_unique<RecordingNode> (processor, processor.log, "wave"));
    processor.process (16);
    // Cleared so that only the idle tick's calls remain.
    processor.log.calls.clear();
    const auto last = processor.getLastProcessTime();

    // Exactly 1200 after the last process does nothing; 1201 runs only the wave node's beginBlock
    // with one sample. Offline, nothing runs even 5000 later.
    processor.idleTick (last + 1200);
    EXPECT_TRUE (processor.log.calls.empty());

    processor.idleTick (last + 1201);
    EXPECT_EQ (processor.log.calls, (std::vector<std::string> { "wave.begin 1" }));

    processor.setNonRealtime (true);
    processor.idleTick (last + 5000);
    EXPECT_EQ (processor.log.calls.size(), 1u);
}

TEST (AudioProcessorBase, IdleTickSkipsWhileTheCallbackLockIsHeldElsewhere)
{
    TestProcessor processor;
    processor.setWaveProcessor (std::make_unique<RecordingNode> (processor, processor.log, "wave"));
    const auto now = processor.getLastProcessTime() + 10000;

    // locked tells the test the lock is taken; release lets the thread drop it.
    std::promise<void> locked, release;
    std::thread audioThread ([&]
    {
        const juce::ScopedLock lock (processor.getCallbackLock());
        locked.set_value();
        release.get_future().wait();
    });

    // Waiting here makes sure the lock is really held when idleTick runs, so an empty log means it
    // skipped.
    locked.get_future().wait();
    processor.idleTick (now);
    EXPECT_TRUE (processor.log.calls.empty());
    release.set_value();
    audioThread.join();

    // The same time still counts as long enough, because no block was processed since.
    processor.idleTick (now);
    EXPECT_EQ (processor.log.calls.size(), 1u);
}

TEST (AudioProcessorBase, SettingANodeDeletesThePreviousOneAndNodesShareTheBlocks)
{
    TestProcessor processor;
    Log log;
    bool firstDestroyed = false;
    // A node takes state, context and parent from its owner when it is constructed, before it is
    // handed over.
    auto first = std::make_unique<RecordingNode> (processor, log, "first", &firstDestroyed);
    EXPECT_EQ (first->state, processor.state);
    EXPECT_EQ (first->context, processor.context);
    EXPECT_EQ (first->parent, static_cast<AudioNode*> (&processor));

    processor.setMidiPorts (std::move (first));
    // Setting a new ports node deletes the one it replaces.
    processor.setMidiPorts (std::make_unique<RecordingNode> (processor, log, "second"));
    EXPECT_TRUE (firstDestroyed);
}

TEST (AudioProcessorBase, AcceptsOnlyOneStereoInputAndOutput)
{
    TestProcessor processor;
    using Set = juce::AudioChannelSet;
    juce::AudioProcessor::BusesLayout layout;
    layout.inputBuses.add (Set::stereo());
    layout.outputBuses.add (Set::stereo());
    // Stereo in and stereo out is accepted; a mono input or a 5.1 output is rejected.
    EXPECT_TRUE (processor.checkBusesLayoutSupported (layout));

    layout.inputBuses.getReference (0) = Set::mono();
    EXPECT_FALSE (processor.checkBusesLayoutSupported (layout));

    layout.inputBuses.getReference (0) = Set::stereo();
    layout.outputBuses.getReference (0) = Set::create5point1();
    EXPECT_FALSE (processor.checkBusesLayoutSupported (layout));
}

TEST (AudioProcessorBase, ProgramChangesReachTheHostDisplayLaterFromTheTickCoalesced)
{
    // Counts only notices whose details mark a program change.
    struct ChangeCounter : juce::AudioProcessorListener
    {
        void audioProcessorParameterChanged (juce::AudioProcessor*, int, float) override {}
        void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails& details) override
        {
            programChanges += details.programChanged ? 1 : 0;
        }
        int programChanges = 0;
    } counter;

    TestProcessor processor;
    processor.addListener (&counter);

    // From inside the host's own calls nothing calls the host back, on whatever thread they come.
    processor.setCurrentProgram (3);
    std::thread ([&] { processor.setCurrentProgram (4); }).join();
    processor.changeProgramName (4, "Mine");
    // Neither program calls nor a rename notify listeners at once, from the calling thread or from
    // another one.
    EXPECT_EQ (counter.programChanges, 0);

    // One delivery reports all three pending changes as a single notice; a second delivery with
    // nothing pending sends none.
    processor.deliverHostDisplayUpdate();
    EXPECT_EQ (counter.programChanges, 1);
    processor.deliverHostDisplayUpdate();
    EXPECT_EQ (counter.programChanges, 1);

    processor.removeListener (&counter);
}
