/*
 * Converts a program between its saved little-endian byte form and the in-memory record, and
 * carries old records forward version by version. read checks the version word and the bytes
 * available, then readWithLayout decodes the name and as many floats as that version holds; write
 * encodes them back in the same order. loadProgramData recurses, each step calling nextVersion to
 * build a record one version newer: it copies the name and values and rewrites the parameters
 * whose meaning changed at that step. The name accessors convert the fixed 24-byte buffer to and
 * from juce::String.
 */
#include "ProgramRecord.h"

#include "ParameterRecord.h"

#include <cstring>

namespace
{
    // Assembles four bytes least significant first, whatever the machine's byte order, so bytes 01
    // 00 00 00 give 1.
    int32_t readInt (const uint8_t* bytes) noexcept
    {
        return (int32_t) ((uint32_t) bytes[0] | ((uint32_t) bytes[1] << 8) | ((uint32_t) bytes[2] << 16)
                          | ((uint32_t) bytes[3] << 24));
    }

    // The inverse of readInt: the bits of value go out least significant byte first, so -1 becomes
    // four bytes of 0xFF.
    void writeInt (uint8_t* bytes, int32_t value) noexcept
    {
        const auto bits = (uint32_t) value;
        for (int i = 0; i < 4; ++i)
            bytes[i] = (uint8_t) (bits >> (8 * i));
    }

    float readFloat (const uint8_t* bytes) noexcept
    {
        // The 32 bits are reinterpreted as a float through memcpy rather than a pointer cast,
        // which keeps the conversion within defined behaviour.
        const auto bits = (uint32_t) readInt (bytes);
        float value;
        std::memcpy (&value, &bits, sizeof (value));
        return value;
    }

    void writeFloat (uint8_t* bytes, float value) noexcept
    {
        uint32_t bits;
        std::memcpy (&bits, &value, sizeof (bits));
        writeInt (bytes, (int32_t) bits);
    }

    // The version word and the name come before the first value, so value i starts at byte 28 + 4
    // * i.
    constexpr int headerSize = 4 + ProgramRecord::nameBytes;

    using Layout = ParameterLayout;

    // Step counts of earlier versions.
    constexpr double oldSpeedTypes = 2.0;          // beats or hertz, both synced
    constexpr double oldStepsAtReserved = 3.0;

    // Step count of a parameter in the current layout, as a double so the divisions below happen
    // in double precision.
    constexpr double stepsOf (int index) noexcept { return (double) Layout::stepsOf (index); }
}

bool ProgramRecord::read (const void* data, size_t size, ProgramRecord& record)
{
    const auto* bytes = static_cast<const uint8_t*> (data);

    // A null pointer or fewer than four bytes cannot hold even the version word.
    if (bytes == nullptr || size < 4)
        return false;

    const int version = readInt (bytes);

    // The size is checked against the version's own length, so a version 3 record needs 2524 bytes
    // and a version 5 one 4924; record is left unchanged when this fails.
    if (! isKnownVersion (version) || size < (size_t) sizeOf (version))
        return false;

    // Values past the version's count keep the zero of the fresh record readWithLayout starts
    // from.
    record = readWithLayout (bytes, valueCountOf (version));
    return true;
}

ProgramRecord ProgramRecord::readWithLayout (const uint8_t* bytes, int numValues)
{
    ProgramRecord record;
    record.version = readInt (bytes);
    // All 24 name bytes are copied as they are, the zero padding and anything after it included.
    std::memcpy (record.name.data(), bytes + 4, nameBytes);

    for (int i = 0; i < numValues; ++i)
        record.values[(size_t) i] = readFloat (bytes + headerSize + 4 * i);

    return record;
}

void ProgramRecord::write (uint8_t* destination) const
{
    writeInt (destination, version);
    std::memcpy (destination + 4, name.data(), nameBytes);

    // How many values are written follows the version word, not the array size, so a version 3
    // record writes 624 values and leaves the rest of the array out.
    for (int i = 0; i < valueCountOf (version); ++i)
        writeFloat (destination + headerSize + 4 * i, values[(size_t) i]);
}

bool ProgramRecord::loadProgramData (const ProgramRecord& source, ProgramRecord& destination, int targetVersion)
{
    // Equal versions copy straight across; this is also where the recursion ends once the migrated
    // copy reaches the target.
    if (source.version == targetVersion)
    {
        destination = source;
        return true;
    }

    // Negative versions and those at or past the current one cannot move further up, so the chain
    // stops here without writing destination.
    if (source.version < 0 || source.version >= currentVersion)
        return false;

    // Each step succeeds; where the chain ends is the next call's business.
    loadProgramData (nextVersion (source), destination, targetVersion);
    return true;
}

