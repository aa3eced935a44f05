// The built VST 3 plug-in driven through the VST 3 interfaces themselves, as a host that owns the
// component handler and the run loop does: JUCE's own hosting gives a plug-in neither of the
// test's choosing. Needs a display: the editor is attached to a real X window.

#include <gtest/gtest.h>

#include "XErrorsIgnored.h"

#include <pluginterfaces/base/ipluginbase.h>
#include <pluginterfaces/gui/iplugview.h>
#include <pluginterfaces/vst/ivstaudioprocessor.h>
#include <pluginterfaces/vst/ivstcomponent.h>
#include <pluginterfaces/vst/ivsteditcontroller.h>
#include <pluginterfaces/vst/ivstmessage.h>
#include <public.sdk/source/vst/hosting/hostclasses.h>

#include <juce_core/juce_core.h>

#include <dlfcn.h>
#include <poll.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include <X11/Xlib.h>   // last: its macros clash with gtest's names

using namespace Steinberg;

namespace
{
    // Records every restartComponent, and those that arrive while the host's own call into the
    // plug-in has not returned yet.
    class RecordingComponentHandler : public Vst::IComponentHandler
    {
    public:
        tresult PLUGIN_API beginEdit (Vst::ParamID) override { return kResultOk; }
        tresult PLUGIN_API performEdit (Vst::ParamID, Vst::ParamValue) override { return kResultOk; }
        tresult PLUGIN_API endEdit (Vst::ParamID) override { return kResultOk; }

        tresult PLUGIN_API restartComponent (int32) override
        {
            ++restarts;
            reentries += insideHostCall ? 1 : 0;
            return kResultOk;
        }

        tresult PLUGIN_API queryInterface (const TUID iid, void** object) override
        {
            if (FUnknownPrivate::iidEqual (iid, Vst::IComponentHandler::iid) || FUnknownPrivate::iidEqual (iid, FUnknown::iid))
            {
                addRef();
                *object = this;
                return kResultOk;
            }

            *object = nullptr;
            return kNoInterface;
        }

        uint32 PLUGIN_API addRef() override { return 1; }    // lives on the test's stack
        uint32 PLUGIN_API release() override { return 1; }

        bool insideHostCall = false;
        int restarts = 0, reentries = 0;
    };

    // The host's window frame with the host's run loop, which a VST 3 plug-in on Linux services
    // its file descriptors and timers through once its editor is attached: from then on the
    // plug-in's message thread is the host's, this test's.
    class HostFrame : public IPlugFrame, public Linux::IRunLoop
    {
    public:
        tresult PLUGIN_API resizeView (IPlugView* view, ViewRect* size) override { return view->onSize (size); }

        tresult PLUGIN_API registerEventHandler (Linux::IEventHandler* handler, Linux::FileDescriptor fd) override
        {
            handlers.emplace_back (handler, fd);
            return kResultOk;
        }

        tresult PLUGIN_API unregisterEventHandler (Linux::IEventHandler* handler) override
        {
            handlers.erase (std::remove_if (handlers.begin(), handlers.end(), [=] (auto& h) { return h.first == handler; }),
                            handlers.end());
            return kResultOk;
        }

        tresult PLUGIN_API registerTimer (Linux::ITimerHandler* handler, Linux::TimerInterval) override
        {
            timers.push_back (handler);
            return kResultOk;
        }

        tresult PLUGIN_API unregisterTimer (Linux::ITimerHandler* handler) override
        {
            timers.erase (std::remove (timers.begin(), timers.end(), handler), timers.end());
            return kResultOk;
        }

        // One turn of the host's loop: waits up to 10 ms for a descriptor to become readable and
        // lets its handler read it, then runs the timers.
        void runOnce()
        {
            std::vector<pollfd> fds;
            for (auto& h : handlers)
                fds.push_back ({ h.second, POLLIN, 0 });

            if (poll (fds.data(), (nfds_t) fds.size(), 10) > 0)
                for (size_t i = 0; i < fds.size() && i < handlers.size(); ++i)
                    if ((fds[i].revents & POLLIN) != 0)
                        handlers[i].first->onFDIsSet (fds[i].fd);

            for (auto* timer : std::vector<Linux::ITimerHandler*> (timers))
                timer->onTimer();
        }

        tresult PLUGIN_API queryInterface (const TUID iid, void** object) override
        {
            if (FUnknownPrivate::iidEqual (iid, IPlugFrame::iid) || FUnknownPrivate::iidEqual (iid, FUnknown::iid))
                *object = static_cast<IPlugFrame*> (this);
            else if (FUnknownPrivate::iidEqual (iid, Linux::IRunLoop::iid))
                *object = static_cast<Linux::IRunLoop*> (this);
            else
            {
                *object = nullptr;
                return kNoInterface;
            }
            return kResultOk;
        }

        uint32 PLUGIN_API addRef() override { return 1; }    // lives on the test's stack
        uint32 PLUGIN_API release() override { return 1; }

    private:
        std::vector<std::pair<Linux::IEventHandler*, Linux::FileDescriptor>> handlers;
        std::vector<Linux::ITimerHandler*> timers;
    };

    // A host's window on the X server, for the plug-in's editor to embed itself in.
    struct HostWindow
    {
        HostWindow()
        {
            if ((display = XOpenDisplay (nullptr)) == nullptr)
                return;
            window = XCreateSimpleWindow (display, DefaultRootWindow (display), 0, 0, 525, 633, 0, 0, 0);
            XMapWindow (display, window);
            XSync (display, False);
        }

        ~HostWindow()
        {
            if (display == nullptr)
                return;
            XDestroyWindow (display, window);
            XCloseDisplay (display);
        }

        Display* display = nullptr;
        Window window = 0;
    };

