// The built Orvanta2.so's editor in a real X11 window, opened by the project's own VST 2 host as
// a Linux host opens it. Needs a display (labelled "display"; scripts/test.sh gives it Xvfb).

#include "Vst2Plugin.h"
#include "X11EditorWindow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <X11/Xlib.h>   // last: its macros clash with gtest's names

namespace
{
    constexpr const char* pluginPath = ORVANTA_VST2_PLUGIN;
    constexpr int maxIdles = 500;

    std::unique_ptr<Vst2Plugin> loadPlugin()
    {
        std::string error;
        auto plugin = Vst2Plugin::load (pluginPath, {}, error);
        EXPECT_NE (plugin, nullptr) << error;
        return plugin;
    }

    // Idles the editor until its window is mapped at the expected size; false if it never is.
    bool idleUntilShown (X11EditorWindow& window, X11EditorWindow::Size expected)
    {
        for (int i = 0; i < maxIdles; ++i)
        {
            const auto shown = window.shownEditorSize();
            if (shown.width == expected.width && shown.height == expected.height)
                return true;
            window.idle();
        }
        return false;
    }

    struct ScreenRect
    {
        int x = 0, y = 0, width = 0, height = 0;
    };

    // A mapped top-level window other than the host's own: the plug-in's popup menu (JUCE also
    // maps a window of 1 × 1 pixel of its own).
    std::optional<ScreenRect> popupWindow (unsigned long hostWindow)
    {
        Display* display = XOpenDisplay (nullptr);
        if (display == nullptr)
            return std::nullopt;

        Window root = 0, parent = 0, *children = nullptr;
        unsigned int count = 0;
        std::optional<ScreenRect> found;

        if (XQueryTree (display, DefaultRootWindow (display), &root, &parent, &children, &count) != 0)
            for (unsigned int i = 0; i < count; ++i)
            {
                XWindowAttributes a {};
                if (children[i] != hostWindow && XGetWindowAttributes (display, children[i], &a) != 0
                    && a.map_state == IsViewable && a.width > 1 && a.height > 1)
                    found = ScreenRect { a.x, a.y, a.width, a.height };
            }

        if (children != nullptr)
            XFree (children);
        XCloseDisplay (display);
        return found;
    }

    // Idles the editor until its popup menu shows, for at most maxIdles idles.
    std::optional<ScreenRect> idleUntilPopup (X11EditorWindow& window)
    {
        std::optional<ScreenRect> popup;

        for (int i = 0; i < maxIdles && ! popup; ++i)
        {
            window.idle();
            popup = popupWindow (window.windowId());
        }

        return popup;
    }

    // Idles the editor until a pixel of the area passes the test; false if none does within
    // five seconds. The editor paints on its own timers, so the bound is time, not a count of idles.
    template <typename PixelTest>
    bool idleUntilAnyPixel (X11EditorWindow& window, ScreenRect area, PixelTest test)
    {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds (5);
        while (std::chrono::steady_clock::now() < giveUp)
        {
            window.idle();
            for (const auto p : window.pixelsIn (area.x, area.y, area.width, area.height))
                if (test ((int) (p >> 16) & 0xff, (int) (p >> 8) & 0xff, (int) p & 0xff))
                    return true;
        }
        return false;
    }

    // Real pointer events through the X server, as a user's mouse makes them.
    bool xdotool (const std::string& arguments)
    {
        return std::system (("xdotool " + arguments).c_str()) == 0;
    }

    std::string at (int x, int y)
    {
        return "mousemove " + std::to_string (x) + " " + std::to_string (y);
    }

    void idleSome (X11EditorWindow& window)
    {
        for (int i = 0; i < 20; ++i)
            window.idle();
    }

    // Moves to one point (letting the window see the pointer arrive), presses, moves to the other
    // in ten steps and releases, idling the editor in between.
    bool realDrag (X11EditorWindow& window, int fromX, int fromY, int toX, int toY)
    {
        if (! xdotool (at (fromX, fromY)))
            return false;
        idleSome (window);
        if (! xdotool ("mousedown 1"))
            return false;
        for (int step = 1; step <= 10; ++step)
        {
            if (! xdotool (at (fromX + (toX - fromX) * step / 10, fromY + (toY - fromY) * step / 10)))
                return false;
            for (int i = 0; i < 5; ++i)
                window.idle();
        }
        const bool released = xdotool ("mouseup 1");
        idleSome (window);
        return released;
    }

