// The editor base inside a processor: the mirror, the change queue, the registry, the GUI link.

#include "ControlTesting.h"
#include "GuiTestProcessor.h"
#include "../HostLog.h"
#include "gui/GestureGroup.h"
#include "gui/TimerSlave.h"
#include "events/Event.h"
#include "events/EventKinds.h"

#include <gtest/gtest.h>

namespace
{
    using Log = std::vector<juce::String>;

    // A timer slave that logs its name on every tick.
    struct Slave : TimerSlave
    {
        // Registering happens in the TimerSlave constructor; the log reference must outlive the
        // slave.
        Slave (ControlEditor& e, Log& l, juce::String n) : TimerSlave (e), log (l), name (std::move (n)) {}
        void tick() override { log.push_back (name); }
        Log& log;
        juce::String name;
    };

    // One log is shared by every control and slave, so a test can compare the order of
    // notifications across them.
    struct Editor : testing::Test
    {
        GuiTestProcessor processor;
        // Declared after the processor, so the editor is destroyed first.
        std::unique_ptr<AudioEditorHelpers> editor = processor.openEditor();
        Log log;

        LoggingControl& addControl (int index, const juce::String& name)
        {
            // The editor takes ownership of the control; the test keeps only the returned
            // reference. The index ties the control to that parameter's notifications.
            return editor->addToBackground (std::make_unique<LoggingControl> (*editor, index, log, name), 0, 0);
        }
    };

    // Records host-side listener calls in order, with true for a gesture start and false for its
    // end.
    struct GestureListener : juce::AudioProcessorParameter::Listener
    {
        void parameterValueChanged (int, float value) override { values.push_back (value); }
        void parameterGestureChanged (int, bool starting) override { gestures.push_back (starting); }
        std::vector<float> values;
        std::vector<bool> gestures;
    };
}

TEST_F (Editor, OpensAtTheBackgroundsSizeAndLinksTheGuiDispatcherWhileItExists)
{
    // 525 × 633 is the background artwork's size.
    EXPECT_EQ (editor->getWidth(), 525);
    EXPECT_EQ (editor->getHeight(), 633);
    EXPECT_EQ (processor.getEventDispatcher().getPeer(), &editor->getGuiDispatcher());

    editor.reset();
    EXPECT_EQ (processor.getEventDispatcher().getPeer(), nullptr);
    processor.applyFromHost (GuiTestProcessor::continuous, 0.25f); // reported to no one
}

TEST_F (Editor, TheFirstTickShowsEveryCurrentValueAndReopeningStartsAFreshMirror)
{
    processor.applyFromHost (GuiTestProcessor::threeSteps, 0.5f);
    processor.applyFromHost (GuiTestProcessor::continuous, 0.25f);
    editor.reset();
    editor = processor.openEditor();
    addControl (GuiTestProcessor::threeSteps, "three");
    addControl (GuiTestProcessor::continuous, "level");
    addControl (GuiTestProcessor::placeholder, "reserved");
    editor->refresh();

    // The placeholder control logs nothing. The three-step value 0.5 shows as step 1 of steps 0 to
    // 2.
    EXPECT_EQ (log, (Log { "three 1 step 1", "level 2=0.25" }));

    // What the old editor's mirror held is gone: the new one starts from the processor's values.
    editor->queueParameterValue (GuiTestProcessor::other, 0.75f);
    editor.reset();
    editor = processor.openEditor();
    ASSERT_NE (processor.getParameter (GuiTestProcessor::other), 0.75f);
    EXPECT_EQ (editor->mirrorEntry (GuiTestProcessor::other).value, processor.getParameter (GuiTestProcessor::other));
}

TEST_F (Editor, TheProcessorsOpeningValuesNeverOverwriteAChangeReportedMeanwhile)
{
    // A change applied while the editor opens is reported before the processor's opening value of it
    // reaches the mirror: the newer value stays, and the index is delivered once.
    editor.reset();
    // Built directly, so the seeds below arrive after the queued change instead of as part of
    // opening.
    editor = std::make_unique<AudioEditorHelpers> (processor, GuiTestProcessor::artwork());
    addControl (GuiTestProcessor::continuous, "level");
    editor->queueParameterValue (GuiTestProcessor::continuous, 0.9f);
    // The seed for an index that already has a reported change is dropped, while the seed for
    // other, which has none, still lands at 0.3.
    editor->seedParameterValue (GuiTestProcessor::continuous, 0.1f);
    editor->seedParameterValue (GuiTestProcessor::other, 0.3f);

    editor->refresh();
    EXPECT_EQ (log, Log { "level 2=0.9" });
    EXPECT_EQ (editor->mirrorEntry (GuiTestProcessor::other).value, 0.3f);
}

