#pragma once

#include <juce_data_structures/juce_data_structures.h>

// The window zoom the user chose last, kept in a settings file in the user's config folder, so
// that the next window, in this host or another, opens at it.
class ZoomSetting
{
public:
    explicit ZoomSetting (juce::File settingsFile);

    // <config folder>/<product>/<product>.settings, where the config folder is $XDG_CONFIG_HOME
    // when set to an absolute path and ~/.config otherwise.
    static juce::File fileFor (const juce::String& productName);

    // The stored zoom; the default when there is none, or none that is a step.
    int load() const;
    // False when the file cannot be written.
    bool save (int percent);

    const juce::File& getFile() const noexcept { return file; }

private:
    juce::File file;
};
