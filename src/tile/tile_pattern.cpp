/*
 * Turns a pattern text into the vectors of a TilePattern. SetPreset looks up its text and hands it
 * to SetCustom, which has Parse fill rows and heights and then sums the totals. Parse cuts the
 * text with SplitString, first at slashes and then at commas, and converts the pieces with
 * ReadPatternNumber. It clears both vectors first and pushes to both for each row, so they have
 * equal lengths however it returns.
 */
#include "tile/tile_pattern.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace ostrel {

namespace {

// The presets' texts as the user could have typed them, spacing included.
constexpr const wchar_t* kPresets[TilePattern::kPresetCount] = {
    L"0, 1, 1",
    L"0, 1, 1 / 0.5, 1, 1",
    L".25, 1, 1, .5 / -.5, 1, 1 / -.5, 1, 1 / -.5, 1, 1 / -.5, 1, 1",
    L".25, 1, .5 / -.5, 1, 1 / -.5, 1, 1 / -.5, 1, 1 / -.5, 1, 1",
    L"0, 1, 1, .5 / .75, 1, 1, .5",
    L"0, 1, 1, 1, .5 / 1.25, 1, 1, 1, .5",
    L"0, 1, 1, 1, 1, .5 / 1.75, 1, 1, 1, 1, .5",
    L".25, 1, .5 / 0, 1, 1",
    L"0,1,1 / -.25,1,.5 / -.25,1,1 / -.25,1,.5",
    L"0,1,.5 / -.25,1,.5 / -.25,1,1 / -.25,1,1",
};

bool IsBlank(wchar_t c) {
    return c == L' ' || c == L'\t' || c == L'\n' || c == L'\v' || c == L'\f' || c == L'\r';
}
bool IsDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }

}  // namespace

// Neighbouring delimiters act as one, so a value left out moves the later ones forward: "0,,1,1"
// gives the three tokens 0, 1, 1. Blanks are not delimiters here, so a piece of blanks alone is
// still a token.
void SplitString(const std::wstring& text, const std::wstring& delimiters, std::vector<std::wstring>& out) {
    std::size_t start = text.find_first_not_of(delimiters);
    while (start != std::wstring::npos) {
        const std::size_t end = text.find_first_of(delimiters, start);
        out.push_back(text.substr(start, end == std::wstring::npos ? std::wstring::npos : end - start));
        start = end == std::wstring::npos ? end : text.find_first_not_of(delimiters, end);
    }
}

float ReadPatternNumber(const std::wstring& token) {
    // Scanned by hand and converted with from_chars, so that no locale and no library's notion of
    // "inf", "nan" or hexadecimal enters: only plain decimals are numbers here.
    std::size_t i = 0;
    const std::size_t n = token.size();
    while (i < n && IsBlank(token[i])) ++i;
    std::string digits;
    if (i < n && (token[i] == L'+' || token[i] == L'-')) {
        // Only a minus is copied, because from_chars refuses a leading plus.
        if (token[i] == L'-') digits += '-';
        ++i;
    }
    // Counts digits on both sides of the point, so ".5" and "5." are numbers while "-." ends as 0.
    std::size_t mantissa = 0;
    for (; i < n && IsDigit(token[i]); ++i, ++mantissa) digits += static_cast<char>(token[i]);
    if (i < n && token[i] == L'.') {
        digits += '.';
        for (++i; i < n && IsDigit(token[i]); ++i, ++mantissa) digits += static_cast<char>(token[i]);
    }
    if (mantissa == 0) return 0.0f;
    // An exponent counts only with at least one digit: "1e" and "1e+" read as 1.
    if (i < n && (token[i] == L'e' || token[i] == L'E')) {
        std::size_t j = i + 1;
        std::string exponent = "e";
        if (j < n && (token[j] == L'+' || token[j] == L'-')) exponent += static_cast<char>(token[j++]);
        if (j < n && IsDigit(token[j])) {
            for (; j < n && IsDigit(token[j]); ++j) exponent += static_cast<char>(token[j]);
            digits += exponent;
        }
    }
    double value = 0.0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    (void)end;
    // "1e999" is out of range for a double and stops here; "1e39" passes as a double and is caught
    // by the float test below.
    if (ec != std::errc()) return 0.0f;
    // Tested after rounding: the shortest text of the largest float lies just above it.
    const float rounded = static_cast<float>(value);
    return std::isfinite(rounded) ? rounded : 0.0f;
}

bool TilePattern::Parse(const std::wstring& text) {
    rows.clear();
    heights.clear();
    std::vector<std::wstring> rowTexts;
    SplitString(text, L"/", rowTexts);
    for (const std::wstring& rowText : rowTexts) {
        if (rows.size() == kMaxRows) return false;
        std::vector<std::wstring> tokens;
        SplitString(rowText, L",", tokens);
        // "0,1,1/" has one row and succeeds, but "0,1,1 / " has a second row of one blank token
        // and returns false with the first row kept.
        if (tokens.size() < 3) return false;
        TileRow row;
        row.offset = ReadPatternNumber(tokens[0]);
        const float height = ReadPatternNumber(tokens[1]);
        const std::size_t count = tokens.size() - 2;
        const bool fits = count <= kMaxWidths;
        row.widths.reserve(fits ? count : kMaxWidths);
        for (std::size_t k = 0; k < count && k < kMaxWidths; ++k) row.widths.push_back(ReadPatternNumber(tokens[k + 2]));
        rows.push_back(std::move(row));
        heights.push_back(height);
        // Returns only after both pushes: a row of 1025 widths is stored with its first 1024, and
        // no later row is read.
        if (!fits) return false;
    }
    return true;
}

void TilePattern::SetCustom(const std::wstring& text) {
    // The result is ignored on purpose of the totals: they cover whatever rows were read, and an
    // empty text gives no rows and a height of 0.
    Parse(text);
    totalHeight = 0.0f;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        TileRow& row = rows[i];
        row.totalWidth = 0.0f;
        for (const float w : row.widths) row.totalWidth += w;
        totalHeight += heights[i];
    }
}

void TilePattern::SetPreset(int index) {
    if (const wchar_t* text = PresetText(index)) SetCustom(text);
}

const wchar_t* TilePattern::PresetText(int index) {
    return index >= 0 && index < kPresetCount ? kPresets[index] : nullptr;
}

}  // namespace ostrel