    // Processes a tone in blocks of 256 on its own thread, as a host's audio thread does, and
    // checks every sample against program 0's equal-power law: left² + right² = 2 · input².
    class AudioThread
    {
    public:
        explicit AudioThread (Vst2Plugin& p) : plugin (p), thread ([this] { run(); }) {}

        ~AudioThread() { stop(); }

        void stop()
        {
            running = false;
            if (thread.joinable())
                thread.join();
        }

        std::atomic<long> blocks { 0 };
        std::atomic<bool> undisturbed { true };

    private:
        void run()
        {
            std::vector<float> in (256), left (256), right (256);
            for (long n = 0; running; ++n)
            {
                for (size_t i = 0; i < in.size(); ++i)
                    in[i] = 0.5f * std::sin (0.03f * (float) (n * 256 + (long) i));

                plugin.processStereo (in.data(), in.data(), left.data(), right.data(), 256);

                for (size_t i = 0; i < in.size(); ++i)
                {
                    const float power = left[i] * left[i] + right[i] * right[i];
                    if (! (std::abs (power - 2.0f * in[i] * in[i]) < 1e-5f))
                        undisturbed = false;
                }
                ++blocks;
            }
        }

        Vst2Plugin& plugin;
        std::atomic<bool> running { true };
        std::thread thread;
    };
}

TEST (Vst2Editor, OpensAt525By633InTheHostsWindowAndClosesAgain)
{
    auto plugin = loadPlugin();
    ASSERT_NE (plugin, nullptr);
    plugin->resume();

    const auto size = X11EditorWindow::requestedSize (*plugin);
    EXPECT_EQ (size.width, 525);
    EXPECT_EQ (size.height, 633);

    std::string error;
    auto window = X11EditorWindow::open (*plugin, error);
    ASSERT_NE (window, nullptr) << error;
    EXPECT_TRUE (idleUntilShown (*window, { 525, 633 }));

    window.reset();
    plugin->suspend();
}

TEST (Vst2Editor, TwentyOpenAndCloseCyclesWhileAnotherThreadProcessesAudio)
{
    auto plugin = loadPlugin();
    ASSERT_NE (plugin, nullptr);
    plugin->resume();
    AudioThread audio (*plugin);

    for (int cycle = 0; cycle < 20; ++cycle)
    {
        std::string error;
        auto window = X11EditorWindow::open (*plugin, error);
        ASSERT_NE (window, nullptr) << error;
        ASSERT_TRUE (idleUntilShown (*window, { 525, 633 })) << "cycle " << cycle;

        // Some audio runs while this editor is open, whatever the scheduler does.
        const long before = audio.blocks.load();
        for (int i = 0; i < maxIdles * 100 && audio.blocks.load() < before + 4; ++i)
            window->idle();
    }

    audio.stop();
    EXPECT_TRUE (audio.undisturbed.load());
    EXPECT_GE (audio.blocks.load(), 80);
}

TEST (Vst2Editor, ShowsTheCurveViewInTheProductColourWhileAudioPlays)
{
    auto plugin = loadPlugin();
    ASSERT_NE (plugin, nullptr);
    plugin->resume();
    AudioThread audio (*plugin);
    std::string error;
    auto window = X11EditorWindow::open (*plugin, error);
    ASSERT_NE (window, nullptr) << error;
    ASSERT_TRUE (idleUntilShown (*window, { 525, 633 }));

    // Somewhere across the curve view's row 300 (the view spans x 35 ... 307) the curve crosses
    // in orange; the editor paints within a few refresh ticks.
    const auto orange = [] (int r, int g, int b) { return r > 0xc8 && g > 0x50 && g < 0xb0 && b < 0x50; };
    EXPECT_TRUE (idleUntilAnyPixel (*window, { 35, 300, 273, 1 }, orange));

    // For the picture: the point markers (white) and the default tip in the tip area show once
    // the first refresh has delivered the processor's values.
    const auto white = [] (int r, int g, int b) { return r > 0xd0 && g > 0xd0 && b > 0xd0; };
    EXPECT_TRUE (idleUntilAnyPixel (*window, { 35, 0, 273, 633 }, white));
    EXPECT_TRUE (idleUntilAnyPixel (*window, { 335, 378, 162, 99 }, white));

    // The README's picture of the window is this one (scripts/editor-picture.sh names the file).
    const auto* named = std::getenv ("ORVANTA_EDITOR_PICTURE");
    const std::string picture = named != nullptr ? named : ::testing::TempDir() + "orvanta-editor.ppm";
    ASSERT_TRUE (window->writePicture (picture));
    const auto header = "P6\n525 633\n255\n";
    EXPECT_EQ (std::filesystem::file_size (picture), std::strlen (header) + 525u * 633u * 3u);

    window.reset();
    audio.stop();
    plugin->suspend();
}

