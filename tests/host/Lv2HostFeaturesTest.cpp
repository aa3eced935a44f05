// The built LV2 plug-in loaded through the LV2 interface itself, offering only what a host must
// offer: Audacity 3.2 checks plug-ins without the options feature and lists any that needs it as
// incompatible.

#include <gtest/gtest.h>

#include <lv2/atom/atom.h>
#include <lv2/buf-size/buf-size.h>
#include <lv2/core/lv2.h>
#include <lv2/options/options.h>
#include <lv2/urid/urid.h>

#include <juce_core/juce_core.h>

#include <dlfcn.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

namespace
{
    const juce::File bundle (ORVANTA_LV2_PLUGIN);

    // Just enough of a host's URI map.
    struct UridMap
    {
        static LV2_URID map (LV2_URID_Map_Handle handle, const char* uri)
        {
            auto& ids = static_cast<UridMap*> (handle)->ids;
            return ids.emplace (uri, (LV2_URID) ids.size() + 1).first->second;
        }

        std::map<std::string, LV2_URID> ids;
        LV2_URID_Map feature { this, map };
    };

    // An empty atom sequence for the plug-in's event input, and room for its event output.
    struct AtomBuffer
    {
        explicit AtomBuffer (bool input, LV2_URID sequenceType, LV2_URID chunkType) : bytes (1 << 17)
        {
            auto* sequence = reinterpret_cast<LV2_Atom_Sequence*> (bytes.data());
            sequence->atom.type = input ? sequenceType : chunkType;
            sequence->atom.size = input ? sizeof (LV2_Atom_Sequence_Body) : (uint32_t) (bytes.size() - sizeof (LV2_Atom));
            sequence->body = {};
        }

        std::vector<uint64_t> bytes;
    };
}

TEST (Lv2HostFeatures, TheDescriptionRequiresNoOptionsFeature)
{
    const auto description = bundle.getChildFile ("dsp.ttl").loadFileAsString();
    const auto required = description.fromFirstOccurrenceOf ("lv2:requiredFeature", false, false).upToFirstOccurrenceOf (";", false, false);
    const auto optional = description.fromFirstOccurrenceOf ("lv2:optionalFeature", false, false).upToFirstOccurrenceOf (";", false, false);

    EXPECT_TRUE (required.contains ("urid:map")) << required;
    EXPECT_TRUE (required.contains ("bufs:boundedBlockLength")) << required;
    EXPECT_FALSE (required.contains ("opts:options")) << required;
    EXPECT_TRUE (optional.contains ("opts:options")) << optional;
}

// Loads, runs a block longer than any the host named (it named none) and passes the signal on.
TEST (Lv2HostFeatures, RunsForAHostThatOffersNoOptions)
{
    void* library = dlopen (bundle.getChildFile ("libOrvanta2.so").getFullPathName().toRawUTF8(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE (library, nullptr) << dlerror();
    auto descriptorAt = reinterpret_cast<LV2_Descriptor_Function> (dlsym (library, "lv2_descriptor"));
    ASSERT_NE (descriptorAt, nullptr);
    const auto* descriptor = descriptorAt (0);
    ASSERT_NE (descriptor, nullptr);

    UridMap urids;
    const LV2_Feature map { LV2_URID__map, &urids.feature };
    const LV2_Feature bounded { LV2_BUF_SIZE__boundedBlockLength, nullptr };
    const LV2_Feature* features[] { &map, &bounded, nullptr };

    auto* instance = descriptor->instantiate (descriptor, 48000.0, bundle.getFullPathName().toRawUTF8(), features);
    ASSERT_NE (instance, nullptr) << "refused without the options feature";

    constexpr uint32_t numSamples = 20000;
    std::vector<float> inLeft (numSamples), inRight (numSamples), outLeft (numSamples, 9.0f), outRight (numSamples, 9.0f);
    for (uint32_t i = 0; i < numSamples; ++i)
        inLeft[i] = inRight[i] = 0.5f * std::sin (0.03f * (float) i);

    const auto sequence = UridMap::map (&urids, LV2_ATOM__Sequence), chunk = UridMap::map (&urids, LV2_ATOM__Chunk);
    AtomBuffer events (true, sequence, chunk), notifications (false, sequence, chunk);
    float latency = 0.0f, freeWheeling = 0.0f, enabled = 1.0f;

    // The ports in the order the description lists them.
    void* ports[] { inLeft.data(), inRight.data(), outLeft.data(), outRight.data(), events.bytes.data(),
                    notifications.bytes.data(), &latency, &freeWheeling, &enabled };
    for (uint32_t port = 0; port < std::size (ports); ++port)
        descriptor->connect_port (instance, port, ports[port]);

    descriptor->activate (instance);
    descriptor->run (instance, numSamples);
    descriptor->deactivate (instance);
    descriptor->cleanup (instance);

    float worst = 0.0f;
    for (uint32_t i = 0; i < numSamples; ++i)
        worst = std::max (worst, std::abs (outLeft[i] * outLeft[i] + outRight[i] * outRight[i] - 2.0f * inLeft[i] * inLeft[i]));
    EXPECT_LT (worst, 1e-4f) << "program 0 pans with equal power over the whole block";
}
