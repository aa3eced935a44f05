/*
 * Draws popup menus and Menu combo boxes. Menus get a rounded translucent background and thin
 * separators. Items use JUCE's V2 drawing with the tick picture as the icon, and their sizes come
 * from the popup font. A Menu combo box draws a frame of its strip under a custom label. Fonts
 * that ask for the embedded typeface name get it; everything else falls back to LookAndFeel_V1.
 */
#include "Layout.h"

#include "Font.h"
#include "Label.h"
#include "Menu.h"
#include "Palette.h"

Layout::Layout (const ScalableImage& tickPicture)
    : tick (tickPicture)
{
    // The menu window itself stays see-through, so only the rounded shape drawn in
    // drawPopupMenuBackground shows.
    setColour (juce::PopupMenu::backgroundColourId, juce::Colours::transparentBlack);
    setColour (juce::PopupMenu::headerTextColourId, Palette::dimHighlight);
    setColour (juce::PopupMenu::textColourId, Palette::valueText);
    setColour (juce::PopupMenu::highlightedBackgroundColourId, Palette::highlight.withAlpha (0.8f));
}

juce::Typeface::Ptr Layout::getTypefaceForFont (const juce::Font& font)
{
    if (font.getTypefaceName() == Font::typefaceName)
        return Font::embeddedTypeface (font.isBold());

    return juce::LookAndFeel_V1::getTypefaceForFont (font);
}

void Layout::drawPopupMenuBackground (juce::Graphics& g, int width, int height)
{
    // Without a compositor a menu's window cannot be see-through, and its rounded corners would
    // show the window's white: they get the dark of the panel's edge instead.
    if (! juce::Desktop::canUseSemiTransparentWindows())
        g.fillAll (juce::Colour (0xff0a0a0a));

    // Inset by half a pixel so the 0.5-wide outline drawn along it stays inside the window.
    const juce::Rectangle<float> outer (0.5f, 0.5f, (float) width - 1.0f, (float) height - 1.0f);
    g.setColour (juce::Colour (0xE6111111));
    g.fillRoundedRectangle (outer, 5.0f);
    // A wide darker stroke just inside the fill, then the thin light outline on the outer edge.
    g.setColour (juce::Colour (0xCC0A0A0A));
    g.drawRoundedRectangle ({ 1.5f, 1.5f, (float) width - 4.0f, (float) height - 4.0f }, 5.0f, 4.0f);
    g.setColour (Palette::lightText.withAlpha (0.9f));
    g.drawRoundedRectangle (outer, 5.0f, 0.5f);
}

void Layout::drawPopupMenuItem (juce::Graphics& g, const juce::Rectangle<int>& area, bool isSeparator, bool isActive,
                                bool isHighlighted, bool isTicked, bool hasSubMenu, const juce::String& text,
                                const juce::String& shortcutKeyText, const juce::Drawable*,
                                const juce::Colour* textColour)
{
    if (isSeparator)
    {
        // The line needs a width above 2: it runs from x = 1 to one pixel short of the right edge.
        if (area.getWidth() - 1 > 1)
        {
            g.setColour (juce::Colour (0xE6737373));
            g.fillRect (1, 1, area.getWidth() - 2, 1);
        }
        return;
    }

    // JUCE's item, with the tick picture standing in for JUCE's tick mark.
    const bool pictured = tick.getPicture().isValid();
    // The separator case has already returned, so false is passed. JUCE draws its own tick only
    // when there is no tick picture; otherwise the picture goes in as the icon.
    juce::LookAndFeel_V2::drawPopupMenuItem (g, area, false, isActive, isHighlighted, isTicked && ! pictured, hasSubMenu,
                                             text, shortcutKeyText, isTicked && pictured ? &tick : nullptr, textColour);
}

juce::Font Layout::getPopupMenuFont()
{
    return Font (2, juce::Font::plain);
}

void Layout::getIdealPopupMenuItemSize (const juce::String& text, bool isSeparator, int standardMenuItemHeight,
                                        int& idealWidth, int& idealHeight)
{
    if (isSeparator)
    {
        juce::LookAndFeel_V2::getIdealPopupMenuItemSize (text, true, standardMenuItemHeight, idealWidth, idealHeight);
        // JUCE fills in the width; the height is forced to 3 so the one-pixel line at y = 1 has a
        // pixel above and below it.
        idealHeight = 3;
        return;
    }

    const auto font = getPopupMenuFont();
    // Example: a text 50 pixels wide gives 61 when standardMenuItemHeight is -1, else 82; a
    // 12-pixel font gives a height of 16 (15.6 rounded).
    idealWidth = (int) font.getStringWidthFloat (text) + (standardMenuItemHeight == -1 ? 11 : 32);
    idealHeight = juce::roundToInt (font.getHeight() * 1.3f);
}

void Layout::drawComboBox (juce::Graphics& g, int width, int height, bool isButtonDown, int buttonX, int buttonY,
                           int buttonW, int buttonH, juce::ComboBox& box)
{
    auto* menu = dynamic_cast<Menu*> (&box);

    if (menu == nullptr)
    {
        juce::LookAndFeel_V1::drawComboBox (g, width, height, isButtonDown, buttonX, buttonY, buttonW, buttonH, box);
        return;
    }

    // Draws the Menu's current frame at the origin; the text is left to the label.
    menu->getStrip().drawFrame (g, menu->getFrameIndex(), 0.0f, 0.0f);
}

juce::Label* Layout::createComboBoxTextBox (juce::ComboBox&)
{
    auto* label = new Label (1, {});
    label->setJustificationType (juce::Justification::centredLeft);
    label->setBorderSize ({ 1, 5, 1, 5 });   // JUCE's own label inset, which the menus are designed with
    return label;
}

void Layout::positionComboBoxText (juce::ComboBox& box, juce::Label& label)
{
    label.setBounds (1, 1, box.getWidth() - 4, box.getHeight() - 2);
    label.setFont (Font (1, juce::Font::plain));

    // Only a changed scale is reset and repainted, so repeated layout calls do not repaint each
    // time.
    if (label.getMinimumHorizontalScale() != 1.0f)
    {
        label.setMinimumHorizontalScale (1.0f);
        label.repaint();
    }
}
