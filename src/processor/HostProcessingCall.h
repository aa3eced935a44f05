#pragma once

// Marks a thread while it is inside a host's processing call. JUCE's VST 2 wrapper resumes the
// plug-in itself (prepareToPlay) from inside processReplacing when the host processes without
// having resumed it; that prepareToPlay then runs on the audio thread and must not wait or do
// the work that belongs off it. The VST 2 entry sets the mark around every processing call.
class HostProcessingCall
{
public:
    class Scope
    {
    public:
        Scope() noexcept;
        ~Scope();
        Scope (const Scope&) = delete;
        Scope& operator= (const Scope&) = delete;

    private:
        bool wasInside;
    };

    // Whether this thread is inside a host's processing call.
    static bool isInside() noexcept;
};
