// The VST 2 entry points. JUCE's wrapper builds the effect; its own entry points are renamed at
// link time (see cmake/RenameJuceVst2Entry.cmake) so these can stand in front of them: they label
// the audio pins the way VST 2 hosts list them, by channel number ("1" and "2"), mark the thread
// inside each processing call, and let every call cross between host and wrapper with its own
// function type.
//
// JUCE compiles the same interface header inside a namespace of its own, Vst2 (so its effect
// record is another type), and its dispatcher takes a long long where the header says long. Calling a function through a pointer of another
// function type is undefined behaviour (UndefinedBehaviorSanitizer stops at it), so every function
// pointer that crosses here is called through the type it was defined with: the host's through
// the header's, JUCE's through JUCE's.

#include "HostProcessingCall.h"

#include <pluginterfaces/vst2.x/aeffectx.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <mutex>
#include <utility>

namespace Vst2
{
    struct _fstEffect;   // the effect record as JUCE's wrapper names it
}

extern "C" AEffect* orvantaJuceVstPluginMain (audioMasterCallback audioMaster);

namespace
{
    // The types of JUCE's functions, as its wrapper defines them.
    namespace Juce
    {
        using Effect = Vst2::_fstEffect;
        using Dispatcher = long long (*) (Effect*, int32_t, int32_t, long long, void*, float);
        // The host's callback as the wrapper calls it: the header's own type, in JUCE's namespace.
        using HostCallback = t_fstPtrInt (*) (Effect*, int32_t, int32_t, t_fstPtrInt, void*, float);
        using Process = void (*) (Effect*, float**, float**, int32_t);
        using ProcessDouble = void (*) (Effect*, double**, double**, int32_t);
        using SetParameter = void (*) (Effect*, int32_t, float);
        using GetParameter = float (*) (Effect*, int32_t);

        Effect* effectOf (AEffect* effect) noexcept { return reinterpret_cast<Effect*> (effect); }
        AEffect* effectOf (Effect* effect) noexcept { return reinterpret_cast<AEffect*> (effect); }
    }

    // JUCE's functions are static members of its wrapper: the same for every instance.
    struct JuceFunctions
    {
        std::atomic<Juce::Dispatcher> dispatcher { nullptr };
        std::atomic<Juce::Process> processReplacing { nullptr };
        std::atomic<Juce::ProcessDouble> processDoubleReplacing { nullptr };
        std::atomic<Juce::SetParameter> setParameter { nullptr };
        std::atomic<Juce::GetParameter> getParameter { nullptr };
    } juceFunctions;

    template <typename To, typename From>
    To functionCast (From function) noexcept { return reinterpret_cast<To> (function); }

    void labelPinByNumber (void* properties, int index)
    {
        auto& pin = *static_cast<VstPinProperties*> (properties);
        std::snprintf (pin.label, sizeof (pin.label), "%d", index + 1);
        std::snprintf (pin.shortLabel, sizeof (pin.shortLabel), "%d", index + 1);
    }

    t_fstPtrInt dispatch (AEffect* effect, int opcode, int index, t_fstPtrInt value, void* const ptr, float opt)
    {
        const auto result = juceFunctions.dispatcher.load() (Juce::effectOf (effect), opcode, index, value, ptr, opt);

        if ((opcode == effGetInputProperties || opcode == effGetOutputProperties) && result != 0)
            labelPinByNumber (ptr, index);

        return (t_fstPtrInt) result;
    }

    void processReplacing (AEffect* effect, float** inputs, float** outputs, int numSamples)
    {
        const HostProcessingCall::Scope inside;
        juceFunctions.processReplacing.load() (Juce::effectOf (effect), inputs, outputs, numSamples);
    }

    void processDoubleReplacing (AEffect* effect, double** inputs, double** outputs, int numSamples)
    {
        const HostProcessingCall::Scope inside;
        juceFunctions.processDoubleReplacing.load() (Juce::effectOf (effect), inputs, outputs, numSamples);
    }

