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
