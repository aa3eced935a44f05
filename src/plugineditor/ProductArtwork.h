#pragma once

#include "../gui/AudioEditorBase.h"
#include "../gui/FilmStrip.h"

// The product's pictures and how its strips are cut. Each is drawn for the scale it is shown at,
// once per scale for the process: a second window, or this one opened again, draws nothing.
class ProductArtwork
{
public:
    static AudioEditorBase::Artwork editor();
    static ScalableImage about();
    static ScalableImage companyLogo();
    static ScalableImage productLogo();

    static FilmStrip knob();
    static FilmStrip greyKnob();
    static FilmStrip wideMenu();
    static FilmStrip narrowMenu();
    static FilmStrip waveMenu();
    static FilmStrip waveSwitch();

    static ScalableImage showWaveButton();   // normal, hovered and pressed
    static ScalableImage zoomIcon();

    // The curve buttons' icons.
    static ScalableImage deleteIcon();
    static ScalableImage stepsIcon();
    static ScalableImage snapIcon();
    static ScalableImage sineIcon();
    static ScalableImage triangleIcon();
    static ScalableImage randomizeIcon();
    static ScalableImage earlierIcon();
    static ScalableImage laterIcon();
    static ScalableImage undoIcon();
    static ScalableImage redoIcon();
};
