#include "Menu.h"

#include "AudioEditorBase.h"
#include "Palette.h"

Menu::Menu (AudioEditorBase& owner, int index, FilmStrip frames)
    : AudioControl (owner, index), juce::ComboBox ("Menu"), strip (std::move (frames))
{
    keepOffKeyboardFocus (*this);
    jassert (strip.isValid());

    if (strip.isValid())
        setSize (strip.getFrameWidth(), strip.getFrameHeight());

    addListener (this);
    update();
}

Menu::~Menu()
{
    removeListener (this);
}

void Menu::comboBoxChanged (juce::ComboBox*)
{
    getEditor().setParameterStep (getParameterIndex(), getSelectedId() - 1);
}

void Menu::addItem (const juce::String& text)
{
    const int id = getNumItems() + 1;
    juce::ComboBox::addItem (text, id);

    if (id == shownStep + 1)
        setSelectedId (id, juce::dontSendNotification);
}

void Menu::stepChanged (int step)
{
    shownStep = step;
    setSelectedId (step + 1, juce::dontSendNotification);
}

void Menu::mouseEnter (const juce::MouseEvent& e)
{
    juce::ComboBox::mouseEnter (e);
    setHovering (true);
}

void Menu::mouseExit (const juce::MouseEvent& e)
{
    juce::ComboBox::mouseExit (e);
    setHovering (false);
}

void Menu::setHovering (bool shouldHover)
{
    hovering = shouldHover;
    update();
}

void Menu::enablementChanged()
{
    juce::ComboBox::enablementChanged();
    update();
}

// The frame and the text colour follow hovering and enablement (the menu's own or a parent's).
// The colour is set here rather than while painting: a combo box rebuilds its text label
// whenever one of its colours changes.
void Menu::update()
{
    const bool enabled = isEnabled();
    const int disabledFrames = strip.getFrameCount() == 4 ? 2 : 0;   // a 2-frame strip has no disabled frames
    frameIndex = strip.isValid() ? (hovering ? 1 : 0) + (enabled ? 0 : disabledFrames) : 0;
    setColour (juce::ComboBox::textColourId, enabled ? Palette::lightText : Palette::dimText);
    repaint();
}

void Menu::lookAndFeelChanged()
{
    juce::ComboBox::lookAndFeelChanged();
    keepOffKeyboardFocus (*this);   // the combo box asks for the focus again with every look
}

void Menu::paint (juce::Graphics& g)
{
    g.setColour (juce::Colours::black);
    juce::ComboBox::paint (g);
}
