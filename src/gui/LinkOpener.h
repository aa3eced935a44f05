#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// Opens a web address in the desktop's browser without leaving anything behind in the host's
// process: the opener runs in a small shell that is no child of the host (so it never becomes a
// zombie there), its chatter goes nowhere, and whether a browser started comes back through a
// pipe that the message thread reads on a timer.
class LinkOpener : private juce::Timer
{
public:
    // Called on the message thread when no browser could be started.
    using Failure = std::function<void()>;

    // The programs tried in turn; the first one found on the PATH opens the address.
    static const juce::StringArray openers;

    explicit LinkOpener (Failure whenNoBrowserStarted);
    ~LinkOpener() override;

    // Starts the opener; false, with the failure reported at once, when it cannot even start.
    bool open (const juce::URL&);
    bool isWaiting() const noexcept { return readEnd >= 0; }

private:
    void timerCallback() override;
    void stopWaiting();

    Failure failure;
    int readEnd = -1;
    juce::String reply;
};
