// The built plug-ins' editors, opened through JUCE's plug-in hosting in real windows while audio
// is processed. Needs a display (labelled "display"; scripts/test.sh gives it Xvfb).

#include "JucePluginLoader.h"
#include "XErrorsIgnored.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace
{
    void runMessageLoop (int milliseconds)
    {
        juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
    }

    class JuceEditor : public testing::TestWithParam<PluginFormatUnderTest> {};

    // The plug-in's editor in a window of its own on the desktop, shown. Unloading a scanned copy
    // of the plug-in puts Xlib's default handler back, so ours is set again before every window.
    std::unique_ptr<juce::AudioProcessorEditor> showEditor (juce::AudioPluginInstance& plugin)
    {
        ignoreXErrors();
        std::unique_ptr<juce::AudioProcessorEditor> editor (plugin.createEditorIfNeeded());

        if (editor != nullptr)
        {
            editor->addToDesktop (juce::ComponentPeer::windowHasTitleBar);
            ignoreXErrors();
            editor->setVisible (true);
        }

        return editor;
    }
}

TEST_P (JuceEditor, OpensAt525By633OnTheDesktopWhileAudioRunsAndClosesCleanly)
{
    juce::String error;
    auto plugin = loadPlugin (GetParam(), error);
    ASSERT_NE (plugin, nullptr) << error;
    ASSERT_TRUE (plugin->hasEditor());

    plugin->prepareToPlay (48000.0, 512);
    std::atomic<bool> running { true };
    std::thread audio ([&] {
        juce::AudioBuffer<float> buffer (2, 512);
        juce::MidiBuffer midi;
        while (running)
        {
            buffer.clear();
            plugin->processBlock (buffer, midi);
        }
    });

    for (int cycle = 0; cycle < 3; ++cycle)
    {
        auto editor = showEditor (*plugin);
        ASSERT_NE (editor, nullptr);
        runMessageLoop (300);

        EXPECT_EQ (editor->getWidth(), 525) << "cycle " << cycle;
        EXPECT_EQ (editor->getHeight(), 633) << "cycle " << cycle;
        EXPECT_TRUE (editor->isShowing());
        editor.reset();
        runMessageLoop (50);
    }

    running = false;
    audio.join();
    plugin->releaseResources();
}

// A host that gives the editor a scale factor (VST3: content scale; LV2: the ui:scaleFactor
// option; VST 2: 'PreS' 'AeCs') gets the editor at the scaled size.
TEST_P (JuceEditor, GivenAScaleFactorOpensAtTheScaledSize)
{
    juce::String error;
    auto plugin = loadPlugin (GetParam(), error);
    ASSERT_NE (plugin, nullptr) << error;

    auto editor = showEditor (*plugin);
    ASSERT_NE (editor, nullptr);
    runMessageLoop (200);

    for (const float scale : { 2.0f, 1.5f, 1.0f, 1.75f, 1.0f })
    {
        editor->setScaleFactor (scale);
        runMessageLoop (300);
        const auto physical = editor->localAreaToGlobal (editor->getLocalBounds()).getWidth();
        std::printf ("%s at %.2f: host-side editor %d x %d, %d pixels wide on screen\n", GetParam().name, (double) scale,
                     editor->getWidth(), editor->getHeight(), physical);
        // To the nearest whole pixels: JUCE's wrappers round a fractional size either way. Back at
        // 1, exactly the design size: the rounding of the last scale must not stay.
        EXPECT_NEAR (editor->getWidth() * editor->getTransform().mat00, 525.0f * scale, 1.5f) << scale;
        EXPECT_NEAR (editor->getHeight() * editor->getTransform().mat00, 633.0f * scale, 1.5f) << scale;

        if (juce::approximatelyEqual (scale, 1.0f))
            EXPECT_EQ (editor->getLocalBounds(), juce::Rectangle<int> (525, 633)) << "after a fractional scale";
    }

    editor.reset();
    runMessageLoop (50);
}

INSTANTIATE_TEST_SUITE_P (Formats, JuceEditor, testing::ValuesIn (builtPluginFormats()),
                          [] (const auto& info) { return std::string (info.param.name); });

int main (int argc, char** argv)
{
    testing::InitGoogleTest (&argc, argv);
    juce::ScopedJuceInitialiser_GUI juce;
    return RUN_ALL_TESTS();
}
