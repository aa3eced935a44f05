#pragma once

#include "../gui/AudioEditorBase.h"
#include "../gui/FilmStrip.h"

// The product's pictures, decoded from the PNGs compiled into the plug-in, and how its strips are
// cut. JUCE's image cache keeps a decoded picture while anything uses it, so a second window
// decodes nothing.
class ProductArtwork
{
public:
    static AudioEditorBase::Artwork editor();
    static juce::Image about();
    static juce::Image companyLogo();
    static juce::Image productLogo();

    static FilmStrip knob();
    static FilmStrip greyKnob();
    static FilmStrip wideMenu();
    static FilmStrip narrowMenu();
    static FilmStrip waveMenu();
    static FilmStrip waveSwitch();

    static juce::Image showWaveButton();   // normal, hovered and pressed
    static juce::Image zoomIcon();

    // The curve buttons' icons.
    static juce::Image deleteIcon();
    static juce::Image stepsIcon();
    static juce::Image snapIcon();
    static juce::Image sineIcon();
    static juce::Image triangleIcon();
    static juce::Image randomizeIcon();
    static juce::Image earlierIcon();
    static juce::Image laterIcon();
    static juce::Image undoIcon();
    static juce::Image redoIcon();
};