ProgramRecord ProgramRecord::nextVersion (const ProgramRecord& source)
{
    ProgramRecord next;
    // Each call advances exactly one version, so a version 1 record reaches version 5 after four
    // calls, the step from 3 to 4 going through the default case.
    next.version = source.version + 1;

    // The name up to its zero byte; what followed it was never significant.
    const auto nameLength = std::find (source.name.begin(), source.name.end(), '\0') - source.name.begin();
    // next.name starts all zero, so every byte after the copied part stays zero.
    std::copy_n (source.name.begin(), nameLength, next.name.begin());

    const int count = valueCountOf (source.version);
    // Only the source version's values are copied; moving from 3 to 4, the slots past 624 keep the
    // fresh record's zero.
    std::copy_n (source.values.begin(), count, next.values.begin());
    auto& v = next.values;

    switch (source.version)
    {
        case 1:
            v[Layout::speedType] = 0.0f;
            v[Layout::speed] = 0.0f;
            break;

        case 2: // the first five parameters went from step numbers to normalized values
            // Each value is divided by its step count: for a parameter with 4 steps, a stored step
            // 2 becomes 0.5.
            for (int index : { Layout::loopLength, Layout::usedWave, Layout::visibleWave })
                v[(size_t) index] = (float) ((double) v[(size_t) index] / stepsOf (index));

            v[Layout::reservedAfterVisibleWave] = (float) ((double) v[Layout::reservedAfterVisibleWave] / oldStepsAtReserved);
            // Speed type then had two choices, so a stored step 0 or 1 becomes 0 or 0.5.
            v[Layout::speedType] = (float) ((double) v[Layout::speedType] / oldSpeedTypes);
            break;

        case 4:
            // Moving from 4 to 5 remaps the speed type and sets the named parameters to fixed
            // starting values.
            migrateNamedParameters (next);
            break;

        default: // 0 -> 1 changes nothing; 3 -> 4 adds points 21 ... 40 as empty slots
            break;
    }

    return next;
}

void ProgramRecord::migrateNamedParameters (ProgramRecord& record)
{
    // "Speed Type" grew from two choices (beats or hertz, both synced) to seven.
    auto& v = record.values;

    v[Layout::reservedAfterVisibleWave] = 1.0f;
    // When ParameterRecord::stepOf places the old value on step 1 of 2, it maps to hertzSynced's
    // normalized position in the new range; any other step maps to 0.
    v[Layout::speedType] = ParameterRecord::stepOf (v[Layout::speedType], (int) oldSpeedTypes) == 1
                               ? (float) ((double) Layout::hertzSynced / stepsOf (Layout::speedType))
                               : 0.0f;
    v[Layout::midiIn] = 0.0f;
    v[Layout::midiInChannel] = (float) (1.0 / stepsOf (Layout::midiInChannel));   // channel 1
    v[Layout::midiInOctave] = 0.0f;
    v[Layout::midiInNote] = 0.0f;
    v[Layout::oscilloscopeZoom] = (float) Layout::defaultOscilloscopeZoom;
    v[Layout::mix] = 1.0f;
}

juce::String ProgramRecord::getName() const
{
    juce::String result;

    // Stops at the first zero byte or after all 24; casting through uint8_t makes bytes above 127
    // code points 128 to 255 rather than negative numbers.
    for (auto c : name)
    {
        if (c == '\0')
            break;

        result += juce::String::charToString ((juce::juce_wchar) (uint8_t) c);
    }

    return result;
}

juce::String ProgramRecord::getHostName() const
{
    const auto full = getName();
    auto characters = full.getCharPointer();
    int length = 0, bytes = 0;

    // Counts whole characters while their UTF-8 lengths add up to at most 23 bytes. A name of 22
    // ASCII letters and one Latin-1 letter needs 24, so that last letter is dropped.
    while (! characters.isEmpty())
    {
        bytes += (int) juce::CharPointer_UTF8::getBytesRequiredFor (characters.getAndAdvance());

        if (bytes > hostNameBytes)
            break;

        ++length;
    }

    return full.substring (0, length);
}

void ProgramRecord::setName (const juce::String& newName)
{
    // Clearing first supplies the terminator and the padding, since at most 23 bytes are written
    // below.
    name.fill ('\0');
    auto characters = newName.getCharPointer();

    for (int i = 0; i < nameBytes - 1 && ! characters.isEmpty(); ++i)
    {
        const auto c = characters.getAndAdvance();
        // Storing only ASCII means every byte reads back through getName as the same character.
        name[(size_t) i] = c < 128 ? (char) c : '?';
    }
}
