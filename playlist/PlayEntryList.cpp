/*
 * Owns the entries in list order and keeps two lookups beside them: an index from path key to
 * entry, and a table from entry to place. Changes of membership or path update the index, while
 * changes of order only make the places out of date, since the index holds pointers and not
 * positions. Equal keys do not prove equal paths, so lookups compare the full text afterwards.
 */
#include "playlist/PlayEntryList.h"

#include <QVarLengthArray>

#include "foundation/QVSysStringsHelper.h"

size_t FoldedPathKey(QStringView path) {
    // Paths of up to 512 characters are folded on the stack. Letters outside A..Z keep their case
    // and so give different keys. The hash uses the process-wide seed, so a key should not be
    // stored for another run.
    QVarLengthArray<char16_t, 512> folded(path.size());
    const char16_t* from = path.utf16();
    for (qsizetype i = 0; i < path.size(); ++i) {
        const char16_t c = from[i];
        folded[i] = c >= u'A' && c <= u'Z' ? char16_t(c + (u'a' - u'A')) : c;
    }
    return qHashBits(folded.data(), size_t(folded.size()) * sizeof(char16_t), qGlobalQHashSeed());
}

TPlayEntry* TPlayEntryList::GetEntry(int Idx) const {
    if (FItems.empty())
        return nullptr;
    // An index of -1 also yields the last entry, so a failed FindPath must be checked before its
    // result is used here.
    if (Idx < 0 || Idx >= Count())
        return FItems.back().get();
    return FItems[Idx].get();
}

void TPlayEntryList::SetEntry(int Idx, std::unique_ptr<TPlayEntry> AEntry) {
    if (Idx < 0 || Idx >= Count() || !AEntry)
        return;
    // The index is updated while both entries are still reachable: removal reads the old entry's
    // path, and the assignment below frees that entry.
    IndexRemove(FItems[Idx].get());
    IndexAdd(AEntry.get());
    FItems[Idx] = std::move(AEntry);
    Reordered();
}

void TPlayEntryList::Reserve(qsizetype count) {
    if (count <= Count())
        return;
    FItems.reserve(size_t(count));
    FPathIndex.reserve(count);
}

void TPlayEntryList::Append(std::unique_ptr<TPlayEntry> AEntry, size_t pathKey) {
    IndexAdd(AEntry.get(), pathKey);
    // Adding at the end moves no other entry, so a valid table of places is extended instead of
    // dropped. Count is read before the push: with five entries, the new one gets place 5.
    if (FPositionsValid)
        FPositions.insert(AEntry.get(), Count());
    FItems.push_back(std::move(AEntry));
    Touch();
}

void TPlayEntryList::Insert(int Idx, std::unique_ptr<TPlayEntry> AEntry) {
    IndexAdd(AEntry.get());
    // A negative index inserts at the front and one past the end appends.
    FItems.insert(FItems.begin() + std::clamp(Idx, 0, Count()), std::move(AEntry));
    Reordered();
}

void TPlayEntryList::Delete(int Idx) {
    Extract(Idx);
}

std::unique_ptr<TPlayEntry> TPlayEntryList::Extract(int Idx) {
    if (Idx < 0 || Idx >= Count())
        return nullptr;
    // Taken out before the erase so that the entry stays alive while IndexRemove reads its path.
    std::unique_ptr<TPlayEntry> e = std::move(FItems[Idx]);
    FItems.erase(FItems.begin() + Idx);
    IndexRemove(e.get());
    Reordered();
    return e;
}

void TPlayEntryList::Move(int From, int To) {
    if (From < 0 || From >= Count() || To < 0 || To >= Count() || From == To)
        return;
    auto first = FItems.begin();
    // To is the entry's final index. With A B C D, moving 0 to 2 gives B C A D, and moving 3 to 1
    // gives A D B C.
    if (From < To) {
        std::rotate(first + From, first + From + 1, first + To + 1);
    } else {
        std::rotate(first + To, first + From, first + From + 1);
    }
    Reordered();
}

void TPlayEntryList::Clear() {
    FItems.clear();
    FPathIndex.clear();
    FSameKey.clear();
    Reordered();
}

