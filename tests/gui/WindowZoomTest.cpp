// The window's zoom steps and which of them fit a screen.

#include "gui/WindowZoom.h"

#include <gtest/gtest.h>

// The design is 525 × 633. For "height decides", 633 × 3 = 1899 exceeds 1400 but 1266 fits, giving
// 200. For "exactly", 633 × 2 × 2.5 = 3165 fits, and the offset of 100 does not matter. "host
// scale counts" returns 100 even though 1266 exceeds 1080, the smallest step being the floor. An
// empty work area keeps the wanted zoom, and 50 rises to 100.
TEST (WindowZoom, StepsDownToTheLargestZoomWhoseWindowFitsTheWorkArea)
{
    const juce::Rectangle<int> design (525, 633);

    struct Case
    {
        const char* what;
        int wanted;
        float hostScale;
        juce::Rectangle<int> workArea;
        int expected;
    };

    const Case cases[] {
        { "fits as wanted", 300, 1.0f, { 0, 0, 3840, 2160 - 40 }, 300 },
        { "height decides", 300, 1.0f, { 0, 0, 2560, 1440 - 40 }, 200 },
        { "exactly the work area", 250, 2.0f, { 100, 0, 2625, 3165 }, 250 },
        { "one pixel short", 250, 2.0f, { 0, 0, 2625, 3164 }, 200 },
        { "host scale counts", 150, 2.0f, { 0, 0, 1920, 1080 }, 100 },
        { "nothing fits: the smallest", 200, 3.0f, { 0, 0, 1280, 720 }, 100 },
        { "no display known", 175, 1.0f, {}, 175 },
        { "below the steps", 50, 1.0f, { 0, 0, 3840, 2160 }, 100 },
    };

    for (const auto& c : cases)
        EXPECT_EQ (WindowZoom::largestThatFits (c.wanted, design, c.hostScale, c.workArea), c.expected) << c.what;
}

TEST (WindowZoom, TheWindowIsTheDesignTimesHostScaleAndZoomInWholePixels)
{
    const juce::Rectangle<int> design (525, 633);
    // Halves round to the next whole pixel: 525 × 1.5 = 787.5 → 788 and 633 × 1.5 = 949.5 → 950.
    // Host scale and zoom multiply, so 1.5 × 2 gives 1575 × 1899.
    EXPECT_EQ (WindowZoom::windowSize (design, 2.0f, 100), juce::Rectangle<int> (1050, 1266));
    EXPECT_EQ (WindowZoom::windowSize (design, 1.0f, 150), juce::Rectangle<int> (788, 950));
    EXPECT_EQ (WindowZoom::windowSize (design, 1.5f, 200), juce::Rectangle<int> (1575, 1899));
    EXPECT_TRUE (WindowZoom::isStep (175));
    EXPECT_FALSE (WindowZoom::isStep (110));
    EXPECT_EQ (WindowZoom::nameOf (125), "125 %");
}
