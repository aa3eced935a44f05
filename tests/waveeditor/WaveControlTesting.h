/*
 * Builds the audio processor and its editor for tests, and drives them the way a host would. The
 * constructor prepares the processor, settles its waves, then creates the editor and finds the
 * curve view among the editor background's children. Tests write point parameters through the
 * processor and call settle() afterwards; only then do waveState() and the editor show the writes.
 * writer() is built on first use, and it sends its writes through the editor rather than the
 * processor. The editor is destroyed before the processor releases its resources.
 */
#pragma once

// The product's processor with its editor open, for the curve editor's tests: host writes of
// point parameters, processing until the waves are rebuilt, and the curve view the editor shows.

#include "dsp/ScopeTraceSet.h"
#include "dsp/Wave.h"
#include "gui/AudioEditorBase.h"
#include "processor/AudioProcessor.h"
#include "processor/ParameterLayout.h"
#include "../MouseTesting.h"
#include "waveeditor/Selection.h"
#include "waveeditor/WaveControl.h"
#include "waveeditor/WaveGeometry.h"
#include "waveeditor/WavePainter.h"
#include "waveeditor/WavePointWriter.h"

#include <memory>

namespace WaveControlTesting
{
    using Field = ParameterLayout::PointField;

    struct Rig
    {
        // Settling before the editor exists processes blocks only; the editor pointer is still
        // null, so there is no refresh. The editor is then opened over waves that are already
        // rebuilt.
        Rig()
        {
            processor.prepareToPlay (48000.0, 512);
            processor.setNonRealtime (true);   // host writes apply at the next drain, holds or not
            settle();
            // createEditor hands back a raw pointer; the unique_ptr takes ownership of it, and the
            // cast assumes the editor is an AudioEditorBase.
            editor.reset (static_cast<AudioEditorBase*> (processor.createEditor()));
            // The view stays null if the background has no direct WaveControl child.
            view = findView();
            editor->refresh();
        }

        ~Rig()
        {
            // The editor goes first because it is built on the processor; only then are the
            // processor's resources released.
            editor.reset();
            processor.releaseResources();
        }

        WaveControl* findView() const { return childOf<WaveControl> (editor->getBackground()); }

        // Each block is two channels of 512 samples. Only channel 0 carries the level; clear()
        // leaves channel 1 at zero, and the MIDI buffer is empty.
        void process (float level = 0.0f)
        {
            juce::AudioBuffer<float> buffer (2, 512);
            buffer.clear();
            juce::FloatVectorOperations::fill (buffer.getWritePointer (0), level, 512);
            juce::MidiBuffer midi;
            processor.processBlock (buffer, midi);
        }

        // Reports true as soon as any of the numWaves waves says it is rebuilding.
        bool rebuilding()
        {
            for (int w = 0; w < ParameterLayout::numWaves; ++w)
                if (processor.getWaveProcessor()->getWave (w)->isRebuilding())
                    return true;

            return false;
        }

        // Processes until every wave is rebuilt, then lets the editor hear what was applied.
        void settle()
        {
            // The do-while processes at least one block even when nothing is rebuilding, so writes
            // made since the last block are taken in.
            do
                process();
            while (rebuilding());

            if (editor != nullptr)
                editor->refresh();
        }

        void writePoint (int wave, int slot, Field field, float value)
        {
            // The write only reaches waveState() and the editor after a later settle().
            processor.setParameter (ParameterLayout::pointParameter (wave, slot, field), value);
        }

        void setPoint (int wave, int slot, int x, float y, int type)
        {
            // x and type are divided by their step counts to give the normalised value, so an x of
            // 1000 is written as 1000 / xSteps; y is written as it is.
            writePoint (wave, slot, ParameterLayout::pointX, (float) x / (float) ParameterLayout::xSteps);
            writePoint (wave, slot, ParameterLayout::pointY, y);
            writePoint (wave, slot, ParameterLayout::pointType, (float) type / (float) ParameterLayout::typeSteps);
        }

        void clearWave (int wave)
        {
            // A type of 0 marks a slot as empty, so the wave ends up with no used points. Old x
            // and y values stay behind in the slots.
            for (int slot = 0; slot < ParameterLayout::numSlots; ++slot)
                writePoint (wave, slot, ParameterLayout::pointType, 0.0f);
        }

        WaveState& waveState() { return *processor.getWaveProcessor()->getWaveState(); }
        ScopeTraceSet& scope() { return *processor.getOscilloscope()->getScopeTraces (0); }

        juce::Image snapshot() { return view->createComponentSnapshot (view->getLocalBounds()); }

        // The curve editor's parts, found as a user's code would: its size, its children, the
        // editor's writes.
        WaveGeometry geometry() const { return WaveGeometry::ofSize (true, view->getWidth(), view->getHeight()); }
        // Uses the view's first direct WavePainter child.
        const WavePainter::Scene& scene() const { return childOf<WavePainter> (*view)->getScene(); }
        Selection* selection() const { return childOf<Selection> (*view); }
        // Goes through the same popup-menu handler that a user's menu choice reaches.
        void selectAll() { view->handlePopupItem (WaveControlPopup::selectAllPoints); }

        // The writer is made once and kept. It has no locks, and its step and value writes go to
        // the editor's setParameterStep and setParameterValue.
        WavePointWriter& writer()
        {
            if (pointWriter == nullptr)
                pointWriter = std::make_unique<WavePointWriter> (
                    waveState(), WavePointWriter::Locks {},
                    [this] (int index, int step) { editor->setParameterStep (index, step); },
                    [this] (int index, float value) { editor->setParameterValue (index, value); });

            return *pointWriter;
        }

        // Searches direct children only and returns the first one whose dynamic type matches, or
        // nullptr if none does.
        template <typename Child>
        static Child* childOf (const juce::Component& parent)
        {
            for (auto* child : parent.getChildren())
                if (auto* found = dynamic_cast<Child*> (child))
                    return found;

            return nullptr;
        }

        // Members are declared with the processor first, so it is constructed before the editor is
        // made from it.
        AudioProcessor processor;
        std::unique_ptr<AudioEditorBase> editor;
        // Not owned; it points into the editor's children and is invalid once the editor is reset.
        WaveControl* view = nullptr;
        std::unique_ptr<WavePointWriter> pointWriter;
    };
}
