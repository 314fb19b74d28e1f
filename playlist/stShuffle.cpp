/*
 * Shuffles the list indexes and walks them with the cursor FECurrent, drawing a new order when a
 * step leaves the range or the list size differs from the last one.
 */
#include "playlist/stShuffle.h"

#include <chrono>
#include <numeric>

sfShuffle::sfShuffle(int Number, unsigned seed)
    : FRandom(seed ? seed : unsigned(std::chrono::steady_clock::now().time_since_epoch().count())) {
    FLastRange = Number;
    // One before the first step, so the first Next returns step 0.
    FECurrent = -1;
    Shape(Number);
}

void sfShuffle::Change(int Range) {
    FECurrent = 0;
    FLastRange = Range;
    Shape(Range);
}

void sfShuffle::Shape(int Range) {
    const int n = std::max(Range, 0);
    FVirtList.resize(n + 1);
    std::iota(FVirtList.begin(), FVirtList.begin() + n, 0);
    // With an empty list Next and Prev land on this element and return -1.
    FVirtList[n] = -1;
    // Fisher-Yates: every permutation equally likely, in linear time.
    for (int i = n - 1; i > 0; --i) {
        std::uniform_int_distribution<int> pick(0, i);
        std::swap(FVirtList[i], FVirtList[pick(FRandom)]);
    }
}

int sfShuffle::Next(int Range) {
    ++FECurrent;
    if (FECurrent > Range - 1 || Range != FLastRange)
        Change(Range);
    return FVirtList[FECurrent];
}

// Stepping back past the first step does not bring an earlier order back: a new one is drawn and
// its step 0 returned.
int sfShuffle::Prev(int Range) {
    --FECurrent;
    if (FECurrent < 0 || Range != FLastRange)
        Change(Range);
    return FVirtList[FECurrent];
}
