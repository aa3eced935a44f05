/*
 * Tests the full AudioProcessor: its 1224 host parameters (24 general ones, then the wave point
 * parameters at fixed indices), their stable IDs, the trigger-note mapping and the audio it
 * renders. The Rig feeds a steady signal of 1 on the left and 0.5 on the right, so each output
 * sample shows the gains directly. Rig::load switches the program and keeps processing until no
 * wave is rebuilding, because rebuilds move forward inside processing calls. Render tests check
 * switching the used wave, the mix, note retriggering, the pan law and the first block. The
 * oscilloscope is checked as capturing only while an editor exists, and a final suite hashes
 * renders of all 16 programs in all 7 speed types.
 */
#include "dsp/Wave.h"
#include "dsp/ScopeTraceSet.h"
#include "processor/AudioProcessor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <set>

namespace
{
    // The index of point slot p (1 ... 40) of wave w (1 ... 10), part k (0 X, 1 Y, 2 Type).
    int pointIndex (int w, int p, int k)
    {
        // b picks the bank: slots 1–20 fill the first block of point parameters for all ten waves,
        // slots 21–40 the second. For (1, 21, 0): b = 1, 3·(20·10 + 0) + 24 = 624. For (10, 40,
        // 2): 3·(20·19 + 19) + 24 + 2 = 1223.
        const int b = p > 20 ? 1 : 0;
        return 24 + 3 * (20 * (10 * b + w - 1) + (p - 1 - 20 * b)) + k;
    }
}

TEST (AudioProcessor, RegistersThe1224ParametersInTheirFixedOrder)
{
    AudioProcessor processor;
    // 24 general parameters plus 10 waves × 40 slots × 3 parts = 1224.
    ASSERT_EQ (processor.getParameterCount(), 1224);
    EXPECT_EQ (processor.getParameters().size(), 1224);

    const char* const named[24] = {
        "Loop Length", "Used Wave", "Visible Wave", "X (Reserved)", "Speed Type", "Speed",
        "X (Reserved)", "X (Reserved)", "Midi In", "Midi In Channel", "Midi In Octave", "Midi In Note",
        "X (Reserved)", "X (Reserved)", "Oscilloscope Zoom", "X (Reserved)", "Mix",
        "X (Reserved)", "X (Reserved)", "X (Reserved)", "X (Reserved)", "X (Reserved)", "X (Reserved)", "X (Reserved)"
    };
    // −1 skips the step check for "Midi In", whose count depends on the system's MIDI inputs;
    // continuous parameters and placeholders report 0 here.
    const int steps[24] = { 18, 10, 10, 0, 7, 0, 0, 0, -1, 17, 12, 12, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 };

    for (int i = 0; i < 24; ++i)
    {
        SCOPED_TRACE (i);
        auto* record = processor.getParameterRecord (i);
        EXPECT_EQ (processor.getParameterName (i), named[i]);
        EXPECT_EQ (record->index, i);
        // Every "X (Reserved)" slot must be a placeholder and every other name plain.
        EXPECT_EQ (record->kind, juce::String (named[i]) == "X (Reserved)" ? ParameterRecord::placeholder
                                                                          : ParameterRecord::plain);
        if (steps[i] >= 0)
        {
            EXPECT_EQ (record->steps, steps[i]);
        }
    }

    // "Midi In" has one step for "no port" and one per system MIDI input.
    EXPECT_GE (processor.getParameterRecord (8)->steps, 1);
}

