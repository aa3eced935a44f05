/*
 * Turns the benchmark's command-line words into BenchSettings and supplies its help text. parse
 * walks the arguments in order. A word without a leading "--" is a plug-in file to compare, and
 * each option consumes the following word as its value. List options go through parseList, which
 * splits on commas and reuses RenderCommandLine's number parsing. Range checks run only after
 * every argument is read, so they see the last value of an option given twice and also check the
 * defaults. Every error is thrown as a ToolError whose message points to --help.
 */
#include "BenchCommandLine.h"

#include "RenderCommandLine.h"
#include "ToolError.h"

#include <type_traits>

namespace
{
    // Bounds enforced after parsing. The error messages repeat these numbers as text, so changing
    // a bound means changing its message too.
    constexpr double maxSeconds = 3600.0;
    constexpr int maxInstances = 64;
    constexpr int maxRuns = 100;
    constexpr int maxBlockSize = 65536;
    constexpr double minSampleRate = 8000.0;
    constexpr double maxSampleRate = 384000.0;

    // Resolves a relative path against the current working directory; an absolute path is returned
    // as it is.
    juce::File fileArgument (const juce::String& path)
    {
        return juce::File::getCurrentWorkingDirectory().getChildFile (path);
    }
}

BenchSettings BenchCommandLine::parse (const juce::StringArray& arguments)
{
    BenchSettings settings;

    for (int i = 0; i < arguments.size(); ++i)
    {
        const auto& argument = arguments[i];

        // Help returns at once, so the remaining arguments are neither parsed nor validated:
        // "--help --runs 0" prints help instead of failing.
        if (argument == "--help" || argument == "-h")
        {
            settings.showHelp = true;
            return settings;
        }

        // A word without "--" counts as a plug-in path, exactly like a --compare value. Option
        // values never reach this check because each option skips over its value.
        if (! argument.startsWith ("--"))
        {
            settings.others.add (fileArgument (argument));
            continue;
        }

        // Every remaining option takes a value, so an option given as the last word fails here,
        // before the unknown-option check: a trailing "--bogus" reports a missing value rather
        // than an unknown option.
        if (i + 1 >= arguments.size())
            throw ToolError ("option " + argument.toStdString() + " needs a value (see --help)");

        // The pre-increment steps over the value, so the loop's own ++i lands on the next option.
        const auto value = arguments[++i];

        // A repeated option overwrites its earlier value, except --compare, which appends. --rates
        // and --blocks replace the whole default list rather than adding to it.
        if (argument == "--seconds")           settings.seconds = RenderCommandLine::parseNumber (value, argument);
        else if (argument == "--rates")        settings.sampleRates = parseList<double> (value, argument);
        else if (argument == "--blocks")       settings.blockSizes = parseList<int> (value, argument);
        else if (argument == "--plugin")       settings.plugin = fileArgument (value);
        else if (argument == "--compare")      settings.others.add (fileArgument (value));
        else if (argument == "--lv2-uri")      settings.lv2Uri = value;
        else if (argument == "--instances")    settings.instances = RenderCommandLine::parseInteger (value, argument);
        else if (argument == "--runs")         settings.runs = RenderCommandLine::parseInteger (value, argument);
        else throw ToolError ("unknown option " + argument.toStdString() + " (see --help)");
    }

    // Zero and negative seconds are rejected, as is anything above one hour.
    if (settings.seconds <= 0.0 || settings.seconds > maxSeconds)
        throw ToolError ("--seconds must be more than 0 and at most 3600");

    if (settings.instances < 1 || settings.instances > maxInstances)
        throw ToolError ("--instances must be 1 ... 64");

    if (settings.runs < 1 || settings.runs > maxRuns)
        throw ToolError ("--runs must be 1 ... 100");

    // Every listed rate must lie in 8000 ... 384000 inclusive: 96000 passes, while 4000 throws.
    for (const auto rate : settings.sampleRates)
        if (rate < minSampleRate || rate > maxSampleRate)
            throw ToolError ("sample rate " + juce::String (rate).toStdString() + " is out of range 8000 ... 384000 Hz");

    for (const auto blockSize : settings.blockSizes)
        if (blockSize < 1 || blockSize > maxBlockSize)
            throw ToolError ("block size " + std::to_string (blockSize) + " is out of range 1 ... 65536");

    return settings;
}

// Splits on commas and drops empty items, so "44100,,48000," yields two values, while text made
// only of commas yields none and throws. Integral types go through parseInteger, others through
// parseNumber, and each result is cast to Number.
template <typename Number>
juce::Array<Number> BenchCommandLine::parseList (const juce::String& text, const juce::String& option)
{
    juce::StringArray items;
    items.addTokens (text, ",", {});
    items.removeEmptyStrings();
    juce::Array<Number> values;

    for (const auto& item : items)
        values.add ((Number) (std::is_integral_v<Number> ? RenderCommandLine::parseInteger (item, option)
                                                          : RenderCommandLine::parseNumber (item, option)));

    if (values.isEmpty())
        throw ToolError (option.toStdString() + " needs a comma-separated list");

    return values;
}

// main prints this unchanged for --help. The defaults it lists mirror BenchSettings and the ranges
// mirror parse's checks, so they have to be edited together.
juce::String BenchCommandLine::usage()
{
    return R"(orvanta-bench: measures a plug-in's processing cost through JUCE's plug-in hosting.

  orvanta-bench [other-plugin ...] [options]

For the plug-in, a pass-through baseline on the same host path, and every other plug-in file given:
CPU time per second of audio and times faster than real time (the quietest run), the worst single
block of any run as a share of its period, the same for each block's least time over the runs
(the plug-in's own worst, without the machine's interruptions) and the block that only one in a
thousand of those exceeds, and resident memory per instance; steady playback and playback with a
program change every 0.1 s, and every 5 blocks, through all programs in turn. Prints a table and
one line per case: BENCH {json}.

  --plugin PATH       the plug-in to measure (default: the built Orvanta2.so)
  --compare PATH      another plug-in file to measure the same way (repeatable)
  --lv2-uri URI       which plug-in of an LV2 bundle
  --seconds S         audio per case (default 10)
  --rates LIST        sample rates (default 44100,48000)
  --blocks LIST       block sizes (default 32,64,128,512,4096)
  --instances N       instances created together for the memory figure (default 4)
  --runs N            runs of each case, each with a fresh instance (default 5)
)";
}
