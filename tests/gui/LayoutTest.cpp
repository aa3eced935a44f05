// The look and feel of menus and popup menus, and the fonts it serves.

#include "ControlTesting.h"
#include "gui/Font.h"
#include "gui/Layout.h"
#include "gui/Palette.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
    // Exact ARGB match anywhere in the image.
    bool containsColour (const juce::Image& image, juce::Colour colour)
    {
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                if (image.getPixelAt (x, y).getARGB() == colour.getARGB())
                    return true;
        return false;
    }

    // Draws an active, not highlighted item with no submenu, shortcut or icon, ticked or not, into
    // a transparent 120 × 18 image.
    juce::Image drawItem (Layout& layout, bool ticked)
    {
        juce::Image image (juce::Image::ARGB, 120, 18, true);
        juce::Graphics g (image);
        layout.drawPopupMenuItem (g, image.getBounds(), false, true, false, ticked, false, "Wave 1", {}, nullptr, nullptr);
        return image;
    }
}

TEST (Layout, AMenuThatCannotBeSeeThroughHasDarkCornersNotWhite)
{
    Layout layout;
    juce::Image image (juce::Image::ARGB, 80, 40, true);
    juce::Graphics g (image);
    // The 80 × 40 image starts fully transparent, so the corner shows only what the background
    // painted.
    layout.drawPopupMenuBackground (g, 80, 40);

    const auto corner = image.getPixelAt (0, 0);

    // Which case holds depends on the desktop the test runs on.
    if (juce::Desktop::canUseSemiTransparentWindows())
    {
        EXPECT_LT (corner.getAlpha(), 0x80) << "see-through where the window can be";
    }
    else
    {
        EXPECT_TRUE (corner.isOpaque() && corner.getBrightness() < 0.1f) << corner.toDisplayString (true);
    }
}

TEST (Layout, PopupItemsAreEighteenHighAndAsWideAsTheirTextPlusTheMargin)
{
    Layout layout;
    const auto font = layout.getPopupMenuFont();
    EXPECT_FLOAT_EQ (font.getHeight(), 13.8f);

    int width = 0, height = 0;
    // Width is the text width plus 11 when no standard item height is given (-1), and plus 32 with
    // 20; the height is 18.
    layout.getIdealPopupMenuItemSize ("Beat Synced", false, -1, width, height);
    EXPECT_EQ (height, 18);
    EXPECT_EQ (width, (int) font.getStringWidthFloat ("Beat Synced") + 11);

    layout.getIdealPopupMenuItemSize ("Beat Synced", false, 20, width, height);
    EXPECT_EQ (width, (int) font.getStringWidthFloat ("Beat Synced") + 32);

    // A separator is 3 high.
    layout.getIdealPopupMenuItemSize ({}, true, -1, width, height);
    EXPECT_EQ (height, 3);
}

TEST (Layout, ATickedItemShowsTheTickImageNotJucesTickMark)
{
    // A tick image filled entirely with the highlight colour, handed to the layout.
    juce::Image tick (juce::Image::ARGB, 10, 10, false);
    tick.clear (tick.getBounds(), Palette::highlight);
    Layout layout (tick);
    EXPECT_EQ (layout.getTickImage().getBounds(), juce::Rectangle<int> (0, 0, 10, 10));

    // The tick image is the only place the orange highlight appears, fully opaque.
    EXPECT_TRUE (containsColour (drawItem (layout, true), Palette::highlight));
    EXPECT_FALSE (containsColour (drawItem (layout, false), Palette::highlight));

    // With no tick image, ticked and unticked items still differ.
    Layout withoutTick;
    EXPECT_FALSE (ControlTesting::samePixels (drawItem (withoutTick, true), {}, drawItem (withoutTick, false), {}, 120, 18))
        << "JUCE's tick mark";
}

TEST (Layout, AnyVerdanaItIsAskedForComesFromTheEmbeddedFace)
{
    Layout layout;
    // Both plain and bold Verdana resolve to the embedded face of matching weight, which is DejaVu
    // Sans.
    for (int style : { juce::Font::plain, juce::Font::bold })
    {
        const juce::Font verdana ("Verdana", 12.0f, style);
        EXPECT_EQ (layout.getTypefaceForFont (verdana), Font::embeddedTypeface (style == juce::Font::bold));
    }
    EXPECT_EQ (Font::embeddedTypeface (false)->getName(), "DejaVu Sans");
    EXPECT_EQ (Font::embeddedTypeface (true)->getStyle(), "Bold");
}

TEST (Font, HeightsByType)
{
    // Types 2 and 3 share 13.8; types 0, 6, 7 and -1 all give 10.
    const std::pair<int, float> heights[] = { { 0, 10.0f }, { 1, 11.4f }, { 2, 13.8f }, { 3, 13.8f },
                                              { 4, 14.8f }, { 5, 12.8f }, { 6, 10.0f }, { 7, 10.0f }, { -1, 10.0f } };
    for (auto [type, height] : heights)
        EXPECT_EQ (Font (type, juce::Font::plain).get().getHeight(), height) << type;
}

TEST (Font, MeasuresWithTheEmbeddedFacesMetricsWhateverTheSystemHas)
{
    // The same face, read straight from Debian's file, measures the same text to the same width.
    juce::MemoryBlock data;
    // Needs the font file at this system path; without it the test stops here.
    ASSERT_TRUE (juce::File ("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf").loadFileAsData (data));
    // The reference is set to 14.8, the height of type 4 in the table above.
    const auto reference = juce::Font (juce::Typeface::createSystemTypefaceFor (data.getData(), data.getSize())).withHeight (14.8f);
    const Font font (4, juce::Font::plain);

    const juce::String text = "Hertz Retrig. 1/8d (3/16)";
    EXPECT_EQ (font.get().getTypefacePtr()->getName(), "DejaVu Sans");
    EXPECT_FLOAT_EQ (font.get().getStringWidthFloat (text), reference.getStringWidthFloat (text));
    EXPECT_FLOAT_EQ (font.get().getAscent(), reference.getAscent());
}

TEST (Font, BoldAndUnderlinedAreKept)
{
    // Bold selects the bold embedded face and underlining is kept; the height stays type 1's 11.4.
    const Font font (1, juce::Font::bold | juce::Font::underlined);
    EXPECT_EQ (font.get().getTypefacePtr(), Font::embeddedTypeface (true));
    EXPECT_TRUE (font.get().isUnderlined());
    EXPECT_FLOAT_EQ (font.get().getHeight(), 11.4f);
}

TEST (Layout, AComboBoxesTextSitsInsetWithTheSmallFontAndIsNeverSqueezed)
{
    Layout layout;
    juce::ComboBox box;
    box.setSize (84, 15);
    juce::Label text;
    text.setMinimumHorizontalScale (0.5f);
    // The 84 × 15 box puts the text at (1, 1), 80 × 13: inset 1 at top, left and bottom and 3 on
    // the right. The 11.4 font is type 1's, and the 0.5 scale set beforehand is overwritten with
    // 1.0.
    layout.positionComboBoxText (box, text);

    EXPECT_EQ (text.getBounds(), juce::Rectangle<int> (1, 1, 80, 13));
    EXPECT_FLOAT_EQ (text.getFont().getHeight(), 11.4f);
    EXPECT_EQ (text.getMinimumHorizontalScale(), 1.0f);

    // The menu's own text box keeps JUCE's label inset: its text starts 5 px in.
    std::unique_ptr<juce::Label> own (layout.createComboBoxTextBox (box));
    EXPECT_EQ (own->getBorderSize(), juce::BorderSize<int> (1, 5, 1, 5));
}