// "Speed Type" is parameter 4 with 7 steps; "Hertz Retrig." is step 4. The menu sits at
// (371, 54), 84 x 15, in the window, which an X server without a window manager puts at (0, 0).
namespace
{
    // The begin, automate and end calls a plug-in made for one parameter, in order.
    std::vector<int> editsOf (const std::vector<Vst2Plugin::HostCall>& calls, int index)
    {
        std::vector<int> edits;

        for (const auto& c : calls)
            if (c.index == index && (c.opcode == audioMasterBeginEdit || c.opcode == audioMasterAutomate || c.opcode == audioMasterEndEdit))
                edits.push_back (c.opcode);

        return edits;
    }
}

TEST (Vst2Editor, ARealClickOnTheSpeedTypeMenuAndItsHertzRetrigItemSetsTheParameter)
{
    if (std::system ("command -v xdotool >/dev/null") != 0)
        GTEST_SKIP() << "xdotool is not installed (scripts/setup.sh installs it)";

    constexpr int speedType = 4, speedTypeSteps = 7, hertzRetrig = 4;
    auto plugin = loadPlugin();
    ASSERT_NE (plugin, nullptr);
    auto& effect = plugin->effect();
    effect.setParameter (&effect, speedType, 0.0f);

    std::string error;
    auto window = X11EditorWindow::open (*plugin, error);
    ASSERT_NE (window, nullptr) << error;
    ASSERT_TRUE (idleUntilShown (*window, { 525, 633 }));

    ASSERT_TRUE (xdotool (at (413, 61) + " click 1"));
    const auto popup = idleUntilPopup (*window);
    ASSERT_TRUE (popup.has_value()) << "the menu did not open";

    // The items fill the popup evenly, but for its thin border.
    const int itemX = popup->x + popup->width / 2;
    const int itemY = popup->y + (2 * hertzRetrig + 1) * popup->height / (2 * speedTypeSteps);
    ASSERT_TRUE (xdotool (at (itemX, itemY - 2) + " " + at (itemX, itemY)));

    // A popup ignores clicks in its first moments; click again while it is still open.
    const float wanted = (float) hertzRetrig / (float) speedTypeSteps;
    for (int attempt = 0; attempt < 100 && effect.getParameter (&effect, speedType) != wanted; ++attempt)
    {
        if (popupWindow (window->windowId()))
        {
            ASSERT_TRUE (xdotool ("click 1"));
        }
        for (int i = 0; i < 20; ++i)
            window->idle();
    }

    EXPECT_FLOAT_EQ (effect.getParameter (&effect, speedType), wanted);
    EXPECT_FALSE (popupWindow (window->windowId()).has_value());
    EXPECT_EQ (editsOf (plugin->takeHostCalls(), speedType),
               (std::vector<int> { audioMasterBeginEdit, audioMasterAutomate, audioMasterEndEdit }))
        << "the choice is one edit in the host";
}

namespace
{
    // Wave 1's point in one slot of the first twenty: its X, Y and Type parameters follow the 24
    // plug-in parameters. Read through the host interface, with its pixel in the window.
    struct HostPoint
    {
        float x, y, type;
        int windowX() const;
        int windowY() const;
    };

    // The curve editor spans x 35 ... 307 of the window, time running down from y 26 to 606 and
    // the pan position across from x 46 (left, y = 1) to 297 (right, y = 0).
    constexpr int curveLeft = 35;
    int HostPoint::windowX() const { return curveLeft + (int) (11.0f + 251.0f * (1.0f - y)); }
    int HostPoint::windowY() const { return (int) (26.0f + 580.0f * x); }
    float curveValueAt (int windowX) { return 1.0f - (float) (windowX - curveLeft - 11) / 251.0f; }
    float cycleAt (int windowY) { return (float) (windowY - 26) / 580.0f; }

