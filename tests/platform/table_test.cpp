#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>

#include "platform/table.h"

namespace verdano {
namespace {

// A bad index, as a damaged file could give one, reaches no element of the
// table or of its neighbours in any build: a read gives the empty value, a
// write is lost, and each one is counted.
TEST(Table, AnIndexOutsideTheBoundsReachesNothing) {
    BadIndexesTolerated tolerated;
    struct Guarded {
        Table<std::int16_t, 1, 400> before;
        Table<std::int16_t, 1, 400> frames;
        Table<std::string, 0, 11> names;
        Table2<std::int32_t, 0, 11, 1, 3> pools;
        Table<std::int16_t, 1, 400> after;
    } g;
    g.before.Fill(-1);
    g.frames.Fill(5);
    g.names.Fill("Dobbin");
    g.pools.Fill(700);
    g.after.Fill(-1);
    const Guarded untouched = g;
    const long before = BadIndexesTolerated::Count();
    for (int bad : {0, 401, -1, 1000, INT_MIN, INT_MAX}) {
        EXPECT_EQ(g.frames[bad], 0) << bad;
        g.frames[bad] = 99;
        EXPECT_EQ(g.frames[bad], 0) << bad;
    }
    for (int bad : {-1, 12, INT_MIN}) {
        g.names[bad] = "Overwritten";
        EXPECT_EQ(g.names[bad], "") << bad;
        g.pools(bad, 1) = 1;
        g.pools(0, bad) = 1;
        EXPECT_EQ(g.pools(bad, 2), 0) << bad;
    }
    const auto& frames = g.frames;
    EXPECT_EQ(frames[401], 0);
    EXPECT_EQ(BadIndexesTolerated::Count() - before, 6 * 3 + 3 * 5 + 1);
    EXPECT_TRUE(g.before == untouched.before && g.frames == untouched.frames && g.after == untouched.after);
    EXPECT_TRUE(g.names == untouched.names && g.pools == untouched.pools);
    // The bounds themselves are inside.
    EXPECT_EQ(g.frames[1], 5);
    EXPECT_EQ(g.frames[400], 5);
    EXPECT_EQ(g.pools(11, 3), 700);
}

#ifndef NDEBUG
// A debug build stops at the fault, so the test that made it fails there.
TEST(TableDeathTest, ADebugBuildStopsAtABadIndex) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    Table<std::int16_t, 1, 400> frames;
    EXPECT_DEATH(frames[401] = 1, "Table index 401 outside 1 to 400");
    Table2<std::int32_t, 0, 11, 1, 3> pools;
    EXPECT_DEATH(pools(2, 4) = 1, "Table index 4 outside 1 to 3");
}
#endif

}  // namespace
}  // namespace verdano
