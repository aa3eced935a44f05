// The parameter store, alone and inside the processor: host and editor writes, the queue, the hold.

#include "processor/AudioProcessor.h"

#include <gtest/gtest.h>

#include <atomic>
#include <limits>
#include <map>
#include <thread>
#include <vector>

namespace
{
    // The placeholder is the reserved slot after "Visible Wave". firstPointX is X of wave 1, slot
    // 1; +1 is its Y and +3 the next slot's X.
    constexpr int speedType = ParameterLayout::speedType, mix = ParameterLayout::mix;
    constexpr int placeholder = ParameterLayout::reservedAfterVisibleWave;
    constexpr int firstPointX = ParameterLayout::pointParameter (0, 0, ParameterLayout::pointX);

    // Collects what the store reports to an editor.
    struct Reports : ParameterChangeReceiver
    {
        // The queue calls record changes the drain applied, in order; the seed calls record
        // opening values, keyed by index.
        void queueParameterStep (int index, int step) override { steps.push_back ({ index, step }); }
        void queueParameterValue (int index, float value) override { values.push_back ({ index, value }); }
        void seedParameterStep (int index, int step) override { openingSteps[index] = step; }
        void seedParameterValue (int index, float value) override { openingValues[index] = value; }
        std::vector<std::pair<int, int>> steps;
        std::vector<std::pair<int, float>> values;
        std::map<int, int> openingSteps;
        std::map<int, float> openingValues;
    };

    // Collects what the store tells the host.
    struct HostListener : juce::AudioProcessorParameter::Listener
    {
        // Each value the store pushed to the host parameter, in order.
        void parameterValueChanged (int index, float value) override { sent.push_back ({ index, value }); }
        void parameterGestureChanged (int, bool) override {}
        std::vector<std::pair<int, float>> sent;
    };

    struct PointCounter : AudioProcessorMixin
    {
        using AudioProcessorMixin::AudioProcessorMixin;
        // Only point parameter indices are expected here, in the order they were drained.
        void pointParameterChanged (int index) override { changed.push_back (index); }
        std::vector<int> changed;
    };

    // The store as the processor's parameter calls reach it.
    struct ProcessorParameterStore : testing::Test
    {
        ProcessorParameterStore() { processor.setParameterChangeReceiver (&reports); }
        // Cleared in the destructor body, while reports still exists, because the members are
        // destroyed after it.
        ~ProcessorParameterStore() override { processor.setParameterChangeReceiver (nullptr); }

        // storage is what the drain applied, whereas getParameter shows the host value at once.
        float storage (int index) { return processor.getParameterRecord (index)->storage; }

        // Loading program 0 at construction holds every parameter for 1.2 s; drain as if later.
        void drainAfterHolds() { processor.drainParameterQueueAt (processor.getHoldUntil (0) + 1); }

        AudioProcessor processor;
        Reports reports;
    };
}

TEST_F (ProcessorParameterStore, HostValuesAreQueuedAndAppliedAtTheNextDrain)
{
    EXPECT_EQ (storage (mix), 1.0f); // program 0
    // The host value is visible immediately, but storage keeps program 0's value until a drain.
    processor.setParameter (mix, 0.7f);
    EXPECT_EQ (processor.getParameter (mix), 0.7f);
    EXPECT_EQ (storage (mix), 1.0f);

    drainAfterHolds();
    EXPECT_EQ (storage (mix), 0.7f);
    EXPECT_EQ (reports.values, (std::vector<std::pair<int, float>> { { mix, 0.7f } }));

    // 3.0 is clamped to 1.0 in both the host value and storage.
    processor.setParameter (mix, 3.0f); // out of range: clamped
    drainAfterHolds();
    EXPECT_EQ (processor.getParameter (mix), 1.0f);
    EXPECT_EQ (storage (mix), 1.0f);

    processor.setParameter (mix, std::numeric_limits<float>::quiet_NaN());
    drainAfterHolds();
    // A NaN host value ends up as 0 in storage.
    EXPECT_EQ (storage (mix), 0.0f);
}

