// Points as parameters both ways: which writes are made, and the mirror following reports.

#include "waveeditor/WavePointWriter.h"

#include <gtest/gtest.h>

namespace
{
    // The test rig holds a mirror WaveState, a log of (parameter index, value) pairs, and a writer
    // whose step and value callbacks both append to the log, with steps logged as floats. state
    // and log are declared before the writer so they already exist when the writer is built over
    // them.
    struct Writes
    {
        explicit Writes (WavePointWriter::Locks locks = {}, int firstPointParameter = ParameterLayout::firstPointParameter)
            : writer (state, locks, [this] (int i, int step) { log.push_back ({ i, (float) step }); },
                      [this] (int i, float value) { log.push_back ({ i, value }); })
        {
            // This is set after the writer is constructed; the index checks below show the writer
            // reads it from the state when asked.
            state.firstPointParameter = firstPointParameter;
        }

        int index (int wave, int slot, ParameterLayout::PointField field) const { return writer.parameterOf (wave, slot, field); }

        WaveState state;
        std::vector<std::pair<int, float>> log;
        WavePointWriter writer;
    };
}

TEST (WavePointWriter, WritesOnlyWhatTheMirrorDoesNotHoldAndNothingToALockedSlot)
{
    // These locks keep slot 0 from being written, as the writes below show.
    Writes w ({ true, false });
    w.state.waves[1].x[2] = 100;

    // The mirror already holds x 100 for this slot, so only y and type are written; type 1 goes
    // out as the step 1.0.
    w.writer.setPoint (1, 2, 100, 0.5f, 1);
    EXPECT_EQ (w.log, (std::vector<std::pair<int, float>> { { w.index (1, 2, ParameterLayout::pointY), 0.5f },
                                                            { w.index (1, 2, ParameterLayout::pointType), 1.0f } }));

    w.log.clear();
    w.writer.setPoint (1, 0, 300, 0.5f, 1);
    EXPECT_TRUE (w.log.empty()) << "the first point is locked";
    // Slot 1 in the mirror is all zeros, so of x 300, y 0 and type 0 only the x differs.
    w.writer.setPoint (1, 1, 300, 0.0f, 0);
    EXPECT_EQ (w.log.size(), 1u) << "only the second point's x differs";

    auto points = w.state.waves[3];
    points.type[39] = 2;
    w.log.clear();
    // write() compares the whole wave with the mirror and sends only the differences; here that is
    // the type of slot 39.
    w.writer.write (3, points);
    EXPECT_EQ (w.log, (std::vector<std::pair<int, float>> { { w.index (3, 39, ParameterLayout::pointType), 2.0f } }));
}

TEST (WavePointWriter, CountsFromWhereTheProcessorPutTheFirstPointParameter)
{
    // With the first point parameter at 10, every index shifts by that base while keeping
    // ParameterLayout's relative order.
    Writes w ({}, 10);
    const int x = w.index (0, 0, ParameterLayout::pointX);
    EXPECT_EQ (x, 10);
    EXPECT_EQ (w.index (9, 39, ParameterLayout::pointType) - x,
               ParameterLayout::pointParameter (9, 39, ParameterLayout::pointType) - ParameterLayout::firstPointParameter);

    // pointOf inverts parameterOf, giving back the wave, slot and field.
    const auto back = w.writer.pointOf (w.index (4, 30, ParameterLayout::pointY));
    EXPECT_EQ (back.wave, 4);
    EXPECT_EQ (back.slot, 30);
    EXPECT_EQ (back.field, ParameterLayout::pointY);
    EXPECT_FALSE (w.writer.isPointParameter (9));
    // Indices below the base, or at base plus numPointParameters, are not point parameters.
    EXPECT_FALSE (w.writer.isPointParameter (10 + ParameterLayout::numPointParameters));
}

TEST (WavePointWriter, TheMirrorFollowsReportsAndSaysWhichWaveChanged)
{
    Writes w;
    const int x = w.index (2, 5, ParameterLayout::pointX), y = w.index (2, 5, ParameterLayout::pointY);

    // followStep clamps an x of 9000 to 8191, stores it in the mirror and returns the wave it
    // changed.
    EXPECT_EQ (w.writer.followStep (x, 9000), 2);
    EXPECT_EQ (w.state.waves[2].x[5], 8191) << "an x past the cycle is its last unit";
    // Repeating the same report changes nothing, so it returns -1.
    EXPECT_EQ (w.writer.followStep (x, 9000), -1) << "nothing changed";
    // x fields follow steps and y fields follow values; a report of the wrong kind, or for a
    // non-point index, returns -1.
    EXPECT_EQ (w.writer.followStep (y, 3), -1) << "y is no step";
    EXPECT_EQ (w.writer.followValue (y, 0.25f), 2);
    EXPECT_EQ (w.state.waves[2].y[5], 0.25f);
    EXPECT_EQ (w.writer.followValue (x, 0.25f), -1) << "x is no value";
    EXPECT_EQ (w.writer.followStep (ParameterLayout::firstPointParameter - 1, 1), -1) << "not a point";
}
