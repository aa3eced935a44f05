#include "WebLink.h"

WebLink::WebLink (const juce::String& text, const juce::URL& url, LinkOpener::Failure whenNoBrowserStarted)
    : juce::HyperlinkButton (text, url), opener (std::move (whenNoBrowserStarted))
{
}

void WebLink::clicked()
{
    opener.open (getURL());
}
