// The product's window on a real processor: where every control sits, which controls the speed
// type and the MIDI choices enable, the show-current-wave button, the curve buttons, and the host
// gestures its controls' writes sit in.

#include "../MessageLoop.h"
#include "../gui/ControlTesting.h"
#include "../HostLog.h"
#include "events/EventKinds.h"
#include "gui/AudioControl.h"
#include "gui/Button.h"
#include "gui/ButtonRow.h"
#include "gui/Knob.h"
#include "gui/Label.h"
#include "gui/Menu.h"
#include "gui/MessageScreen.h"
#include "gui/Splash.h"
#include "gui/SplashClickArea.h"
#include "gui/Switch.h"
#include "gui/Control.h"
#include "gui/TipView.h"
#include "plugineditor/AudioEditor.h"
#include "processor/AudioProcessor.h"
#include "processor/ParameterLayout.h"
#include "../waveeditor/WaveControlTesting.h"
#include "waveeditor/WaveHistory.h"
#include "waveeditor/WaveTransforms.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <set>
#include <string>
#include <typeinfo>
#include <utility>

namespace
{
    using Parameters = ParameterLayout;

    // Searches only the background's direct children and returns the first AudioControl bound to
    // the given parameter index, or nullptr when none is; a control nested inside another child is
    // never found.
    juce::Component* findControl (AudioEditorBase& editor, int index)
    {
        for (auto* child : editor.getBackground().getChildren())
            if (auto* control = dynamic_cast<AudioControl*> (child); control != nullptr && control->getParameterIndex() == index)
                return child;
        return nullptr;
    }

    // Each test gets a fresh processor and an editor made by it; the editor is declared after the
    // processor, so it is destroyed first.
    struct AudioEditorTest : testing::Test
    {
        AudioProcessor processor;
        std::unique_ptr<AudioEditor> editor { static_cast<AudioEditor*> (processor.createEditor()) };

        // Applies anything the editor has pending before a test looks at it; as
        // TheRulesAlsoFollowWhatTheHostSets shows, queued parameter steps reach the controls only
        // through refresh.
        AudioEditorTest() { editor->refresh(); }

        // Collects direct children of the background that have the given type, in child order, so
        // front() is the earliest-added one; buttons held inside the ButtonRow are the row's
        // children and are not returned here.
        template <typename Type>
        std::vector<Type*> onBackground()
        {
            std::vector<Type*> found;
            for (auto* child : editor->getBackground().getChildren())
                if (auto* typed = dynamic_cast<Type*> (child))
                    found.push_back (typed);
            return found;
        }

        juce::Component* controlOf (int index) { return findControl (*editor, index); }

        // The reference cast throws std::bad_cast if the control for this index is not a Menu,
        // which fails the calling test.
        Menu& menuOf (int index) { return dynamic_cast<Menu&> (*controlOf (index)); }

        // The two splash click areas are told apart only by width: 56 for the company logo and 90
        // for the product logo in the layout test.
        SplashClickArea* clickAreaOfWidth (int width)
        {
            for (auto* area : onBackground<SplashClickArea>())
                if (area->getWidth() == width)
                    return area;
            return nullptr;
        }

        // The about screen is looked for among the editor's own children, not the background's,
        // because it covers the whole editor.
        Splash* aboutScreen()
        {
            for (auto* child : editor->getChildren())
                if (auto* splash = dynamic_cast<Splash*> (child))
                    return splash;
            return nullptr;
        }
    };

    // Components that are not a Control yield an empty tip; since every string starts with the
    // empty string, cases with an empty tipStart pass whatever the tip is.
    juce::String tipOf (juce::Component* c)
    {
        auto* control = dynamic_cast<Control*> (c);
        return control != nullptr ? control->getTip() : juce::String();
    }
}