TEST (AudioProcessor, PointParametersFollowTheIndexFormula)
{
    AudioProcessor processor;
    struct Case { int wave, slot; };
    // The cases cover the edges of both banks: the first and last slot of bank one, a wave
    // boundary, the first slot of bank two, one inside, and the very last index.
    const Case cases[] = { { 1, 1 }, { 1, 20 }, { 2, 1 }, { 10, 20 }, { 1, 21 }, { 3, 17 }, { 10, 40 } };
    const char* const parts[] = { "X", "Y", "Type" };
    // X has 8192 steps, Y is continuous and Type has 4 steps.
    const int partSteps[] = { 8192, 0, 4 };

    for (auto& c : cases)
        for (int k = 0; k < 3; ++k)
        {
            const int index = pointIndex (c.wave, c.slot, k);
            SCOPED_TRACE (index);
            auto* record = processor.getParameterRecord (index);
            EXPECT_EQ (record->name, "Wave" + juce::String (c.wave) + "." + juce::String (c.slot) + " " + parts[k]);
            EXPECT_EQ (record->kind, ParameterRecord::wavePoint);
            // The group is the zero-based wave number.
            EXPECT_EQ (record->group, c.wave - 1);
            EXPECT_EQ (record->steps, partSteps[k]);
        }

    EXPECT_EQ (pointIndex (1, 21, 0), 624);
    EXPECT_EQ (pointIndex (10, 40, 2), 1223);
    // The record the processor hands out is the very object inside state->waves (wave 3 is index
    // 2, slot 17 is point 16), not a copy.
    EXPECT_EQ (processor.getParameterRecord (pointIndex (3, 17, 1)), &processor.state->waves[2].y (16));
}

TEST (AudioProcessor, EveryHostParameterHasAUniqueStableId)
{
    AudioProcessor processor;
    std::set<juce::String> ids;

    // A set drops duplicates, so a size of 1224 proves that every ID is distinct.
    for (auto* parameter : processor.getParameters())
        ids.insert (dynamic_cast<juce::AudioProcessorParameterWithID*> (parameter)->paramID);

    EXPECT_EQ (ids.size(), 1224u);
    // Because of the zero-padded four-digit prefix, the string order of the set matches index
    // order, so the first and last IDs belong to indices 0 and 1223.
    EXPECT_EQ (*ids.begin(), "p0000_loop_length");
    EXPECT_EQ (ids.count ("p0014_oscilloscope_zoom"), 1u);
    EXPECT_EQ (ids.count ("p0003_reserved"), 1u);
    EXPECT_EQ (*ids.rbegin(), "p1223_wave10_40_type");
}

namespace
{
    constexpr int speedTypeIndex = ParameterLayout::speedType, mixIndex = ParameterLayout::mix;
    constexpr int usedWaveIndex = ParameterLayout::usedWave;
    // Program numbers passed to Rig::load.
    constexpr int sawDestruction = 13, hardLeft = 2;

    // Runs blocks of a steady stereo signal (1 on the left, 0.5 on the right) through a processor.
    struct Rig
    {
        // Every Rig is prepared at 48 kHz with 512-sample blocks before any block runs.
        Rig() { processor->prepareToPlay (48000.0, 512); }

        juce::AudioBuffer<float> process (int numSamples, juce::MidiBuffer midi = {})
        {
            juce::AudioBuffer<float> buffer (2, numSamples);
            for (int i = 0; i < numSamples; ++i)
            {
                buffer.setSample (0, i, 1.0f);
                buffer.setSample (1, i, 0.5f);
            }
            processor->processBlock (buffer, midi);
            return buffer;
        }

        // Loads a program and lets the processing calls of the wave rebuild pass.
        void load (int program)
        {
            processor->setCurrentProgram (program);
            // At least one block runs after the change, because the program and its rebuild are
            // picked up during processing.
            process (64);

            while (rebuilding())
                process (64);
        }

        bool rebuilding()
        {
            // True while any of the numWaves waves still reports a rebuild.
            for (int w = 0; w < StateBlock::numWaves; ++w)
                if (processor->getWaveProcessor()->getWave (w)->isRebuilding())
                    return true;

            return false;
        }

        std::unique_ptr<AudioProcessor> processor = std::make_unique<AudioProcessor>();
    };
}

