/*
 * Tests MidiInputCallback as the hand-over between a MIDI driver's thread, which calls
 * handleIncomingMidiMessage, and the audio thread, which calls takeMessages once per block. The
 * channel filter applies when a message arrives. Taken messages join the block at sample zero
 * behind whatever the block already holds there, and each message is handed over once.
 * discardMessages clears only what came before it, and each take is bounded by maxBytesPerBlock.
 * The last test runs both sides on real threads.
 */
#include "MidiDescription.h"
#include "dsp/MidiInputCallback.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace
{
    using MidiDescription::at;
    using MidiDescription::describe;

    const auto noteOnChannel1 = juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100);
    const auto noteOnChannel3 = juce::MidiMessage::noteOn (3, 62, (juce::uint8) 100);
    const auto noteOnChannel4 = juce::MidiMessage::noteOn (4, 64, (juce::uint8) 100);
    const auto noteOnChannel16 = juce::MidiMessage::noteOn (16, 65, (juce::uint8) 100);
    const auto controllerChannel3 = juce::MidiMessage::controllerEvent (3, 7, 90);
    const auto midiClock = juce::MidiMessage::midiClock();
    const auto sysex = juce::MidiMessage::createSysExMessage ("\x01\x02", 2);
}

TEST (MidiInputCallback, LetsThroughOnlyTheChosenChannelAndSystemMessagesOnlyForAll)
{
    struct Case { int channel; juce::MidiMessage message; bool passes; };
    const Case cases[] = {
        { MidiInputCallback::initialChannel, noteOnChannel1, true },
        { MidiInputCallback::initialChannel, noteOnChannel3, false },
        { MidiInputCallback::allChannels, noteOnChannel1, true },
        { MidiInputCallback::allChannels, noteOnChannel16, true },
        { MidiInputCallback::allChannels, midiClock, true },
        { MidiInputCallback::allChannels, sysex, true },
        { 3, noteOnChannel3, true },
        { 3, controllerChannel3, true },
        { 3, noteOnChannel1, false },
        { 3, noteOnChannel4, false },
        { 3, midiClock, false },
        { 3, sysex, false },
        { 16, noteOnChannel16, true },
    };

    // A fresh collector starts on initialChannel, which the first two cases show passes a channel
    // 1 note and blocks a channel 3 note.
    EXPECT_EQ (MidiInputCallback().getChannel(), MidiInputCallback::initialChannel);

    for (auto& c : cases)
    {
        SCOPED_TRACE (at (0, c.message) + " on channel " + std::to_string (c.channel));
        MidiInputCallback collector;
        collector.setChannel (c.channel);
        collector.handleIncomingMidiMessage (nullptr, c.message);

        juce::MidiBuffer block;
        collector.takeMessages (block);
        const auto expected = c.passes ? std::vector<std::string> { at (0, c.message) } : std::vector<std::string> {};
        EXPECT_EQ (describe (block), expected);
    }
}

TEST (MidiInputCallback, HandsEachMessageOverOnceAtSampleZeroInArrivalOrder)
{
    MidiInputCallback collector;
    collector.setChannel (MidiInputCallback::allChannels);
    collector.handleIncomingMidiMessage (nullptr, noteOnChannel1);
    collector.handleIncomingMidiMessage (nullptr, noteOnChannel3);

    juce::MidiBuffer first;
    first.addEvent (noteOnChannel4, 0);
    first.addEvent (noteOnChannel16, 20);
    collector.takeMessages (first);
    // Collected messages go after the block's own event at sample 0, in the order they arrived,
    // and the event at sample 20 keeps its place.
    EXPECT_EQ (describe (first), (std::vector<std::string> { at (0, noteOnChannel4), at (0, noteOnChannel1),
                                                             at (0, noteOnChannel3), at (20, noteOnChannel16) }));

    juce::MidiBuffer second;
    collector.takeMessages (second);
    // A second take finds nothing: the first one removed what it handed over.
    EXPECT_TRUE (second.isEmpty());

    collector.handleIncomingMidiMessage (nullptr, midiClock);
    juce::MidiBuffer third;
    collector.takeMessages (third);
    EXPECT_EQ (describe (third), std::vector<std::string> { at (0, midiClock) });
}

TEST (MidiInputCallback, DiscardDropsOnlyWhatWasCollectedBeforeIt)
{
    MidiInputCallback collector;
    collector.handleIncomingMidiMessage (nullptr, noteOnChannel1);
    collector.discardMessages();
    // Rejected on arrival under initialChannel. Only the copy sent after setChannel (3) reaches
    // the block, so changing the channel does not let an earlier message through.
    collector.handleIncomingMidiMessage (nullptr, controllerChannel3);
    collector.setChannel (3);
    collector.handleIncomingMidiMessage (nullptr, controllerChannel3);

    juce::MidiBuffer block;
    collector.takeMessages (block);
    EXPECT_EQ (describe (block), std::vector<std::string> { at (0, controllerChannel3) });
}

