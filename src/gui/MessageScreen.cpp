/*
 * Shows error messages that arrive as events on a panel centred over the darkened editor. respond
 * passes the event's text to show, which splits it into a title and a body, makes the screen
 * visible and gives it the focus. paint draws the backdrop, the panel with its title bar and the
 * wrapped body. The OK button, Return, Escape and a loss of focus each hide the screen.
 */
#include "MessageScreen.h"

#include "Font.h"
#include "Palette.h"
#include "../events/Event.h"
#include "../events/EventKinds.h"

namespace
{
    constexpr int okButtonStyle = 3;   // normal and hovered pictures
    constexpr float corner = 8.0f;
    constexpr int titleBarHeight = 39;
}

// Centring the panel: an editor 800 wide gives (800 - 400) / 2, so the panel's left edge is at x
// 200.
MessageScreen::MessageScreen (ControlEditor& owner, int editorWidth, int editorHeight, const ScalableImage& okPicture)
    : Control (owner),
      panelX ((editorWidth - panelWidth) / 2),
      panelY ((editorHeight - panelHeight) / 2),
      okButton (owner, okPicture, okButtonStyle)
{
    // Covering the whole editor lets the translucent backdrop darken all of it, not just the area
    // behind the panel.
    setBounds (0, 0, editorWidth, editorHeight);
    setOpaque (false);
    setWantsKeyboardFocus (true);

    title.setTextColour (Palette::valueText);
    title.setBounds (panelX + 12, panelY + 10, 360, 20);
    addAndMakeVisible (title);

    // The OK button's right edge sits 20 px inside the panel's right edge, and its top sits 34 px
    // above the panel's bottom.
    okButton.setTopLeftPosition (panelX + panelWidth - okButton.getWidth() - 20, panelY + panelHeight - 34);
    okButton.onClick = [this] { setVisible (false); };
    addAndMakeVisible (okButton);

    subscribe (EventKinds::errorMessage);
}

void MessageScreen::respond (const Event& event)
{
    show (event.getString());
}

void MessageScreen::show (const juce::String& message)
{
    // A message with no line feed is all title, with an empty body. "Load failed\nNo file" gives
    // the title "Load failed" and the body "No file".
    const int lineFeed = message.indexOfChar ('\n');
    title.setText (lineFeed < 0 ? message : message.substring (0, lineFeed), juce::dontSendNotification);
    body = lineFeed < 0 ? juce::String() : message.substring (lineFeed + 1);

    // Focus can only go to a showing component.
    setVisible (true);
    // Taking the focus here lets keyPressed receive Return and Escape, and lets focusLost hide the
    // screen once the focus moves elsewhere.
    toFront (true);
    repaint();
}

void MessageScreen::paint (juce::Graphics& g)
{
    const auto panel = getPanel().toFloat();
    g.fillAll (juce::Colour (0xB3000000));
    g.setColour (juce::Colour (0xE66E6E6E));
    g.fillRoundedRectangle (panel, corner);
    g.setColour (juce::Colour (0xE6000000));
    g.fillRoundedRectangle (panel.withHeight ((float) titleBarHeight), corner);
    g.setColour (Palette::lightText);
    g.drawRoundedRectangle (panel, corner, 1.0f);

    juce::GlyphArrangement text;
    // The body wraps at 360 px, starting 20 px inside the panel and 62 px below its top, clear of
    // the 39 px title bar.
    text.addJustifiedText (Font (4, juce::Font::plain), body, (float) panelX + 20.0f, (float) panelY + 62.0f, 360.0f,
                           juce::Justification::left);
    g.setColour (juce::Colours::black);
    text.draw (g);
}

bool MessageScreen::keyPressed (const juce::KeyPress& key)
{
    if (key == juce::KeyPress::returnKey || key == juce::KeyPress::escapeKey)
        setVisible (false);

    // Returning true for every key stops keys from reaching the editor while the screen has the
    // focus.
    return true;
}
