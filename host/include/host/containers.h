// The host's small containers: a bit set and a wide string.
#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "host/platform.h"

// A resizable set of bits, all clear when created or grown. An index outside the size is no
// bit: reading it gives 0 and writing it changes nothing.
class BitArray {
public:
    BitArray() = default;
    explicit BitArray(int n) { SetSize(n); }

    int GetSize() const { return static_cast<int>(bits.size()); }
    // save FALSE clears every bit; TRUE keeps the bits below the new size.
    void SetSize(int n, BOOL save = FALSE);

    int operator[](int i) const { return InRange(i) && bits[static_cast<std::size_t>(i)] ? 1 : 0; }
    void Set(int i) { Set(i, TRUE); }
    void Set(int i, BOOL on);
    void Clear(int i) { Set(i, FALSE); }
    void SetAll();
    void ClearAll();
    int NumberSet() const;
    bool operator==(const BitArray&) const = default;

private:
    bool InRange(int i) const { return i >= 0 && i < GetSize(); }
    std::vector<bool> bits;
};

// The host's wide string. Constructing from a NULL text gives the empty string, as the host's
// name queries may hand one on (GetString answers NULL for a missing entry).
class WStr {
public:
    WStr() = default;
    WStr(const wchar_t* s) : text(s ? s : L"") {}
    WStr(std::wstring s) : text(std::move(s)) {}

    const wchar_t* data() const { return text.c_str(); }
    operator const wchar_t*() const { return text.c_str(); }
    const std::wstring& str() const { return text; }
    int Length() const { return static_cast<int>(text.size()); }
    bool isNull() const { return text.empty(); }

    WStr& operator=(const wchar_t* s) { text = s ? s : L""; return *this; }
    WStr& operator+=(const WStr& s) { text += s.text; return *this; }
    WStr operator+(const WStr& s) const { return WStr(text + s.text); }
    bool operator==(const WStr& s) const = default;
    bool operator==(const wchar_t* s) const { return text == (s ? s : L""); }
    bool operator<(const WStr& s) const { return text < s.text; }

private:
    std::wstring text;
};

// The host's string type of its name queries.
typedef WStr MSTR;
