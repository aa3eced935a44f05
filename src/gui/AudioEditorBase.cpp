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
    setSize (background->getWidth(), background->getHeight());
    messageScreen = std::make_unique<MessageScreen> (*this, getWidth(), getHeight(), artwork.okButton);
    addChildComponent (*messageScreen);

    processorBase.setParameterChangeReceiver (&changes);
    processorBase.setPlayPositionReceiver (&playPosition);
    processorBase.editorShown (true);
}

AudioEditorBase::~AudioEditorBase()
{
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
    const bool oneOff = joinGesture (index);
    changes.storeValue (index, value);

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

    if (parameter != nullptr && openGestures[index]++ == 0)
        parameter->beginChangeGesture();
}

void AudioEditorBase::endGesture (int index)
{
    auto* parameter = processorBase.getParameters()[index];
    const auto open = openGestures.find (index);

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
    if (isInGesture (index) || processorBase.getParameters()[index] == nullptr)
        return false;

    beginGesture (index);

    if (gestureGroupDepth == 0)
        return true;

    groupGestures.push_back (index);
    return false;
}

void AudioEditorBase::closeGestureGroup()
{
    if (--gestureGroupDepth > 0)
        return;

    for (const int index : groupGestures)
        endGesture (index);

    groupGestures.clear();
}

void AudioEditorBase::refresh()
{
    int index = 0;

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
