/*
 * Builds the curve editor's right-click menu from a State snapshot and shows it asynchronously in
 * the editor's look and feel. State::of gathers that snapshot from the wave state, the index of
 * the visible wave and whether the grid is fixed. createMenu turns each flag into an enabled or
 * ticked item. show passes the chosen item id to the caller's callback only while the owner
 * component still exists.
 */
#include "WaveControlPopup.h"

#include "PointQueries.h"
#include "WaveFile.h"

WaveControlPopup::WaveControlPopup (juce::LookAndFeel& editorLook) noexcept : look (editorLook) {}

juce::PopupMenu WaveControlPopup::createMenu (const State& s) const
{
    juce::PopupMenu menu;
    menu.setLookAndFeel (&look);
    menu.addSectionHeader ("Waveform");
    // Selecting all needs at least two used points; a single point gives nothing more to select.
    menu.addItem (selectAllPoints, "Select all points", s.usedPoints > 1);
    menu.addItem (stepsDrawing, "Steps drawing", true, s.stepsDrawing);
    menu.addItem (freehandDrawing, "Freehand drawing", true, s.freehandDrawing);
    menu.addItem (flipChannels, "Flip channels", s.usedPoints > 0);
    // With a fixed grid the triplet switch cannot be changed, but it still shows its tick.
    menu.addItem (showTriplets, "Show triplets", ! s.fixedGrid, s.showTriplets);
    menu.addItem (copy, "Copy");
    // Paste is enabled when State::of found either the copy buffer or a wave's text on the
    // clipboard.
    menu.addItem (paste, "Paste", s.copyBufferValid);
    menu.addSeparator();
    menu.addItem (saveWave, "Save wave...");
    menu.addItem (loadWave, "Load wave...");
    return menu;
}

void WaveControlPopup::show (const State& s, juce::Point<int> screenPosition, juce::Component& owner,
                             std::function<void (int)> chosen) const
{
    // The owner as the target scales the menu with the window; the area places it at the click.
    const auto options = juce::PopupMenu::Options().withTargetComponent (&owner)
                                                   .withTargetScreenArea ({ screenPosition.x, screenPosition.y, 80, 1 });

    // The SafePointer goes null once the owner is deleted, so a late result is dropped, as is one
    // with an empty callback.
    createMenu (s).showMenuAsync (options, [safeOwner = juce::Component::SafePointer<juce::Component> (&owner),
                                            chosen = std::move (chosen)] (int result)
    {
        if (safeOwner != nullptr && chosen)
            chosen (result);
    });
}

WaveControlPopup::State WaveControlPopup::State::of (const WaveState& state, int visibleWave, bool fixedGrid)
{
    State s;
    // Only slots that PointQueries counts as used are counted, not all point slots of the wave.
    s.usedPoints = (int) PointQueries::usedSlots (state.waves[(size_t) visibleWave]).size();
    s.stepsDrawing = state.stepsDrawing;
    s.freehandDrawing = state.freehandDrawing;
    s.showTriplets = state.showTriplets;
    s.fixedGrid = fixedGrid;
    // The clipboard is read and parsed each time the state is built, so its text is checked when
    // the menu opens.
    s.copyBufferValid = state.copyBufferValid
                     || WaveFile::fromText (juce::SystemClipboard::getTextFromClipboard()).points.has_value();
    return s;
}