TEST_F (AudioEditorTest, EveryControlSitsInItsPlaceWithItsTip)
{
    // The only Button placed directly on the background is the show-wave button; the curve buttons
    // sit in their row and are not counted here.
    auto* showWave = onBackground<Button>().empty() ? nullptr : onBackground<Button>().front();
    auto* tips = onBackground<TipView>().empty() ? nullptr : onBackground<TipView>().front();
    auto* link = onBackground<juce::HyperlinkButton>().empty() ? nullptr : onBackground<juce::HyperlinkButton>().front();

    // Expected bounds are relative to the background, the parent of each control; an empty
    // tipStart accepts any tip.
    const struct
    {
        const char* what;
        juce::Component* control;
        juce::Rectangle<int> bounds;
        const char* tipStart;
    } cases[] = {
        { "Midi In", controlOf (Parameters::midiIn), { 371, 138, 84, 15 }, "We recommend selecting \"In From Host\"" },
        { "Midi In Channel", controlOf (Parameters::midiInChannel), { 455, 138, 35, 15 }, "Select the MIDI In channel." },
        { "Midi In Octave", controlOf (Parameters::midiInOctave), { 371, 155, 84, 15 }, "Select the note that will trigger" },
        { "Midi In Note", controlOf (Parameters::midiInNote), { 455, 155, 35, 15 }, "Select the note that will trigger" },
        { "Speed Type", controlOf (Parameters::speedType), { 371, 54, 84, 15 }, "Set the tempo in musical units" },
        { "Loop Length", controlOf (Parameters::loopLength), { 371, 74, 84, 15 }, "" },
        { "Used Wave", controlOf (Parameters::usedWave), { 371, 34, 60, 15 }, "" },
        { "show wave", showWave, { 435, 34, 17, 16 }, "Show current wave in waveform editor." },
        { "Speed", controlOf (Parameters::speed), { 451, 33, 47, 57 }, "" },
        { "Mix", controlOf (Parameters::mix), { 406, 211, 47, 57 }, "Set the balance between the processed" },
        { "Visible Wave", controlOf (Parameters::visibleWave), { 20, 16, 16, 150 }, "" },
        { "Oscilloscope Zoom", controlOf (Parameters::oscilloscopeZoom), { 307, 16, 19, 19 }, "Click and move mouse up/down" },
        { "company logo", clickAreaOfWidth (56), { 441, 579, 56, 32 }, "" },
        { "product logo", clickAreaOfWidth (90), { 346, 526, 90, 21 }, "" },
        { "tip area", tips, { 335, 378, 162, 99 }, "" },
    };

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // Stops at the first missing control, since the following lines dereference it.
        ASSERT_NE (c.control, nullptr);
        EXPECT_EQ (c.control->getBounds(), c.bounds);
        EXPECT_TRUE (c.control->isVisible());
        EXPECT_TRUE (tipOf (c.control).startsWith (c.tipStart)) << tipOf (c.control);
    }

    ASSERT_NE (link, nullptr);
    EXPECT_EQ (link->getPosition(), juce::Point<int> (332, 595));
    EXPECT_EQ (link->getHeight(), 14);
    // The width is only bounded, so the link may size itself to its text.
    EXPECT_GT (link->getWidth(), 60);
    EXPECT_LT (link->getWidth(), 130);   // fitted to the text, not stretched
    EXPECT_EQ (link->getButtonText(), "Check for updates");
    // toString (true) includes the query parameters in the compared text.
    EXPECT_EQ (link->getURL().toString (true),
               "https://www.vostrelle.com/web_app.py?page_name=update&product=orvanta&version=2.3.1");

    auto* splash = aboutScreen();
    ASSERT_NE (splash, nullptr);
    // The about screen spans the entire editor and stays hidden until it is asked for.
    EXPECT_EQ (splash->getBounds(), editor->getLocalBounds());
    EXPECT_FALSE (splash->isVisible());
}