TEST_F (ProcessorParameterStore, AWriteWithinTheSameStepChangesNothingButTheHostValue)
{
    // 0.43 and 0.44 both fall in step 3, so only the first write is reported, while the text still
    // shows the latest host value.
    processor.setParameter (speedType, 0.43f);
    drainAfterHolds();
    processor.setParameter (speedType, 0.44f);
    drainAfterHolds();

    EXPECT_EQ (reports.steps, (std::vector<std::pair<int, int>> { { speedType, 3 } }));
    EXPECT_EQ (storage (speedType), 3.0f / 7.0f);
    EXPECT_EQ (processor.getParameter (speedType), 0.44f);
    EXPECT_EQ (processor.getParameterText (speedType), "0.44");
}

TEST_F (ProcessorParameterStore, EditorStepsReachTheHostAsExactStepValues)
{
    HostListener host;
    processor.getParameters()[speedType]->addListener (&host);

    processor.setParameterStepFromGui (speedType, 6);
    processor.setParameterStepFromGui (speedType, 3);
    processor.getParameters()[speedType]->removeListener (&host);

    // Editor steps reach the host as exact step values: step 6 becomes 1.0 and step 3 becomes 3/7.
    EXPECT_EQ (host.sent, (std::vector<std::pair<int, float>> { { speedType, 1.0f }, { speedType, 3.0f / 7.0f } }));
    EXPECT_EQ (processor.getParameterText (speedType), "0.43");

    // Editor steps are reported to the receiver only at the drain, in the order written.
    processor.drainParameterQueue();
    EXPECT_EQ (reports.steps, (std::vector<std::pair<int, int>> { { speedType, 6 }, { speedType, 3 } }));
}

TEST_F (ProcessorParameterStore, PlaceholdersKeepTheHostValueAndNothingElse)
{
    processor.setParameter (placeholder, 0.7f);
    drainAfterHolds();

    EXPECT_EQ (processor.getParameter (placeholder), 0.7f);
    EXPECT_EQ (processor.getParameterText (placeholder), "0.70");
    // A placeholder's storage stays 0, and no value report is made for it.
    EXPECT_EQ (storage (placeholder), 0.0f);
    EXPECT_TRUE (reports.values.empty());
}

TEST_F (ProcessorParameterStore, HostAutomationWaitsWhileTheEditorHoldsTheParameter)
{
    // The editor write starts a hold. Host values that come during it wait: at holdEnd the hold is
    // still on, and at holdEnd + 1 only the latest host value, 0.8, applies. 0.9 is never
    // reported.
    processor.setParameterFromGui (mix, 0.2f, false);
    const auto holdEnd = processor.getHoldUntil (mix);

    processor.setParameter (mix, 0.9f);
    processor.drainParameterQueueAt (holdEnd - 1);
    EXPECT_EQ (storage (mix), 0.2f);

    processor.setParameter (mix, 0.8f); // the host moves on while the hold lasts
    processor.drainParameterQueueAt (holdEnd);
    EXPECT_EQ (storage (mix), 0.2f);

    processor.drainParameterQueueAt (holdEnd + 1);
    EXPECT_EQ (storage (mix), 0.8f);
    EXPECT_EQ (reports.values, (std::vector<std::pair<int, float>> { { mix, 0.2f }, { mix, 0.8f } }));
}

TEST_F (ProcessorParameterStore, AnEditorWriteAfterAHeldHostValueCancelsItsRetry)
{
    processor.setParameterFromGui (mix, 0.2f, false);
    const auto holdEnd = processor.getHoldUntil (mix);
    processor.setParameter (mix, 0.9f);
    // This editor write drops the held host value 0.9, so even 5000 past the hold only 0.2 and 0.3
    // are ever reported.
    processor.setParameterFromGui (mix, 0.3f, false);

    processor.drainParameterQueueAt (holdEnd - 1);
    processor.drainParameterQueueAt (holdEnd + 5000);

    EXPECT_EQ (storage (mix), 0.3f);
    EXPECT_EQ (reports.values.back(), (std::pair<int, float> { mix, 0.3f }));
    EXPECT_EQ (reports.values.size(), 2u);
}

