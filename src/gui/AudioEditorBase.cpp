/*
 * Routes parameter writes from the GUI to the controls, the editor's hook and the processor, and
 * brings the processor's applied changes back on a timer. Each write is wrapped in a host gesture
 * unless one is already open. Reports land in the change queue, and refresh drains that queue
 * every tick into the same control lists. The zoom is held as a wanted percentage and a shown
 * percentage, and applyScale turns the host scale and the shown zoom into the component transform.
 */
#include "AudioEditorBase.h"

#include "AudioControl.h"
#include "DesktopPointer.h"
#include "MessageScreen.h"
#include "../events/EventKinds.h"
#include "../processor/AudioProcessorBase.h"

AudioEditorBase::AudioEditorBase (AudioProcessorBase& owner, const Artwork& artwork)
    : juce::AudioProcessorEditor (owner),
      ControlEditor (owner.getEventDispatcher()),
      processorBase (owner),
      layout (artwork.tick),
      background (std::make_unique<ImagePanel> (*this, artwork.background, true)),
      pointer (std::make_unique<DesktopPointer>())
{
    addAndMakeVisible (*background);
    // The window takes the background picture's size. The message screen is built after that, so
    // it covers exactly that size, and it is added hidden.
    setSize (background->getWidth(), background->getHeight());
    messageScreen = std::make_unique<MessageScreen> (*this, getWidth(), getHeight(), artwork.okButton);
    addChildComponent (*messageScreen);

    processorBase.setParameterChangeReceiver (&changes);
    processorBase.setPlayPositionReceiver (&playPosition);
    processorBase.editorShown (true);
    // Listening with children included lets mouseDown hear clicks on the background panel, whose
    // eventComponent it checks.
    addMouseListener (this, true);
}

AudioEditorBase::~AudioEditorBase()
{
    // Teardown stops mouse callbacks and refresh ticks first. Then the processor is told the
    // editor is gone and unhooked, and only then are the message screen and the background freed.
    removeMouseListener (this);
    stopTimer();
    processorBase.editorShown (false);
    processorBase.setParameterChangeReceiver (nullptr);
    processorBase.setPlayPositionReceiver (nullptr);
    messageScreen.reset();
    background.reset();
}

void AudioEditorBase::start (const juce::String& defaultTip)
{
    startTimer (refreshIntervalMs);
    postString (EventKinds::statusText, defaultTip);
}

void AudioEditorBase::registerControl (int index, AudioControl& control)
{
    controlsOf (index).push_back (&control);
}

void AudioEditorBase::registerControl (AudioControl& control)
{
    registerControl (control.getParameterIndex(), control);
}

void AudioEditorBase::setParameterValue (int index, float value)
{
    // oneOff is true only when this call opened a gesture outside any group, so this call must
    // close that gesture once the processor has the value.
    const bool oneOff = joinGesture (index);
    changes.storeValue (index, value);

    // Order: the mirror is written first, then every control in registration order, then the
    // editor's own hook, and the processor last.
    for (auto* control : controlsOf (index))
        control->parameterValueChanged (index, value);

    parameterValueChanged (index, value);
    processorBase.setParameterFromGui (index, value, true);

    if (oneOff)
        endGesture (index);
}

void AudioEditorBase::setParameterStep (int index, int step)
{
    const bool oneOff = joinGesture (index);
    changes.storeStep (index, step);

    for (auto* control : controlsOf (index))
        control->parameterStepChanged (index, step);

    parameterStepChanged (index, step);
    processorBase.setParameterStepFromGui (index, step);

    if (oneOff)
        endGesture (index);
}

void AudioEditorBase::setParameterControlsEnabled (int index, bool enabled)
{
    for (auto* control : controlsOf (index))
        control->getComponent().setEnabled (enabled);
}

void AudioEditorBase::beginGesture (int index)
{
    auto* parameter = processorBase.getParameters()[index];

    // Only the first begin for a parameter reaches the host; later ones only deepen the count. For
    // example, a drag gesture with a write inside it gives depth 2 and a single host gesture.
    if (parameter != nullptr && openGestures[index]++ == 0)
        parameter->beginChangeGesture();
}

void AudioEditorBase::endGesture (int index)
{
    auto* parameter = processorBase.getParameters()[index];
    const auto open = openGestures.find (index);

    // An end with no open gesture, or for an index with no parameter, does nothing, so unmatched
    // ends never push the depth below zero.
    if (parameter == nullptr || open == openGestures.end())
        return;

    if (--open->second == 0)
    {
        openGestures.erase (open);
        parameter->endChangeGesture();
    }
}

bool AudioEditorBase::isInGesture (int index) const noexcept
{
    return openGestures.count (index) != 0;
}

bool AudioEditorBase::joinGesture (int index)
{
    // A write inside an already open gesture joins that gesture and ends nothing itself.
    if (isInGesture (index) || processorBase.getParameters()[index] == nullptr)
        return false;

    beginGesture (index);

    // Outside a group, the write owns its gesture. Inside a group, the index is remembered and its
    // gesture is ended when the outermost group closes.
    if (gestureGroupDepth == 0)
        return true;

    groupGestures.push_back (index);
    return false;
}