// Messages that piled up while the host was not processing: each block takes a bounded share, in
// arrival order, and newer messages come only after all the older ones.
TEST (MidiInputCallback, AFloodArrivesOverSeveralBlocksInOrderWithinEachBlocksShare)
{
    MidiInputCallback collector;
    collector.setChannel (MidiInputCallback::allChannels);
    constexpr int flood = 1000;
    for (int i = 0; i < flood; ++i)
        collector.handleIncomingMidiMessage (nullptr, juce::MidiMessage::noteOn (1, i % 128, (juce::uint8) 100));

    // No block's share could hold a 2000-byte sysex. The count below requires it to be dropped
    // while the clock sent after it still arrives.
    const auto tooLong = juce::MidiMessage::createSysExMessage (std::vector<juce::uint8> (2000, 0x11).data(), 2000);
    collector.handleIncomingMidiMessage (nullptr, tooLong);

    std::vector<int> notes;
    int blocks = 0;

    // At most 1000 takes, so a collector that never empties ends the test instead of hanging it.
    for (; blocks < 1000; ++blocks)
    {
        juce::MidiBuffer block;
        collector.takeMessages (block);

        if (block.isEmpty())
            break;

        EXPECT_LE (block.data.size(), MidiInputCallback::maxBytesPerBlock);
        for (const auto event : block)
            notes.push_back (event.getMessage().isNoteOn() ? event.getMessage().getNoteNumber() : -1);

        // Added after the third take, behind every note of the flood, so the clock must come out
        // last.
        if (blocks == 2)
            collector.handleIncomingMidiMessage (nullptr, midiClock); // newer than the whole flood
    }

    ASSERT_EQ ((int) notes.size(), flood + 1) << "every note once, the clock last, the long sysex dropped";
    for (int i = 0; i < flood; ++i)
        ASSERT_EQ (notes[(size_t) i], i % 128) << "message " << i;
    EXPECT_EQ (notes.back(), -1);
    // Each note costs eventOverheadBytes plus its three data bytes, so the flood needs at least
    // that total divided by maxBytesPerBlock takes. Integer division keeps this a lower bound.
    EXPECT_GE (blocks, flood * (MidiInputCallback::eventOverheadBytes + 3) / MidiInputCallback::maxBytesPerBlock);
}

// The driver's thread keeps adding while the audio thread takes blocks: every message must arrive
// exactly once and in order, whatever the interleaving.
TEST (MidiInputCallbackConcurrent, DeliversEveryMessageOnce)
{
    // A pitch wheel value holds 0 to 16383, so every index up to 15999 travels in the message and
    // reads back unchanged.
    constexpr int numMessages = 16000; // within the 14 bits of a pitch wheel value
    MidiInputCallback collector;
    std::atomic<bool> producerDone { false };

    std::thread driver ([&]
    {
        for (int i = 0; i < numMessages; ++i)
            collector.handleIncomingMidiMessage (nullptr, juce::MidiMessage::pitchWheel (1, i));

        producerDone.store (true);
    });

    std::vector<int> received;
    bool allAtSampleZero = true;
    std::thread audio ([&]
    {
        juce::MidiBuffer block;
        // Set from the audio thread while the driver may already be sending. Channel 1 notes pass
        // under both initialChannel and channel 1, so none can be lost to the switch.
        collector.setChannel (1);

        auto takeBlock = [&]
        {
            block.clear();
            collector.takeMessages (block);
            const bool tookAny = ! block.isEmpty();

            for (const auto metadata : block)
            {
                received.push_back (metadata.getMessage().getPitchWheelValue());
                allAtSampleZero = allAtSampleZero && metadata.samplePosition == 0;
            }

            return tookAny;
        };

        // Takes run while the driver adds; once producerDone is seen, the second loop keeps taking
        // until a take comes back empty.
        while (! producerDone.load())
            takeBlock();

        // The writer has left: the blocks that follow hold the rest, a bounded share each.
        while (takeBlock()) {}
    });

    driver.join();
    audio.join();

    ASSERT_EQ (received.size(), (size_t) numMessages);
    for (int i = 0; i < numMessages; ++i)
        ASSERT_EQ (received[(size_t) i], i);
    EXPECT_TRUE (allAtSampleZero);
}