TEST_F (ProcessorParameterStore, AFullQueueKeepsHostAndEditorValuesForTheDrain)
{
    constexpr int capacity = AudioProcessorBase::changeQueueCapacity;
    // capacity host writes alternating between 0.25 and 0.75 fill the queue before the overflowing
    // writes.
    for (int i = 0; i < capacity; ++i)
        processor.setParameter (mix, (float) (i % 2) * 0.5f + 0.25f);

    processor.setParameter (mix, 0.1f); // no room: kept aside, never applied off the drain
    EXPECT_EQ (storage (mix), 1.0f);

    processor.setParameterFromGui (speedType, 1.0f, false); // no room: kept aside
    EXPECT_EQ (storage (speedType), 0.0f);

    drainAfterHolds();
    EXPECT_EQ (storage (mix), 0.1f); // every queued host change applies the latest value
    EXPECT_EQ (storage (speedType), 1.0f);
    EXPECT_EQ (processor.getParameter (speedType), 1.0f);
}

TEST_F (ProcessorParameterStore, OfflineRenderingAppliesHostValuesAtTheNextDrainAndHoldsNothing)
{
    // Written while still realtime and inside program 0's hold.
    processor.setParameter (mix, 0.5f); // queued while realtime, inside the hold of program 0

    processor.setNonRealtime (true);
    processor.setParameter (speedType, 1.0f);
    // Offline, a host write is still not applied until the drain.
    EXPECT_EQ (processor.getParameterRecord (speedType)->currentStep(), 0);

    // Offline the result must not depend on the wall clock: the held value applies at the drain.
    processor.drainParameterQueueAt (processor.getHoldUntil (mix) - 1);
    EXPECT_EQ (storage (mix), 0.5f);
    // Host value 1.0 becomes the top speed-type step, 6.
    EXPECT_EQ (processor.getParameterRecord (speedType)->currentStep(), 6);
    processor.setNonRealtime (false);
}

// Whichever of a program load and a host write comes later decides the value.
struct LaterWriteCase
{
    bool offline, hostFirst;
    float expectedMix;
};

class ProgramAndHostWrites : public ProcessorParameterStore, public testing::WithParamInterface<LaterWriteCase> {};

TEST_P (ProgramAndHostWrites, TheLaterWriteWins)
{
    constexpr int program = 7;   // "Slow Walker": "Mix" at 1
    const auto c = GetParam();
    processor.setNonRealtime (c.offline);

    // The host write comes either before or after the program load, depending on the case.
    if (c.hostFirst)
        processor.setParameter (mix, 0.25f);

    processor.setCurrentProgram (program);

    if (! c.hostFirst)
        processor.setParameter (mix, 0.25f);

    // The host value reflects the later of the two writes at once.
    EXPECT_EQ (processor.getParameter (mix), c.expectedMix);

    // Realtime, a host value waits for the program's hold; offline it applies at the next drain.
    const auto now = processor.getHoldUntil (mix) - 1;
    processor.drainParameterQueueAt (now);
    // At hold − 1 a realtime store still holds the program's 1, while offline the later write
    // already applies; at hold + 1 both agree.
    EXPECT_EQ (storage (mix), c.offline ? c.expectedMix : 1.0f);
    processor.drainParameterQueueAt (now + 2);
    EXPECT_EQ (storage (mix), c.expectedMix);
    EXPECT_EQ (processor.getParameter (mix), c.expectedMix);
    processor.setNonRealtime (false);
}

// Four combinations of offline and order; the lambda names each one, for example
// RealtimeHostThenProgram.
INSTANTIATE_TEST_SUITE_P (Orders, ProgramAndHostWrites,
                          testing::Values (LaterWriteCase { false, true, 1.0f }, LaterWriteCase { false, false, 0.25f },
                                           LaterWriteCase { true, true, 1.0f }, LaterWriteCase { true, false, 0.25f }),
                          [] (const auto& info)
                          {
                              return std::string (info.param.offline ? "Offline" : "Realtime")
                                   + (info.param.hostFirst ? "HostThenProgram" : "ProgramThenHost");
                          });

TEST_F (ProcessorParameterStore, PointChangesReachTheWaveProcessor)
{
    auto node = std::make_unique<PointCounter> (processor);
    // A raw pointer is kept so the counter can be read after ownership moves to the processor.
    auto* counter = node.get();
    processor.setWaveProcessor (std::move (node));

    processor.setParameter (firstPointX, 0.5f);
    processor.setParameter (firstPointX + 1, 0.5f);
    processor.setParameter (mix, 0.5f);
    drainAfterHolds();

    // Only the two point parameters reach the node, and mix does not.
    EXPECT_EQ (counter->changed, (std::vector<int> { firstPointX, firstPointX + 1 }));
    // X at 0.5 becomes step 4096 of its 8192.
    EXPECT_EQ (processor.state->waves[0].x (0).currentStep(), 4096);
}

