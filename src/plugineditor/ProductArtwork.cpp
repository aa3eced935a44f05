#include "ProductArtwork.h"

#include "../gui/Switch.h"

#include "../gui/Font.h"
#include "ArtworkSet.h"

#include <cstring>
#include <map>
#include <string>

namespace
{
    constexpr int knobFrames = 121;
    constexpr int menuFrames = 4;       // normal, hovered, disabled, disabled and hovered
    constexpr int waveMenuFrames = 2;   // never disabled

    const ArtworkSet& artwork()
    {
        static const ArtworkSet set (Font::embeddedTypeface (false), Font::embeddedTypeface (true));
        return set;
    }

    // Drawn once per process on the message thread, when an editor first asks: a second editor,
    // or this one opened again, draws nothing.
    juce::Image drawn (const char* fileName)
    {
        static std::map<std::string, juce::Image> drawnPictures;
        auto& picture = drawnPictures[fileName];

        if (picture.isNull())
            for (const auto& p : artwork().pictures())
                if (std::strcmp (p.fileName, fileName) == 0)
                    picture = artwork().render (p);

        jassert (picture.isValid());   // a name the artwork set knows
        return picture;
    }
}

AudioEditorBase::Artwork ProductArtwork::editor()
{
    return { drawn ("background.png"),
             drawn ("button_ok.png"),
             drawn ("tick.png") };
}

juce::Image ProductArtwork::about()
{
    return drawn ("about.png");
}

juce::Image ProductArtwork::companyLogo()
{
    return drawn ("logo_company_highlight.png");
}

juce::Image ProductArtwork::productLogo()
{
    return drawn ("logo_product_highlight.png");
}

FilmStrip ProductArtwork::knob()
{
    return { drawn ("knob.png"), knobFrames };
}

FilmStrip ProductArtwork::greyKnob()
{
    return { drawn ("knob_disabled.png"), knobFrames };
}

FilmStrip ProductArtwork::wideMenu()
{
    return { drawn ("menu_wide.png"), menuFrames };
}

FilmStrip ProductArtwork::narrowMenu()
{
    return { drawn ("menu_narrow.png"), menuFrames };
}

FilmStrip ProductArtwork::waveMenu()
{
    return { drawn ("menu_wave.png"), waveMenuFrames };
}

FilmStrip ProductArtwork::waveSwitch()
{
    return { drawn ("switch.png"), Switch::positionCount, FilmStrip::horizontal };
}

juce::Image ProductArtwork::showWaveButton()
{
    return drawn ("button_show_wave.png");
}

juce::Image ProductArtwork::zoomIcon()
{
    return drawn ("icon_zoom.png");
}

juce::Image ProductArtwork::deleteIcon()
{
    return drawn ("icon_delete.png");
}

juce::Image ProductArtwork::stepsIcon()
{
    return drawn ("icon_steps.png");
}

juce::Image ProductArtwork::snapIcon()
{
    return drawn ("icon_snap.png");
}

juce::Image ProductArtwork::sineIcon()
{
    return drawn ("icon_sine.png");
}

juce::Image ProductArtwork::triangleIcon()
{
    return drawn ("icon_triangle.png");
}

juce::Image ProductArtwork::randomizeIcon()
{
    return drawn ("icon_randomize.png");
}

juce::Image ProductArtwork::earlierIcon()
{
    return drawn ("icon_earlier.png");
}

juce::Image ProductArtwork::laterIcon()
{
    return drawn ("icon_later.png");
}

juce::Image ProductArtwork::undoIcon()
{
    return drawn ("icon_undo.png");
}

juce::Image ProductArtwork::redoIcon()
{
    return drawn ("icon_redo.png");
}
