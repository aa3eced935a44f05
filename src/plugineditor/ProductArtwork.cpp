/*
 * Serves the product's pictures by file name from one artwork set that is built on first use with
 * both embedded typefaces. Each name is looked up once, and the result is kept in a process-wide
 * map: drawn wraps one picture as a ScalableImage whose renderer calls back into the set, and
 * strip cuts a picture into per-frame ScalableImages laid out across or down. The public accessors
 * only name a file, so asking twice for the same name returns copies of the same cached entry.
 */
#include "ProductArtwork.h"

#include "../gui/Font.h"
#include "ArtworkSet.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <string>

namespace
{
    const ArtworkSet& artwork()
    {
        // A function-local static, so the set is built once, on the first call, and lives until
        // the process ends.
        static const ArtworkSet set (Font::embeddedTypeface (false), Font::embeddedTypeface (true));
        return set;
    }

    const ArtworkSet::Picture& pictureNamed (const char* fileName)
    {
        const auto& all = artwork().pictures();
        // A linear search that compares the file names exactly as C strings.
        const auto found = std::find_if (all.begin(), all.end(), [fileName] (const auto& p) { return std::strcmp (p.fileName, fileName) == 0; });
        jassert (found != all.end());   // a name the artwork set knows
        // In a build without assertions, a name that is not found falls back to the first picture
        // rather than dereferencing the end iterator.
        return found != all.end() ? *found : all.front();
    }

    // One picture per name for the process, message thread only; its copies share the pixels
    // drawn at each scale.
    ScalableImage drawn (const char* fileName)
    {
        static std::map<std::string, ScalableImage> pictures;
        // A name seen for the first time gets a default-constructed entry, and the validity check
        // below builds it only then.
        auto& picture = pictures[fileName];

        if (! picture.isValid())
        {
            const auto& p = pictureNamed (fileName);
            // Capturing p by reference holds up because p refers into the function-local static
            // set, which outlives every cached picture.
            picture = { p.width, p.height, [&p] (float scale) { return artwork().render (p, scale); } };
        }

        return picture;
    }

    // A strip of one picture per frame, each drawn only when it is first shown at a scale: a knob
    // shows one of its 121 frames at a time.
    FilmStrip strip (const char* fileName)
    {
        static std::map<std::string, FilmStrip> strips;
        auto& found = strips[fileName];

        if (! found.isValid())
        {
            const auto& p = pictureNamed (fileName);
            // Every frame of the strip gets this one size.
            const auto size = ArtworkSet::frameSize (p);
            std::vector<ScalableImage> frames;

            for (int f = 0; f < p.frames; ++f)
                frames.push_back ({ size.getWidth(), size.getHeight(), [&p, f] (float scale) { return artwork().renderFrame (p, f, scale); } });

            // sideBySide lays the frames out horizontally; otherwise they are stacked vertically.
            found = FilmStrip (std::move (frames), p.sideBySide ? FilmStrip::horizontal : FilmStrip::vertical);
        }

        return found;
    }
}

AudioEditorBase::Artwork ProductArtwork::editor()
{
    // Aggregate order matters here: background, then OK button, then tick, as
    // AudioEditorBase::Artwork declares them.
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
    return strip ("knob.png");
}

FilmStrip ProductArtwork::greyKnob()
{
    return strip ("knob_disabled.png");
}

FilmStrip ProductArtwork::wideMenu()
{
    return strip ("menu_wide.png");
}

FilmStrip ProductArtwork::narrowMenu()
{
    return strip ("menu_narrow.png");
}

FilmStrip ProductArtwork::waveMenu()
{
    return strip ("menu_wave.png");
}

FilmStrip ProductArtwork::waveSwitch()
{
    return strip ("switch.png");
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