TEST (ParameterStoreBeforeReady, HostValuesApplyAtTheDrainEvenWhenUnchanged)
{
    struct Unfinished : AudioProcessorBase
    {
        // Registers one plain record and never calls finishConstruction; the record's value starts
        // at −1, as shown below.
        Unfinished() { registerParameter (record, "Mix", ParameterRecord::plain); }
        const juce::String getName() const override { return {}; }
        bool acceptsMidi() const override { return false; }
        bool producesMidi() const override { return false; }
        double getTailLengthSeconds() const override { return 0.0; }
        void renderRange (juce::AudioBuffer<float>&, juce::MidiBuffer&, int, int) override {}
        ParameterRecord record;
    } processor;

    processor.setParameter (0, 0.0f); // equal to the current value, still written
    // Nothing applies before the drain, even for a value written from the host.
    EXPECT_EQ (processor.record.value, -1.0f);
    processor.drainParameterQueue();
    EXPECT_EQ (processor.record.value, 0.0f);
    processor.setParameter (0, 0.4f);
    processor.drainParameterQueue();
    EXPECT_EQ (processor.record.storage, 0.4f);
}

TEST (ParameterStoreConcurrent, NoChangeIsLostAndValuesEndAsTheLastWriterLeftThem)
{
    AudioProcessor processor;
    // Fewer changes than the queue holds, so every one goes through the queue and the drain.
    constexpr int writesPerParameter = 10;
    constexpr int parametersPerWriter = 100;
    // Y parameters (continuous) of waves 1 ... 3 for two host threads and the editor thread.
    auto yIndex = [] (int writer, int i) { return firstPointX + 1 + 3 * (writer * parametersPerWriter + i); };
    // Round 9 writes 1.0, so every parameter should end at 1.0.
    auto valueOf = [] (int round) { return (float) (round + 1) / (float) writesPerParameter; };

    std::atomic<int> writersDone { 0 };
    std::vector<std::thread> writers;
    for (int writer = 0; writer < 3; ++writer)
        writers.emplace_back ([&, writer]
        {
            for (int round = 0; round < writesPerParameter; ++round)
                for (int i = 0; i < parametersPerWriter; ++i)
                {
                    // Writer 2 writes as the editor; the other two write as the host.
                    if (writer == 2)
                        processor.setParameterFromGui (yIndex (writer, i), valueOf (round), false);
                    else
                        processor.setParameter (yIndex (writer, i), valueOf (round));
                }
            ++writersDone;
        });

    std::thread drainer ([&]
    {
        // Drains under the callback lock, as an audio thread would, while the writers run.
        while (writersDone < 3)
        {
            const juce::ScopedLock lock (processor.getCallbackLock());
            processor.drainParameterQueue();
        }
    });

    for (auto& w : writers)
        w.join();
    drainer.join();
    // A final drain after the hold lets any host value still waiting on it apply.
    processor.drainParameterQueueAt (processor.getHoldUntil (0) + 1); // past the hold of program 0

    for (int writer = 0; writer < 3; ++writer)
        for (int i = 0; i < parametersPerWriter; ++i)
        {
            const int index = yIndex (writer, i);
            ASSERT_EQ (processor.getParameter (index), 1.0f) << index;
            // Both the host value and the applied storage must end at the last value written.
            ASSERT_EQ (processor.getParameterRecord (index)->storage, 1.0f) << index;
        }
}

//==============================================================================
namespace
{
    // A store of its own with two records, a stepped one and a continuous one.
    struct StoreAlone : testing::Test, ParameterStore::Listener
    {
        StoreAlone()
        {
            // Index 0 is stepped with 4 steps, 1 is continuous, and 2 is a placeholder.
            store.add (stepped, "Stepped", ParameterRecord::plain);
            store.add (continuous, "Continuous", ParameterRecord::wavePoint);
            store.add (store.createPlaceholder(), ParameterLayout::placeholderName, ParameterRecord::placeholder);
            store.markReady();
        }

