#pragma once

#include <vector>

// The CPU time of every processing call of a case, in each of several runs of the same blocks.
// The plug-in does the same work in a block every run; what the rest of the machine adds (an
// interrupt, another process on the core) lands on other blocks each time. So a block's least
// time over the runs is the plug-in's own, and the worst of those is its worst block.
class BlockTimes
{
public:
    // One run's times, block by block; every run has the same blocks.
    void addRun (std::vector<double> seconds);

    int numRuns() const noexcept { return (int) runs.size(); }

    // The slowest block of any run, interruptions included.
    double worstOfAnyRun() const;
    // Each block's least time over the runs.
    std::vector<double> leastPerBlock() const;

    static double worst (const std::vector<double>& values);
    // The value that one in a thousand of the values exceeds.
    static double exceededByOneInAThousand (std::vector<double> values);

private:
    std::vector<std::vector<double>> runs;
};
