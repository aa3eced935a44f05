/*
 * Holds the 16 programs and the current index, and turns them into chunks and back. Bank chunks
 * may be followed by an 8-byte trailer, a marker word and the current index. readBank uses that
 * trailer to choose the current program, and writeBank adds it when asked. Loading parses the
 * chunk into a heap record first and replaces the bank only after it parses and migrates.
 */
#include "ProgramBank.h"

#include "FactoryBank.h"
#include "ParameterStore.h"

#include <memory>

namespace
{
    void writeWord (uint8_t* bytes, juce::uint32 word) noexcept
    {
        // Least significant byte first: 0x01020304 is written as 04 03 02 01.
        for (int i = 0; i < 4; ++i)
            bytes[i] = (uint8_t) (word >> (8 * i));
    }

    juce::uint32 readWord (const uint8_t* bytes) noexcept
    {
        return (juce::uint32) bytes[0] | ((juce::uint32) bytes[1] << 8) | ((juce::uint32) bytes[2] << 16)
             | ((juce::uint32) bytes[3] << 24);
    }
}

ProgramBank::ProgramBank()
{
    const auto factory = FactoryBank::formatTwoBytes();
    // The factory bytes go through the same path as a host chunk, so they are migrated from the
    // layout they were made in.
    readBank (factory.data(), factory.size());
}

juce::String ProgramBank::nameOf (int index) const
{
    return isValid (index) ? program (index).getHostName() : juce::String();
}

bool ProgramBank::rename (int index, const juce::String& newName)
{
    if (! isValid (index))
        return false;

    bank.programs[(size_t) index].setName (newName);
    return true;
}

void ProgramBank::storeCurrent (const ParameterStore& store)
{
    auto& values = bank.programs[(size_t) current()].values;

    // One value per program slot, read from the store; valueOf gives 0 for an index the store has
    // not registered.
    for (size_t i = 0; i < values.size(); ++i)
        values[i] = store.valueOf ((int) i);
}

void ProgramBank::writeBank (juce::MemoryBlock& block, bool withCurrentProgram) const
{
    block.setSize (BankRecord::currentSize + (withCurrentProgram ? currentProgramBytes : 0), true);
    auto* bytes = static_cast<uint8_t*> (block.getData());
    bank.write (bytes);

    if (withCurrentProgram)
    {
        // The trailer starts right after the bank record: the marker at currentSize and the index
        // 4 bytes later.
        writeWord (bytes + BankRecord::currentSize, currentProgramMarker);
        writeWord (bytes + BankRecord::currentSize + 4, (juce::uint32) current());
    }
}

void ProgramBank::writeCurrentProgram (juce::MemoryBlock& block) const
{
    block.setSize (ProgramRecord::currentSize, true);
    program (current()).write (static_cast<uint8_t*> (block.getData()));
}

bool ProgramBank::readBank (const void* data, size_t size)
{
    // On the heap: a bank is 78 KB and hosts' threads may have small stacks.
    auto loaded = std::make_unique<BankRecord>();

    if (! BankRecord::read (data, size, *loaded))
        return false;

    // Read from the raw bytes before the bank changes, at the end of the loaded format's own size.
    const int program = currentProgramAfter (static_cast<const uint8_t*> (data), size, loaded->format);

    if (! bank.loadBankData (*loaded))
        return false;

    // An out-of-range or missing index leaves the current program as it was.
    if (isValid (program))
        setCurrent (program);

    return true;
}

int ProgramBank::currentProgramAfter (const uint8_t* bytes, size_t size, int format) noexcept
{
    const auto end = (size_t) BankRecord::sizeOf (format);

    // Example: for a format of 78788 bytes, at least 78796 bytes are needed, the marker at 78788
    // and the index at 78792.
    if (size < end + currentProgramBytes)
        return -1;

    return readWord (bytes + end) == currentProgramMarker ? (int) readWord (bytes + end + 4) : -1;
}

bool ProgramBank::readCurrentProgram (const void* data, size_t size)
{
    auto loaded = std::make_unique<ProgramRecord>();
    auto migrated = std::make_unique<ProgramRecord>();

    if (! ProgramRecord::read (data, size, *loaded)
        || ! ProgramRecord::loadProgramData (*loaded, *migrated, ProgramRecord::currentVersion))
        return false;

    // Only the current program is replaced, and only once both the read and the migration
    // succeeded.
    bank.programs[(size_t) current()] = *migrated;
    return true;
}