    // The curve buttons run down from the zoom icon at x 307; Later is the eighth, at (307, 253),
    // Undo the ninth, at (307, 288).
    constexpr int buttonX = 316, laterY = 262, undoY = 297;

    // Left and right power of a steady tone through the plug-in, after enough blocks for the
    // waves to be rebuilt and queued edits to be applied.
    std::pair<double, double> channelPowers (Vst2Plugin& plugin)
    {
        std::vector<float> in (256), left (256), right (256);
        double l = 0.0, r = 0.0;
        for (int block = 0; block < 400; ++block)
        {
            for (size_t i = 0; i < in.size(); ++i)
                in[i] = 0.5f * std::sin (0.03f * (float) (block * 256 + (int) i));
            plugin.processStereo (in.data(), in.data(), left.data(), right.data(), 256);
            if (block >= 300)
                for (size_t i = 0; i < in.size(); ++i)
                {
                    l += left[i] * left[i];
                    r += right[i] * right[i];
                }
        }
        return { l, r };
    }

    // The plug-in on one program, processing, with its editor open for real X events.
    constexpr int initProgram = 15, leftToRightProgram = 0;

    struct EditorInTheHost : testing::Test
    {
        void SetUp() override
        {
            if (std::system ("command -v xdotool >/dev/null") != 0)
                GTEST_SKIP() << "xdotool is not installed (scripts/setup.sh installs it)";
            plugin = loadPlugin();
            ASSERT_NE (plugin, nullptr);
        }

        void TearDown() override
        {
            window.reset();
            if (plugin != nullptr)
                plugin->suspend();
        }

        AEffect& effect() { return plugin->effect(); }

        void startOn (int program)
        {
            plugin->dispatch (effSetProgram, 0, program);
            plugin->resume();
        }

        void openWindow()
        {
            std::string error;
            window = X11EditorWindow::open (*plugin, error);
            ASSERT_NE (window, nullptr) << error;
            ASSERT_TRUE (idleUntilShown (*window, { 525, 633 }));
        }

        HostPoint point (int slot)
        {
            const int first = 24 + 3 * slot;
            return { effect().getParameter (&effect(), first), effect().getParameter (&effect(), first + 1),
                     effect().getParameter (&effect(), first + 2) };
        }

        // The host applies the editor's writes while it processes.
        void applyEdits()
        {
            idleSome (*window);
            channelPowers (*plugin);
        }

        // A real drag on the initial program's empty wave 1 leaves one smooth point in slot 0.
        void drawAPointOnAnEmptyWave()
        {
            startOn (initProgram);
            openWindow();
            ASSERT_TRUE (realDrag (*window, 200, 400, 180, 420));
            applyEdits();
            ASSERT_FLOAT_EQ (point (0).type, 0.25f) << "the point was drawn";
        }

        void clickUndo()
        {
            ASSERT_TRUE (xdotool (at (buttonX, undoY) + " click 1"));
            applyEdits();
        }

        std::unique_ptr<Vst2Plugin> plugin;
        std::unique_ptr<X11EditorWindow> window;
    };
}

// "Mix" is parameter 16; its knob's strip sits at (406, 211), 48 px across. Dragging it down
// with real pointer events turns it down; the host hears the new value once it processes.
TEST_F (EditorInTheHost, ARealDragDownOnTheMixKnobTurnsItDown)
{
    constexpr int mix = 16;
    startOn (leftToRightProgram);
    effect().setParameter (&effect(), mix, 1.0f);
    channelPowers (*plugin);
    ASSERT_EQ (effect().getParameter (&effect(), mix), 1.0f);
    openWindow();

    ASSERT_TRUE (realDrag (*window, 430, 228, 430, 288));
    applyEdits();

    const float turned = effect().getParameter (&effect(), mix);
    EXPECT_LT (turned, 0.9f);
    EXPECT_GE (turned, 0.0f);
}

