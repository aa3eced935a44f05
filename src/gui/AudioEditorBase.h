#pragma once

#include "ControlEditor.h"
#include "EditorChangeQueue.h"
#include "ImagePanel.h"
#include "Layout.h"
#include "PlayPosition.h"
#include "Pointer.h"
#include "WindowZoom.h"
#include "ZoomSetting.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <map>
#include <memory>
#include <vector>

class AudioControl;
class AudioProcessorBase;
class MessageScreen;

// The framework's editor window, as large as its background picture. It keeps a mirror of
// every parameter, binds controls to parameters, writes their values to the processor, and
// every 50 ms delivers to the controls what the processor reports it applied. Errors posted by
// anyone appear on its message screen.
//
// Threads: the processor reports changes and play positions from any thread, into the change
// queue and the play position; everything else runs on the message thread. The destructor
// unhooks both reports and waits until none is in flight before anything is freed.
class AudioEditorBase : public juce::AudioProcessorEditor,
                        public ControlEditor,
                        private juce::Timer
{
public:
    static constexpr int refreshIntervalMs = 50;

    // The pictures the window draws itself: its background, the message screen's OK button
    // (normal and hovered frames stacked) and the popup menus' tick.
    struct Artwork
    {
        ScalableImage background, okButton, tick;
    };

    AudioEditorBase (AudioProcessorBase& processor, const Artwork& artwork);
    ~AudioEditorBase() override;

    // Starts the refresh tick and shows the default tip.
    void start (const juce::String& defaultTip);

    // The control hears every change of the parameter from now on, after those registered earlier.
    void registerControl (int index, AudioControl& control);
    void registerControl (AudioControl& control);

    // The editor's writes: mirror, then every control of the parameter and the editor's hook in
    // this call, then the processor, which tells the host.
    void setParameterValue (int index, float value);
    void setParameterStep (int index, int step);

    // The processor's reports of applied changes, from any thread; delivered at the next tick.
    void queueParameterValue (int index, float value) { changes.queueValue (index, value); }
    void queueParameterStep (int index, int step) { changes.queueStep (index, step); }
    // The values the processor hands over when it creates the editor.
    void seedParameterValue (int index, float value) { changes.seedValue (index, value); }
    void seedParameterStep (int index, int step) { changes.seedStep (index, step); }

    void setParameterControlsEnabled (int index, bool enabled);

    virtual void parameterStepChanged (int /*index*/, int /*step*/) {}
    virtual void parameterValueChanged (int /*index*/, float /*value*/) {}

    // Every write sits in a host gesture: one a control opened for a drag, one of the open
    // GestureGroup, or else a gesture around that write alone. Gestures nest per parameter.
    void beginGesture (int index);
    void endGesture (int index);
    bool isInGesture (int index) const noexcept;

    // The refresh tick: delivers every queued change with the mirror's latest value, then ticks
    // the timer slaves. Message thread.
    void refresh();

    PlayPosition::Values getPlayPosition() const noexcept { return playPosition.get(); }

    EditorChangeQueue::Entry mirrorEntry (int index) const noexcept { return changes.entry (index); }
    AudioProcessorBase& getProcessorBase() const noexcept { return processorBase; }
    ImagePanel& getBackground() noexcept { return *background; }
    Layout& getLayout() noexcept { return layout; }

    Pointer& getPointer() noexcept { return *pointer; }
    void setPointer (std::unique_ptr<Pointer> newPointer) { pointer = std::move (newPointer); }

    // The scale the host asks for, from any format's wrapper. The window shows the design at this
    // scale times the user's zoom; the pictures are drawn for the scale they land on.
    void setScaleFactor (float newScale) override;
    float getHostScale() const noexcept { return hostScale; }

    // The user's zoom, in percent: shown at once, stepped down while the window would not fit the
    // work area of its screen, and written to the zoom setting when there is one.
    void setZoom (int percent);
    int getZoom() const noexcept { return shownZoom; }
    // Opens at the zoom the setting holds, and keeps the user's later choices in it.
    void useZoomSetting (std::unique_ptr<ZoomSetting> setting);

    // The window-size menu, which a right-click on the background opens: every zoom step, the one
    // shown ticked, those that would not fit the screen greyed out. Item ids are the percentages.
    juce::PopupMenu createZoomMenu();
    void showZoomMenu (juce::Point<int> screenPosition);
    void mouseDown (const juce::MouseEvent&) override;

    // The window keeps its design size under any transform: a wrapper that maps its own rounded
    // size back through a fractional scale would otherwise grow it by a pixel.
    void resized() override;

private:
    friend class GestureGroup;
    void openGestureGroup() noexcept { ++gestureGroupDepth; }
    void closeGestureGroup();
    // Begins a gesture for a write that has none; true when the write must end it itself.
    bool joinGesture (int index);

    void timerCallback() override { refresh(); }
    void applyScale();
    int zoomThatFits (int percent) const;
    void deliver (int index, const EditorChangeQueue::Entry& entry);
    std::vector<AudioControl*>& controlsOf (int index) { return registry[index]; }

    AudioProcessorBase& processorBase;
    std::map<int, std::vector<AudioControl*>> registry;
    Layout layout;   // outlives every child that uses it
    std::unique_ptr<ImagePanel> background;
    std::unique_ptr<MessageScreen> messageScreen;   // hidden until an error is posted
    EditorChangeQueue changes;
    PlayPosition playPosition;
    std::unique_ptr<Pointer> pointer;
    std::map<int, int> openGestures;   // parameter index to nesting depth; message thread only
    std::vector<int> groupGestures;    // gestures the open group began, ended when it closes
    int gestureGroupDepth = 0;
    float hostScale = 1.0f;
    int wantedZoom = WindowZoom::defaultPercent, shownZoom = WindowZoom::defaultPercent;
    std::unique_ptr<ZoomSetting> zoomSetting;   // none: the zoom is not remembered

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AudioEditorBase)
};
