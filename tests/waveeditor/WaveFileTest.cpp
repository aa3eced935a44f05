// Waves as text: files a producer keeps, the clipboard, and what is refused.

#include "../gui/ControlTesting.h"
#include "WaveControlTesting.h"

#include "events/EventKinds.h"
#include "waveeditor/WaveFile.h"
#include "waveeditor/WaveHistory.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace WaveControlTesting;

// Every wave of every factory program must survive toText and then fromText with its x, y and type
// arrays exactly equal.
TEST (WaveFile, EveryFactoryProgramsWavesComeBackExactly)
{
    Rig rig;

    for (int program = 0; program < rig.processor.getNumPrograms(); ++program)
    {
        rig.processor.setCurrentProgram (program);
        // Settling makes waveState() hold the waves of the program just chosen.
        rig.settle();

        for (int wave = 0; wave < ParameterLayout::numWaves; ++wave)
        {
            const auto& points = rig.waveState().waves[(size_t) wave];
            const auto text = WaveFile::toText (points, rig.processor.getProgramName (program));
            const auto read = WaveFile::fromText (text);
            ASSERT_TRUE (read.points.has_value()) << read.error;
            EXPECT_EQ (read.points->x, points.x) << program << "/" << wave;
            EXPECT_EQ (read.points->y, points.y) << program << "/" << wave;
            EXPECT_EQ (read.points->type, points.type) << program << "/" << wave;
        }
    }
}

// The text is JSON with a format name, version 1, the program name and one entry per slot.
TEST (WaveFile, SaysWhatItHolds)
{
    WaveSnapshot s;
    s.x[3] = 2048;
    s.y[3] = 0.75f;
    s.type[3] = 2;
    const auto parsed = juce::JSON::parse (WaveFile::toText (s, "Swoosh"));

    EXPECT_EQ (parsed["format"].toString(), "Orvanta2 wave");
    EXPECT_EQ ((int) parsed["version"], 1);
    EXPECT_EQ (parsed["program"].toString(), "Swoosh");
    // All 40 slots are written, even though only slot 3 is set.
    ASSERT_EQ (parsed["points"].size(), 40);
    EXPECT_EQ ((int) parsed["points"][3]["x"], 2048);
    EXPECT_EQ ((double) parsed["points"][3]["y"], 0.75);
    EXPECT_EQ ((int) parsed["points"][3]["type"], 2);
}

TEST (WaveFile, RefusesWhatIsNoWaveOfThisVersionOrOutOfRange)
{
    const auto good = WaveFile::toText ({}, "Init");
    // juce::String::replace changes every occurrence, so each edit below alters every point of the
    // default wave, yet the expected message names slot 1.
    const auto edited = [&] (const char* from, const char* to) { return good.replace (from, to); };

    struct Case { juce::String text; juce::String error; };
    // Text that is not JSON, text cut in half and a wrong format name all give notAWave; a newer
    // version gets its own message naming both format numbers.
    const Case cases[] {
        { "hello", WaveFile::notAWave },
        { good.substring (0, good.length() / 2), WaveFile::notAWave },
        { edited ("Orvanta2 wave", "Something else"), WaveFile::notAWave },
        { edited ("\"version\": 1", "\"version\": 2"), "This wave file comes from a newer version of Orvanta2 (format 2); this one reads format 1." },
        { edited ("\"type\": 0", "\"type\": 4"), "This wave file holds a point out of range (slot 1)." },
        { edited ("\"x\": 0", "\"x\": 8192"), "This wave file holds a point out of range (slot 1)." },
        { edited ("\"y\": 0.0", "\"y\": 1.5"), "This wave file holds a point out of range (slot 1)." },
    };

    for (const auto& c : cases)
    {
        const auto read = WaveFile::fromText (c.text);
        EXPECT_FALSE (read.points.has_value()) << c.text.substring (0, 80);
        EXPECT_EQ (read.error, c.error) << c.text.substring (0, 80);
    }
}

