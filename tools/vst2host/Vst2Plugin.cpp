/*
 * Loads a VST 2 plug-in from a shared library, calls its entry point with a host callback, and
 * wraps the resulting AEffect for dispatching, processing and teardown. The callback answers a few
 * host queries and records editor and automation calls. It can reach the Vst2Plugin object only
 * through effect->user, which the constructor sets, so calls made while the entry point runs are
 * answered but not recorded. The version and process-level answers live in globals that callEntry
 * sets just before each entry call. Recorded calls and window-size requests are guarded by one
 * mutex and drained by the take functions.
 */
#include "Vst2Plugin.h"

#include <dlfcn.h>

#include <atomic>
#include <cstring>
#include <utility>

static_assert (effGetTailSize == 52 && effSetBypass == 44,
               "the VST 2 interface headers must carry the real opcode numbers (cmake/Vst2Interface.cmake)");

namespace
{
    using EntryFunction = AEffect* (*) (audioMasterCallback);
    constexpr int offlineProcessLevel = 4;

    // The answer to the version request while an entry point runs. Loads are serialised by the
    // callers (tests and tools create plug-ins from one thread), so one value suffices.
    std::atomic<int> versionAnswer { 2400 };
    // processLevelAnswer stays 0 unless LoadOptions::offline is set.
    std::atomic<int> processLevelAnswer { 0 };

    // Only these five host calls are recorded, together with the calling thread, so a test can
    // check which thread sent them.
    bool isUserInterfaceCall (int opcode)
    {
        return opcode == audioMasterBeginEdit || opcode == audioMasterEndEdit || opcode == audioMasterAutomate
            || opcode == audioMasterUpdateDisplay || opcode == audioMasterIOChanged;
    }
}

t_fstPtrInt recordingHostCallback (AEffect* effect, int opcode, int index, t_fstPtrInt value, void* const ptr, float)
{
    // The host puts its object into the effect's user field once the effect exists.
    if (effect != nullptr && effect->user != nullptr && isUserInterfaceCall (opcode))
        static_cast<Vst2Plugin*> (effect->user)->record (opcode, index);

    switch (opcode)
    {
        // The only feature this host says it supports is "sizeWindow", and every other query gets
        // 0.
        case audioMasterCanDo:              return ptr != nullptr && std::strcmp (static_cast<const char*> (ptr), "sizeWindow") == 0 ? 1 : 0;
        case audioMasterSizeWindow:
            // The size is stored for the editor window to pick up. The call is answered with 1
            // even when there is no object yet to store it in.
            if (effect != nullptr && effect->user != nullptr)
                static_cast<Vst2Plugin*> (effect->user)->requestWindowSize ((int) index, (int) value);
            return 1;
        case audioMasterVersion:            return versionAnswer.load();
        case audioMasterGetCurrentProcessLevel: return processLevelAnswer.load();
        default:                            return 0;     // no transport
    }
}

namespace
{
    void* openLibrary (const std::string& path, std::string& error)
    {
        // RTLD_NOW resolves every symbol at load time, so a missing symbol fails here with dlerror
        // text. RTLD_LOCAL keeps the plug-in's symbols out of the global namespace.
        void* library = dlopen (path.c_str(), RTLD_NOW | RTLD_LOCAL);

        if (library == nullptr)
            error = "cannot load " + path + ": " + dlerror();

        return library;
    }

    AEffect* callEntry (void* library, const Vst2Plugin::LoadOptions& options, std::string& error)
    {
        const char* name = options.entry == Vst2Plugin::Entry::main ? "main" : "VSTPluginMain";
        auto entry = reinterpret_cast<EntryFunction> (dlsym (library, name));

        if (entry == nullptr)
        {
            error = std::string ("the library exports no ") + name;
            return nullptr;
        }

        // These are set before the entry call because the plug-in may ask for the version or
        // process level while the entry runs.
        versionAnswer = options.hostVersion;
        processLevelAnswer = options.offline ? offlineProcessLevel : 0;
        AEffect* effect = entry (recordingHostCallback);

        // An effect with the wrong magic is still returned with the error set, so load checks the
        // magic again before closing the library.
        if (effect == nullptr)
            error = std::string (name) + " created no effect";
        else if (effect->magic != 0x56737450) // 'VstP'
            error = "the effect record has the wrong magic number";

        return effect;
    }
}

std::unique_ptr<Vst2Plugin> Vst2Plugin::load (const std::string& path, const LoadOptions& options, std::string& error)
{
    void* library = openLibrary (path, error);

    if (library == nullptr)
        return nullptr;

    AEffect* effect = callEntry (library, options, error);

    if (effect == nullptr || effect->magic != 0x56737450)
    {
        dlclose (library);
        return nullptr;
    }

    return std::unique_ptr<Vst2Plugin> (new Vst2Plugin (library, effect, options));
}

