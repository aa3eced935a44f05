#include "WebLink.h"

WebLink::WebLink (const juce::String& buttonText, const juce::URL& address, LinkOpener::Failure whenNoBrowserStarted)
    : juce::HyperlinkButton (buttonText, address), opener (std::move (whenNoBrowserStarted))
{
}

void WebLink::clicked()
{
    opener.open (getURL());
}