TEST_F (AudioEditorTest, OnlyTheCurveEditorTakesTheKeysAndNoControlTakesThemByAClick)
{
    std::vector<std::string> takers;
    // Held in a std::function so the lambda can call itself to walk the whole component tree below
    // the editor.
    std::function<void (juce::Component&)> visit = [&] (juce::Component& parent)
    {
        for (auto* c : parent.getChildren())
        {
            // MessageScreen components are left out of the count; typeid of the dereferenced
            // pointer names the dynamic type, since Component is polymorphic.
            if (c->getWantsKeyboardFocus() && dynamic_cast<MessageScreen*> (c) == nullptr)
                takers.push_back (typeid (*c).name());


            visit (*c);
        }
    };

    visit (*editor);
    // Exactly one component may want keyboard focus, and it must be the WaveControl; none or a
    // second one fails.
    EXPECT_EQ (takers, std::vector<std::string> { typeid (WaveControl).name() });

    // A click on a menu or a knob must not move keyboard focus away from the curve editor.
    for (auto* menu : onBackground<Menu>())
        EXPECT_FALSE (menu->getMouseClickGrabsKeyboardFocus());
    for (auto* knob : onBackground<Knob>())
        EXPECT_FALSE (knob->getMouseClickGrabsKeyboardFocus());
}

TEST_F (AudioEditorTest, TheMenusHoldTheirItemsAndTheSwitchLiesOverEverythingAddedBeforeIt)
{
    // Item indices are zero-based: index 4 is the fifth speed type and index 17 the eighteenth
    // loop length.
    EXPECT_EQ (menuOf (Parameters::speedType).getNumItems(), 7);
    EXPECT_EQ (menuOf (Parameters::speedType).getItemText (4), "Hertz Retrig.");
    EXPECT_EQ (menuOf (Parameters::loopLength).getItemText (17), "32 Bars");
    EXPECT_EQ (menuOf (Parameters::usedWave).getItemText (9), "Wave 10");
    EXPECT_EQ (menuOf (Parameters::midiInChannel).getNumItems(), 17);
    EXPECT_EQ (menuOf (Parameters::midiInOctave).getItemText (1), "Octave -2");
    EXPECT_EQ (menuOf (Parameters::midiInNote).getItemText (11), "B");

    auto& children = editor->getBackground().getChildren();
    // A later index in the child list means added later and painted above, so the wave switch lies
    // over the mix knob.
    EXPECT_GT (children.indexOf (controlOf (Parameters::visibleWave)), children.indexOf (controlOf (Parameters::mix)));
}

TEST_F (AudioEditorTest, WithoutSystemMidiInputsTheMidiInMenuOffersOnlyTheHostAndItIsEnabled)
{
    // With system MIDI inputs present the menu would list them too, so the single-item expectation
    // only holds on a machine without any.
    if (! processor.getMidiPorts()->getMidiInputNames().isEmpty())
        GTEST_SKIP() << "this machine has MIDI inputs";

    auto& midiIn = menuOf (Parameters::midiIn);
    ASSERT_EQ (midiIn.getNumItems(), 1);
    EXPECT_EQ (midiIn.getItemText (0), "In From Host");
    // The one item is read by position 0 for its text but checked with 1 here, the same
    // ID-is-step-plus-one numbering used with setSelectedId below.
    EXPECT_TRUE (midiIn.isItemEnabled (1));
}

