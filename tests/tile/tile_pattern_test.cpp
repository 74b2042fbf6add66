/*
 * Checks how a tile pattern is built, either from a text or from a numbered preset. A text is
 * split into rows at slashes and into an offset, a height and one or more widths at commas, with a
 * lenient number reader turning each field into a float. Parse fills the rows and their heights
 * and reports whether the whole text was accepted; SetCustom and SetPreset also leave the total
 * height set. The tests also fix what remains after bad input, oversized texts and preset numbers
 * outside the table.
 */
#include "tile/tile_pattern.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cwchar>
#include <string>
#include <vector>

namespace ostrel {
namespace {

struct Row {
    float offset, height;
    std::vector<float> widths;
};

// Rows and heights are parallel arrays, so both sizes are checked before anything is indexed. A
// failed size check returns from this helper only, and the calling test carries on. Totals are
// left to the callers.
void ExpectRows(const TilePattern& p, const std::vector<Row>& rows) {
    ASSERT_EQ(p.rows.size(), rows.size());
    ASSERT_EQ(p.heights.size(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(p.rows[i].offset, rows[i].offset);
        EXPECT_EQ(p.heights[i], rows[i].height);
        EXPECT_EQ(p.rows[i].widths, rows[i].widths);
    }
}

// Empty rows are skipped, but a row holding just a space is a row with too few fields. The first
// bad row ends parsing and the rows before it stay. A final comma adds nothing, whereas a comma
// and a space add a field that reads as width 0. Fields without digits read as 0, which is why "a,
// b, c" is accepted.
TEST(TilePatternParse, TextsGiveRowsAndResult) {
    const struct {
        const wchar_t* text;
        bool ok;
        std::vector<Row> rows;
    } cases[] = {
        {L"", true, {}},
        {L"0,1", false, {}},
        {L"0,1,1/0,1", false, {{0, 1, {1}}}},
        {L"0,1,1/junk/0.5,1,1", false, {{0, 1, {1}}}},
        {L"0,1,1//0.5,1,1", true, {{0, 1, {1}}, {0.5f, 1, {1}}}},
        {L"/0,1,1/0.5,1,1/", true, {{0, 1, {1}}, {0.5f, 1, {1}}}},
        {L"0,1,1/ /0.5,1,1", false, {{0, 1, {1}}}},
        {L"0, 1, 1,", true, {{0, 1, {1}}}},
        {L"0, 1, 1, ", true, {{0, 1, {1, 0}}}},
        {L"a, b, c", true, {{0, 0, {0}}}},
        {L"1.5x, 2e0, 3 4", true, {{1.5f, 2, {3}}}},
        {L"-.25,1,1", true, {{-0.25f, 1, {1}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << std::string(c.text, c.text + std::wcslen(c.text)));
        TilePattern p;
        // An arbitrary marker that Parse has to leave alone.
        p.totalHeight = 7.0f;
        EXPECT_EQ(p.Parse(c.text), c.ok);
        ExpectRows(p, c.rows);
        EXPECT_EQ(p.totalHeight, 7.0f);  // the caller's to set
    }
}

TEST(TilePatternParse, ReplacesWhatWasThere) {
    TilePattern p;
    p.SetCustom(L"0,1,1/0.5,2,1,1");
    // The total is 3 and not 1 + 2 + 3 = 6, so heights from the earlier text are not carried over.
    p.SetCustom(L"0,3,2");
    ExpectRows(p, {{0, 3, {2}}});
    EXPECT_EQ(p.rows[0].totalWidth, 2.0f);
    EXPECT_EQ(p.totalHeight, 3.0f);
}

// The reader skips leading white space and takes the longest decimal number it finds, so "1e+"
// gives 1 and "0x10" stops after the 0. Words such as inf and nan, and values beyond the range of
// a float, give 0 and not an infinity or a clamped value.
TEST(TilePatternParse, NumberReading) {
    const struct {
        const wchar_t* token;
        float value;
    } cases[] = {
        {L"1.5x", 1.5f},    {L" \t\n\v\f\r2", 2.0f}, {L"3 4", 3.0f},   {L"-.5", -0.5f},    {L"+2", 2.0f},
        {L"5e-1", 0.5f},    {L"1E2", 100.0f},        {L"1e", 1.0f},    {L"1e+", 1.0f},     {L"2.", 2.0f},
        {L"a1", 0.0f},      {L"   ", 0.0f},          {L".", 0.0f},     {L"-", 0.0f},       {L"inf", 0.0f},
        {L"nan", 0.0f},     {L"0x10", 0.0f},         {L"1e39", 0.0f},  {L"-1e300", 0.0f},  {L"1e-400", 0.0f},
        {L"1,5", 1.0f},
        // The shortest texts of the largest float, which lie just beyond it, round to it; the next
        // digit up rounds beyond.
        {L"3.4028235e38", FLT_MAX}, {L"-3.4028235e38", -FLT_MAX}, {L"3.4028236e38", 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << std::string(c.token, c.token + std::wcslen(c.token)));
        EXPECT_EQ(ReadPatternNumber(c.token), c.value);
    }
}

// Results are added behind what the vector already holds. Every character of the delimiter string
// separates on its own, and white space around a piece is kept.
TEST(TilePatternParse, SplitAppendsNonEmptyRuns) {
    std::vector<std::wstring> out{L"kept"};
    SplitString(L",,a b,\tc,,", L",", out);
    EXPECT_EQ(out, (std::vector<std::wstring>{L"kept", L"a b", L"\tc"}));
    SplitString(L"//", L"/", out);
    SplitString(L"", L"/", out);
    EXPECT_EQ(out.size(), 3u);
    SplitString(L"x/y,z", L"/,", out);
    EXPECT_EQ(out, (std::vector<std::wstring>{L"kept", L"a b", L"\tc", L"x", L"y", L"z"}));
}

// A pasted or generated text must not make the pattern, and every sample's walk, unbounded.
TEST(TilePatternParse, HostileTextsStopAtTheLimits) {
    std::wstring manyRows;
    for (std::size_t i = 0; i < TilePattern::kMaxRows + 10; ++i) manyRows += L"0,1,1/";
    TilePattern p;
    EXPECT_FALSE(p.Parse(manyRows));
    EXPECT_EQ(p.rows.size(), TilePattern::kMaxRows);
    EXPECT_EQ(p.heights.size(), TilePattern::kMaxRows);

    std::wstring wideRow = L"0,1";
    for (std::size_t i = 0; i < TilePattern::kMaxWidths + 10; ++i) wideRow += L",1";
    // A valid row after the overlong one shows that parsing stops there: the long row is kept, cut
    // to the limit, and this one never appears.
    wideRow += L"/0,1,1";
    p.SetCustom(wideRow);
    ASSERT_EQ(p.rows.size(), 1u);
    EXPECT_EQ(p.rows[0].widths.size(), TilePattern::kMaxWidths);
    EXPECT_EQ(p.rows[0].totalWidth, static_cast<float>(TilePattern::kMaxWidths));

    // Only delimiters, stray characters and embedded nulls: a defined, small answer.
    std::wstring junk(100000, L',');
    // The explicit length of 7 is needed because the text begins with nulls, where a plain wide
    // string would end. The long run of commas yields no fields, so the first row has just one and
    // is rejected.
    junk += std::wstring(L"\0\0/\xFFFF,\x1,", 7);
    EXPECT_FALSE(p.Parse(junk));
    EXPECT_TRUE(p.rows.empty());
}

// Each row total is the sum of its widths, such as 1 + 0.5 = 1.5 in the first row of preset 2. All
// rows are 1 high, so the total height equals the number of rows.
TEST(TilePatternPreset, RowsAndTotals) {
    const struct {
        int index;
        std::vector<Row> rows;
        std::vector<float> totals;
        float totalHeight;
    } cases[] = {
        {0, {{0, 1, {1}}}, {1}, 1},
        {1, {{0, 1, {1}}, {0.5f, 1, {1}}}, {1, 1}, 2},
        {2, {{0.25f, 1, {1, 0.5f}}, {-0.5f, 1, {1}}, {-0.5f, 1, {1}}, {-0.5f, 1, {1}}, {-0.5f, 1, {1}}},
         {1.5f, 1, 1, 1, 1}, 5},
        {3, {{0.25f, 1, {0.5f}}, {-0.5f, 1, {1}}, {-0.5f, 1, {1}}, {-0.5f, 1, {1}}, {-0.5f, 1, {1}}},
         {0.5f, 1, 1, 1, 1}, 5},
        {4, {{0, 1, {1, 0.5f}}, {0.75f, 1, {1, 0.5f}}}, {1.5f, 1.5f}, 2},
        {5, {{0, 1, {1, 1, 0.5f}}, {1.25f, 1, {1, 1, 0.5f}}}, {2.5f, 2.5f}, 2},
        {6, {{0, 1, {1, 1, 1, 0.5f}}, {1.75f, 1, {1, 1, 1, 0.5f}}}, {3.5f, 3.5f}, 2},
        {7, {{0.25f, 1, {0.5f}}, {0, 1, {1}}}, {0.5f, 1}, 2},
        {8, {{0, 1, {1}}, {-0.25f, 1, {0.5f}}, {-0.25f, 1, {1}}, {-0.25f, 1, {0.5f}}}, {1, 0.5f, 1, 0.5f}, 4},
        {9, {{0, 1, {0.5f}}, {-0.25f, 1, {0.5f}}, {-0.25f, 1, {1}}, {-0.25f, 1, {1}}}, {0.5f, 0.5f, 1, 1}, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        TilePattern p;
        p.SetPreset(c.index);
        ExpectRows(p, c.rows);
        // Repeated here because a fatal failure inside ExpectRows would not stop this test before
        // the loop indexes the rows.
        ASSERT_EQ(p.rows.size(), c.totals.size());
        for (std::size_t i = 0; i < c.totals.size(); ++i) EXPECT_EQ(p.rows[i].totalWidth, c.totals[i]);
        EXPECT_EQ(p.totalHeight, c.totalHeight);
    }
}

TEST(TilePatternPreset, CustomTextEqualsPreset) {
    TilePattern custom, preset;
    custom.SetCustom(L"0,1,1,.5/.75,1,1,.5");
    // Presets are numbered from 0 and styles run two ahead of them. The text describes the same
    // two rows as entry 4 of the table above.
    preset.SetPreset(TileStyle::FlemishBond - 2);
    ASSERT_EQ(custom.rows.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(custom.rows[i].widths, preset.rows[i].widths);
        EXPECT_EQ(custom.rows[i].offset, preset.rows[i].offset);
        EXPECT_EQ(custom.rows[i].totalWidth, 1.5f);
    }
    EXPECT_EQ(custom.totalHeight, 2.0f);
}

TEST(TilePatternPreset, IndexOutsideTheTableKeepsThePattern) {
    // Index 10 is the first past the table. The last value is the smallest int, written as a
    // subtraction because 2147483648 does not fit an int literal.
    for (const int index : {10, -1, 1000, -2147483647 - 1}) {
        TilePattern p;
        p.SetCustom(L"0.5,2,3,4");
        p.SetPreset(index);
        ExpectRows(p, {{0.5f, 2, {3, 4}}});
        EXPECT_EQ(p.rows[0].totalWidth, 7.0f);
        EXPECT_EQ(p.totalHeight, 2.0f);
    }
}

}  // namespace
}  // namespace ostrel
