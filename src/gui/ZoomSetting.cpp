/*
 * Keeps the zoom percent in an XML properties file inside the XDG config folder. load falls back
 * to the default when the file is missing or the stored value is not a step. save creates the
 * folder first and writes only when asked.
 */
#include "ZoomSetting.h"

#include "WindowZoom.h"

namespace
{
    const juce::Identifier zoomKey ("windowZoomPercent");

    juce::PropertiesFile::Options options()
    {
        juce::PropertiesFile::Options o;
        o.millisecondsBeforeSaving = -1;   // saved when asked, never from a timer
        o.storageFormat = juce::PropertiesFile::storeAsXML;
        return o;
    }
}

ZoomSetting::ZoomSetting (juce::File settingsFile) : file (std::move (settingsFile)) {}

juce::File ZoomSetting::fileFor (const juce::String& productName)
{
    const auto xdg = juce::SystemStats::getEnvironmentVariable ("XDG_CONFIG_HOME", {});
    // An empty or relative XDG_CONFIG_HOME falls back to ~/.config. The file ends up at
    // <folder>/<product>/<product>.settings.
    const auto folder = juce::File::isAbsolutePath (xdg) ? juce::File (xdg) : juce::File ("~/.config");
    return folder.getChildFile (productName).getChildFile (productName + ".settings");
}

int ZoomSetting::load() const
{
    const juce::PropertiesFile properties (file, options());
    const int percent = properties.getIntValue (zoomKey.toString(), WindowZoom::defaultPercent);
    // A hand-edited 130 loads as 100, so callers only ever receive one of the steps.
    return WindowZoom::isStep (percent) ? percent : WindowZoom::defaultPercent;
}

bool ZoomSetting::save (int percent)
{
    // JUCE's createDirectory also succeeds when the folder already exists, so only a real failure
    // stops the save.
    if (! file.getParentDirectory().createDirectory())
        return false;

    juce::PropertiesFile properties (file, options());
    properties.setValue (zoomKey.toString(), percent);
    return properties.save();
}
