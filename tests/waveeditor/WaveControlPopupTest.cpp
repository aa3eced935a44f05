// The curve editor's popup menu: its items, their ids, enabling and ticks.

#include "gui/Layout.h"
#include "waveeditor/WaveControlPopup.h"

#include <gtest/gtest.h>

namespace
{
    // Checks that the curve editor's popup menu, built from a WaveControlPopup::State, lists the
    // expected items in order, with the right ids, texts, enabling, ticks and headers. Item
    // flattens one juce::PopupMenu entry into comparable fields, and itemsOf walks a menu to
    // collect them. PrintTo lets gtest print a readable list when a comparison fails. The test
    // compares whole menus for two states, then spot-checks a tick and an enabling for two more.
    struct Item
    {
        int id;
        juce::String text;
        bool enabled, ticked, header;

        // Every field takes part, so a menu that differs only in enabling or ticking still fails
        // the comparison.
        bool operator== (const Item& o) const
        {
            return id == o.id && text == o.text && enabled == o.enabled && ticked == o.ticked && header == o.header;
        }
    };

    // It sits in the same unnamed namespace as Item, so gtest finds it by argument-dependent
    // lookup and failures show id, text and flags instead of raw bytes.
    void PrintTo (const Item& i, std::ostream* os)
    {
        *os << i.id << " \"" << i.text << "\"" << (i.enabled ? " enabled" : "") << (i.ticked ? " ticked" : "")
            << (i.header ? " header" : "");
    }

    std::vector<Item> itemsOf (const juce::PopupMenu& menu)
    {
        std::vector<Item> items;
        // With its default argument the iterator does not descend into submenus, so only the
        // top-level entries are collected, headers and separators included.
        for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
        {
            auto& i = it.getItem();
            // The expected lists show headers and separators as items with id 0; the separator is
            // the one with empty text.
            items.push_back ({ i.itemID, i.text, i.isEnabled, i.isTicked, i.isSectionHeader });
        }
        return items;
    }
}

TEST (WaveControlPopupTest, ItemsFollowTheStateOfTheVisibleWave)
{
    Layout layout;
    const WaveControlPopup popup (layout);
    using P = WaveControlPopup;

    // In the expected list below, one used point disables Select all points, the fixed grid
    // disables Show triplets, and the default copy buffer leaves Paste disabled.
    WaveControlPopup::State onePoint;
    onePoint.usedPoints = 1;
    onePoint.fixedGrid = true;

    EXPECT_EQ (itemsOf (popup.createMenu (onePoint)), (std::vector<Item> {
        { 0, "Waveform", true, false, true },
        { P::selectAllPoints, "Select all points", false, false, false },
        { P::stepsDrawing, "Steps drawing", true, false, false },
        { P::freehandDrawing, "Freehand drawing", true, false, false },
        { P::flipChannels, "Flip channels", true, false, false },
        { P::showTriplets, "Show triplets", false, false, false },
        { P::copy, "Copy", true, false, false },
        { P::paste, "Paste", false, false, false },
        { 0, "", true, false, false },
        { P::saveWave, "Save wave...", true, false, false },
        { P::loadWave, "Load wave...", true, false, false } }));

    // Two used points enable Select all points, the stepsDrawing and showTriplets flags become
    // ticks, and a valid copy buffer enables Paste.
    WaveControlPopup::State twoPoints;
    twoPoints.usedPoints = 2;
    twoPoints.stepsDrawing = true;
    twoPoints.showTriplets = true;
    twoPoints.copyBufferValid = true;

    EXPECT_EQ (itemsOf (popup.createMenu (twoPoints)), (std::vector<Item> {
        { 0, "Waveform", true, false, true },
        { P::selectAllPoints, "Select all points", true, false, false },
        { P::stepsDrawing, "Steps drawing", true, true, false },
        { P::freehandDrawing, "Freehand drawing", true, false, false },
        { P::flipChannels, "Flip channels", true, false, false },
        { P::showTriplets, "Show triplets", true, true, false },
        { P::copy, "Copy", true, false, false },
        { P::paste, "Paste", true, false, false },
        { 0, "", true, false, false },
        { P::saveWave, "Save wave...", true, false, false },
        { P::loadWave, "Load wave...", true, false, false } }));

    WaveControlPopup::State freehand;
    freehand.freehandDrawing = true;
    // Index 3 is Freehand drawing, counting the Waveform header as index 0.
    EXPECT_TRUE (itemsOf (popup.createMenu (freehand))[3].ticked);
    // Index 4 is Flip channels, which a default-constructed State must leave disabled.
    EXPECT_FALSE (itemsOf (popup.createMenu ({}))[4].enabled) << "flip needs a point";
}