TEST_F (Editor, TenChangesBetweenTwoTicksArriveAsTenNotificationsOfTheLatestValue)
{
    // Drains the opening values before the control exists, so the log starts empty.
    editor->refresh(); // the opening values
    addControl (GuiTestProcessor::continuous, "level");

    // Ten host values, each applied by a drain of its own (a processing call each).
    for (int i = 1; i <= 10; ++i)
        processor.applyFromHost (GuiTestProcessor::continuous, 0.05f * (float) i);

    editor->refresh();
    // The queue keeps all ten index entries, but each delivery reads the mirror, which holds the
    // last value, 0.05 × 10 = 0.5.
    EXPECT_EQ (log, Log (10, "level 2=0.5"));
}

TEST_F (Editor, AFullQueueDropsTheIndexButTheMirrorKeepsTheValue)
{
    editor->refresh();
    auto& level = addControl (GuiTestProcessor::continuous, "level");
    juce::ignoreUnused (level);

    // Fills the queue to capacity with an index that has no control.
    for (int i = 0; i < EditorChangeQueue::capacity; ++i)
        editor->queueParameterValue (GuiTestProcessor::other, 0.1f);

    // No room is left for the index, but the mirror is still written, so the value is not lost.
    editor->queueParameterValue (GuiTestProcessor::continuous, 0.7f);
    EXPECT_EQ (editor->mirrorEntry (GuiTestProcessor::continuous).value, 0.7f);
    editor->refresh();
    EXPECT_TRUE (log.empty());

    // The earlier refresh drained the queue, so this index fits again.
    editor->queueParameterValue (GuiTestProcessor::continuous, 0.8f);
    editor->refresh();
    EXPECT_EQ (log, Log { "level 2=0.8" });
}

TEST_F (Editor, AStepWriteSendsStepOverStepsAndExactlyOneForTheTopStep)
{
    // A non-top step sends step / steps, so step 1 of three steps sends 1/3, while the top step
    // sends exactly 1.0 rather than 2/3.
    struct Case { int index, step; float sent; };
    const Case cases[] = {
        { GuiTestProcessor::twoSteps, 1, 1.0f }, { GuiTestProcessor::twoSteps, 0, 0.0f },
        { GuiTestProcessor::threeSteps, 2, 1.0f }, { GuiTestProcessor::threeSteps, 1, 1.0f / 3.0f },
    };

    for (const auto& c : cases)
    {
        GestureListener host;
        auto* parameter = processor.getParameters()[c.index];
        // The listener is attached only around the write, so only this write's notifications are
        // counted.
        parameter->addListener (&host);
        editor->setParameterStep (c.index, c.step);
        parameter->removeListener (&host);

        EXPECT_EQ (processor.getParameter (c.index), c.sent) << c.index << " step " << c.step;
        EXPECT_EQ (host.values, std::vector<float> { c.sent });
        EXPECT_TRUE (editor->mirrorEntry (c.index).isStep);
        EXPECT_EQ (editor->mirrorEntry (c.index).step, c.step);
    }
}

TEST_F (Editor, AWriteNotifiesEveryControlOfTheParameterInOrderWithinTheCall)
{
    addControl (GuiTestProcessor::continuous, "first");
    addControl (GuiTestProcessor::other, "elsewhere");
    addControl (GuiTestProcessor::continuous, "second");

    editor->setParameterValue (GuiTestProcessor::continuous, 0.5f);
    // Only controls of the written index are told, in the order they were added, before the call
    // returns.
    EXPECT_EQ (log, (Log { "first 2=0.5", "second 2=0.5" }));
    EXPECT_EQ (processor.getParameter (GuiTestProcessor::continuous), 0.5f);
}

TEST_F (Editor, GesturesOpenAndCloseTheHostsGesture)
{
    GestureListener host;
    processor.getParameters()[GuiTestProcessor::continuous]->addListener (&host);
    editor->beginGesture (GuiTestProcessor::continuous);
    editor->endGesture (GuiTestProcessor::continuous);
    processor.getParameters()[GuiTestProcessor::continuous]->removeListener (&host);
    EXPECT_EQ (host.gestures, (std::vector<bool> { true, false }));
}