TEST (AudioProcessor, TriggerNoteFollowsOctaveAndNoteSteps)
{
    // Octave step 0 means all notes (−1); otherwise the note is 12·(octave − 1) + note, capped at
    // 127. For example 6, 0 gives 60, and 11, 11 would give 131, so it becomes 127.
    const struct { int octave, note, trigger; } cases[] = {
        { 0, 5, -1 },     // "All Notes"
        { 1, 0, 0 },      // Octave -2, C
        { 6, 0, 60 },     // Octave 3, C: middle C
        { 11, 7, 127 },   // Octave 8, G
        { 11, 11, 127 },  // beyond the MIDI range: the highest note
    };

    for (auto& c : cases)
        EXPECT_EQ (AudioProcessor::triggerNoteFor (c.octave, c.note), c.trigger) << c.octave << ", " << c.note;

    Rig rig;
    EXPECT_EQ (rig.processor->getTriggerNote(), -1);
    // Octave step 6 and note 2 give 62, but only after a block has run; until then the trigger
    // note stays −1.
    rig.processor->setParameterStepFromGui (10, 6);
    rig.processor->setParameterStepFromGui (11, 2);
    rig.process (16);
    EXPECT_EQ (rig.processor->getTriggerNote(), 62);
}

TEST (AudioProcessor, UsedWaveSwitchesThePlayedWaveAtTheNextDrain)
{
    Rig rig;
    rig.load (sawDestruction); // wave 1 a saw, waves 2 ... 10 a level line at 0.710682

    // The expected constant output shows that step 4 plays one of the level-line waves, and that
    // it does so from the block's first sample.
    rig.processor->setParameterStepFromGui (usedWaveIndex, 4);
    const auto out = rig.process (512);

    // A level line: constant gains from the first sample on, as the pan law gives for its value.
    const float c = 0.5f * (2.0f * 0.710682f - 1.0f) + 0.5f;
    for (int i = 0; i < 512; ++i)
    {
        ASSERT_NEAR (out.getSample (0, i), std::sqrt (c) * 1.4142135f, 1e-5f) << i;
        ASSERT_NEAR (out.getSample (1, i), 0.5f * std::sqrt (1.0f - c) * 1.4142135f, 1e-5f) << i;
    }
}

TEST (AudioProcessor, MixBlendsTowardsTheDrySignal)
{
    Rig rig;
    rig.load (hardLeft);
    // hardLeft sends no signal to the right output.
    EXPECT_FLOAT_EQ (rig.process (64).getSample (1, 63), 0.0f); // all of the right goes left

    rig.processor->setParameterFromGui (mixIndex, 0.0f, false);
    // 100 blocks of 512 is about 1.07 s at 48 kHz, long enough for the smoothed mix to reach 0 so
    // the output equals the input exactly.
    for (int block = 0; block < 100; ++block) // the mix moves smoothly, then settles
        rig.process (512);
    const auto dry = rig.process (64);
    EXPECT_EQ (dry.getSample (0, 10), 1.0f);
    EXPECT_EQ (dry.getSample (1, 10), 0.5f);
}

TEST (AudioProcessor, HostNotesRestartTheLfoOnTheirSampleInRetriggeredTypes)
{
    // Two identical rigs, so any difference in output comes from the note alone.
    Rig withNote, without;
    for (auto* rig : { &withNote, &without })
    {
        rig->load (0);
        rig->processor->setParameterStepFromGui (speedTypeIndex, 1); // "Beat Retrig."
        for (int block = 0; block < 100; ++block)                    // move well into the cycle
            rig->process (512);
    }

    juce::MidiBuffer note;
    note.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100), 300);
    const auto restarted = withNote.process (512, note);
    const auto running = without.process (512);

    for (int i = 0; i < 300; ++i)
        ASSERT_EQ (restarted.getSample (0, i), running.getSample (0, i)) << i;
    EXPECT_NE (restarted.getSample (0, 300), running.getSample (0, 300));
}

