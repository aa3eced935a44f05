/*
 * Builds picture buttons whose faces are either frames of a vertical strip or those frames
 * recoloured as icons, and runs attached actions on clicks. The style number decides how many
 * frames the strip must hold, whether a click toggles, and which of the face slots get filled.
 * Actions and shift actions sit in two lists of equal length, and followState lets action events
 * set the toggle without running either list.
 */
#include "Button.h"

#include "Palette.h"
#include "ScalableDrawable.h"
#include "../events/Event.h"

namespace
{
    // An icon's face: its shape in the glyph colour over the face's background.
    struct Tint
    {
        juce::Colour glyph, background;
    };

    const Tint normalTint { juce::Colour (0xFFA8A8A8), juce::Colours::transparentBlack };
    const Tint overTint { juce::Colour (0xFFC9C9C9), juce::Colour (0x1DFFFFFF) };
    const Tint downTint { juce::Colour (0xFFC9C9C9), juce::Colour (0x28FFFFFF) };

    ScalableImage tinted (const ScalableImage& frame, Tint tint)
    {
        return frame.transformed ([tint] (const juce::Image& pixels) {
            juce::Image face (juce::Image::ARGB, pixels.getWidth(), pixels.getHeight(), true);
            juce::Graphics g (face);
            g.fillAll (tint.background);
            g.setColour (tint.glyph);
            // Only the frame's alpha counts: with fill-alpha drawing, its shape is painted in the
            // glyph colour over the already filled background.
            g.drawImageAt (pixels, 0, 0, true);
            return face;
        });
    }

    struct IconFaces
    {
        ScalableImage normal, over, down;
    };

    IconFaces iconFaces (const ScalableImage& frame, juce::Colour glyph = {})
    {
        // The default colour is transparent, which keeps each tint's glyph colour. Any other glyph
        // colour replaces it but keeps the tint's background.
        const auto recoloured = [glyph] (Tint t) { return glyph.isTransparent() ? t : Tint { glyph, t.background }; };
        return { tinted (frame, recoloured (normalTint)), tinted (frame, recoloured (overTint)), tinted (frame, recoloured (downTint)) };
    }
}

int Button::frameCountOf (int buttonStyle) noexcept
{
    switch (buttonStyle)
    {
        case 2: case 3: case 5: return 2;
        case 4: return 3;
        case 6: return 4;
        // Styles 0 and 1, and any number not listed, take a single frame.
        default: return 1;
    }
}

Button::Button (ControlEditor& owner, const ScalableImage& picture, int buttonStyle)
    : juce::DrawableButton ({}, juce::DrawableButton::ImageRaw), Control (owner)
{
    keepOffKeyboardFocus (*this);
    setColour (juce::DrawableButton::backgroundColourId, juce::Colours::transparentBlack);
    setColour (juce::DrawableButton::backgroundOnColourId, juce::Colours::transparentBlack);
    setClickingTogglesState (togglesOf (buttonStyle));

    const FilmStrip strip (picture, frameCountOf (buttonStyle));
    jassert (strip.isValid()); // the style's number of frames, stacked vertically

    // A strip that does not divide into the style's frames leaves the button at its starting size
    // with no faces set.
    if (strip.isValid())
    {
        setSize (strip.getFrameWidth(), strip.getFrameHeight());
        buildFaces (strip, buttonStyle);
    }
}

Button::~Button() = default;

void Button::buildFaces (const FilmStrip& strip, int buttonStyle)
{
    const auto frame = [&strip] (int i) { return strip.getFrame (i); };

    switch (buttonStyle)
    {
        case 1:
        {
            // Style 1 builds its on faces from the same frame, differing only in the highlight
            // glyph colour.
            const auto off = iconFaces (frame (0)), on = iconFaces (frame (0), Palette::highlight);
            setFaces (&off.normal, &off.over, &off.down, &on.normal, &on.over, &on.down);
            break;
        }
        case 2:
        {
            const auto off = iconFaces (frame (0)), on = iconFaces (frame (1));
            setFaces (&off.normal, &off.over, &off.down, &on.normal, &on.over, &on.down);
            break;
        }
        // Styles 3 and 4 do not toggle, so their on slots stay empty.
        case 3: { const auto n = frame (0), o = frame (1); setFaces (&n, &o, nullptr, nullptr, nullptr, nullptr); break; }
        case 4: { const auto n = frame (0), o = frame (1), d = frame (2); setFaces (&n, &o, &d, nullptr, nullptr, nullptr); break; }
        case 5: { const auto off = frame (0), on = frame (1); setFaces (&off, nullptr, nullptr, &on, nullptr, nullptr); break; }
        case 6:
        {
            const auto n = frame (0), o = frame (1), nOn = frame (2), oOn = frame (3);
            setFaces (&n, &o, nullptr, &nOn, &oOn, nullptr);
            break;
        }
        default:
        {
            const auto icon = iconFaces (frame (0));
            setFaces (&icon.normal, &icon.over, &icon.down, nullptr, nullptr, nullptr);
            break;
        }
    }
}

void Button::setFaces (const ScalableImage* normal, const ScalableImage* over, const ScalableImage* down,
                       const ScalableImage* normalOn, const ScalableImage* overOn, const ScalableImage* downOn)
{
    // The button copies the faces it is given.
    std::vector<std::unique_ptr<juce::Drawable>> faces;
    // Each non-null face becomes a drawable held in the local list for the duration of the
    // setImages call; a null slot stays null.
    const auto make = [&faces] (const ScalableImage* image) -> juce::Drawable* {
        if (image == nullptr)
            return nullptr;

        faces.push_back (std::make_unique<ScalableDrawable> (*image));
        return faces.back().get();
    };

    // The fourth slot, the disabled face, is always left empty.
    setImages (make (normal), make (over), make (down), nullptr, make (normalOn), make (overOn), make (downOn));
}

void Button::addAction (Action action, Action shiftAction)
{
    jassert (action != nullptr); // an empty action would throw when the button is clicked

    if (action == nullptr)
        return;

    // The shift action is stored before the action is moved from, so a missing shift action gets a
    // copy of the action, and both lists keep the same length.
    shiftActions.push_back (shiftAction != nullptr ? std::move (shiftAction) : action);
    actions.push_back (std::move (action));
}

void Button::clicked (const juce::ModifierKeys& mods)
{
    // Actions run in the order they were added; a shift-click runs only the shift list.
    for (auto& action : mods.isShiftDown() ? shiftActions : actions)
        action();
}

void Button::followState (int onKind, int offKind)
{
    // Only a button whose clicks toggle may follow a state.
    jassert (getClickingTogglesState());
    stateOnKind = onKind;
    stateOffKind = offKind;
    subscribe (onKind);
    subscribe (offKind);
}

void Button::respond (const Event& event)
{
    // Events of other kinds are ignored. The toggle changes without notification, so no click is
    // simulated and no actions run.
    if (event.getKind() == stateOnKind || event.getKind() == stateOffKind)
        setToggleState (event.getKind() == stateOnKind, juce::dontSendNotification);
}
