/*
 * Checks the conversion between seconds, frames and ticks, and the closed time intervals that say
 * how long a value holds. The interval tests go from the extremes, FOREVER and NEVER, through
 * containment to intersection, by which several validities narrow into one. No state is shared
 * between tests.
 */
#include "host/time.h"

#include <gtest/gtest.h>

namespace {

TEST(TimeValue, TicksPerSecondAndFrame) {
    EXPECT_EQ(TIME_TICKSPERSEC, 4800);
    EXPECT_EQ(GetTicksPerFrame(), 160);
    // The host's frame rate follows from the two: 30 frames a second.
    EXPECT_EQ(TIME_TICKSPERSEC / GetTicksPerFrame(), 30);
    // 1.5 * 4800 = 7200 ticks, which is 45 frames.
    EXPECT_EQ(SecToTicks(1.5), 7200);
}

TEST(Interval, ForeverHoldsAlwaysNeverHoldsNowhere) {
    // The two infinities are in the list because FOREVER must include its own ends.
    for (TimeValue t : {TIME_NegInfinity, -1, 0, 160, TIME_PosInfinity}) {
        EXPECT_TRUE(FOREVER.InInterval(t)) << t;
        EXPECT_FALSE(NEVER.InInterval(t)) << t;
    }
    EXPECT_TRUE(NEVER.Empty());
    EXPECT_FALSE(FOREVER.Empty());
    EXPECT_TRUE(Interval().Empty()) << "a fresh interval must claim nothing";
}

TEST(Interval, ContainsItsClosedRange) {
    const Interval i(0, 160);
    EXPECT_TRUE(i.InInterval(0));
    EXPECT_TRUE(i.InInterval(160));
    EXPECT_FALSE(i.InInterval(-1));
    EXPECT_FALSE(i.InInterval(161));
    EXPECT_TRUE(i.InInterval(Interval(10, 20)));
    // Overlapping is not enough: 10..200 starts inside 0..160 but ends outside it.
    EXPECT_FALSE(i.InInterval(Interval(10, 200)));
    // The empty interval lies within any other, as an empty set does. One whose start comes after
    // its end, such as 5..4, counts as empty.
    EXPECT_TRUE(i.InInterval(NEVER));
    EXPECT_TRUE(Interval(5, 4).Empty());
}

TEST(Interval, IntersectionKeepsWhatHoldsOverBoth) {
    struct Case {
        Interval a, b, want;
    };
    // Both ends belong to an interval, so 0..100 and 100..200 share the one tick 100, while 0..100
    // and 101..200 share none and must compare equal to NEVER.
    const Case cases[] = {
        {FOREVER, Interval(10, 20), Interval(10, 20)},
        {Interval(0, 100), Interval(50, 200), Interval(50, 100)},
        {Interval(0, 100), Interval(100, 200), Interval(100, 100)},
        {Interval(0, 100), Interval(101, 200), NEVER},
        {NEVER, FOREVER, NEVER},
        {FOREVER, FOREVER, FOREVER},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.a & c.b, c.want) << c.a.Start() << ".." << c.a.End() << " & " << c.b.Start() << ".." << c.b.End();
        // Swapping the operands and narrowing in place must give the same answer.
        EXPECT_EQ(c.b & c.a, c.want);
        Interval narrowed = c.a;
        narrowed &= c.b;
        EXPECT_EQ(narrowed, c.want);
    }
}

TEST(Interval, NarrowingFromForeverToAnInstant) {
    // The way an update gathers the validity of everything it reads.
    Interval valid = FOREVER;
    valid &= Interval(-500, 900);
    // 320 lies within -500..900, so what remains is that single tick.
    valid &= Interval(320, 320);
    EXPECT_EQ(valid, Interval(320, 320));
    EXPECT_TRUE(valid.InInterval(320));
    EXPECT_FALSE(valid.InInterval(321));
    valid.SetInfinite();
    EXPECT_EQ(valid, FOREVER);
    valid.SetEmpty();
    EXPECT_EQ(valid, NEVER);
}

}  // namespace