// The first drop loads the file into wave 0 with no error. The second drop names a newer version,
// so it leaves the wave as it was and reports exactly fromText's error. A single undo afterwards
// empties the wave, which shows the load was one undo step and the refused drop added none.
TEST (WaveFile, ALoadedFileIsOneUndoStepAndARefusedOneChangesNothingAndSaysWhy)
{
    Rig rig;
    rig.clearWave (0);
    rig.settle();
    // Collects the text of each errorMessage event sent through the editor's GUI dispatcher.
    ControlTesting::TextLog errors { rig.editor->getGuiDispatcher(), EventKinds::errorMessage };
    // The temporary file carries the wave file extension.
    const juce::TemporaryFile file (WaveFile::extension);

    WaveSnapshot sine;
    // Assigning from a four-element brace list sets slots 0 to 3 and zeroes the rest, so slots 4
    // to 39 have type 0 and are empty.
    sine.x = { 0, 2048, 4096, 6144 };
    sine.y = { 0.5f, 1.0f, 0.5f, 0.0f };
    sine.type = { 3, 1, 3, 1 };
    ASSERT_TRUE (file.getFile().replaceWithText (WaveFile::toText (sine, "Test")));
    rig.view->filesDropped ({ file.getFile().getFullPathName() }, 10, 10);
    EXPECT_TRUE (WaveHistory::equal (rig.waveState().waves[0], sine));
    EXPECT_TRUE (errors.delivered().empty());

    ASSERT_TRUE (file.getFile().replaceWithText ("{ \"format\": \"Orvanta2 wave\", \"version\": 7 }"));
    rig.view->filesDropped ({ file.getFile().getFullPathName() }, 10, 10);
    EXPECT_TRUE (WaveHistory::equal (rig.waveState().waves[0], sine)) << "unchanged";
    EXPECT_EQ (errors.delivered(), std::vector<juce::String> { WaveFile::fromText ("{ \"format\": \"Orvanta2 wave\", \"version\": 7 }").error });

    rig.view->modify (WaveModifier::Undo);
    EXPECT_EQ (PointQueries::usedSlots (rig.waveState().waves[0]).size(), 0u) << "the load was one step";
}

// The desktop's clipboard needs an X display: this runs with the display tests.
TEST (WaveClipboard, CopyPutsTheWaveThereAsTextAndPasteTakesASharedWaveFromItUnderADisplay)
{
    // Skips the test when there is no DISPLAY environment variable.
    if (std::getenv ("DISPLAY") == nullptr)
        GTEST_SKIP() << "the desktop's clipboard needs an X display";

    Rig rig;
    rig.clearWave (0);
    rig.setPoint (0, 0, 1000, 0.25f, 2);
    // Settling puts the point written to slot 0 into waveState() before the copy.
    rig.settle();

    // Copy leaves text on the clipboard that fromText reads back as the current wave 0.
    rig.view->handlePopupItem (WaveControlPopup::copy);
    const auto copied = WaveFile::fromText (juce::SystemClipboard::getTextFromClipboard());
    ASSERT_TRUE (copied.points.has_value()) << copied.error;
    EXPECT_TRUE (WaveHistory::equal (*copied.points, rig.waveState().waves[0]));

    // A wave shared as text from elsewhere pastes in, rather than the editor's own copy.
    WaveSnapshot shared;
    shared.x[0] = 4000;
    shared.y[0] = 0.8f;
    shared.type[0] = 3;
    // Replacing the clipboard text just before pasting shows that paste reads the clipboard rather
    // than an internal copy.
    juce::SystemClipboard::copyTextToClipboard (WaveFile::toText (shared, "Elsewhere"));
    rig.view->handlePopupItem (WaveControlPopup::paste);
    EXPECT_TRUE (WaveHistory::equal (rig.waveState().waves[0], shared));
}