// All cases run in turn on one editor, so each starts from the state the previous case left; the
// writes inside a case are applied in order.
TEST_F (AudioEditorTest, TheSpeedTypeAndTheMidiChoicesEnableOnlyTheControlsThatMeanSomething)
{
    using Steps = std::initializer_list<std::pair<int, int>>;
    const struct
    {
        const char* what;
        Steps writes;
        // For example, "In From Host" writes midiIn 1 then 0, so the final step 0 is a real change
        // and the channel menu must end disabled.
        Steps enabled;   // parameter, 1 for enabled
    } cases[] = {
        { "Hertz Retrig.", { { Parameters::speedType, Parameters::hertzRetrig } }, { { Parameters::speed, 1 }, { Parameters::loopLength, 0 } } },
        { "Pitch -> Rate", { { Parameters::speedType, Parameters::pitchToRate } }, { { Parameters::speed, 0 }, { Parameters::loopLength, 0 } } },
        { "Beat 1-Shot", { { Parameters::speedType, Parameters::beatOneShot } }, { { Parameters::speed, 0 }, { Parameters::loopLength, 1 } } },
        { "In From Host", { { Parameters::midiIn, 1 }, { Parameters::midiIn, 0 } }, { { Parameters::midiInChannel, 0 } } },
        { "a MIDI port", { { Parameters::midiIn, 0 }, { Parameters::midiIn, 1 } }, { { Parameters::midiInChannel, 1 } } },
        { "All Notes", { { Parameters::midiInNote, 3 }, { Parameters::midiInOctave, 0 } }, { { Parameters::midiInNote, 0 } } },
        { "Octave 8, G#", { { Parameters::midiInOctave, 11 }, { Parameters::midiInNote, 8 } }, { { Parameters::midiInNote, 0 } } },
        { "Octave 8, G", { { Parameters::midiInNote, 7 }, { Parameters::midiInOctave, 11 } }, { { Parameters::midiInNote, 1 } } },
        { "Octave 7, B", { { Parameters::midiInNote, 11 }, { Parameters::midiInOctave, 10 } }, { { Parameters::midiInNote, 1 } } },
        { "Octave -2, C", { { Parameters::midiInOctave, 1 }, { Parameters::midiInNote, 0 } }, { { Parameters::midiInNote, 1 } } },
    };

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // setParameterStep takes effect at once: the enabled states are checked straight after,
        // with no refresh or message pumping.
        for (auto [index, step] : c.writes)
            editor->setParameterStep (index, step);

        for (auto [index, enabled] : c.enabled)
        {
            ASSERT_NE (controlOf (index), nullptr);
            // nameOf labels the failure with the parameter's name instead of its bare index.
            EXPECT_EQ (controlOf (index)->isEnabled(), enabled == 1) << Parameters::nameOf (index);
        }
    }
}

TEST_F (AudioEditorTest, TheRulesAlsoFollowWhatTheHostSets)
{
    // Queued steps stand for values set by the host; they do nothing until the refresh below
    // applies them.
    editor->queueParameterStep (Parameters::speedType, Parameters::hertzSynced);
    editor->queueParameterStep (Parameters::midiInOctave, 0);
    editor->refresh();
    // After the refresh the same rules hold: hertzSynced enables speed and disables loop length,
    // and octave step 0 disables the note menu.
    EXPECT_TRUE (controlOf (Parameters::speed)->isEnabled());
    EXPECT_FALSE (controlOf (Parameters::loopLength)->isEnabled());
    EXPECT_FALSE (controlOf (Parameters::midiInNote)->isEnabled());
}

TEST_F (AudioEditorTest, TheShowWaveButtonShowsTheUsedWaveAndSaysSo)
{
    // Records the status texts posted on the GUI dispatcher; the first delivered() drains the
    // default tip posted when the editor opened, so later calls hold only new texts.
    ControlTesting::TextLog texts { editor->getGuiDispatcher(), EventKinds::statusText };
    texts.delivered();   // the default tip
    // Step 2 is the third wave, which is why the expected message says "wave 3".
    editor->setParameterStep (Parameters::usedWave, 2);

    auto* showWave = onBackground<Button>().front();
    showWave->triggerClick();   // runs on the message loop
    std::vector<juce::String> posted;
    // The click is handled on the message loop, so messages are pumped until at least one status
    // text has been delivered.
    pumpMessagesUntil ([&] { posted = texts.delivered(); return ! posted.empty(); });

    // The visible wave follows the used wave in both the editor's mirror entry and the switch
    // position.
    EXPECT_EQ (editor->mirrorEntry (Parameters::visibleWave).step, 2);
    EXPECT_EQ (dynamic_cast<Switch&> (*controlOf (Parameters::visibleWave)).getCurrentPosition(), 2);
    EXPECT_EQ (posted, std::vector<juce::String> { "Show wave 3." });
    EXPECT_EQ (onBackground<TipView>().front()->getText(), "Show wave 3.");
}

