/*
 * Keeps each run's per-block CPU times and reduces them to the worst of any run, each block's
 * least time across runs, and a high rank of a list.
 */
#include "BlockTimes.h"

#include <algorithm>
#include <utility>

void BlockTimes::addRun (std::vector<double> seconds)
{
    runs.push_back (std::move (seconds));
}

double BlockTimes::worstOfAnyRun() const
{
    double result = 0.0;

    for (const auto& run : runs)
        result = std::max (result, worst (run));

    return result;
}

std::vector<double> BlockTimes::leastPerBlock() const
{
    if (runs.empty())
        return {};

    // Starts from the first run's times, so blocks beyond a shorter later run keep the first run's
    // values.
    auto least = runs.front();

    for (const auto& run : runs)
        for (size_t block = 0; block < least.size() && block < run.size(); ++block)
            least[block] = std::min (least[block], run[block]);

    return least;
}

double BlockTimes::worst (const std::vector<double>& values)
{
    return values.empty() ? 0.0 : *std::max_element (values.begin(), values.end());
}

double BlockTimes::exceededByOneInAThousand (std::vector<double> values)
{
    if (values.empty())
        return 0.0;

    // The rank counts from the bottom. For example, 20000 values give rank 19979, with 20 values
    // above it; with fewer than 1000 values, it is the maximum.
    const auto rank = values.size() - 1 - values.size() / 1000;
    std::nth_element (values.begin(), values.begin() + (std::ptrdiff_t) rank, values.end());
    return values[rank];
}
