// The bond pattern of the tile map: a repeating stack of rows, each a repeating list of tiles, all
// sizes relative to the map's tile height and width. Built from a text of rows separated by "/",
// each row "offset, height, width1, width2, ...".
//
// Building happens in the map's Update only and allocates; the tiling engine reads the plain
// vectors by index on every sample and never writes them.
#pragma once

#include <string>
#include <vector>

namespace ostrel {

// The tile map's `style`: where the pattern comes from.
namespace TileStyle {
enum : int {
    Custom = 0,       // the user's text
    Herringbone = 1,  // the engine's own layout; the pattern is not read
    StackBond = 2,    // presets 0 .. 9 follow
    StretcherBond = 3,
    FlemishStretcherBond = 4,
    CommonBond = 5,
    FlemishBond = 6,
    MonkBond = 7,
    FlemishGardenWallBond = 8,
    EnglishBond = 9,
    EnglishCrossBond = 10,
    DoubleEnglishCrossBond = 11,
};
}

struct TileRow {
    float offset = 0.0f;      // shift in tile widths; a negative one grows with the row number
    float totalWidth = 0.0f;  // sum of widths, the row's period
    std::vector<float> widths;
};

class TilePattern {
public:
    static constexpr int kPresetCount = 10;
    // A text may hold more, but the engine walks rows and widths per sample, so a hostile text
    // must not make every sample slow or the pattern huge: reading stops at these counts.
    static constexpr std::size_t kMaxRows = 1024;
    static constexpr std::size_t kMaxWidths = 1024;

    float totalHeight = 0.0f;    // sum of heights, the vertical period
    std::vector<float> heights;  // one per row
    std::vector<TileRow> rows;

    // Reads text; true when every row had at least three numbers and fitted the limits. Rows
    // read before a short one stay. Leaves the totals to its caller.
    bool Parse(const std::wstring& text);
    // Parse, then the row and pattern totals.
    void SetCustom(const std::wstring& text);
    // Preset `index` (0 .. 9); any other index leaves the pattern as it is.
    void SetPreset(int index);

    static const wchar_t* PresetText(int index);
};

// Appends to out every maximal run of characters not in delimiters; no empty tokens.
void SplitString(const std::wstring& text, const std::wstring& delimiters, std::vector<std::wstring>& out);

// The number at the start of a token: blanks skipped, the longest decimal prefix (sign, digits,
// "." fraction, exponent) taken, the rest ignored. 0 when there is none or when it does not fit
// a float.
float ReadPatternNumber(const std::wstring& token);

}  // namespace ostrel