TEST_F (AudioEditorTest, TheSpeedKnobShowsTheLfoRate)
{
    // Values are normalised 0 to 1 and not in order, so each write changes the label; the expected
    // texts fit 0.02 Hz × 2^(18 × value), e.g. 0.5 gives 10.24, shown as 10.2Hz, and 1.0 gives
    // 5242.88, shown as 5.24kHz.
    const std::pair<float, const char*> cases[] = { { 0.5f, "10.2Hz" }, { 0.0f, "0.020Hz" }, { 1.0f, "5.24kHz" }, { 0.75f, "231Hz" } };
    auto& speed = dynamic_cast<Knob&> (*controlOf (Parameters::speed));

    for (auto [value, text] : cases)
    {
        editor->setParameterValue (Parameters::speed, value);
        EXPECT_EQ (speed.getValueLabel()->getText(), text) << value;
    }
}

TEST_F (AudioEditorTest, TheDefaultTipNamesTheProductAndItsVersion)
{
    EXPECT_EQ (AudioEditor::defaultTipText(), "Orvanta 2.3.1\n\nClick the Vostrelle logo for additional information.");
    EXPECT_EQ (onBackground<TipView>().front()->getText(), " ");   // until the posted tip is delivered
}

//==============================================================================
namespace
{
    // The curve buttons over a prepared processor whose visible wave is wave 3, holding three points.
    struct CurveButtons : testing::Test
    {
        // button(which) indexes the row's children by these values, so their order must match the
        // row's child order; numButtons counts the ten buttons.
        enum { deleteButton, stepsButton, snapButton, sineButton, triangleButton, randomizeButton,
               earlierButton, laterButton, undoButton, redoButton, numButtons };

        // Wave step 3 is the visible wave throughout; startXs are three point positions below
        // 8192, the wrap width used by the time-shift test.
        static constexpr int visible = 3;
        static constexpr int startXs[] { 10, 4000, 8100 };

        // Wave 0 and the visible wave get identical points, so a test can check wave 0 is left
        // untouched; the y values are 0.25, 0.5 and 0.75, and type 1 marks each slot as used.
        CurveButtons()
        {
            rig.editor->setParameterStep (Parameters::visibleWave, visible);
            for (int wave : { 0, visible })
            {
                rig.clearWave (wave);
                for (int slot = 0; slot < 3; ++slot)
                    rig.setPoint (wave, slot, startXs[slot], 0.25f * (float) (slot + 1), 1);
            }
            rig.settle();
        }

        // Returns the first ButtonRow among the background's direct children, or nullptr when
        // there is none.
        ButtonRow* row() const
        {
            for (auto* child : rig.editor->getBackground().getChildren())
                if (auto* found = dynamic_cast<ButtonRow*> (child))
                    return found;
            return nullptr;
        }

        // The reference cast throws std::bad_cast if the child at that index is not a Button.
        Button& button (int which) const { return dynamic_cast<Button&> (*row()->getChildComponent (which)); }

        // Clicks the button's centre in its own coordinates, with the left button unless other
        // modifiers are passed.
        void click (int which, int mods = Mouse::left)
        {
            Mouse mouse { button (which) };
            mouse.click (button (which).getLocalBounds().getCentre(), mods);
        }

        // Returns a reference into the rig's live state, so reads always see the current points;
        // tests copy it into `before` to keep an earlier state.
        const WaveSnapshot& points (int wave = visible) { return rig.waveState().waves[(size_t) wave]; }

        // Slots with type 0 are empty and skipped; sorting makes the comparison ignore slot order,
        // so right after setup this gives {10, 4000, 8100}.
        std::vector<int> usedXs (int wave = visible)
        {
            std::vector<int> xs;
            for (int slot = 0; slot < WaveSnapshot::numSlots; ++slot)
                if (points (wave).type[(size_t) slot] != 0)
                    xs.push_back (points (wave).x[(size_t) slot]);
            std::sort (xs.begin(), xs.end());
            return xs;
        }

