#pragma once

#include "LinkOpener.h"

// A link that opens its address in the desktop's browser through a LinkOpener, and says so
// through its callback when no browser could be started (JUCE's own launch runs a shell in the
// host that prints to the host's error output and is never waited for).
class WebLink : public juce::HyperlinkButton
{
public:
    WebLink (const juce::String& buttonText, const juce::URL&, LinkOpener::Failure whenNoBrowserStarted);

    const LinkOpener& getOpener() const noexcept { return opener; }

private:
    void clicked() override;
    void clicked (const juce::ModifierKeys&) override { clicked(); }

    LinkOpener opener;
};