    void setParameter (AEffect* effect, int index, float value)
    {
        juceFunctions.setParameter.load() (Juce::effectOf (effect), index, value);
    }

    float getParameter (AEffect* effect, int index)
    {
        return juceFunctions.getParameter.load() (Juce::effectOf (effect), index);
    }

    //==============================================================================
    // The wrapper calls the host through JUCE's type, so it gets a function of that type, which
    // calls the host's callback through the header's. Such a function cannot carry the callback
    // it forwards to, so there is one per slot, each forwarding to the callback in its slot. A
    // process normally has one host; a few more slots cost nothing.
    constexpr size_t maxHosts = 8;
    std::array<std::atomic<audioMasterCallback>, maxHosts> hostCallbacks {};
    std::mutex hostSlotsLock;   // only where an effect is created, never on the audio thread

    template <size_t slot>
    t_fstPtrInt callHost (Juce::Effect* effect, int32_t opcode, int32_t index, t_fstPtrInt value, void* ptr, float opt)
    {
        return hostCallbacks[slot].load() (Juce::effectOf (effect), opcode, index, value, ptr, opt);
    }

    template <size_t... slot>
    constexpr std::array<Juce::HostCallback, maxHosts> makeHostForwarders (std::index_sequence<slot...>)
    {
        return { &callHost<slot>... };
    }

    constexpr auto hostForwarders = makeHostForwarders (std::make_index_sequence<maxHosts>());

    // The forwarder for this host's callback, or null when every slot holds another host.
    Juce::HostCallback forwarderFor (audioMasterCallback host)
    {
        const std::lock_guard<std::mutex> lock (hostSlotsLock);

        for (size_t slot = 0; slot < maxHosts; ++slot)
        {
            auto current = hostCallbacks[slot].load();

            if (current == nullptr)
                hostCallbacks[slot].store (current = host);

            if (current == host)
                return hostForwarders[slot];
        }

        return nullptr;
    }

    //==============================================================================
    // Keeps JUCE's function from the effect record, typed as JUCE defines it, and puts ours there.
    template <typename JuceFunction, typename Ours>
    void standInFront (std::atomic<JuceFunction>& juceFunction, Ours& field, Ours ours)
    {
        if (field == nullptr)
            return;

        juceFunction.store (functionCast<JuceFunction> (field));
        field = ours;
    }

    AEffect* createEffect (audioMasterCallback host)
    {
        if (host == nullptr)
            return nullptr;

        const auto forwarder = forwarderFor (host);

        if (forwarder == nullptr)
        {
            std::fprintf (stderr, "Orvanta2: too many different VST 2 hosts in one process; not loaded\n");
            return nullptr;
        }

        auto* effect = orvantaJuceVstPluginMain (functionCast<audioMasterCallback> (forwarder));

        if (effect != nullptr)
        {
            standInFront (juceFunctions.dispatcher, effect->dispatcher, &dispatch);
            standInFront (juceFunctions.processReplacing, effect->processReplacing, &processReplacing);
            standInFront (juceFunctions.processDoubleReplacing, effect->processDoubleReplacing, &processDoubleReplacing);
            standInFront (juceFunctions.setParameter, effect->setParameter, &setParameter);
            standInFront (juceFunctions.getParameter, effect->getParameter, &getParameter);
        }

        return effect;
    }
}

extern "C" __attribute__ ((visibility ("default"))) AEffect* VSTPluginMain (audioMasterCallback audioMaster)
{
    return createEffect (audioMaster);
}

extern "C" __attribute__ ((visibility ("default"))) AEffect* orvantaMainEntry (audioMasterCallback audioMaster) asm ("main");

extern "C" AEffect* orvantaMainEntry (audioMasterCallback audioMaster)
{
    return createEffect (audioMaster);
}
