#include "ProductArtwork.h"

#include "../gui/Switch.h"

#include <Resources.h>

namespace
{
    constexpr int knobFrames = 121;
    constexpr int menuFrames = 4;       // normal, hovered, disabled, disabled and hovered
    constexpr int waveMenuFrames = 2;   // never disabled

    juce::Image decode (const char* data, int size)
    {
        return juce::ImageCache::getFromMemory (data, size);
    }
}

AudioEditorBase::Artwork ProductArtwork::editor()
{
    return { decode (Resources::background_png, Resources::background_pngSize),
             decode (Resources::button_ok_png, Resources::button_ok_pngSize),
             decode (Resources::tick_png, Resources::tick_pngSize) };
}

juce::Image ProductArtwork::about()
{
    return decode (Resources::about_png, Resources::about_pngSize);
}

juce::Image ProductArtwork::companyLogo()
{
    return decode (Resources::logo_company_highlight_png, Resources::logo_company_highlight_pngSize);
}

juce::Image ProductArtwork::productLogo()
{
    return decode (Resources::logo_product_highlight_png, Resources::logo_product_highlight_pngSize);
}

FilmStrip ProductArtwork::knob()
{
    return { decode (Resources::knob_png, Resources::knob_pngSize), knobFrames };
}

FilmStrip ProductArtwork::greyKnob()
{
    return { decode (Resources::knob_disabled_png, Resources::knob_disabled_pngSize), knobFrames };
}

FilmStrip ProductArtwork::wideMenu()
{
    return { decode (Resources::menu_wide_png, Resources::menu_wide_pngSize), menuFrames };
}

FilmStrip ProductArtwork::narrowMenu()
{
    return { decode (Resources::menu_narrow_png, Resources::menu_narrow_pngSize), menuFrames };
}

FilmStrip ProductArtwork::waveMenu()
{
    return { decode (Resources::menu_wave_png, Resources::menu_wave_pngSize), waveMenuFrames };
}

FilmStrip ProductArtwork::waveSwitch()
{
    return { decode (Resources::switch_png, Resources::switch_pngSize), Switch::positionCount, FilmStrip::horizontal };
}

juce::Image ProductArtwork::showWaveButton()
{
    return decode (Resources::button_show_wave_png, Resources::button_show_wave_pngSize);
}

juce::Image ProductArtwork::zoomIcon()
{
    return decode (Resources::icon_zoom_png, Resources::icon_zoom_pngSize);
}

juce::Image ProductArtwork::deleteIcon()
{
    return decode (Resources::icon_delete_png, Resources::icon_delete_pngSize);
}

juce::Image ProductArtwork::stepsIcon()
{
    return decode (Resources::icon_steps_png, Resources::icon_steps_pngSize);
}

juce::Image ProductArtwork::snapIcon()
{
    return decode (Resources::icon_snap_png, Resources::icon_snap_pngSize);
}

juce::Image ProductArtwork::sineIcon()
{
    return decode (Resources::icon_sine_png, Resources::icon_sine_pngSize);
}

juce::Image ProductArtwork::triangleIcon()
{
    return decode (Resources::icon_triangle_png, Resources::icon_triangle_pngSize);
}

juce::Image ProductArtwork::randomizeIcon()
{
    return decode (Resources::icon_randomize_png, Resources::icon_randomize_pngSize);
}

juce::Image ProductArtwork::earlierIcon()
{
    return decode (Resources::icon_earlier_png, Resources::icon_earlier_pngSize);
}

juce::Image ProductArtwork::laterIcon()
{
    return decode (Resources::icon_later_png, Resources::icon_later_pngSize);
}

juce::Image ProductArtwork::undoIcon()
{
    return decode (Resources::icon_undo_png, Resources::icon_undo_pngSize);
}

juce::Image ProductArtwork::redoIcon()
{
    return decode (Resources::icon_redo_png, Resources::icon_redo_pngSize);
}
