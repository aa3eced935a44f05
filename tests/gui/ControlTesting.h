#pragma once

// What the control tests share: pictures made on the spot and a listener to the texts posted on
// the editor's dispatcher. Mouse events come from the tests' one Mouse (MouseTesting.h).

#include "../MouseTesting.h"
#include "events/Event.h"
#include "events/EventResponder.h"
#include "events/EventDispatcherGui.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

namespace ControlTesting
{
    // An opaque picture whose pixels all differ (up to 256 wide and 32768 high), so a drawn part
    // matches only the place it was cut from; variant 1 gives another picture of the same size.
    inline juce::Image picture (int width, int height, int variant = 0)
    {
        juce::Image image (juce::Image::ARGB, width, height, false);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                image.setPixelAt (x, y, juce::Colour ((juce::uint8) y, (juce::uint8) ((y >> 8) + 128 * variant), (juce::uint8) x));
        return image;
    }

    // Pixel for pixel the same within the area (the area's origin in each image given).
    inline bool samePixels (const juce::Image& a, juce::Point<int> atA, const juce::Image& b, juce::Point<int> atB,
                            int width, int height)
    {
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if (a.getPixelAt (atA.x + x, atA.y + y) != b.getPixelAt (atB.x + x, atB.y + y))
                    return false;

        return true;
    }

    // Colours equal but for the rounding of blending.
    inline bool near (juce::Colour a, juce::Colour b, int tolerance = 2)
    {
        const auto close = [tolerance] (int x, int y) { return std::abs (x - y) <= tolerance; };
        return close (a.getAlpha(), b.getAlpha()) && close (a.getRed(), b.getRed()) && close (a.getGreen(), b.getGreen())
            && close (a.getBlue(), b.getBlue());
    }

    // Every text of one kind that reaches the GUI side, in order.
    struct TextLog : EventResponder
    {
        TextLog (EventDispatcherGui& d, int kind) : EventResponder (d), dispatcher (d) { subscribe (kind); }
        void respond (const Event& e) override { texts.push_back (e.getString()); }

        std::vector<juce::String> delivered()
        {
            dispatcher.deliverQueued();
            return std::exchange (texts, {});
        }

        EventDispatcherGui& dispatcher;
        std::vector<juce::String> texts;
    };
}
