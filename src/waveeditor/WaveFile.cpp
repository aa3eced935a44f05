/*
 * Turns a wave snapshot into JSON text and back. toText writes every slot, while fromText checks
 * the format name, the version, the slot count and each point's range in turn. fromText stops at
 * the first failed check and returns its message with no points.
 */
#include "WaveFile.h"

#include "../dsp/WavePoint.h"
#include "../dsp/WaveTables.h"

namespace
{
    const juce::Identifier formatKey ("format"), versionKey ("version"), programKey ("program"), pointsKey ("points"),
                           xKey ("x"), yKey ("y"), typeKey ("type");

    // JSON may give whole numbers back as doubles, so 3.0 counts as whole and 3.5 does not.
    bool isWhole (const juce::var& v) { return v.isInt() || v.isInt64() || (v.isDouble() && (double) v == std::floor ((double) v)); }
}

juce::String WaveFile::toText (const WaveSnapshot& s, const juce::String& programName)
{
    juce::Array<juce::var> points;

    // Empty slots are written too, so a read file always fills the whole snapshot.
    for (int slot = 0; slot < WaveSnapshot::numSlots; ++slot)
    {
        const auto i = (size_t) slot;
        auto* point = new juce::DynamicObject();
        point->setProperty (xKey, s.x[i]);
        point->setProperty (yKey, (double) s.y[i]);
        point->setProperty (typeKey, s.type[i]);
        points.add (juce::var (point));
    }

    auto* wave = new juce::DynamicObject();
    wave->setProperty (formatKey, formatName);
    wave->setProperty (versionKey, version);
    wave->setProperty (programKey, programName);
    wave->setProperty (pointsKey, points);
    return juce::JSON::toString (juce::var (wave));
}

WaveFile::Read WaveFile::fromText (const juce::String& text)
{
    juce::var parsed;

    // Text that does not parse, or parses to an array or a plain value, is not a wave file.
    if (juce::JSON::parse (text, parsed).failed() || ! parsed.isObject())
        return { std::nullopt, notAWave };

    if (parsed[formatKey].toString() != formatName)
        return { std::nullopt, notAWave };

    // A version above the one this code writes is refused with a message naming both formats.
    if (! isWhole (parsed[versionKey]) || (int) parsed[versionKey] > version)
        return { std::nullopt, "This wave file comes from a newer version of Orvanta2 (format "
                               + parsed[versionKey].toString() + "); this one reads format " + juce::String (version) + "." };

    const auto* points = parsed[pointsKey].getArray();

    // The slot count must match exactly; a shorter or longer array is refused.
    if (points == nullptr || points->size() != WaveSnapshot::numSlots)
        return { std::nullopt, "This wave file is incomplete: it must hold all " + juce::String (WaveSnapshot::numSlots) + " point slots." };

    WaveSnapshot s;

    for (int slot = 0; slot < WaveSnapshot::numSlots; ++slot)
    {
        const auto& p = points->getReference (slot);
        const auto x = p[xKey], y = p[yKey], type = p[typeKey];
        // x must be a whole step in 0 up to xSteps, excluding xSteps. y may be any number in 0 to
        // 1, both included. type must be whole and between the empty and highest point types.
        const bool inRange = isWhole (x) && isWhole (type) && (y.isDouble() || y.isInt() || y.isInt64())
                          && (int) x >= 0 && (int) x < WaveTables::xSteps && (double) y >= 0.0 && (double) y <= 1.0
                          && (int) type >= WavePoint::emptyType && (int) type <= WavePoint::maxType;

        if (! inRange)
            return { std::nullopt, "This wave file holds a point out of range (slot " + juce::String (slot + 1) + ")." };

        const auto i = (size_t) slot;
        s.x[i] = (int) x;
        s.y[i] = (float) (double) y;
        s.type[i] = (int) type;
    }

    // The empty error marks success.
    return { s, {} };
}
