/*
 * Keeps a resizable run of flags: a negative size gives an empty one, and a resize either clears
 * every flag or keeps the old ones and adds cleared ones.
 */
#include "host/containers.h"

#include <algorithm>

void BitArray::SetSize(int n, BOOL save) {
    const std::size_t size = n > 0 ? static_cast<std::size_t>(n) : 0;
    if (!save) bits.assign(size, false);
    else bits.resize(size, false);
}

void BitArray::Set(int i, BOOL on) {
    if (InRange(i)) bits[static_cast<std::size_t>(i)] = on != FALSE;
}

void BitArray::SetAll() { std::fill(bits.begin(), bits.end(), true); }
void BitArray::ClearAll() { std::fill(bits.begin(), bits.end(), false); }
int BitArray::NumberSet() const { return static_cast<int>(std::count(bits.begin(), bits.end(), true)); }
