#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

// Wave files on disk: saved and loaded through JUCE's asynchronous file chooser (a plug-in must
// not run a modal loop inside its host), or read when dropped. What a file holds is checked by
// whoever receives its text.
class WaveFiles
{
public:
    using Loaded = std::function<void (const juce::String& text)>;
    using Failed = std::function<void (const juce::String& message)>;

    static constexpr juce::int64 largestFile = 64 * 1024;   // a wave file is a few kilobytes

    WaveFiles (Loaded, Failed);

    void save (const juce::String& text, const juce::String& suggestedName);
    void chooseAndLoad();
    void load (const juce::File&);

    static juce::File folder();

private:
    void launch (int flags, std::function<void (const juce::File&)> chosen);

    Loaded loaded;
    Failed failed;
    std::unique_ptr<juce::FileChooser> chooser;   // alive while it is open
};