// Hosts act on edits, automation and display updates in their user interface, and on Linux a VST 2
// host's user interface for a plug-in is the thread that idles its editor (Ardour gives its
// editors a thread of their own for this). Audio runs on another thread meanwhile.
TEST_F (EditorInTheHost, EditsAndDisplayUpdatesReachTheHostOnTheThreadThatIdlesTheEditor)
{
    constexpr int mix = 16;
    startOn (leftToRightProgram);
    openWindow();
    AudioThread audio (*plugin);
    plugin->takeHostCalls();

    ASSERT_TRUE (realDrag (*window, 430, 228, 430, 288));
    plugin->dispatch (effSetProgram, 0, 3);

    const auto hasDisplayUpdate = [] (const std::vector<Vst2Plugin::HostCall>& calls)
    {
        return std::any_of (calls.begin(), calls.end(), [] (auto& c) { return c.opcode == audioMasterUpdateDisplay; });
    };

    // The display update comes with the plug-in's next tick; a host idles its editors about every 10 ms.
    std::vector<Vst2Plugin::HostCall> calls;
    for (int i = 0; i < 300 && ! hasDisplayUpdate (calls); ++i)
    {
        window->idle();
        const auto more = plugin->takeHostCalls();
        calls.insert (calls.end(), more.begin(), more.end());
        std::this_thread::sleep_for (std::chrono::milliseconds (10));
    }
    audio.stop();

    const auto count = [&] (int opcode, int index)
    {
        return std::count_if (calls.begin(), calls.end(), [&] (auto& c) { return c.opcode == opcode && c.index == index; });
    };
    EXPECT_EQ (count (audioMasterBeginEdit, mix), 1);
    EXPECT_EQ (count (audioMasterEndEdit, mix), 1);
    EXPECT_GE (count (audioMasterAutomate, mix), 1);
    EXPECT_TRUE (hasDisplayUpdate (calls));

    for (const auto& call : calls)
        EXPECT_EQ (call.thread, std::this_thread::get_id()) << "host call " << call.opcode << " for " << call.index;
}

// On "Init" (no points, the signal stays in the centre) a real click in the curve editor adds a
// point and a real drag takes it to the left; the host reads the point back and hears the
// signal on the left.
TEST_F (EditorInTheHost, ARealClickAndDragDrawsAPointThatPansTheSound)
{
    startOn (initProgram);
    const auto centred = channelPowers (*plugin);
    ASSERT_NEAR (centred.first / centred.second, 1.0, 1e-3);
    openWindow();

    constexpr int fromX = 135, fromY = 300, toX = 95, toY = 320;
    ASSERT_TRUE (realDrag (*window, fromX, fromY, toX, toY));

    const auto panned = channelPowers (*plugin);
    EXPECT_FLOAT_EQ (point (0).type, 0.25f) << "a smooth point";
    EXPECT_NEAR (point (0).x, cycleAt (toY), 0.003f);
    EXPECT_NEAR (point (0).y, curveValueAt (toX), 0.005f);
    EXPECT_GT (panned.first, 2.0 * panned.second) << "the sound moved to the left";
}

// A real key press moves the drawn wave later (the right arrow: 512 of 8192 units), and the
// Undo button takes back first the move, then the point.
TEST_F (EditorInTheHost, ARealKeyMovesTheDrawnPointAndTheUndoButtonTakesBackBothSteps)
{
    ASSERT_NO_FATAL_FAILURE (drawAPointOnAnEmptyWave());
    const float drawnX = point (0).x;
    plugin->takeHostCalls();

    ASSERT_TRUE (xdotool ("key Right"));
    applyEdits();
    EXPECT_FLOAT_EQ (point (0).x, drawnX + 512.0f / 8192.0f);
    constexpr int firstPointX = 24;
    EXPECT_EQ (editsOf (plugin->takeHostCalls(), firstPointX),
               (std::vector<int> { audioMasterBeginEdit, audioMasterAutomate, audioMasterEndEdit }))
        << "the command is one edit in the host";

    clickUndo();
    EXPECT_FLOAT_EQ (point (0).x, drawnX);
    EXPECT_FLOAT_EQ (point (0).type, 0.25f);
    clickUndo();
    EXPECT_FLOAT_EQ (point (0).type, 0.0f) << "undone";
}

// A click on a curve button leaves the keys with the curve: "Later" moves the drawn point down
// in time, and the Left arrow pressed next moves it back.
TEST_F (EditorInTheHost, AfterAClickOnLaterTheLeftArrowMovesThePointBack)
{
    ASSERT_NO_FATAL_FAILURE (drawAPointOnAnEmptyWave());
    const float drawnX = point (0).x;

    ASSERT_TRUE (xdotool (at (buttonX, laterY) + " click 1"));
    applyEdits();
    ASSERT_FLOAT_EQ (point (0).x, drawnX + 512.0f / 8192.0f);

    ASSERT_TRUE (xdotool ("key Left"));
    applyEdits();
    EXPECT_FLOAT_EQ (point (0).x, drawnX);
}

