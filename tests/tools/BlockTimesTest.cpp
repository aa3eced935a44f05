#include "BlockTimes.h"

#include <gtest/gtest.h>

// Three runs of the same four blocks: an interruption lands on a different block each run, and
// block 2 is slow in every run because the plug-in works there.
TEST (BlockTimes, EachBlocksLeastTimeLeavesOutWhatLandsOnItInOneRunOnly)
{
    BlockTimes times;
    times.addRun ({ 1.0, 9.0, 4.0, 1.0 });
    times.addRun ({ 1.0, 1.0, 5.0, 8.0 });
    times.addRun ({ 7.0, 2.0, 4.5, 1.0 });

    EXPECT_EQ (times.numRuns(), 3);
    EXPECT_EQ (times.leastPerBlock(), (std::vector<double> { 1.0, 1.0, 4.0, 1.0 }));
    EXPECT_EQ (times.worstOfAnyRun(), 9.0);
    EXPECT_EQ (BlockTimes::worst (times.leastPerBlock()), 4.0);
}

TEST (BlockTimes, NoRunsAndNoBlocksGiveNothing)
{
    BlockTimes times;
    EXPECT_TRUE (times.leastPerBlock().empty());
    EXPECT_EQ (times.worstOfAnyRun(), 0.0);
    EXPECT_EQ (BlockTimes::exceededByOneInAThousand ({}), 0.0);
}

TEST (BlockTimes, OneInAThousandExceedsTheRareValue)
{
    // 2000 values, three of them slow: two in 2000 exceed the third slowest.
    std::vector<double> values (2000, 1.0);
    values[10] = 50.0;
    values[1500] = 40.0;
    values[700] = 3.0;
    EXPECT_EQ (BlockTimes::exceededByOneInAThousand (values), 3.0);

    // Fewer than a thousand: the slowest.
    EXPECT_EQ (BlockTimes::exceededByOneInAThousand ({ 2.0, 5.0, 1.0 }), 5.0);
}