// The first eight lookups after a reorder scan the list, and the ninth builds the table. Although
// const, this writes shared members, so it must not run on several threads at once; the same goes
// for FindPath, which calls it.
int TPlayEntryList::IndexOf(const TPlayEntry* AEntry) const {
    // A scan while the list changes between lookups; a table of places once lookups follow one another
    // (a long list added to one that holds its names already would scan it once per name).
    if (!FPositionsValid && ++FScansSinceReorder > 8) {
        FPositions.clear();
        FPositions.reserve(Count());
        for (int i = 0; i < Count(); ++i)
            FPositions.insert(FItems[i].get(), i);
        FPositionsValid = true;
    }
    if (FPositionsValid)
        return FPositions.value(AEntry, -1);
    for (int i = 0; i < Count(); ++i) {
        if (FItems[i].get() == AEntry)
            return i;
    }
    return -1;
}

void TPlayEntryList::Reordered() {
    Touch();
    FPositionsValid = false;
    FScansSinceReorder = 0;
}

int TPlayEntryList::FindPath(const QString& Path, size_t pathKey) const {
    TPlayEntry* found = nullptr;
    int matches = 0;
    bool keyKnown = false;  // a key no entry has (every new path of a list coming in) is looked up once
    AnyWithKey(pathKey, [&](TPlayEntry* e) {
        keyKnown = true;
        if (QVSameText(e->PathFileName, Path)) {
            found = e;
            ++matches;
        }
        // A second match ends the walk, since the index cannot tell which entry comes first in the
        // list.
        return matches > 1;
    });
    if (!keyKnown)
        return -1;
    if (matches == 1)
        return IndexOf(found);
    // The path occurs more than once (or an entry was renamed behind our back): the first in list order
    // counts.
    for (int i = 0; i < Count(); ++i) {
        if (QVSameText(FItems[i]->PathFileName, Path))
            return i;
    }
    return -1;
}

bool TPlayEntryList::HoldsPath(QStringView Path, size_t pathKey) const {
    return AnyWithKey(pathKey, [&](TPlayEntry* e) { return QVSameText(e->PathFileName, Path); });
}

QList<TPlayEntry*> TPlayEntryList::EntriesWithPath(const QString& Path) const {
    QList<TPlayEntry*> found;
    AnyWithKey(PathKey(Path), [&](TPlayEntry* e) {
        if (QVSameText(e->PathFileName, Path))
            found.append(e);
        // Returning false keeps the walk going, so that every entry under the key is examined.
        return false;
    });
    return found;
}

void TPlayEntryList::SetPath(TPlayEntry* AEntry, const QString& Path) {
    // Removal must come before the new path is set, because it finds the entry by the key of its
    // current path. The order is unchanged, so the places stay valid.
    IndexRemove(AEntry);
    AEntry->PathFileName = Path;
    IndexAdd(AEntry);
    Touch();
}

void TPlayEntryList::IndexAdd(TPlayEntry* e) {
    if (e)
        IndexAdd(e, PathKey(e->PathFileName));
}

void TPlayEntryList::IndexAdd(TPlayEntry* e, size_t key) {
    // A new key gets a null slot here, which the entry then fills. Of three entries with one key,
    // the first is in FPathIndex and the other two are in FSameKey.
    TPlayEntry*& first = FPathIndex[key];
    if (!first) {
        first = e;
    } else {
        FSameKey.insert(key, e);
    }
}

void TPlayEntryList::IndexRemove(TPlayEntry* e) {
    if (!e || IndexRemove(e, PathKey(e->PathFileName)))
        return;
    // The path was changed without SetPath: the entry is found under its old key.
    for (auto it = FPathIndex.cbegin(); it != FPathIndex.cend(); ++it) {
        // Finding the entry by its pointer may walk the whole index. The loop ends right after the
        // removal, which can invalidate the iterator.
        if (it.value() == e) {
            IndexRemove(e, it.key());
            return;
        }
    }
    for (auto it = FSameKey.cbegin(); it != FSameKey.cend(); ++it) {
        if (it.value() == e) {
            IndexRemove(e, it.key());
            return;
        }
    }
}

// Returns false when the entry is not filed under this key, which sends the caller to its search
// by pointer.
bool TPlayEntryList::IndexRemove(TPlayEntry* e, size_t key) {
    const auto first = FPathIndex.find(key);
    if (first == FPathIndex.end())
        return false;
    if (first.value() != e)
        return FSameKey.remove(key, e) > 0;
    // The next entry under the key, if any, takes the first's place.
    const auto next = FSameKey.find(key);
    if (next == FSameKey.end()) {
        FPathIndex.erase(first);
    } else {
        // A key with entries left in FSameKey must keep one in FPathIndex, since AnyWithKey gives
        // up when the key is absent there.
        first.value() = next.value();
        FSameKey.erase(next);
    }
    return true;
}
