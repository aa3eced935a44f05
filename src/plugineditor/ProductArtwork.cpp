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

    // One picture per name for the process, message thread only; its copies share the pixels
    // drawn at each scale.
    ScalableImage drawn (const char* fileName)
    {
        static std::map<std::string, ScalableImage> pictures;
        auto& picture = pictures[fileName];

        if (! picture.isValid())
            for (const auto& p : artwork().pictures())
                if (std::strcmp (p.fileName, fileName) == 0)
                    picture = { p.width, p.height, [&p] (float scale) { return artwork().render (p, scale); } };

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

ScalableImage ProductArtwork::about()
{
    return drawn ("about.png");
}

ScalableImage ProductArtwork::companyLogo()
{
    return drawn ("logo_company_highlight.png");
}

ScalableImage ProductArtwork::productLogo()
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

ScalableImage ProductArtwork::showWaveButton()
{
    return drawn ("button_show_wave.png");
}

ScalableImage ProductArtwork::zoomIcon()
{
    return drawn ("icon_zoom.png");
}

ScalableImage ProductArtwork::deleteIcon()
{
    return drawn ("icon_delete.png");
}

ScalableImage ProductArtwork::stepsIcon()
{
    return drawn ("icon_steps.png");
}

ScalableImage ProductArtwork::snapIcon()
{
    return drawn ("icon_snap.png");
}

ScalableImage ProductArtwork::sineIcon()
{
    return drawn ("icon_sine.png");
}

ScalableImage ProductArtwork::triangleIcon()
{
    return drawn ("icon_triangle.png");
}

ScalableImage ProductArtwork::randomizeIcon()
{
    return drawn ("icon_randomize.png");
}

ScalableImage ProductArtwork::earlierIcon()
{
    return drawn ("icon_earlier.png");
}

ScalableImage ProductArtwork::laterIcon()
{
    return drawn ("icon_later.png");
}

ScalableImage ProductArtwork::undoIcon()
{
    return drawn ("icon_undo.png");
}

ScalableImage ProductArtwork::redoIcon()
{
    return drawn ("icon_redo.png");
}
