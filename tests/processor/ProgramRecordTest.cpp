/*
 * Checks the stored-program format. loadProgramData migrates an old record one version step at a
 * time, and refuses versions it does not know without touching the destination. read accepts
 * exactly the byte count that the version word calls for. getName gives an ASCII display name, and
 * getHostName gives a copy cut to hostNameBytes. Each test builds a record by hand and sets only
 * the fields it checks.
 */
#include "processor/ProgramRecord.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

TEST (ProgramRecord, MigratesEveryVersionStepByStepToTheCurrentOne)
{
    ProgramRecord old;
    old.version = 0;
    old.setName ("Old");
    old.values = {};
    old.values[0] = 12.0f;    // "Loop Length" as a step number
    old.values[1] = 3.0f;     // "Used Wave"
    old.values[4] = 1.0f;     // second of two speed types
    old.values[5] = 0.3f;     // "Speed", cleared by the step to version 2
    old.values[100] = 0.25f;  // a point parameter, kept
    old.values[623] = 0.5f;

    ProgramRecord current;
    // Starting from version 0 runs every migration step in turn. The checks below show what each
    // step rescaled, cleared or filled in.
    ASSERT_TRUE (ProgramRecord::loadProgramData (old, current, ProgramRecord::currentVersion));

    EXPECT_EQ (current.version, 5);
    EXPECT_EQ (current.getName(), "Old");
    // Whole step numbers come back as float fractions: step 12 becomes 12/18, and step 3 becomes
    // 3/10.
    EXPECT_EQ (current.values[0], (float) (12.0 / 18.0));
    EXPECT_EQ (current.values[1], (float) (3.0 / 10.0));
    EXPECT_EQ (current.values[3], 1.0f);
    EXPECT_EQ (current.values[4], 0.0f);       // cleared at version 2, so the first speed type
    EXPECT_EQ (current.values[5], 0.0f);
    // These slots were zero at version 0, so their values can only come from later migration
    // steps.
    EXPECT_EQ (current.values[9], (float) (1.0 / 17.0));
    EXPECT_EQ (current.values[14], (float) (5.0 / 13.0));
    EXPECT_EQ (current.values[16], 1.0f);
    EXPECT_EQ (current.values[100], 0.25f);
    EXPECT_EQ (current.values[623], 0.5f);
    EXPECT_EQ (current.values[624], 0.0f);     // points 21 ... 40 arrive empty
}

TEST (ProgramRecord, TheSecondOldSpeedTypeBecomesHertzSynced)
{
    // An old value of 0.5 or above selects the second speed type and maps to 3/7. Anything below
    // it, even 0.4999, maps to 0.
    for (auto [oldValue, expected] : { std::pair { 0.5f, 3.0f / 7.0f }, std::pair { 1.0f, 3.0f / 7.0f },
                                       std::pair { 0.4999f, 0.0f }, std::pair { 0.0f, 0.0f } })
    {
        ProgramRecord four;
        four.version = 4;
        four.values[4] = oldValue;
        ProgramRecord five;
        ASSERT_TRUE (ProgramRecord::loadProgramData (four, five, 5));
        EXPECT_EQ (five.values[4], expected) << oldValue;
    }
}

TEST (ProgramRecord, RefusesVersionsItDoesNotKnowAndLeavesTheDestination)
{
    for (int version : { 6, -1, 1000 })
    {
        ProgramRecord source, destination;
        source.version = version;
        destination.setName ("untouched");
        // A refused load returns false before writing anything, so the destination keeps its name.
        EXPECT_FALSE (ProgramRecord::loadProgramData (source, destination, 5)) << version;
        EXPECT_EQ (destination.getName(), "untouched");
    }
}

TEST (ProgramRecord, ReadsOnlyWhatItsVersionWordPromises)
{
    ProgramRecord record;
    record.setName ("Swoosh");
    record.values[1223] = 0.75f;
    std::vector<uint8_t> bytes (ProgramRecord::currentSize);
    record.write (bytes.data());

    ProgramRecord read;
    // A buffer of exactly currentSize round-trips both the name and a value beyond what an old
    // record holds.
    ASSERT_TRUE (ProgramRecord::read (bytes.data(), bytes.size(), read));
    EXPECT_EQ (read.getName(), "Swoosh");
    EXPECT_EQ (read.values[1223], 0.75f);

    // Read refuses a buffer shorter than its version needs, a buffer too short for the version
    // word itself, and a null pointer even when its size is plausible.
    EXPECT_FALSE (ProgramRecord::read (bytes.data(), bytes.size() - 1, read)); // one byte short
    EXPECT_FALSE (ProgramRecord::read (bytes.data(), 3, read));
    EXPECT_FALSE (ProgramRecord::read (nullptr, 4924, read));

    // With the version word set to 3, read needs only oldSize bytes. It fills only the values that
    // record holds and leaves the later ones zero.
    bytes[0] = 3; // a version-3 record is 2524 bytes long
    EXPECT_TRUE (ProgramRecord::read (bytes.data(), ProgramRecord::oldSize, read));
    EXPECT_EQ (read.values[623], record.values[623]);
    EXPECT_EQ (read.values[1223], 0.0f);
}

TEST (ProgramRecord, NamesAreAsciiOfAtMost23Characters)
{
    ProgramRecord record;
    // Filling the array first shows that setName writes its own terminator instead of relying on
    // zeroed storage.
    record.name.fill ('x'); // old data may leave anything after the name
    record.setName ("A name of thirty characters..");
    EXPECT_EQ (record.getName(), "A name of thirty charac");
    EXPECT_EQ (record.name[23], '\0');

    // Each character outside ASCII becomes a single '?', whether it takes two or three bytes of
    // UTF-8.
    record.setName (juce::String::fromUTF8 ("Caf\xc3\xa9 \xe2\x86\x92 Left"));
    EXPECT_EQ (record.getName(), "Caf? ? Left");

    record.name.fill ('\0');
    record.name[0] = (char) 0xe9; // a byte above 127 in old data reads as Latin-1
    EXPECT_EQ (record.getName(), juce::String::charToString (0xe9));
}

TEST (ProgramRecord, HostNamesFitA24ByteBufferWithTheirZeroCutOnAWholeCharacter)
{
    struct Case { std::string bytes; int expectedLength; };
    // Each case pairs raw bytes with the expected host-name length. A name with no zero byte still
    // yields at most 23 characters. With 'é' at two UTF-8 bytes each, 11 of them take 22 bytes,
    // while 12 would take 24 and leave no room for the zero.
    const Case cases[] = {
        { std::string (24, 'a'), 23 },              // no zero byte in the record
        { std::string (24, '\xe9'), 11 },           // each Latin-1 byte is two bytes of UTF-8
        { "ab" + std::string (22, '\xe9'), 12 },    // 2 + 2 * 10 = 22 bytes; one more would be 24
        { "Swoosh", 6 },
    };

    for (const auto& c : cases)
    {
        ProgramRecord record;
        std::copy (c.bytes.begin(), c.bytes.end(), record.name.begin());
        const auto hostName = record.getHostName();

        EXPECT_EQ (hostName.length(), c.expectedLength) << c.bytes;
        EXPECT_LE (hostName.getNumBytesAsUTF8(), (size_t) ProgramRecord::hostNameBytes);
        EXPECT_TRUE (record.getName().startsWith (hostName));
    }
}
