/*
 * Writes benchmark results to an output stream in two forms at once: an aligned text table for
 * reading and, after each row, one "BENCH {...}" line of JSON for scripts. header explains the
 * measurement once. memoryTableHeader and caseTableHeader each open a table, and each add overload
 * prints one row followed by its JSON line. The setw widths in a header and in its rows have to
 * agree, or the columns drift apart. Shares are kept as fractions of 1 in the JSON but shown as
 * percentages in the table.
 */
#include "BenchReport.h"

#include <iomanip>
#include <ostream>

namespace
{
    // Widths of the left-aligned name columns, shared by headers and rows. Longer labels are not
    // cut; they push the rest of the row to the right.
    constexpr int pluginColumn = 28;
    constexpr int scenarioColumn = 25;
    constexpr double millisecondsPerSecond = 1000.0;
    constexpr double percent = 100.0;

    // A JSON string with its escapes.
    juce::String quoted (const juce::String& text) { return juce::JSON::toString (juce::var (text)); }
    // Builds one "name":value member. jsonValue must already be valid JSON, which is why strings
    // go through quoted first and numbers do not.
    juce::String field (const juce::String& name, const juce::String& jsonValue) { return quoted (name) + ":" + jsonValue; }
}

void BenchReport::header (const BenchSettings& settings)
{
    out << "orvanta-bench: " << settings.seconds << " s of stereo audio per case, after "
        << BenchRunner::warmUpSeconds << " s of warm-up; CPU time of the processing calls on this thread."
        << "\n\"program-change\" switches to the next program every " << settings.programChangeSeconds
        << " s of audio, \"program-change-" << settings.programChangeBlocks << "-blocks\" every "
        << settings.programChangeBlocks << " blocks.\nEach case runs " << settings.runs
        << " times with a fresh instance. CPU: the quietest run. \"worst block\": the slowest block of any run; "
        << "\"least of runs\": each block's least time over the runs, the worst of those (the plug-in's own "
        << "worst, without the machine's interruptions) and the one that only one in a thousand exceeds.\n\n";
}

void BenchReport::caseTableHeader()
{
    // Each numeric width plus the unit printed after the number matches the header's width. For
    // example, the CPU column is 13 characters plus " ms", which fills the 16-character "CPU per s
    // audio" header.
    out << "\n" << std::left << std::setw (pluginColumn) << "plug-in" << std::setw (scenarioColumn) << "case" << std::right
        << std::setw (7) << "rate" << std::setw (7) << "block" << std::setw (16) << "CPU per s audio"
        << std::setw (14) << "x real time" << std::setw (13) << "worst block" << std::setw (30)
        << "least of runs: worst, 1/1000" << "\n";
}

void BenchReport::add (const BenchRunner::CaseResult& result)
{
    // std::fixed and setprecision stay set on the stream, so the precision is changed per column:
    // 3 decimals for milliseconds, 0 for the real-time factor and 2 for percentages. For example,
    // cpuPerSecond 0.0012345 prints as 1.235 ms and worstBlockShare 0.0873 as 8.73 %. The sample
    // rate is truncated to an int. defaultfloat clears fixed before the JSON line.
    out << std::left << std::setw (pluginColumn) << result.plugin.toStdString() << std::setw (scenarioColumn)
        << result.scenario.toStdString() << std::right << std::setw (7) << (int) result.sampleRate << std::setw (7)
        << result.blockSize << std::setw (13) << std::fixed << std::setprecision (3)
        << result.cpuPerSecond * millisecondsPerSecond << " ms" << std::setw (13) << std::setprecision (0)
        << result.realTimeFactor << "x" << std::setw (11) << std::setprecision (2)
        << result.worstBlockShare * percent << " %" << std::setw (19) << result.worstLeastBlockShare * percent << " %,"
        << std::setw (7) << result.rareBlockShare * percent << " %" << "\n"
        << std::defaultfloat << json (result) << "\n";
}

void BenchReport::memoryTableHeader (int instances, bool fromPeak)
{
    // fromPeak chooses which counter is named. The figures below it are differences of that
    // counter, taken at the same 48000 Hz / 512 as BenchRunner's memory constants.
    out << "Resident memory (" << (fromPeak ? "peak, VmHWM" : "VmRSS") << "), " << instances
        << " instances created together, each prepared at 48000 Hz / 512 and run for one block:\n"
        << std::left << std::setw (pluginColumn) << "plug-in" << std::right << std::setw (18) << "first instance"
        << std::setw (24) << "each further instance" << "\n";
}

void BenchReport::add (const BenchRunner::MemoryResult& result)
{
    out << std::left << std::setw (pluginColumn) << result.plugin.toStdString() << std::right << std::setw (14)
        << result.firstInstanceKib << " KiB" << std::setw (20) << result.perInstanceKib << " KiB\n"
        << json (result) << "\n";
}

// Each number gets a fixed count of decimals: 3 for seconds, 7 for CPU per second so that
// sub-millisecond costs survive, 1 for rtf and 5 for the shares. The rate is truncated to an int,
// as in the table.
juce::String BenchReport::json (const BenchRunner::CaseResult& result)
{
    return "BENCH {" + field ("plugin", quoted (result.plugin)) + "," + field ("case", quoted (result.scenario)) + ","
           + field ("rate", juce::String ((int) result.sampleRate)) + "," + field ("block", juce::String (result.blockSize))
           + "," + field ("seconds", juce::String (result.audioSeconds, 3)) + ","
           + field ("cpu_per_s", juce::String (result.cpuPerSecond, 7)) + ","
           + field ("rtf", juce::String (result.realTimeFactor, 1)) + ","
           + field ("runs", juce::String (result.runs)) + ","
           + field ("worst_block", juce::String (result.worstBlockShare, 5)) + ","
           + field ("worst_block_least_of_runs", juce::String (result.worstLeastBlockShare, 5)) + ","
           + field ("block_1_in_1000", juce::String (result.rareBlockShare, 5)) + "}";
}

// "case":"memory" lets scripts tell memory lines from timing lines by the same key. "source"
// records which counter the KiB figures came from.
juce::String BenchReport::json (const BenchRunner::MemoryResult& result)
{
    return "BENCH {" + field ("plugin", quoted (result.plugin)) + "," + field ("case", quoted ("memory")) + ","
           + field ("instances", juce::String (result.instances)) + ","
           + field ("first_instance_kib", juce::String (result.firstInstanceKib)) + ","
           + field ("per_instance_kib", juce::String (result.perInstanceKib)) + ","
           + field ("source", quoted (result.fromPeak ? "VmHWM" : "VmRSS")) + "}";
}