// Freehand drawing through the real window: a right-click on empty space opens the curve's menu,
// the keys pick "Freehand drawing" (with no points, "Select all points" is disabled, so the second
// item down), and a real drag draws a ramp that the host reads back as points on it. One Undo
// takes the whole stroke back.
TEST_F (EditorInTheHost, AFreehandStrokeFromTheMenuBecomesPointsOnItAndOneUndoTakesItBack)
{
    startOn (initProgram);
    openWindow();

    const auto usedSlots = [this] {
        std::vector<int> used;
        for (int slot = 0; slot < 20; ++slot)
            if (point (slot).type > 0.0f)
                used.push_back (slot);
        return used;
    };
    ASSERT_TRUE (usedSlots().empty());

    ASSERT_TRUE (xdotool (at (150, 300) + " click 3"));
    const auto popup = idleUntilPopup (*window);
    ASSERT_TRUE (popup.has_value()) << "the menu did not open";
    ASSERT_TRUE (xdotool ("key Down Down Return"));
    for (int i = 0; i < maxIdles && popupWindow (window->windowId()); ++i)
        window->idle();

    // From the right (value 0.1) at the top of the cycle to the left (0.9) halfway down.
    const int fromX = curveLeft + 11 + (int) (251.0f * 0.9f), toX = curveLeft + 11 + (int) (251.0f * 0.1f);
    ASSERT_TRUE (realDrag (*window, fromX, 40, toX, 300));
    applyEdits();

    const auto used = usedSlots();
    ASSERT_GE (used.size(), 2u) << "the stroke became points";
    for (const int slot : used)
    {
        const auto p = point (slot);
        const float t = (cycleAt (p.windowY()) - cycleAt (40)) / (cycleAt (300) - cycleAt (40));
        EXPECT_NEAR (p.y, 0.1f + 0.8f * t, 0.06f) << "slot " << slot << " lies on the ramp";
    }

    clickUndo();
    EXPECT_TRUE (usedSlots().empty()) << "undone in one step";
}

// Program 0 ("Left to Right") has three points on the right half of wave 1. A real SHIFT-drag
// around them makes a selection; once it has settled, a real drag on its bottom-middle handle
// squeezes the points together in time; Undo takes the squeeze back.
TEST_F (EditorInTheHost, ARealRubberBandSelectsPointsAndARealHandleDragSqueezesThem)
{
    startOn (leftToRightProgram);

    std::vector<int> right;
    int top = 633, bottom = 0, column = 0;
    for (int slot = 0; slot < 20; ++slot)
        if (const auto p = point (slot); p.type > 0.0f && p.windowX() > curveLeft + 200)
        {
            right.push_back (slot);
            top = std::min (top, p.windowY());
            bottom = std::max (bottom, p.windowY());
            column = p.windowX();
        }
    ASSERT_GE (right.size(), 2u);
    const int lowest = *std::max_element (right.begin(), right.end(), [&] (int a, int b) { return point (a).x < point (b).x; });
    const float lowestX = point (lowest).x;
    openWindow();

    ASSERT_TRUE (xdotool ("keydown shift"));
    ASSERT_TRUE (realDrag (*window, column - 20, top - 20, column + 8, bottom + 15));
    ASSERT_TRUE (xdotool ("keyup shift"));

    // Settled, the selection is the points' box plus 12 px and shows its white handles; the
    // bottom-middle one is centred 8 px above its bottom edge.
    const int handleX = column, handleY = bottom + 12 - 5;
    const auto white = [] (int r, int g, int b) { return r > 0xf0 && g > 0xf0 && b > 0xf0; };
    ASSERT_TRUE (idleUntilAnyPixel (*window, { handleX - 1, handleY - 1, 3, 3 }, white))
        << "no handle at " << handleX << ", " << handleY;

    ASSERT_TRUE (realDrag (*window, handleX, handleY, handleX, handleY - 60));
    applyEdits();
    EXPECT_LT (point (lowest).x, lowestX - 40.0f / 580.0f) << "the last point moved up with the edge";

    clickUndo();
    EXPECT_FLOAT_EQ (point (lowest).x, lowestX) << "undone";
}