TEST (AudioProcessor, PansWithProgramZeroAtFullMixFromTheFirstBlock)
{
    Rig rig;
    // A fast LFO, so that one block shows the panning move.
    rig.processor->setParameterFromGui (speedTypeIndex, ParameterRecord::valueOfStep (4, 7), false); // "Hertz Retrig."
    rig.processor->setParameterFromGui (5, 0.5f, false);                                            // about 10 Hz

    // The first span uses the mix of program 0 without a rise from 0.
    rig.process (512);
    // The first block already uses program 0's mix of 1 as a constant, rather than ramping up to
    // it.
    EXPECT_FALSE (rig.processor->state->mixBuffer.varying);
    EXPECT_EQ (rig.processor->state->mixBuffer.samples[0], 1.0f);

    // With the waves built, the gains move and always keep left² + right² = 2.
    const auto out = rig.process (512);
    bool moved = false;
    for (int i = 0; i < 512; ++i)
    {
        // The right output is divided by its 0.5 input to get the gain. With equal-power panning
        // l² + r² = 2, and the LFO counts as moved once the left gain strays more than 0.01 from
        // 1.
        const float l = out.getSample (0, i), r = out.getSample (1, i) / 0.5f;
        ASSERT_NEAR (l * l + r * r, 2.0f, 1e-5f) << i;
        moved = moved || std::abs (l - 1.0f) > 0.01f;
    }
    EXPECT_TRUE (moved);
}

TEST (AudioProcessor, FirstBlockAfterPrepareToPlayPlaysProgramZerosCurve)
{
    // A warm instance, long past every rebuild, replays the same transport position; program 0
    // is "Beat Synced", so its output there depends on the curve alone.
    Rig fresh, warm;
    for (int block = 0; block < 20; ++block)
        warm.process (512);
    // The transport is reset so the warm instance renders the same position the fresh one starts
    // from.
    warm.processor->context->ppqPosition = 0.0;
    warm.processor->context->timeInSeconds = 0.0;

    const auto first = fresh.process (64);
    const auto expected = warm.process (64);

    // A bit-exact match shows that the very first block after prepareToPlay already plays program
    // 0's finished curve.
    for (int i = 0; i < 64; ++i)
        for (int channel = 0; channel < 2; ++channel)
            ASSERT_EQ (first.getSample (channel, i), expected.getSample (channel, i)) << channel << " " << i;
}

TEST (AudioProcessor, TheOscilloscopeCapturesOnlyWhileAnEditorIsOpen)
{
    AudioProcessor processor;
    processor.prepareToPlay (48000.0, 512);
    juce::AudioBuffer<float> buffer (2, 512);
    juce::MidiBuffer midi;

    // The largest input level the traces hold after a few blocks of a loud tone.
    auto capturedLevel = [&]
    {
        // Eight blocks filled with 0.8 on both channels, then the largest absolute maximum across
        // all traces of scope 0.
        for (int block = 0; block < 8; ++block)
        {
            for (int channel = 0; channel < 2; ++channel)
                juce::FloatVectorOperations::fill (buffer.getWritePointer (channel), 0.8f, 512);
            processor.processBlock (buffer, midi);
        }

        auto snapshot = std::make_unique<ScopeTraceSet::Snapshot>();
        processor.getOscilloscope()->getScopeTraces (0)->copySnapshot (*snapshot);
        float level = 0.0f;
        for (auto& trace : snapshot->traces)
            for (float v : trace.maximum)
                level = std::max (level, std::abs (v));
        return level;
    };

    // With no editor open nothing is captured.
    EXPECT_EQ (capturedLevel(), 0.0f);

    std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditor());
    ASSERT_NE (editor, nullptr);
    EXPECT_GT (capturedLevel(), 0.5f);

    editor.reset();
    // The traces are cleared so that captures from while the editor was open cannot count; a 0
    // afterwards shows capture stopped.
    processor.getOscilloscope()->getScopeTraces (0)->clearAll();
    EXPECT_EQ (capturedLevel(), 0.0f);
    processor.releaseResources();
}

namespace
{
    constexpr int numPrograms = 16, numSpeedTypes = 7;

    // The fastest rate the LFO played.
    struct FastestRate : PlayPositionReceiver
    {
        // Keeps the largest rate the processor reported.
        void setPlayPosition (float, float rate) override { fastest = std::max (fastest, rate); }
        float fastest = 0.0f;
    };

