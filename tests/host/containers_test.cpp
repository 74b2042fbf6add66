/*
 * Pins down how BitArray treats its size, indices outside it and resizing, and how WStr turns a
 * null pointer into empty text.
 */
#include "host/containers.h"

#include <gtest/gtest.h>

namespace {

TEST(BitArray, SetClearAndCount) {
    BitArray bits(10);
    EXPECT_EQ(bits.GetSize(), 10);
    EXPECT_EQ(bits.NumberSet(), 0);
    bits.Set(3);
    bits.Set(9);
    // Passing FALSE clears the bit again, which leaves bit 3 alone for the count.
    bits.Set(9, FALSE);
    EXPECT_EQ(bits[3], 1);
    EXPECT_EQ(bits[9], 0);
    EXPECT_EQ(bits.NumberSet(), 1);
    bits.SetAll();
    EXPECT_EQ(bits.NumberSet(), 10);
    bits.Clear(0);
    EXPECT_EQ(bits.NumberSet(), 9);
    bits.ClearAll();
    EXPECT_EQ(bits.NumberSet(), 0);
}

TEST(BitArray, IndicesOutsideTheSizeAreNoBits) {
    // A map channel of 99 against a requirement set of 10 must neither write nor crash.
    BitArray bits(10);
    bits.Set(99);
    bits.Set(-1);
    EXPECT_EQ(bits.NumberSet(), 0);
    EXPECT_EQ(bits[99], 0);
    EXPECT_EQ(bits[-1], 0);
}

TEST(BitArray, ResizeKeepsOrClears) {
    BitArray bits(4);
    bits.Set(1);
    bits.SetSize(8, TRUE);
    EXPECT_EQ(bits[1], 1);
    EXPECT_EQ(bits[7], 0);
    // Without the second argument the old bits are dropped, even though the size stays at 8.
    bits.SetSize(8);
    EXPECT_EQ(bits.NumberSet(), 0);
}

TEST(WStr, NullTextIsEmpty) {
    const WStr fromNull(static_cast<const wchar_t*>(nullptr));
    EXPECT_TRUE(fromNull.isNull());
    EXPECT_EQ(fromNull.Length(), 0);
    WStr s(L"Ostrel");
    s += WStr(L"Noise");
    EXPECT_EQ(s, L"OstrelNoise");
    EXPECT_EQ(s.Length(), 11);
    // Assigning null replaces the old text with an empty string instead of leaving it in place.
    s = static_cast<const wchar_t*>(nullptr);
    EXPECT_EQ(s, L"");
}

}  // namespace