    // The plug-in's module with one component and its edit controller, connected to each other.
    struct Vst3Instance
    {
        Vst3Instance()
        {
            const auto binary = juce::File (ORVANTA_VST3_PLUGIN).getChildFile ("Contents/x86_64-linux/Orvanta2.so");
            library = dlopen (binary.getFullPathName().toRawUTF8(), RTLD_NOW | RTLD_LOCAL);
            if (library == nullptr)
                return;

            auto moduleEntry = reinterpret_cast<bool (*) (void*)> (dlsym (library, "ModuleEntry"));
            auto getFactory = reinterpret_cast<IPluginFactory* (*) ()> (dlsym (library, "GetPluginFactory"));
            if (moduleEntry == nullptr || getFactory == nullptr || ! moduleEntry (library))
                return;

            factory = getFactory();
            for (int32 i = 0; factory != nullptr && i < factory->countClasses(); ++i)
            {
                PClassInfo info;
                factory->getClassInfo (i, &info);
                if (std::strcmp (info.category, kVstAudioEffectClass) == 0)
                    factory->createInstance (info.cid, Vst::IComponent::iid, reinterpret_cast<void**> (&component));
                else if (std::strcmp (info.category, kVstComponentControllerClass) == 0)
                    factory->createInstance (info.cid, Vst::IEditController::iid, reinterpret_cast<void**> (&controller));
            }

            if (component == nullptr || controller == nullptr)
                return;

            component->initialize (&host);
            controller->initialize (&host);
            component->queryInterface (Vst::IConnectionPoint::iid, reinterpret_cast<void**> (&componentPoint));
            controller->queryInterface (Vst::IConnectionPoint::iid, reinterpret_cast<void**> (&controllerPoint));
            if (componentPoint != nullptr && controllerPoint != nullptr)
            {
                componentPoint->connect (controllerPoint);
                controllerPoint->connect (componentPoint);
            }
        }

        ~Vst3Instance()
        {
            if (componentPoint != nullptr && controllerPoint != nullptr)
            {
                componentPoint->disconnect (controllerPoint);
                controllerPoint->disconnect (componentPoint);
            }
            for (FUnknown* point : { static_cast<FUnknown*> (componentPoint), static_cast<FUnknown*> (controllerPoint) })
                if (point != nullptr)
                    point->release();
            if (controller != nullptr)
            {
                controller->setComponentHandler (nullptr);
                controller->terminate();
                controller->release();
            }
            if (component != nullptr)
            {
                component->terminate();
                component->release();
            }
            if (factory != nullptr)
                factory->release();
            if (auto moduleExit = library != nullptr ? reinterpret_cast<bool (*)()> (dlsym (library, "ModuleExit")) : nullptr)
                moduleExit();
        }

        // The parameter a host changes programs with.
        bool findProgramParameter (Vst::ParamID& id, int& programs)
        {
            for (int32 i = 0; i < controller->getParameterCount(); ++i)
            {
                Vst::ParameterInfo info;
                if (controller->getParameterInfo (i, info) == kResultOk && (info.flags & Vst::ParameterInfo::kIsProgramChange) != 0)
                {
                    id = info.id;
                    programs = info.stepCount + 1;
                    return true;
                }
            }
            return false;
        }

        Vst::HostApplication host;
        void* library = nullptr;   // left loaded: JUCE's static objects outlive the instance
        IPluginFactory* factory = nullptr;
        Vst::IComponent* component = nullptr;
        Vst::IEditController* controller = nullptr;
        Vst::IConnectionPoint* componentPoint = nullptr;
        Vst::IConnectionPoint* controllerPoint = nullptr;
    };
}

// Ardour changes program with setParamNormalized on the program parameter and hung for good when
// the plug-in restarted the component from inside that call, under the lock Ardour holds. With
// the editor attached to the host's run loop, as in Ardour, the plug-in runs on the host's thread.
TEST (Vst3HostCallbacks, AProgramChosenByTheHostNeverRestartsTheComponentFromInsideTheCall)
{
    Vst3Instance plugin;
    ASSERT_NE (plugin.controller, nullptr) << "the VST 3 plug-in did not load";
    RecordingComponentHandler handler;
    ASSERT_EQ (plugin.controller->setComponentHandler (&handler), kResultOk);

    Vst::ParamID programParameter = 0;
    int programs = 0;
    ASSERT_TRUE (plugin.findProgramParameter (programParameter, programs));
    ASSERT_EQ (programs, 16);

    HostWindow window;
    ASSERT_NE (window.display, nullptr) << "no X display";
    HostFrame frame;
    IPlugView* view = plugin.controller->createView (Vst::ViewType::kEditor);
    ASSERT_NE (view, nullptr);
    view->setFrame (&frame);
    ignoreXErrors();
    ASSERT_EQ (view->attached (reinterpret_cast<void*> (window.window), kPlatformTypeX11EmbedWindowID), kResultTrue);
    for (int i = 0; i < 20; ++i)
        frame.runOnce();
    handler.restarts = 0;

    for (int program : { 5, 9, 0 })
    {
        handler.insideHostCall = true;
        plugin.controller->setParamNormalized (programParameter, program / (double) (programs - 1));
        handler.insideHostCall = false;
        EXPECT_NEAR (plugin.controller->getParamNormalized (programParameter), program / (double) (programs - 1), 1e-9);
    }

    EXPECT_EQ (handler.reentries, 0) << "of " << handler.restarts << " restarts";

    // The plug-in's tick then tells the wrapper, on the host's loop; JUCE's wrapper restarts the
    // component only where the program parameter disagrees with the program, which it no longer does.
    for (int turn = 0; turn < 20; ++turn)
        frame.runOnce();
    EXPECT_EQ (handler.reentries, 0);

    view->removed();
    view->release();
}