        void parameterStepApplied (int index, const ParameterRecord&, int step) override { steps.push_back ({ index, step }); }
        void parameterValueApplied (int index, const ParameterRecord& record, float value) override
        {
            values.push_back ({ index, value });
            kinds.push_back (record.kind);
        }

        // The drain time used where no hold should delay anything.
        static constexpr juce::uint32 afterAnyHold = std::numeric_limits<juce::uint32>::max() / 2;

        ParameterRecord stepped { 4 };
        ParameterRecord continuous;
        ParameterStore store { *this };
        std::vector<std::pair<int, int>> steps;
        std::vector<std::pair<int, float>> values;
        std::vector<int> kinds;
    };
}

TEST_F (StoreAlone, QueuesHostValuesUntilTheDrainAndAppliesStepsAsSteps)
{
    // 0.8 on 4 steps is reported as step 3, the top, with storage 1.0.
    store.writeFromHost (0, 0.8f);
    store.writeFromHost (1, 2.0f);   // clamped
    store.writeFromHost (2, 0.5f);   // a placeholder keeps the value and applies nothing
    EXPECT_TRUE (steps.empty());
    // valueOf shows the clamped host value before any drain.
    EXPECT_EQ (store.valueOf (1), 1.0f);

    store.drain (afterAnyHold, true);
    EXPECT_EQ (steps, (std::vector<std::pair<int, int>> { { 0, 3 } }));
    EXPECT_EQ (stepped.storage, 1.0f);   // the top step
    EXPECT_EQ (values, (std::vector<std::pair<int, float>> { { 1, 1.0f } }));
    EXPECT_EQ (kinds, std::vector<int> { ParameterRecord::wavePoint });
    EXPECT_EQ (store.valueOf (2), 0.5f);
}

TEST_F (StoreAlone, AnEditorValueHoldsOffALaterHostValueWhichThenWins)
{
    store.writeFromGui (1, 0.3f);
    // valueOf shows the host's 0.6 at once, even though the editor's hold delays applying it.
    store.writeFromHost (1, 0.6f);
    EXPECT_EQ (store.valueOf (1), 0.6f);

    const auto held = store.holdUntil (1) - 1;
    // Before the hold ends, only the editor's 0.3 is applied.
    store.drain (held, true);
    EXPECT_EQ (values, (std::vector<std::pair<int, float>> { { 1, 0.3f } }));   // the host waits
    EXPECT_EQ (store.valueOf (1), 0.6f);

    store.drain (held + 2, true);
    // Once the hold is over, the waiting host value applies.
    EXPECT_EQ (continuous.value, 0.6f);
}

TEST_F (StoreAlone, PendingChangesCanBeDroppedWithoutTheDrain)
{
    store.writeFromHost (0, 0.8f);
    store.writeFromGui (1, 0.3f);
    // Drops both the queued host change and the queued editor change, so a later drain applies
    // nothing.
    store.discardPending();
    store.drain (afterAnyHold, true);
    EXPECT_TRUE (steps.empty());
    EXPECT_TRUE (values.empty());
}

// What an editor opens with: the latest value written, a host value the drain has not applied
// yet included, as a step where the parameter has steps; placeholders are not shown.
TEST_F (StoreAlone, AReceiverIsHandedTheLatestValueOfEveryParameterShown)
{
    Reports receiver;
    store.handCurrentValuesToReceiver();   // none set: nothing happens
    store.setChangeReceiver (&receiver);
    store.writeFromHost (0, 0.55f);
    store.writeFromHost (1, 0.25f);
    store.writeFromHost (2, 0.5f);

    store.handCurrentValuesToReceiver();
    store.setChangeReceiver (nullptr);

    // 0.55 on 4 steps opens as step 2 and the continuous record opens at 0.25. The placeholder is
    // not shown.
    EXPECT_EQ (receiver.openingSteps, (std::map<int, int> { { 0, 2 } }));
    EXPECT_EQ (receiver.openingValues, (std::map<int, float> { { 1, 0.25f } }));
    // Handing over current values uses only the seed calls.
    EXPECT_TRUE (receiver.steps.empty() && receiver.values.empty()) << "nothing was applied yet";
}
