/*
 * Saves and loads wave files through an asynchronous file chooser kept in a member. Launching a
 * new dialog replaces the previous chooser. Save and load pass their outcome to the Loaded and
 * Failed callbacks given at construction.
 */
#include "WaveFiles.h"

#include "WaveFile.h"

WaveFiles::WaveFiles (Loaded whenLoaded, Failed whenFailed) : loaded (std::move (whenLoaded)), failed (std::move (whenFailed))
{
}

juce::File WaveFiles::folder()
{
    const auto documents = juce::File::getSpecialLocation (juce::File::userDocumentsDirectory);
    // Falls back to the home folder when no documents folder exists.
    return documents.isDirectory() ? documents : juce::File::getSpecialLocation (juce::File::userHomeDirectory);
}

void WaveFiles::launch (int flags, std::function<void (const juce::File&)> chosen)
{
    chooser = std::make_unique<juce::FileChooser> ("Wave file", folder(), juce::String ("*") + WaveFile::extension);
    chooser->launchAsync (flags, [chosen = std::move (chosen)] (const juce::FileChooser& c)
    {
        // A cancelled dialog gives a default File, and the callback is then skipped.
        if (c.getResult() != juce::File())
            chosen (c.getResult());
    });
}

void WaveFiles::save (const juce::String& text, const juce::String& suggestedName)
{
    // An empty program name becomes "Wave", and characters not allowed in file names are removed.
    const auto name = juce::File::createLegalFileName (suggestedName.isEmpty() ? "Wave" : suggestedName);
    chooser = std::make_unique<juce::FileChooser> ("Save wave", folder().getChildFile (name + WaveFile::extension),
                                                   juce::String ("*") + WaveFile::extension);
    chooser->launchAsync (juce::FileBrowserComponent::saveMode | juce::FileBrowserComponent::canSelectFiles
                              | juce::FileBrowserComponent::warnAboutOverwriting,
                          [this, text] (const juce::FileChooser& c)
    {
        const auto file = c.getResult();

        // The text is written without Unicode encoding or byte order mark, with "\n" line endings.
        // A cancelled dialog writes nothing and reports nothing.
        if (file != juce::File() && ! file.replaceWithText (text, false, false, "\n"))
            failed ("The wave could not be saved to " + file.getFullPathName() + ".");
    });
}

void WaveFiles::chooseAndLoad()
{
    launch (juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectFiles,
            [this] (const juce::File& file) { load (file); });
}

void WaveFiles::load (const juce::File& file)
{
    // A missing file, or one above largestFile bytes, gets the not-a-wave message without being
    // read.
    if (! file.existsAsFile() || file.getSize() > largestFile)
    {
        failed (WaveFile::notAWave);
        return;
    }

    // The text is passed on unchecked; the receiver parses and validates it.
    loaded (file.loadFileAsString());
}