namespace
{
    // Edge strength of an area of the window: the sum of squared differences of brightness between
    // neighbouring pixels. A picture drawn for its scale keeps every edge one pixel wide, so at
    // scale s the area has s times the strength at 1× (as long edges, as steep); a magnified bitmap
    // spreads each edge over s pixels and reaches about half.
    double edgeStrength (const X11EditorWindow& window, ScreenRect area)
    {
        const auto pixels = window.pixelsIn (area.x, area.y, area.width, area.height);
        const auto brightness = [&] (int x, int y) {
            const auto p = pixels[(size_t) (y * area.width + x)];
            return 0.299 * (double) ((p >> 16) & 0xff) + 0.587 * (double) ((p >> 8) & 0xff) + 0.114 * (double) (p & 0xff);
        };

        double strength = 0.0;
        for (int y = 0; y + 1 < area.height; ++y)
            for (int x = 0; x + 1 < area.width; ++x)
            {
                const double here = brightness (x, y), dx = brightness (x + 1, y) - here, dy = brightness (x, y + 1) - here;
                strength += dx * dx + dy * dy;
            }
        return strength;
    }

    ScreenRect scaled (ScreenRect r, float scale)
    {
        return { (int) ((float) r.x * scale), (int) ((float) r.y * scale), (int) ((float) r.width * scale), (int) ((float) r.height * scale) };
    }

    // Regions of the 525 × 633 design: the LFO section, the curve buttons, the output knob, the
    // info area with the logos, and the curve editor.
    const std::pair<const char*, ScreenRect> designRegions[] {
        { "LFO section", { 333, 14, 185, 86 } }, { "curve buttons", { 305, 13, 23, 330 } },
        { "output knob", { 333, 194, 185, 81 } }, { "info and logos", { 331, 358, 187, 262 } },
        { "curve editor", { 35, 0, 273, 632 } },
    };

    // The window's size for an announced scale, to the nearest whole pixel (JUCE's wrapper can
    // add one pixel for a fractional size).
    bool idleUntilShownNear (X11EditorWindow& window, float scale)
    {
        const int width = (int) std::lround (525.0 * scale), height = (int) std::lround (633.0 * scale);
        for (int i = 0; i < maxIdles; ++i)
        {
            const auto shown = window.shownEditorSize();
            if (std::abs (shown.width - width) <= 1 && std::abs (shown.height - height) <= 1)
                return true;
            window.idle();
        }
        return false;
    }

    struct EditorAtAScale : EditorInTheHost
    {
        // A settings folder of the test's own: the user's zoom starts at 100 %.
        void SetUp() override
        {
            std::filesystem::remove_all (settings);
            setenv ("XDG_CONFIG_HOME", settings.c_str(), 1);
            EditorInTheHost::SetUp();
        }

        void TearDown() override
        {
            EditorInTheHost::TearDown();
            std::filesystem::remove_all (settings);
        }

        // Opens the editor after announcing the scale (none for 0) and waits for the window at
        // the size expected.
        void openWindowAt (float announced, float expected)
        {
            if (announced > 0.0f)
                ASSERT_EQ (plugin->announceScale (announced), 1);
            std::string error;
            window = X11EditorWindow::open (*plugin, error);
            ASSERT_NE (window, nullptr) << error;
            ASSERT_TRUE (idleUntilShownNear (*window, expected)) << "scale " << expected;
            // Painted: the orange "LFO" title is on screen.
            const auto orange = [] (int r, int g, int b) { return r > 200 && g > 80 && g < 170 && b < 80; };
            ASSERT_TRUE (idleUntilAnyPixel (*window, scaled ({ 337, 17, 30, 14 }, expected), orange));
            idleSome (*window);
        }

        void openWindowAt (float scale) { openWindowAt (scale, scale); }

        std::map<std::string, double> strengths (float scale)
        {
            std::map<std::string, double> result;
            for (const auto& [name, region] : designRegions)
                result[name] = edgeStrength (*window, scaled (region, scale));
            return result;
        }

        const std::filesystem::path settings = std::filesystem::temp_directory_path() / "orvanta-editor-scale-settings";
    };
}

