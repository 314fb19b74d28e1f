#pragma once
// The names written so far by the exit's save of a long list's rest, to find one met again: a flat table
// of their keys (made once for all of them) that points to the names where they already are, so that a
// million names cost neither a node nor a copy each.
#include <QString>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

class TRestNames {
public:
    // Room for `count` names without growing.
    void Reserve(qsizetype count);
    // Notes the name (its folded key, the text where it stays while the table is used). False when a
    // name of the same text, but for the case of A..Z, was noted before: the name is not noted again.
    bool Note(size_t key, const QString* name);
    qsizetype Size() const { return FCount; }

private:
    struct TSlot {
        size_t Key = 0;
        const QString* Name = nullptr;  // none: the slot is free
    };
    struct TFree {
        void operator()(TSlot* table) const { std::free(table); }
    };
    void Grow(size_t slotCount);
    // Taken zeroed from the system (all slots free) and not written here: a page of the table costs its
    // memory and its first touch only once a name lands on it. Room for a million names made at once
    // held the window for a tenth of a second.
    std::unique_ptr<TSlot[], TFree> FSlots;
    size_t FSlotCount = 0;
    qsizetype FCount = 0;
};

// The keys of the names a list holds as bits: a key whose bit is clear is not among them, so that only
// the few names whose bit is set are looked for in the list (one name in about sixteen that it does not
// hold).
class TKeyBits {
public:
    explicit TKeyBits(qsizetype keys);
    void Add(size_t key);
    bool MayHold(size_t key) const;

private:
    size_t BitOf(size_t key) const { return size_t((uint64_t(key) * 0x9E3779B97F4A7C15ull) >> FShift); }
    std::vector<uint64_t> FWords;
    int FShift = 0;
};