        // Whether the icon is drawn in the product's orange anywhere.
        static bool showsHighlight (Button& b)
        {
            // Only pixels exactly equal to the highlight colour count, so blended edge pixels
            // alone do not make this true.
            const auto face = b.createComponentSnapshot (b.getLocalBounds());
            for (int y = 0; y < face.getHeight(); ++y)
                for (int x = 0; x < face.getWidth(); ++x)
                    if (face.getPixelAt (x, y) == Palette::highlight)
                        return true;
            return false;
        }

        WaveControlTesting::Rig rig;
    };
}

TEST_F (CurveButtons, StandInOneColumnUnderTheZoomIconInTheirGroupsWithTheirTips)
{
    const struct
    {
        // top and height are in background coordinates; every button shares the zoom control's
        // column at x 307, width 19.
        int top, height;   // window pixels
        bool toggles;
        // The larger gaps mark the groups: delete ends at 70 and steps starts at 86, a 16-pixel
        // gap, while sine ends at 168 and triangle starts at 172, a 4-pixel gap.
        const char* tip;
    } cases[] = {
        { 51, 19, false, "Delete points." },
        { 86, 24, true, "Activate steps drawing." },
        { 114, 19, true, "Snap to waveform grid when moving a point. You can hold SHIFT while moving a point to "
                         "temporarily inverse this setting." },
        { 149, 19, false, "Select classic analog waveform: Sine" },
        { 172, 19, false, "Select classic analog waveform: Triangle" },
        { 195, 19, false, "Randomize waveform points. The randomized waveform will contain the same number of points "
                          "as the current waveform.\n\nIf snapping to waveform grid is activated, the randomized "
                          "points will snap to the grid." },
        { 230, 19, false, "Move up in time.\n\nSHIFT-click for more precise adjustments." },
        { 253, 19, false, "Move down in time.\n\nSHIFT-click for more precise adjustments." },
        { 288, 19, false, "Undo waveform changes." },
        { 311, 19, false, "Redo waveform changes." },
    };

    ASSERT_NE (row(), nullptr);
    ASSERT_EQ (row()->getNumChildComponents(), numButtons);
    auto& background = rig.editor->getBackground();

    for (int i = 0; i < numButtons; ++i)
    {
        SCOPED_TRACE (i);
        auto& b = button (i);
        // The buttons sit inside the row, so their bounds are converted into the background's
        // coordinates before comparing.
        EXPECT_EQ (background.getLocalArea (&b, b.getLocalBounds()), juce::Rectangle<int> (307, cases[i].top, 19, cases[i].height));
        EXPECT_TRUE (b.isVisible());
        EXPECT_EQ (b.getClickingTogglesState(), cases[i].toggles);
        EXPECT_EQ (b.getTip(), cases[i].tip);
    }

    // Under the zoom icon, right of the curve editor, and over it so that its last column does not hide them.
    auto& children = background.getChildren();
    EXPECT_GT (children.indexOf (row()), children.indexOf (rig.view));
    // The row may start on the view's last pixel column, which is why it must also come after the
    // view in child order.
    EXPECT_GE (row()->getX(), rig.view->getRight() - 1);
}

TEST_F (CurveButtons, DeleteClearsOnlyTheVisibleWaveAndUndoAndRedoTakeItBackAndAgain)
{
    // A copy, so it keeps the points from before the delete.
    const auto before = points();
    click (deleteButton);
    EXPECT_TRUE (usedXs().empty());
    // Wave 0 holds the same points as the visible wave did and must keep them.
    EXPECT_EQ (usedXs (0), std::vector<int> (std::begin (startXs), std::end (startXs)));

    click (undoButton);
    EXPECT_TRUE (WaveHistory::equal (points(), before));
    click (redoButton);
    EXPECT_TRUE (usedXs().empty());
}

