#pragma once

#include <juce_events/juce_events.h>

#include <functional>

namespace juce
{
    // JUCE's Linux message loop, one message at a time. The tests link the plug-in's own build of
    // JUCE, which leaves out the modal loops (MessageManager::runDispatchLoopUntil), as a plug-in
    // should; this is the one declaration of the function those loops are made of.
    bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
}

// Runs JUCE's message loop on this thread (the tests' message thread) until the condition holds,
// or for at most timeoutMs; true when it held. The condition is checked between messages, so a
// test waits only as long as the messages it needs take to arrive.
inline bool pumpMessagesUntil (const std::function<bool()>& condition, int timeoutMs = 5000)
{
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;

    while (! condition())
    {
        if (juce::Time::getMillisecondCounter() >= end)
            return false;

        if (! juce::dispatchNextMessageOnSystemQueue (true))
            juce::Thread::yield();
    }

    return true;
}

// Runs JUCE's message loop on this thread for milliseconds: for timers that are expected not to
// call anything, a few of their periods.
inline void pumpMessagesFor (int milliseconds)
{
    pumpMessagesUntil ([] { return false; }, milliseconds);
}
