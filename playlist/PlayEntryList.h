#pragma once
// The owning list of playlist entries, with an index of paths (letter case of a..z ignored) so that lookups
// by path stay fast in large lists.
#include <QHash>
#include <QMultiHash>
#include <QString>
#include <QStringView>
#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "playlist/PlayEntry.h"

// A hash of the path with A..Z taken as a..z, made without a folded copy on the heap. Paths that differ only
// in the case of a..z have the same key; paths with the same key are still compared whole.
size_t FoldedPathKey(QStringView path);

class TPlayEntryList {
public:
    using TPathKey = size_t (*)(QStringView path);
    // `key` is for tests that need paths of equal keys.
    explicit TPlayEntryList(TPathKey key = FoldedPathKey) : FKey(key) {}

    int Count() const { return int(FItems.size()); }
    bool IsEmpty() const { return FItems.empty(); }
    // Grows with every change of the entries or their order (and with Touch): a cheap sign that the list
    // may differ from what was saved.
    quint64 Revision() const { return FRevision; }
    void Touch() {
        ++FRevision;
        if (FAtNextTouch)
            std::exchange(FAtNextTouch, {})();
    }
    // Calls `touched` once, at the next change of the revision (one call waits at a time).
    void CallAtNextTouch(std::function<void()> touched) { FAtNextTouch = std::move(touched); }

    // nullptr for an empty list; the last entry for an index outside 0..Count-1.
    TPlayEntry* GetEntry(int Idx) const;
    // Replaces (and frees) entry Idx; ignored for a negative index or an empty list.
    void SetEntry(int Idx, std::unique_ptr<TPlayEntry> AEntry);
    TPlayEntry* operator[](int Idx) const { return GetEntry(Idx); }
    TPlayEntry* Last() const { return FItems.empty() ? nullptr : FItems.back().get(); }

    // Room for `count` entries in all, so that a long list coming in does not grow the tables (and
    // rehash every path) while it is added.
    void Reserve(qsizetype count);
    // The entries the tables hold without growing.
    qsizetype Room() const {
        return std::min<qsizetype>(qsizetype(FItems.capacity()), FPathIndex.capacity());
    }
    void Append(std::unique_ptr<TPlayEntry> AEntry) {
        const size_t key = PathKey(AEntry->PathFileName);
        Append(std::move(AEntry), key);
    }
    // With the key of the entry's path made already (a lookup before the add).
    void Append(std::unique_ptr<TPlayEntry> AEntry, size_t pathKey);
    void Insert(int Idx, std::unique_ptr<TPlayEntry> AEntry);
    void Delete(int Idx);
    // Takes the entry out of the list without freeing it.
    std::unique_ptr<TPlayEntry> Extract(int Idx);
    void Move(int From, int To);
    void Clear();
    int IndexOf(const TPlayEntry* AEntry) const;

    size_t PathKey(QStringView Path) const { return FKey(Path); }
    // Index of the first entry whose path equals the text (a..z case ignored), -1 when none.
    int FindPath(const QString& Path) const { return FindPath(Path, PathKey(Path)); }
    int FindPath(const QString& Path, size_t pathKey) const;
    // Whether an entry's path equals the text (a..z case ignored). Only reads the index: safe on workers
    // while the list does not change.
    bool HoldsPath(QStringView Path, size_t pathKey) const;
    // Every entry whose path equals the text (a..z case ignored), in no particular order; no scan of the
    // list.
    QList<TPlayEntry*> EntriesWithPath(const QString& Path) const;
    // Changes an entry's path and keeps the index in step.
    void SetPath(TPlayEntry* AEntry, const QString& Path);

    // Reorders the entries by a comparison (stable).
    template <typename Less>
    void Sort(Less less) {
        std::stable_sort(FItems.begin(), FItems.end(),
                         [&](const auto& a, const auto& b) { return less(a.get(), b.get()); });
        Reordered();
    }
    // Reorders the entries by a key computed once per entry (stable).
    template <typename Key, typename KeyLess>
    void SortByKey(Key key, KeyLess less) {
        using K = decltype(key(static_cast<const TPlayEntry*>(nullptr)));
        std::vector<std::pair<K, std::unique_ptr<TPlayEntry>>> keyed;
        keyed.reserve(FItems.size());
        for (auto& e : FItems) {
            K k = key(e.get());
            keyed.emplace_back(std::move(k), std::move(e));
        }
        std::stable_sort(keyed.begin(), keyed.end(),
                         [&](const auto& a, const auto& b) { return less(a.first, b.first); });
        for (size_t i = 0; i < keyed.size(); ++i)
            FItems[i] = std::move(keyed[i].second);
        Reordered();
    }
    void Reverse() {
        std::reverse(FItems.begin(), FItems.end());
        Reordered();
    }
    // Puts the entries in a random order, every order equally likely.
    template <typename Random>
    void Shuffle(Random& random) {
        std::shuffle(FItems.begin(), FItems.end(), random);
        Reordered();
    }

    auto begin() const { return FItems.begin(); }
    auto end() const { return FItems.end(); }
    // Calls visit(key) once for each PathKey the entries' paths have.
    template <typename Visit>
    void ForEachPathKey(Visit visit) const {
        for (auto it = FPathIndex.keyBegin(); it != FPathIndex.keyEnd(); ++it)
            visit(*it);
    }

private:
    void IndexAdd(TPlayEntry* e);
    void IndexRemove(TPlayEntry* e);
    // Whether visit(entry) is true for an entry indexed under the key.
    template <typename Visit>
    bool AnyWithKey(size_t key, Visit visit) const {
        const auto first = FPathIndex.constFind(key);
        if (first == FPathIndex.cend())
            return false;
        if (visit(first.value()))
            return true;
        for (auto [it, end] = FSameKey.equal_range(key); it != end; ++it) {
            if (visit(it.value()))
                return true;
        }
        return false;
    }
    void IndexAdd(TPlayEntry* e, size_t key);
    bool IndexRemove(TPlayEntry* e, size_t key);
    // The entries moved, came or went: the table of places is out of date.
    void Reordered();

    std::vector<std::unique_ptr<TPlayEntry>> FItems;
    TPathKey FKey;
    // By PathKey of each entry's path: the first entry under a key, and the others under keys met again
    // (the same path added twice, or paths whose keys are equal). One table of plain nodes for a long list.
    QHash<size_t, TPlayEntry*> FPathIndex;
    QMultiHash<size_t, TPlayEntry*> FSameKey;
    quint64 FRevision = 0;
    std::function<void()> FAtNextTouch;
    // Places of the entries, kept while lookups follow one another without a reorder.
    mutable QHash<const TPlayEntry*, int> FPositions;
    mutable bool FPositionsValid = false;
    mutable int FScansSinceReorder = 0;
};