TEST_F (CurveButtons, EarlierAndLaterMoveTheWholeWaveAndShiftMovesItFinely)
{
    const auto shift = Mouse::left | Mouse::shift;
    const struct
    {
        const char* what;
        int button, mods, delta;
    } cases[] = {
        { "earlier", earlierButton, Mouse::left, -512 },
        { "earlier, SHIFT", earlierButton, shift, -32 },
        { "later", laterButton, Mouse::left, 512 },
        { "later, SHIFT", laterButton, shift, 32 },
    };

    // The cases run one after another, so the shifts add up; each expectation is built from the
    // points as they are just before its click.
    for (auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        auto expected = usedXs();
        for (auto& x : expected)
            x = (x + c.delta + 8192) % 8192;
        // Wrapping can move a point from one end to the other, so the expectation is re-sorted
        // before it is compared with usedXs().
        std::sort (expected.begin(), expected.end());

        click (c.button, c.mods);
        EXPECT_EQ (usedXs(), expected);
    }
}

TEST_F (CurveButtons, SineAndTriangleReplaceTheVisibleWaveAndRandomizeKeepsItsNumberOfPoints)
{
    const auto before = points();
    const std::pair<int, WaveSnapshot (*) (WaveSnapshot)> shapes[] = { { sineButton, WaveTransforms::sine },
                                                                       { triangleButton, WaveTransforms::triangle } };
    for (auto [which, shape] : shapes)
    {
        // The expected shape is computed from the points just before its click, so the triangle is
        // applied to the sine result, as the button does.
        const auto expected = shape (points());
        click (which);
        EXPECT_TRUE (WaveHistory::equal (points(), expected)) << which;
    }

    // Two undos step back past both shapes to the prepared points.
    click (undoButton);
    click (undoButton);
    ASSERT_TRUE (WaveHistory::equal (points(), before));
    click (randomizeButton);
    // Randomize keeps the count of points, three here, but must change the wave.
    EXPECT_EQ (usedXs().size(), std::size (startXs));
    EXPECT_FALSE (WaveHistory::equal (points(), before));
    EXPECT_EQ (usedXs (0), std::vector<int> (std::begin (startXs), std::end (startXs))) << "only the visible wave changes";
}

TEST_F (CurveButtons, TheTogglesFlipTheirSwitchAndFollowItWhenTheCurveEditorFlipsIt)
{
    const struct
    {
        const char* what;
        int button;
        // A pointer to the flag member of WaveState, read through the rig's live state for each
        // case.
        bool WaveState::*isOn;
        std::function<void (WaveControl&)> flip;
    } cases[] = {
        { "steps drawing", stepsButton, &WaveState::stepsDrawing, [] (WaveControl& c) { c.toggleStepsDrawing(); } },
        { "snap", snapButton, &WaveState::snapToGrid, [] (WaveControl& c) { c.toggleSnap(); } },
    };

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        auto& b = button (c.button);
        auto& isOn = rig.waveState().*(c.isOn);
        ASSERT_FALSE (isOn);
        ASSERT_FALSE (b.getToggleState());

        click (c.button);
        // The click's change reaches the state and the button only once the dispatcher's queued
        // events are delivered.
        rig.editor->getGuiDispatcher().deliverQueued();
        EXPECT_TRUE (isOn);
        EXPECT_TRUE (b.getToggleState());

        EXPECT_TRUE (showsHighlight (b));

        // A flip made by the curve editor itself does not change the button until its queued event
        // is delivered.
        c.flip (*rig.view);
        EXPECT_TRUE (b.getToggleState()) << "until the event arrives";
        rig.editor->getGuiDispatcher().deliverQueued();
        EXPECT_FALSE (isOn);
        EXPECT_FALSE (b.getToggleState());
        EXPECT_FALSE (showsHighlight (b));

        // After this second flip steps drawing is on again, and snap likewise ends the loop
        // switched on.
        c.flip (*rig.view);
        rig.editor->getGuiDispatcher().deliverQueued();
        EXPECT_TRUE (b.getToggleState());
    }

    // A new window starts with the switches as they are.
    rig.view->toggleStepsDrawing();
    // The new editor replaces the old one, so the view has to be looked up again: the old view
    // belonged to the deleted editor.
    rig.editor.reset (static_cast<AudioEditorBase*> (rig.processor.createEditor()));
    rig.view = rig.findView();
    EXPECT_FALSE (button (stepsButton).getToggleState());
    EXPECT_TRUE (button (snapButton).getToggleState());
}

