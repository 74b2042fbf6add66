// Scene time and validity intervals.
#pragma once

#include "host/platform.h"

// Scene time in ticks.
typedef int TimeValue;

inline constexpr TimeValue TIME_TICKSPERSEC = 4800;
inline constexpr TimeValue TIME_PosInfinity = 0x7fffffff;
inline constexpr TimeValue TIME_NegInfinity = -0x7fffffff - 1;

// The host runs at 30 frames a second.
inline constexpr TimeValue kTicksPerFrame = 160;
inline constexpr int GetTicksPerFrame() { return kTicksPerFrame; }
inline constexpr TimeValue SecToTicks(double sec) { return static_cast<TimeValue>(sec * TIME_TICKSPERSEC); }
inline constexpr double TicksToSec(TimeValue t) { return static_cast<double>(t) / TIME_TICKSPERSEC; }

// A closed range of times [start, end] over which something holds. The empty interval is the one
// the host calls NEVER; an interval whose end lies before its start is empty as well. Forever
// contains every time.
class Interval {
public:
    // Starts empty, so that a fresh interval claims nothing.
    constexpr Interval() : start(kEmptyStart), end(kEmptyEnd) {}
    constexpr Interval(TimeValue s, TimeValue e) : start(s), end(e) {}

    constexpr TimeValue Start() const { return start; }
    constexpr TimeValue End() const { return end; }
    constexpr void Set(TimeValue s, TimeValue e) { start = s; end = e; }
    constexpr void SetStart(TimeValue s) { start = s; }
    constexpr void SetEnd(TimeValue e) { end = e; }
    constexpr void SetInfinite() { Set(TIME_NegInfinity, TIME_PosInfinity); }
    constexpr void SetEmpty() { Set(kEmptyStart, kEmptyEnd); }
    constexpr void SetInstant(TimeValue t) { Set(t, t); }

    constexpr bool Empty() const { return end < start; }
    constexpr bool IsInfinite() const { return start == TIME_NegInfinity && end == TIME_PosInfinity; }
    constexpr BOOL InInterval(TimeValue t) const { return start <= t && t <= end; }
    // Whether the whole of i lies in this interval; an empty i lies in every interval.
    constexpr BOOL InInterval(const Interval& i) const {
        return i.Empty() || (start <= i.start && i.end <= end);
    }

    // Intersection: what holds over both. Any empty operand gives the empty interval.
    constexpr Interval operator&(const Interval& i) const {
        if (Empty() || i.Empty()) return Interval();
        const Interval r(start > i.start ? start : i.start, end < i.end ? end : i.end);
        return r.Empty() ? Interval() : r;
    }
    constexpr Interval& operator&=(const Interval& i) { return *this = *this & i; }

    // Every empty interval equals every other, whatever its bounds.
    constexpr bool operator==(const Interval& i) const {
        return (Empty() && i.Empty()) || (start == i.start && end == i.end);
    }

private:
    static constexpr TimeValue kEmptyStart = TIME_NegInfinity + 1;
    static constexpr TimeValue kEmptyEnd = TIME_NegInfinity;
    TimeValue start, end;
};

inline constexpr Interval FOREVER(TIME_NegInfinity, TIME_PosInfinity);
inline constexpr Interval NEVER{};
