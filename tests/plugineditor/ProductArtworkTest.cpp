// The product draws its own artwork: exactly the pictures committed for the README and the tests.

#include "plugineditor/ArtworkSet.h"
#include "plugineditor/ProductArtwork.h"

#include <CommittedArtwork.h>

#include <gtest/gtest.h>

namespace
{
    // After a PNG round trip, as the committed pictures were made: both sides lose the same bits
    // to premultiplied alpha.
    juce::Image roundTrip (const juce::Image& image)
    {
        juce::MemoryOutputStream encoded;
        juce::PNGImageFormat().writeImageToStream (image, encoded);
        return juce::ImageFileFormat::loadFrom (encoded.getData(), encoded.getDataSize());
    }

    bool samePixels (const juce::Image& a, const juce::Image& b)
    {
        if (a.getBounds() != b.getBounds())
            return false;

        for (int y = 0; y < a.getHeight(); ++y)
            for (int x = 0; x < a.getWidth(); ++x)
                if (a.getPixelAt (x, y).getARGB() != b.getPixelAt (x, y).getARGB())
                    return false;

        return true;
    }

    juce::Image committed (const char* fileName)
    {
        int size = 0;
        const auto resource = juce::String (fileName).replaceCharacter ('.', '_');
        const auto* data = CommittedArtwork::getNamedResource (resource.toRawUTF8(), size);
        return data == nullptr ? juce::Image() : juce::ImageFileFormat::loadFrom (data, (size_t) size);
    }
}

TEST (ProductArtwork, DrawsExactlyTheCommittedPictures)
{
    const juce::ScopedJuceInitialiser_GUI gui;
    const auto editor = ProductArtwork::editor();
    const std::pair<const char*, ScalableImage> drawn[] {
        { "background.png", editor.background }, { "button_ok.png", editor.okButton }, { "tick.png", editor.tick },
        { "about.png", ProductArtwork::about() }, { "knob.png", ProductArtwork::knob().getPicture() },
        { "knob_disabled.png", ProductArtwork::greyKnob().getPicture() }, { "switch.png", ProductArtwork::waveSwitch().getPicture() },
        { "menu_wide.png", ProductArtwork::wideMenu().getPicture() }, { "icon_redo.png", ProductArtwork::redoIcon() },
        { "logo_company_highlight.png", ProductArtwork::companyLogo() },
    };

    for (const auto& [name, image] : drawn)
    {
        ASSERT_TRUE (image.isValid()) << name;
        EXPECT_TRUE (samePixels (roundTrip (image.at (1.0f)), committed (name))) << name;
    }

    EXPECT_TRUE (ProductArtwork::knob().getImage() == ProductArtwork::knob().getImage()) << "drawn once, then shared";
}

TEST (ProductArtwork, DrawnAtAScaleEachPictureHasThatManyTimesThePixelsAndSharpEdges)
{
    const juce::ScopedJuceInitialiser_GUI gui;

    for (const float scale : { 1.5f, 2.0f, 3.0f })
    {
        const auto knob = ProductArtwork::knob();
        const auto pixels = knob.getPicture().at (scale);
        const int frame = juce::roundToInt (36.0f * scale);
        EXPECT_EQ (pixels.getBounds(), juce::Rectangle<int> (frame, frame * knob.getFrameCount())) << scale;
        EXPECT_EQ (ProductArtwork::editor().background.at (scale).getBounds(),
                   (juce::Rectangle<float> (525.0f, 633.0f) * scale).toNearestInt()) << scale;
    }

    // The curve editor's well has a one-pixel edge line at x = 34 between the window's surface and
    // the well. At 2× it is two pixels wide, each of its colour, with nothing in between on
    // either side: drawn for the scale, not a magnified bitmap.
    const auto background = ProductArtwork::editor().background;
    const auto oneTimes = background.at (1.0f), twoTimes = background.at (2.0f);
    const auto near = [] (juce::Colour a, juce::Colour b) {
        return std::abs (a.getRed() - b.getRed()) + std::abs (a.getGreen() - b.getGreen()) + std::abs (a.getBlue() - b.getBlue()) <= 3;
    };

    for (int y = 300; y < 600; y += 7)
    {
        ASSERT_FALSE (near (oneTimes.getPixelAt (34, y), oneTimes.getPixelAt (33, y))) << "a line at x = 34, row " << y;
        ASSERT_FALSE (near (oneTimes.getPixelAt (34, y), oneTimes.getPixelAt (35, y))) << "a line at x = 34, row " << y;

        for (const int x : { 33, 34, 35 })
            for (const auto& [dx, dy] : { std::pair { 0, 0 }, { 1, 0 }, { 0, 1 }, { 1, 1 } })
                EXPECT_TRUE (near (twoTimes.getPixelAt (2 * x + dx, 2 * y + dy), oneTimes.getPixelAt (x, y)))
                    << "x " << x << " y " << y << " +" << dx << "," << dy;
    }
}