//==============================================================================
namespace
{
    // The parameters whose values the host heard.
    std::set<int> writtenIn (const std::vector<juce::String>& entries)
    {
        // Only entries with '=' are writes; getIntValue reads the leading number, so an entry like
        // "12=0.5" counts as parameter 12, while "begin 12" and "end 12" are skipped.
        std::set<int> written;

        for (const auto& entry : entries)
            if (entry.containsChar ('='))
                written.insert (entry.getIntValue());

        return written;
    }

    // The curve buttons' prepared window, with the host listening to every parameter.
    struct HostGestures : CurveButtons
    {
        // Constructed after the CurveButtons constructor has run, so the preparation's writes are
        // never logged and only the test's own actions appear.
        HostLog host { rig.processor };

        template <typename Type>
        Type& control (int index) { return dynamic_cast<Type&> (*findControl (*rig.editor, index)); }
    };
}

TEST_F (HostGestures, AMenuChoiceASwitchClickAWheelTurnAndACurveCommandWriteOnlyInsideOneGesturePerParameter)
{
    auto& menu = control<Menu> (Parameters::speedType);
    auto& waveSwitch = control<Switch> (Parameters::visibleWave);
    auto& knob = control<Knob> (Parameters::mix);
    // Builds a predicate that allows writes to one parameter only.
    const auto only = [] (int parameter) { return [parameter] (int index) { return index == parameter; }; };

    const struct
    {
        const char* what;
        std::function<void()> act;
        std::function<bool (int)> mayWrite;
    } cases[] = {
        { "Sine", [&] { click (sineButton); },
          [] (int index) { return Parameters::isPointParameter (index) && Parameters::pointAt (index).wave == visible; } },
        { "a menu choice", [&] {
              // Menu IDs are step plus one, so this selects the hertzSynced step.
              menu.setSelectedId (Parameters::hertzSynced + 1);   // notifies on the message loop, as a pick does
              pumpMessagesUntil ([&] { return ! host.entries.empty(); });
          }, only (Parameters::speedType) },
        // Position 6 of the switch: 15 pixels a position.
        { "a switch click", [&] { Mouse (waveSwitch).click ({ 8, 6 * 15 + 5 }); }, only (Parameters::visibleWave) },
        { "a wheel turn", [&] { knob.mouseWheelMove (Mouse::eventAt (knob, { 20, 20 }), { 0.0f, -0.5f, false, false, false }); },
          only (Parameters::mix) },
    };

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // Cleared for each case, so every case is judged only by the writes its own action caused.
        host.entries.clear();
        c.act();
        const auto written = writtenIn (host.entries);
        // Each action must reach the host with at least one write.
        EXPECT_FALSE (written.empty());

        for (const int index : written)
        {
            SCOPED_TRACE (Parameters::nameOf (index));
            EXPECT_TRUE (c.mayWrite (index));
            EXPECT_TRUE (host.writesSitInGestures (index));
            // Exactly one begin per written parameter: one gesture holds all of its writes in this
            // action.
            EXPECT_EQ (host.count ("begin " + juce::String (index)), 1);
        }
    }
}

// One edit in the host, not scattered ones: no gesture of the command ends before its last write.
TEST_F (HostGestures, ACurveCommandKeepsTheGesturesOfAllItsParametersOpenUntilItEnds)
{
    click (sineButton);
    // Points at the first ending gesture, or at the log's end when no gesture ended.
    const auto firstEnd = std::find_if (host.entries.begin(), host.entries.end(),
                                        [] (const juce::String& e) { return e.startsWith ("end "); });

    // Everything after the first end must also be an end, so no write or new begin follows it.
    EXPECT_TRUE (std::all_of (firstEnd, host.entries.end(), [] (const juce::String& e) { return e.startsWith ("end "); }))
        << "a gesture ended before the command's last write";
    // More than one begin before the first end means the gestures of several parameters were open
    // together.
    EXPECT_GT (std::count_if (host.entries.begin(), firstEnd, [] (const juce::String& e) { return e.startsWith ("begin "); }), 1);
}