    // Every program in every speed type, rendered from a complete build of its waves for about a
    // second at 48 kHz, with a note every 16 blocks from note 0 up in octaves to 127: in "Pitch ->
    // Rate" each plays a level of its own, up to level 10. The hash of every output sample's bits.
    std::uint64_t renderHash (int program, int speedType)
    {
        // 12 notes × 16 blocks × 256 samples = 49152 samples, about 1.02 s at 48 kHz. Each note
        // starts at sample 37 of its first block and stops at the start of its eighth.
        constexpr int blockSize = 256, blocksPerNote = 16;
        const int notes[] = { 0, 12, 24, 36, 48, 60, 72, 84, 96, 108, 120, 127 };

        Rig rig;
        FastestRate played;
        rig.processor->setPlayPositionReceiver (&played);
        rig.processor->setCurrentProgram (program);
        rig.processor->setParameterStepFromGui (speedTypeIndex, speedType);
        // Channel step 0 with the all-notes octave step, so every note in the list acts as a
        // trigger.
        rig.processor->setParameterStepFromGui (ParameterLayout::midiInChannel, 0);
        rig.processor->setParameterStepFromGui (ParameterLayout::midiInOctave, ParameterLayout::allNotesStep);
        // Waves are fully built before rendering, so the hash does not depend on how long a
        // rebuild takes.
        rig.processor->getWaveProcessor()->finishPendingWork();

        std::uint64_t hash = 0xcbf29ce484222325ull;   // FNV-1a

        for (int note : notes)
            for (int block = 0; block < blocksPerNote; ++block)
            {
                juce::MidiBuffer midi;
                if (block == 0)
                    midi.addEvent (juce::MidiMessage::noteOn (1, note, (juce::uint8) 100), 37);
                if (block == blocksPerNote / 2)
                    midi.addEvent (juce::MidiMessage::noteOff (1, note), 0);

                const auto out = rig.process (blockSize, midi);

                for (int channel = 0; channel < 2; ++channel)
                    for (int i = 0; i < blockSize; ++i)
                    {
                        const float sample = out.getSample (channel, i);
                        std::uint32_t bits;
                        // memcpy reads the float's bit pattern without breaking aliasing rules, so
                        // even a change in the lowest bit changes the hash.
                        std::memcpy (&bits, &sample, sizeof (bits));
                        // One FNV step per 32-bit sample, taking channel 0 then channel 1, so
                        // sample order matters too.
                        hash = (hash ^ bits) * 0x100000001b3ull;
                    }
            }

        if (speedType == ParameterLayout::pitchToRate)
        {
            // In Pitch -> Rate the top note 127 must have played at its own note frequency.
            EXPECT_EQ (played.fastest, rig.processor->context->noteFrequencies[127]) << "level 10 was played";
        }

        // Detached before the receiver goes out of scope.
        rig.processor->setPlayPositionReceiver (nullptr);
        return hash;
    }
}