TEST_F (Editor, EveryWriteSitsInAGestureOfItsOwnOfAnOpenOneOrOfTheGroup)
{
    constexpr int a = GuiTestProcessor::continuous, b = GuiTestProcessor::other;

    {
        HostLog host (processor, { a, b });
        editor->setParameterValue (a, 0.5f);
        // A write outside any gesture is wrapped in a begin and end of its own.
        EXPECT_EQ (host.entries, (Log { "begin 2", "2=0.5", "end 2" })) << "a lone write";
    }
    {
        HostLog host (processor, { a, b });
        editor->beginGesture (a);
        editor->setParameterValue (a, 0.25f);
        editor->setParameterValue (a, 0.75f);
        editor->endGesture (a);
        EXPECT_EQ (host.entries, (Log { "begin 2", "2=0.25", "2=0.75", "end 2" })) << "a drag's gesture";
    }
    {
        HostLog host (processor, { a, b });
        {
            // Each parameter's gesture begins at its first write inside the outermost group. All
            // of them end when that group is destroyed, in the order they began (2, then 4).
            GestureGroup outer (*editor);
            editor->setParameterValue (a, 0.5f);
            {
                GestureGroup inner (*editor);
                editor->setParameterValue (b, 0.5f);
                editor->setParameterValue (a, 0.25f);
            }
            EXPECT_EQ (host.count ("end 2"), 0) << "only the outermost group ends its gestures";
        }
        EXPECT_EQ (host.entries, (Log { "begin 2", "2=0.5", "begin 4", "4=0.5", "2=0.25", "end 2", "end 4" }));
        EXPECT_FALSE (editor->isInGesture (a));
        EXPECT_FALSE (editor->isInGesture (b));
    }
}

TEST_F (Editor, TheTickTicksTimerSlavesInOrderAfterDeliveringAndStartShowsTheTip)
{
    struct TipReader : EventHandler
    {
        using EventHandler::EventHandler;
        void respond (const Event& e) override { text = e.getString(); }
        juce::String text;
    } tips (editor->getGuiDispatcher());
    tips.subscribe (EventKinds::statusText);

    // The slaves are registered before the control, yet the control logs first, because refresh
    // delivers changes before ticking the slaves, and the slaves tick in registration order.
    Slave a (*editor, log, "a"), b (*editor, log, "b");
    addControl (GuiTestProcessor::continuous, "level");
    editor->refresh();
    ASSERT_EQ (log.size(), 3u);
    EXPECT_TRUE (log[0].startsWith ("level 2="));
    EXPECT_EQ (log[1], "a");
    EXPECT_EQ (log[2], "b");

    // The tip is queued on the GUI dispatcher and reaches the reader only when the queue is
    // delivered.
    editor->getGuiDispatcher().deliverQueued();
    EXPECT_EQ (tips.text, "tip");
}

// A control that goes before the editor (a child the window replaces) is no longer ticked.
TEST_F (Editor, ATimerSlaveDestroyedBeforeTheEditorIsNoLongerTicked)
{
    Slave kept (*editor, log, "kept");
    {
        // Leaving this scope destroys the slave, which must remove it from the editor's ticks.
        Slave gone (*editor, log, "gone");
    }
    editor->refresh();
    EXPECT_EQ (log, (Log { "kept" }));
}

TEST_F (Editor, DisablingAParametersControlsDisablesEachOfThem)
{
    auto& first = addControl (GuiTestProcessor::continuous, "first");
    auto& second = addControl (GuiTestProcessor::continuous, "second");
    editor->setParameterControlsEnabled (GuiTestProcessor::continuous, false);
    EXPECT_FALSE (first.isEnabled());
    EXPECT_FALSE (second.isEnabled());
}

TEST_F (Editor, PaintsTheBackgroundArtwork)
{
    const auto snapshot = editor->createComponentSnapshot (editor->getLocalBounds());
    const auto& background = editor->getBackground().getImage().getImage();

    for (auto [x, y] : { std::pair { 0, 0 }, { 340, 20 }, { 100, 300 }, { 524, 632 } })
        EXPECT_EQ (snapshot.getPixelAt (x, y).getARGB(), background.getPixelAt (x, y).getARGB()) << x << ", " << y;
}

namespace
{
    // Gives the editor a RecordingPointer whose workArea tests set as the screen. The fixture also
    // provides a temporary path for a zoom settings file.
    struct ZoomedEditor : Editor
    {
        RecordingPointer* pointer = nullptr;
        juce::TemporaryFile folder;
        juce::File settings = folder.getFile().getChildFile ("zoom.settings");

        ZoomedEditor()
        {
            auto recording = std::make_unique<RecordingPointer>();
            // The raw pointer is taken before ownership moves to the editor.
            pointer = recording.get();
            editor->setPointer (std::move (recording));
        }

        // Removes whatever the test created at the temporary path, a folder included.
        ~ZoomedEditor() override { folder.getFile().deleteRecursively(); }

