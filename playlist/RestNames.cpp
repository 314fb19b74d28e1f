/*
 * Finds repeated names with an open-addressed table and rules out absent keys with a bit filter.
 * The table's size is a power of two, so a mask turns a key into its first slot, and collisions
 * move on to the next slot, wrapping at the end.
 */
#include "playlist/RestNames.h"

#include <bit>
#include <new>

#include "foundation/QVSysStringsHelper.h"

namespace {

// Slots at most three quarters full: a free one is met after a few steps.
size_t SlotsFor(qsizetype count) {
    // For 11 names this gives 15, rounded up to 16 slots; for 12 it gives 17, so 32. A slot always
    // stays free, which ends the probing loops.
    return std::bit_ceil(std::max<size_t>(16, size_t(count) + size_t(count) / 3 + 1));
}

}  // namespace

void TRestNames::Reserve(qsizetype count) {
    const size_t slotCount = SlotsFor(count);
    if (slotCount > FSlotCount)
        Grow(slotCount);
}

void TRestNames::Grow(size_t slotCount) {
    auto* taken = static_cast<TSlot*>(std::calloc(slotCount, sizeof(TSlot)));
    if (!taken)
        throw std::bad_alloc();
    const std::unique_ptr<TSlot[], TFree> old = std::exchange(FSlots, std::unique_ptr<TSlot[], TFree>(taken));
    const size_t oldCount = std::exchange(FSlotCount, slotCount);
    const size_t mask = slotCount - 1;
    for (size_t i = 0; i < oldCount; ++i) {
        const TSlot& slot = old[i];
        if (!slot.Name)
            continue;
        // Names already noted are distinct, so moving them needs no text comparison.
        size_t at = slot.Key & mask;
        while (FSlots[at].Name)
            at = (at + 1) & mask;
        FSlots[at] = slot;
    }
}

bool TRestNames::Note(size_t key, const QString* name) {
    if (SlotsFor(FCount + 1) > FSlotCount)
        Grow(SlotsFor(2 * (FCount + 1)));
    const size_t mask = FSlotCount - 1;
    size_t at = key & mask;
    for (; FSlots[at].Name; at = (at + 1) & mask) {
        if (FSlots[at].Key == key && QVSameText(*FSlots[at].Name, *name))
            return false;
    }
    FSlots[at] = {key, name};
    ++FCount;
    return true;
}

TKeyBits::TKeyBits(qsizetype keys) {
    // At least 16 bits a key: 1000 keys need 16000, rounded to 16384, and the shift of 50 leaves a
    // 14-bit index.
    const size_t bits = std::bit_ceil(std::max<size_t>(64, 16 * size_t(std::max<qsizetype>(keys, 0))));
    FWords.assign(bits / 64, 0);
    FShift = 64 - std::countr_zero(bits);
}

void TKeyBits::Add(size_t key) {
    const size_t bit = BitOf(key);
    FWords[bit / 64] |= uint64_t(1) << (bit % 64);
}

bool TKeyBits::MayHold(size_t key) const {
    const size_t bit = BitOf(key);
    return (FWords[bit / 64] >> (bit % 64)) & 1;
}
