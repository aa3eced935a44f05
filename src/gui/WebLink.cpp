/*
 * Sends the hyperlink button's clicks to a LinkOpener instead of the button's own way of launching
 * the address.
 */
#include "WebLink.h"

#include "Control.h"

WebLink::WebLink (const juce::String& buttonText, const juce::URL& address, LinkOpener::Failure whenNoBrowserStarted)
    : juce::HyperlinkButton (buttonText, address), opener (std::move (whenNoBrowserStarted))
{
    Control::keepOffKeyboardFocus (*this);
}

void WebLink::clicked()
{
    opener.open (getURL());
}