bool Vst2Plugin::entryCreatesEffect (const std::string& path, const LoadOptions& options, std::string& error)
{
    void* library = openLibrary (path, error);

    if (library == nullptr)
        return false;

    AEffect* effect = callEntry (library, options, error);

    // The effect is closed before dlclose, because its code lives in the library.
    if (effect != nullptr)
        effect->dispatcher (effect, effClose, 0, 0, nullptr, 0.0f);

    dlclose (library);
    return effect != nullptr;
}

Vst2Plugin::Vst2Plugin (void* lib, AEffect* effect, const LoadOptions& opts)
    : library (lib), aeffect (effect), options (opts)
{
    // The object is placed in the user field before effOpen, so host calls the plug-in makes while
    // opening are already recorded.
    aeffect->user = this;
    dispatch (effOpen);
}

void Vst2Plugin::record (int opcode, int index)
{
    const std::lock_guard<std::mutex> lock (hostCallsLock);
    hostCalls.push_back ({ opcode, index, std::this_thread::get_id() });
}

void Vst2Plugin::requestWindowSize (int width, int height)
{
    const std::lock_guard<std::mutex> lock (hostCallsLock);
    requestedWindowSize = { width, height };
}

std::pair<int, int> Vst2Plugin::takeRequestedWindowSize()
{
    const std::lock_guard<std::mutex> lock (hostCallsLock);
    // Taking the request resets it to {0, 0}, so each request is returned only once.
    return std::exchange (requestedWindowSize, {});
}

t_fstPtrInt Vst2Plugin::announceScale (float scale)
{
    // The vendor code and the request code are four characters each, packed most significant byte
    // first, the same order fourCharacterCode reads them back in.
    constexpr int presonus = ('P' << 24) | ('r' << 16) | ('e' << 8) | 'S';
    constexpr int contentScale = ('A' << 24) | ('e' << 16) | ('C' << 8) | 's';
    return dispatch (effVendorSpecific, presonus, contentScale, nullptr, scale);
}

std::vector<Vst2Plugin::HostCall> Vst2Plugin::takeHostCalls()
{
    const std::lock_guard<std::mutex> lock (hostCallsLock);
    return std::exchange (hostCalls, {});
}

Vst2Plugin::~Vst2Plugin()
{
    // Teardown runs in reverse order: stop processing, close the effect, then unload the library
    // that holds its code.
    suspend();
    dispatch (effClose);
    dlclose (library);
}

t_fstPtrInt Vst2Plugin::dispatch (int opcode, int index, t_fstPtrInt value, void* ptr, float opt)
{
    return aeffect->dispatcher (aeffect, opcode, index, value, ptr, opt);
}

std::string Vst2Plugin::getString (int opcode, int index)
{
    // Larger than any string the interface allows, and pre-zeroed, so an overlong answer shows.
    char text[256] = {};
    dispatch (opcode, index, 0, text);
    return text;
}

int Vst2Plugin::canDo (const char* query)
{
    // The dispatcher takes a non-const pointer, but the query string is only read.
    return (int) dispatch (effCanDo, 0, 0, const_cast<char*> (query));
}

bool Vst2Plugin::getPinLabel (bool input, int index, std::string& label, int& flags)
{
    VstPinProperties properties {};

    // An answer of 0 means the plug-in has no properties for this pin, so label and flags are left
    // unchanged.
    if (dispatch (input ? effGetInputProperties : effGetOutputProperties, index, 0, &properties) == 0)
        return false;

    // The properties were zeroed, so a label the plug-in left empty comes back as an empty string.
    label = properties.label;
    flags = properties.flags;
    return true;
}

void Vst2Plugin::resume()
{
    // The running flag makes repeated resume calls no-ops. The sample rate and block size are sent
    // before effMainsChanged switches processing on.
    if (running)
        return;

    dispatch (effSetSampleRate, 0, 0, nullptr, (float) options.sampleRate);
    dispatch (effSetBlockSize, 0, options.maxBlockSize);
    dispatch (effMainsChanged, 0, 1);
    running = true;
}

void Vst2Plugin::suspend()
{
    if (! running)
        return;

    dispatch (effMainsChanged, 0, 0);
    running = false;
}

void Vst2Plugin::processStereo (const float* left, const float* right, float* outLeft, float* outRight, int n)
{
    float* inputs[] = { const_cast<float*> (left), const_cast<float*> (right) };
    float* outputs[] = { outLeft, outRight };
    // Exactly two input and two output channel pointers are passed, each holding n samples.
    aeffect->processReplacing (aeffect, inputs, outputs, n);
}