// A host that announces the display's scale ('PreS' 'AeCs', as HiDPI-aware hosts do) gets a
// window of 1050 × 1266 at 2 and 788 × 950 at 1.5, and every region of it has the edge strength of
// a picture drawn for that scale, not of a magnified one.
TEST_F (EditorAtAScale, AnAnnouncedScaleGivesAWindowOfThatSizeAsSharpAsAt1x)
{
    startOn (leftToRightProgram);
    ASSERT_NO_FATAL_FAILURE (openWindowAt (1.0f));
    const auto atOne = strengths (1.0f);
    window.reset();

    for (const float scale : { 2.0f, 1.5f })
    {
        ASSERT_NO_FATAL_FAILURE (openWindowAt (scale));
        const auto atScale = strengths (scale);

        for (const auto& [name, strength] : atScale)
        {
            const double relative = strength / (scale * atOne.at (name));
            EXPECT_GT (relative, 0.8) << name << " at " << scale;
            std::printf ("%-16s at %.1f: edge strength %.2f of 1x\n", name.c_str(), (double) scale, relative);
        }
        window.reset();
    }
}

// At 2× a real drag from twice the coordinates of a 1× drag draws the very same point.
TEST_F (EditorAtAScale, ARealDragAtTheScaledPositionDrawsTheSamePointAsAt1x)
{
    constexpr int fromX = 135, fromY = 300, toX = 95, toY = 320;
    HostPoint drawn[2] {};

    for (const int scale : { 1, 2 })
    {
        window.reset();
        plugin = loadPlugin();   // a fresh instance, its wave 1 empty
        ASSERT_NE (plugin, nullptr);
        startOn (initProgram);
        ASSERT_NO_FATAL_FAILURE (openWindowAt ((float) scale));
        ASSERT_TRUE (realDrag (*window, fromX * scale, fromY * scale, toX * scale, toY * scale));

        // The first paint at a new scale draws its pictures, so the edit can take a few more idles.
        for (int i = 0; i < 50 && point (0).type == 0.0f; ++i)
            applyEdits();
        drawn[scale - 1] = point (0);
    }

    EXPECT_FLOAT_EQ (drawn[0].type, 0.25f);
    EXPECT_FLOAT_EQ (drawn[1].type, drawn[0].type);
    EXPECT_FLOAT_EQ (drawn[1].x, drawn[0].x);
    EXPECT_FLOAT_EQ (drawn[1].y, drawn[0].y);
}

// A right-click on the background opens the window-size menu; "200 %" chosen with the pointer
// resizes the host's window, and the next editor opens at that size.
TEST_F (EditorAtAScale, TheZoomChosenFromTheBackgroundsMenuResizesTheWindowAndIsRemembered)
{
    startOn (leftToRightProgram);
    ASSERT_NO_FATAL_FAILURE (openWindowAt (1.0f));

    ASSERT_TRUE (xdotool (at (420, 315)));
    idleSome (*window);
    ASSERT_TRUE (xdotool ("click 3"));
    const auto popup = idleUntilPopup (*window);
    ASSERT_TRUE (popup.has_value()) << "no window-size menu";

    // A header one and a half items tall, then the seven sizes; "200 %" is the fifth.
    const double itemHeight = popup->height / 8.5;
    const int itemX = popup->x + popup->width / 2, itemY = popup->y + (int) ((1.5 + 4.5) * itemHeight);
    ASSERT_TRUE (xdotool (at (itemX, itemY - 2) + " " + at (itemX, itemY)));
    // JUCE's menus take no click in the first 250 ms after they open.
    for (const auto open = std::chrono::steady_clock::now(); std::chrono::steady_clock::now() < open + std::chrono::milliseconds (300);)
        window->idle();
    ASSERT_TRUE (xdotool ("click 1"));

    EXPECT_TRUE (idleUntilShownNear (*window, 2.0f)) << "the editor at 200 %";
    XWindowAttributes host {};
    Display* display = XOpenDisplay (nullptr);
    ASSERT_NE (display, nullptr);
    XGetWindowAttributes (display, window->windowId(), &host);
    XCloseDisplay (display);
    EXPECT_EQ (host.width, 1050);
    EXPECT_EQ (host.height, 1266);
    window.reset();

    ASSERT_NO_FATAL_FAILURE (openWindowAt (0.0f, 2.0f)) << "opened again at 200 %, with no scale announced";
}
