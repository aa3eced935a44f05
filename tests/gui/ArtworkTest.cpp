// Every image the editor uses: compiled in, decodable, of its size and frame count.

#include <CommittedArtwork.h>
#include <juce_graphics/juce_graphics.h>

#include <gtest/gtest.h>

#include <set>

namespace
{
    // One expected resource: its name, its decoded pixel size, and how many equal frames its strip
    // holds.
    struct Picture
    {
        const char* name;
        int width, height, frames;
        bool sideBySide; // the frames run across instead of down
    };

    // Every strip's length along its frame direction must divide evenly by its frame count; for
    // example, the knob's 4356 rows hold 121 frames of 36.
    const Picture pictures[] = {
        { "background_png", 525, 633, 1, false }, { "about_png", 525, 633, 1, false },
        { "knob_png", 36, 4356, 121, false }, { "knob_disabled_png", 36, 4356, 121, false },
        { "switch_png", 160, 150, 10, true },
        { "menu_wide_png", 84, 60, 4, false }, { "menu_narrow_png", 35, 60, 4, false }, { "menu_wave_png", 60, 30, 2, false },
        { "icon_zoom_png", 19, 19, 1, false }, { "icon_delete_png", 19, 19, 1, false }, { "icon_steps_png", 19, 24, 1, false },
        { "icon_snap_png", 19, 19, 1, false }, { "icon_sine_png", 19, 19, 1, false }, { "icon_triangle_png", 19, 19, 1, false },
        { "icon_randomize_png", 19, 19, 1, false }, { "icon_earlier_png", 19, 19, 1, false }, { "icon_later_png", 19, 19, 1, false },
        { "icon_undo_png", 19, 19, 1, false }, { "icon_redo_png", 19, 19, 1, false },
        { "button_show_wave_png", 17, 48, 3, false }, { "logo_company_highlight_png", 56, 32, 1, false },
        { "logo_product_highlight_png", 90, 21, 1, false }, { "tick_png", 10, 10, 1, false }, { "button_ok_png", 54, 38, 2, false },
    };

    // Frames of a strip: square knob frames, 16 × 150 switch cells, menu and button faces.
    const std::pair<const char*, std::pair<int, int>> frameSizes[] = {
        { "knob_png", { 36, 36 } }, { "switch_png", { 16, 150 } }, { "menu_wide_png", { 84, 15 } },
        { "menu_narrow_png", { 35, 15 } }, { "menu_wave_png", { 60, 15 } }, { "button_show_wave_png", { 17, 16 } },
        { "button_ok_png", { 54, 19 } },
    };
}

TEST (Artwork, EveryImageDecodesAtItsSizeWithItsFrameCount)
{
    for (const auto& p : pictures)
    {
        int size = 0;
        // The call writes the byte count into size. The assert stops the test at the first missing
        // name before loadFrom is given a null buffer.
        const auto* data = CommittedArtwork::getNamedResource (p.name, size);
        ASSERT_NE (data, nullptr) << p.name;
        const auto image = juce::ImageFileFormat::loadFrom (data, (size_t) size);
        EXPECT_EQ (image.getWidth(), p.width) << p.name;
        EXPECT_EQ (image.getHeight(), p.height) << p.name;
        const int along = p.sideBySide ? p.width : p.height;
        EXPECT_EQ (along % p.frames, 0) << p.name;
    }

    // For strips with a known frame size, length divided by frame size must give the table's
    // count. For example, the switch's 160 columns hold 16-wide cells, 10 across, and the wide
    // menu's 60 rows hold 15-high faces, 4 down.
    for (const auto& [name, frame] : frameSizes)
    {
        for (const auto& p : pictures)
        {
            // Comparing as juce::String matches the text, not the addresses of the two literals.
            if (juce::String (p.name) == name)
            {
                EXPECT_EQ (p.sideBySide ? p.width / frame.first : p.height / frame.second, p.frames) << name;
            }
        }
    }
}

TEST (Artwork, NoImageIsCompiledInThatTheTableDoesNotKnow)
{
    std::set<std::string> known;
    for (const auto& p : pictures)
        known.insert (p.name);

    // Only names ending in _png are checked; any other compiled-in resource is ignored, and each
    // image must appear in the table exactly once.
    for (int i = 0; i < CommittedArtwork::namedResourceListSize; ++i)
    {
        const juce::String name (CommittedArtwork::namedResourceList[i]);
        if (name.endsWith ("_png"))
        {
            EXPECT_EQ (known.count (name.toStdString()), 1u) << name;
        }
    }
}

TEST (Artwork, TheMoreDetailedImagesAreDrawnNotEmpty)
{
    // A background is opaque everywhere; a knob's first and last frames differ.
    const auto background = juce::ImageCache::getFromMemory (CommittedArtwork::background_png, CommittedArtwork::background_pngSize);
    // The four corners of the 525 × 633 image plus one inner pixel.
    for (auto [x, y] : { std::pair { 0, 0 }, { 524, 0 }, { 0, 632 }, { 524, 632 }, { 200, 300 } })
        EXPECT_EQ (background.getPixelAt (x, y).getAlpha(), 255);

    // Frames are stacked 36 rows apart, so y 4320 + 29 is the same spot in frame 120, the last of
    // 121 (4320 = 120 × 36).
    const auto knob = juce::ImageCache::getFromMemory (CommittedArtwork::knob_png, CommittedArtwork::knob_pngSize);
    // The arc's end, at five o'clock: the grey track at value 0, the orange highlight at value 1.
    EXPECT_NE (knob.getPixelAt (29, 29).getARGB(), knob.getPixelAt (29, 4320 + 29).getARGB());
}
