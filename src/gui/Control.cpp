/*
 * Gives each control its GUI-side event registration, a component view of itself that is found
 * once, and a tip that is only built when it first gets text.
 */
#include "Control.h"

#include "ControlEditor.h"
#include "TipClient.h"

Control::Control (ControlEditor& owner)
    : EventHandler (owner.getGuiDispatcher()), dispatcher (owner.getGuiDispatcher())
{
}

Control::~Control() = default;

juce::Component& Control::getComponent()
{
    // The cross-cast result is cached, so later calls skip the dynamic_cast.
    if (component == nullptr)
        component = dynamic_cast<juce::Component*> (this);

    jassert (component != nullptr); // a control that is not a component
    return *component;
}

void Control::keepOffKeyboardFocus (juce::Component& c)
{
    c.setWantsKeyboardFocus (false);
    c.setMouseClickGrabsKeyboardFocus (false);
}

void Control::setTip (const juce::String& text)
{
    if (tipClient == nullptr)
    {
        // No client means no tip, so an empty text needs no client.
        if (text.isEmpty())
            return;

        tipClient = std::make_unique<TipClient> (getComponent(), dispatcher);
    }

    tipClient->setText (text);
}

juce::String Control::getTip() const
{
    return tipClient != nullptr ? tipClient->getText() : juce::String();
}
