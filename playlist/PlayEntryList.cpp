#include "playlist/PlayEntryList.h"

#include "foundation/QVSysStringsHelper.h"
#include "playlist/PlayListText.h"

using PlayListText::FoldCase;

TPlayEntry* TPlayEntryList::GetEntry(int Idx) const {
    if (FItems.empty())
        return nullptr;
    if (Idx < 0 || Idx >= Count())
        return FItems.back().get();
    return FItems[Idx].get();
}

void TPlayEntryList::SetEntry(int Idx, std::unique_ptr<TPlayEntry> AEntry) {
    if (Idx < 0 || Idx >= Count() || !AEntry)
        return;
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

void TPlayEntryList::Append(std::unique_ptr<TPlayEntry> AEntry) {
    IndexAdd(AEntry.get());
    if (FPositionsValid)
        FPositions.insert(AEntry.get(), Count());
    FItems.push_back(std::move(AEntry));
    Touch();
}

void TPlayEntryList::Insert(int Idx, std::unique_ptr<TPlayEntry> AEntry) {
    IndexAdd(AEntry.get());
    FItems.insert(FItems.begin() + std::clamp(Idx, 0, Count()), std::move(AEntry));
    Reordered();
}

void TPlayEntryList::Delete(int Idx) {
    Extract(Idx);
}

std::unique_ptr<TPlayEntry> TPlayEntryList::Extract(int Idx) {
    if (Idx < 0 || Idx >= Count())
        return nullptr;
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
    Reordered();
}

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

int TPlayEntryList::FindPath(const QString& Path) const {
    if (FItems.empty())
        return -1;
    const QString key = FoldCase(Path);
    const qsizetype hits = FPathIndex.count(key);
    if (hits == 0)
        return -1;
    if (hits == 1) {
        TPlayEntry* e = FPathIndex.value(key);
        if (QVSameText(e->PathFileName, Path))
            return IndexOf(e);
    }
    // The path occurs more than once (or the entry was renamed behind our back): the first in list order
    // counts.
    for (int i = 0; i < Count(); ++i) {
        if (QVSameText(FItems[i]->PathFileName, Path))
            return i;
    }
    return -1;
}

QList<TPlayEntry*> TPlayEntryList::EntriesWithPath(const QString& Path) const {
    QList<TPlayEntry*> found = FPathIndex.values(FoldCase(Path));
    found.removeIf([&](const TPlayEntry* e) { return !QVSameText(e->PathFileName, Path); });
    return found;
}

void TPlayEntryList::SetPath(TPlayEntry* AEntry, const QString& Path) {
    IndexRemove(AEntry);
    AEntry->PathFileName = Path;
    IndexAdd(AEntry);
    Touch();
}

void TPlayEntryList::IndexAdd(TPlayEntry* e) {
    if (e)
        FPathIndex.insert(FoldCase(e->PathFileName), e);
}

void TPlayEntryList::IndexRemove(TPlayEntry* e) {
    if (!e || FPathIndex.remove(FoldCase(e->PathFileName), e) > 0)
        return;
    // The path was changed without SetPath: drop the stale key by value.
    for (auto it = FPathIndex.begin(); it != FPathIndex.end();) {
        it = it.value() == e ? FPathIndex.erase(it) : std::next(it);
    }
}