void AudioEditorBase::closeGestureGroup()
{
    // With nested groups, only closing the outermost one ends the gestures, in the order they were
    // begun.
    if (--gestureGroupDepth > 0)
        return;

    for (const int index : groupGestures)
        endGesture (index);

    groupGestures.clear();
}

void AudioEditorBase::refresh()
{
    int index = 0;

    // pop yields each changed index. The entry delivered is the mirror's current one, not the
    // value of the report that queued the index.
    while (changes.pop (index))
        deliver (index, changes.entry (index));

    tickTimerSlaves();
}

void AudioEditorBase::deliver (int index, const EditorChangeQueue::Entry& entry)
{
    auto& controls = controlsOf (index);

    if (entry.isStep)
    {
        for (auto* control : controls)
            control->parameterStepChanged (index, entry.step);

        parameterStepChanged (index, entry.step);
    }
    else
    {
        for (auto* control : controls)
            control->parameterValueChanged (index, entry.value);

        parameterValueChanged (index, entry.value);
    }
}

void AudioEditorBase::setScaleFactor (float newScale)
{
    // A zero or negative host scale falls back to 1.
    hostScale = newScale > 0.0f ? newScale : 1.0f;
    applyScale();
}

void AudioEditorBase::setZoom (int percent)
{
    // Percentages that are not zoom steps are ignored and leave the wanted zoom unchanged.
    if (! WindowZoom::isStep (percent))
        return;

    wantedZoom = percent;
    applyScale();

    // The zoom is applied even when saving it fails; a failure only posts an error naming the
    // file.
    if (zoomSetting != nullptr && ! zoomSetting->save (percent))
        postString (EventKinds::errorMessage, "The window size could not be remembered: "
                                              + zoomSetting->getFile().getFullPathName() + " cannot be written.");
}

void AudioEditorBase::useZoomSetting (std::unique_ptr<ZoomSetting> setting)
{
    zoomSetting = std::move (setting);

    // Without a setting, the wanted zoom stays as it was.
    if (zoomSetting != nullptr)
    {
        wantedZoom = zoomSetting->load();
        applyScale();
    }
}

int AudioEditorBase::zoomThatFits (int percent) const
{
    // Fit is judged against the work area of the screen that holds the window's centre, at the
    // host scale.
    const auto workArea = pointer->workAreaAt (getScreenBounds().getCentre());
    return WindowZoom::largestThatFits (percent, getLocalBounds(), hostScale, workArea);
}

void AudioEditorBase::applyScale()
{
    // Example: a host scale of 1.5 and a wanted zoom of 150 that fits give 1.5 * 150 / 100 = 2.25.
    // If only 100 fits, the scale is 1.5.
    shownZoom = zoomThatFits (wantedZoom);
    const float scale = hostScale * (float) shownZoom / 100.0f;

    // Returning on an unchanged scale also skips the LV2 one-pixel resize below.
    if (juce::approximatelyEqual (getTransform().mat00, scale))   // a pure scale: mat00 is the scale
        return;

    juce::AudioProcessorEditor::setScaleFactor (scale);

    // JUCE's LV2 wrapper asks the host for a new size only when it hears the editor's size
    // change, not its transform: it hears this one, which resized() takes back at once.
    if (processor.wrapperType == juce::AudioProcessor::wrapperType_LV2)
        setSize (getWidth(), getHeight() + 1);
}

juce::PopupMenu AudioEditorBase::createZoomMenu()
{
    juce::PopupMenu menu;
    menu.setLookAndFeel (&layout);
    menu.addSectionHeader ("Window size");

    // Each item is enabled only when that step fits without being reduced.
    for (const int step : WindowZoom::steps)
        menu.addItem (step, WindowZoom::nameOf (step), zoomThatFits (step) == step, step == shownZoom);

    return menu;
}

void AudioEditorBase::showZoomMenu (juce::Point<int> screenPosition)
{
    // The menu opens at a one-by-one-pixel area at the click point.
    const auto options = juce::PopupMenu::Options().withTargetComponent (background.get())
                                                   .withTargetScreenArea ({ screenPosition.x, screenPosition.y, 1, 1 });
    createZoomMenu().showMenuAsync (options, [safeThis = juce::Component::SafePointer<AudioEditorBase> (this)] (int chosen) {
        // The safe pointer makes a callback that arrives after the editor is gone do nothing. A
        // chosen value of 0 means the menu was dismissed.
        if (safeThis != nullptr && chosen > 0)
            safeThis->setZoom (chosen);
    });
}

void AudioEditorBase::resized()
{
    // Any size that differs from the background's is taken back, which also undoes the one-pixel
    // LV2 nudge from applyScale.
    if (background != nullptr && getLocalBounds() != background->getBounds())
        setSize (background->getWidth(), background->getHeight());
}

void AudioEditorBase::mouseDown (const juce::MouseEvent& e)
{
    // Only popup-menu clicks landing on the background itself open the menu; clicks on controls
    // carry the control as their eventComponent.
    if (e.eventComponent == background.get() && e.mods.isPopupMenu())
        showZoomMenu (e.getScreenPosition());
}