TEST (AudioProcessor, RendersOfEveryProgramInEverySpeedTypeStayBitForBitTheSame)
{
    // Recorded from the renders of the interpolation tables the LFO used to play.
    const std::uint64_t expected[numPrograms][numSpeedTypes] = {
        { 0x839c8522bf14c9d8ull, 0x40d02d712fbd04e1ull, 0x40d02d712fbd04e1ull, 0xa05978b3d95f91b0ull,
          0x4c21c7a9666933fcull, 0x4c21c7a9666933fcull, 0x0ca573eb87822e92ull },
        { 0x70abd4f711d1885bull, 0xb611644905d90d55ull, 0xb611644905d90d55ull, 0x3d43ed03ebfb44b3ull,
          0xb5469c465b11ce89ull, 0xb5469c465b11ce89ull, 0x2966de6c36059f2aull },
        { 0x94089d55a504e325ull, 0x94089d55a504e325ull, 0x94089d55a504e325ull, 0x94089d55a504e325ull,
          0x94089d55a504e325ull, 0x94089d55a504e325ull, 0x94089d55a504e325ull },
        { 0xc2a1212bb4f51130ull, 0x12aba7d8ac3a20dfull, 0x12aba7d8ac3a20dfull, 0x96827fc226b960e7ull,
          0x18ccb918c76a23b4ull, 0x18ccb918c76a23b4ull, 0xc12af790cb7573c5ull },
        { 0x060891806af2b5a4ull, 0x0deef399d1ce811aull, 0x0deef399d1ce811aull, 0x3ec94b17c68aaaacull,
          0x9f37b81de9981416ull, 0x9f37b81de9981416ull, 0x3d30134e6ffad650ull },
        { 0xed7e8629eae9cd2aull, 0x0fb2e7845816a11dull, 0x0fb2e7845816a11dull, 0xfc7a99b53180f6efull,
          0x888fcd60a7f0e71full, 0x888fcd60a7f0e71full, 0xc59f171e4de7e3d4ull },
        { 0x09739627369ac8d9ull, 0x89755fc78ae349bcull, 0x89755fc78ae349bcull, 0x155773fc75a9d7f5ull,
          0x97fa8c7e52045f2aull, 0x97fa8c7e52045f2aull, 0x94555da4e113b345ull },
        { 0x99af5e0aab740a95ull, 0xe33be2351a7b695aull, 0xe33be2351a7b695aull, 0x7332e299ed914b12ull,
          0x2618c39b3da64008ull, 0x2618c39b3da64008ull, 0x61857c7f6ed5a109ull },
        { 0x33377b2df93d77c3ull, 0xe0465dc7608bf38eull, 0xe0465dc7608bf38eull, 0xda3ca3f3bae3d803ull,
          0x83fa37056853af6full, 0x83fa37056853af6full, 0x497f575affc860d4ull },
        { 0x784e774e39f25498ull, 0xc3432f7b2c44d534ull, 0xc3432f7b2c44d534ull, 0x0d15f6a49671ce35ull,
          0xb8b43695651425f5ull, 0xb8b43695651425f5ull, 0xdb9c6ec7bb5d2ab6ull },
        { 0x617a55b9d07e7052ull, 0x0156b1f44f3c9e95ull, 0x0156b1f44f3c9e95ull, 0xfbc243e84d7cb913ull,
          0xd7b7c09585fcf938ull, 0xf0197e31a085faaeull, 0x85b508ad40e9918full },
        { 0x9754c4cf72809393ull, 0xd64500e6a1d57decull, 0xd64500e6a1d57decull, 0x0fa3669a9801612dull,
          0xc7a13e2fc62cb117ull, 0xbc4df4c940018e56ull, 0x7c5604c63018a9c1ull },
        { 0x9fd949499a76440full, 0xf913fa6f4cf0f41bull, 0xf913fa6f4cf0f41bull, 0x68910685c9fb3577ull,
          0x8da8bba3882dae20ull, 0xaab5a2005dc89e00ull, 0xbc19eb2be15ace6eull },
        { 0xa665b0075076382aull, 0x66949976fd5b850bull, 0x66949976fd5b850bull, 0xe8e217e0206f38f9ull,
          0x86c78d13abf91b60ull, 0xf47febb850070cb5ull, 0x6fae51b09b5839a6ull },
        { 0x5031ae2d8254e7c9ull, 0xf0c295f1b83ee2acull, 0xf0c295f1b83ee2acull, 0x82e3d764feaa29b0ull,
          0x471e393c047897f5ull, 0x13b6abc79538b045ull, 0xa4df894fa3f432a6ull },
        { 0x7cfa8afb24802325ull, 0x7cfa8afb24802325ull, 0x7cfa8afb24802325ull, 0x7cfa8afb24802325ull,
          0x7cfa8afb24802325ull, 0x7cfa8afb24802325ull, 0x7cfa8afb24802325ull },
    };

    // 112 renders. Equal entries within a row mean those speed types render that program
    // identically, and a failure names the program and the speed type's step name.
    for (int program = 0; program < numPrograms; ++program)
        for (int type = 0; type < numSpeedTypes; ++type)
            EXPECT_EQ (renderHash (program, type), expected[program][type])
                << "program " << program << ", " << ParameterLayout::speedTypeSteps[(size_t) type];
}