        // mat00 is the transform's x scale.
        float shownScale() const { return editor->getTransform().mat00; }
    };
}

TEST_F (ZoomedEditor, ShowsTheHostsScaleTimesTheZoomWithEveryControlInItsPlace)
{
    auto& control = addControl (GuiTestProcessor::continuous, "c");
    control.setBounds (40, 50, 30, 20);

    editor->setScaleFactor (2.0f);
    EXPECT_FLOAT_EQ (shownScale(), 2.0f);
    editor->setZoom (150);
    // Host scale 2 × zoom 150 % gives 3. Bounds stay at the design size because the transform does
    // the scaling, so local (40, 50) appears at global (120, 150).
    EXPECT_FLOAT_EQ (shownScale(), 3.0f);
    EXPECT_EQ (editor->getZoom(), 150);
    EXPECT_FLOAT_EQ (editor->getHostScale(), 2.0f);

    EXPECT_EQ (editor->getLocalBounds(), juce::Rectangle<int> (525, 633)) << "the design size";
    EXPECT_EQ (control.getBounds(), juce::Rectangle<int> (40, 50, 30, 20));
    EXPECT_EQ (editor->localPointToGlobal (juce::Point<int> (40, 50)), juce::Point<int> (120, 150));

    editor->setZoom (110);
    // 110 is not one of the menu's zoom steps, so the zoom stays at 150.
    EXPECT_EQ (editor->getZoom(), 150) << "not a step";
}

TEST_F (ZoomedEditor, AZoomWhoseWindowWouldNotFitTheScreenStepsDownAndItsMenuItemIsGreyedOut)
{
    pointer->workArea = { 0, 0, 1280, 1000 };
    // With the 525 × 633 design, 175 % is about 1108 rows tall, more than the 1000 available,
    // while 150 % is about 950, so the zoom falls to 150. Every larger item is disabled.
    editor->setZoom (200);
    EXPECT_EQ (editor->getZoom(), 150);
    EXPECT_FLOAT_EQ (shownScale(), 1.5f);

    std::vector<std::tuple<int, bool, bool>> items;   // id, enabled, ticked
    const auto menu = editor->createZoomMenu();   // the iterator only refers to it
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
        if (! it.getItem().isSectionHeader)
            items.emplace_back (it.getItem().itemID, it.getItem().isEnabled, it.getItem().isTicked);

    const std::vector<std::tuple<int, bool, bool>> expected {
        { 100, true, false }, { 125, true, false }, { 150, true, true }, { 175, false, false },
        { 200, false, false }, { 250, false, false }, { 300, false, false } };
    EXPECT_EQ (items, expected);

    pointer->workArea = { 0, 0, 3840, 2160 };
    // Changing the scale re-checks the wanted 200 %, which gives 1050 × 1266 and fits this screen.
    editor->setScaleFactor (1.0f);
    EXPECT_EQ (editor->getZoom(), 200) << "the wanted zoom again, on a screen where it fits";
}

TEST_F (ZoomedEditor, TheZoomChosenIsWrittenToTheSettingAndTheNextEditorOpensAtIt)
{
    // Without a stored value the zoom starts at 100; setZoom writes the chosen value to the file.
    editor->useZoomSetting (std::make_unique<ZoomSetting> (settings));
    EXPECT_EQ (editor->getZoom(), 100);
    editor->setZoom (175);
    editor.reset();

    editor = processor.openEditor();
    // The new editor also gets a recording pointer, so its screen check does not use the real
    // display.
    editor->setPointer (std::make_unique<RecordingPointer>());
    editor->useZoomSetting (std::make_unique<ZoomSetting> (settings));
    EXPECT_EQ (editor->getZoom(), 175);
    EXPECT_FLOAT_EQ (shownScale(), 1.75f);
}

TEST_F (ZoomedEditor, ASettingThatCannotBeWrittenIsReportedAndTheZoomStillApplies)
{
    ControlTesting::TextLog errors (editor->getGuiDispatcher(), EventKinds::errorMessage);
    // Putting a file at the folder path leaves the settings file without a folder it can be
    // written into.
    ASSERT_TRUE (folder.getFile().replaceWithText ("a file where the folder should be"));
    editor->useZoomSetting (std::make_unique<ZoomSetting> (settings));

    editor->setZoom (125);
    EXPECT_FLOAT_EQ (shownScale(), 1.25f);
    const auto texts = errors.delivered();
    ASSERT_EQ (texts.size(), 1u);
    // Exactly one error message is delivered, and the zoom still applied above.
    EXPECT_TRUE (texts[0].contains ("window size could not be remembered")) << texts[0];
}
