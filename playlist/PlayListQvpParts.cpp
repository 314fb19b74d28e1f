// A long qvp list read ahead and added alone comes in parts, as a long M3U does: its first part at once,
// so that an entry can play, the rest a part per call; and at the exit the rest goes to the saved file
// straight from the items read.
#include <QFileInfo>

#include "playlist/PlayList.h"

using PlayListText::FileNamePart;

int TPlayList::StartQvpParts(const QString& fileName, TQvpRead read) {
    FQvpAdding = std::make_unique<TQvpFileAdding>();
    FQvpAdding->FileName = fileName;
    FQvpAdding->Read = std::move(read);
    FQvpAdding->A.WasEmpty = Entries.IsEmpty();
    FQvpAdding->A.HeldRowsStay = FHeldRowsStay;
    ReserveForItems(FQvpAdding->Read, FQvpAdding->A);
    LogLine("The rest of the list is added in parts");
    AddQvpPart(kLinesPerPart);
    FHost->GridRepaint();
    if (!FQvpAdding)
        return -1;  // all in already
    const TQvpAdding& a = FQvpAdding->A;
    if (!a.PlayPath.isEmpty())
        return GetEntryIndex(a.PlayPath, false);
    return a.Named.isEmpty() ? -1 : Entries.IndexOf(a.Named.first());
}

bool TPlayList::AddQvpPart(int count) {
    TQvpFileAdding& adding = *FQvpAdding;
    TQvpAdding& a = adding.A;
    const QList<TQvpItem>& items = adding.Read.Items;
    const int dpl = std::exchange(DPLOnAdd, -1);  // the rest goes where the first part went: at the end
    UpdateBegin();
    const qsizetype end = std::min(items.size(), a.Next + qsizetype(std::max(count, 1)));
    for (; a.Next < end; ++a.Next)
        AddQvpItem(items[a.Next], a);
    const bool done = a.Next >= items.size();
    // An entry the playlist held already (the one playing) takes its place among the list's.
    const bool reordered = done && a.HeldAlready && !a.HeldRowsStay;
    if (done)
        PlaceJustAdded(a.CurrentIdx);
    if (reordered) {
        FListOrder = a.Named;
        KeepListOrder();
    }
    UpdateEnd();
    DPLOnAdd = dpl;
    if (reordered)
        FHost->GridRepaint();
    else
        FHost->GridRowsAppended();
    if (!done)
        return false;
    // What plays or is chosen meanwhile stays so: the list's own mark does not take it over.
    TakeQvpMark(a, true);
    FQvpAdding.reset();
    EndEntryLines();
    return true;
}

TPlayList::TRestPart TPlayList::QvpRestPart(const TM3URest& rest, const QList<TQvpItem>& items,
                                            qsizetype from, qsizetype to) const {
    TRestPart part;
    for (qsizetype i = from; i < to; ++i) {
        const QString& path = items[i].Path;
        const size_t key = rest.FindDoublets ? rest.Key(path) : 0;
        if (!RestTakes(rest, path, key, part))
            continue;
        TPlayEntry entry;
        entry.PathFileName = path;
        entry.FileName = PlayListText::IsUrl(path) ? path : FileNamePart(path);
        for (const QString& property : items[i].Properties)
            ApplyQvpProperty(&entry, property);
        const qsizetype start = part.Bytes.size();
        AppendQvpEntry(part.Bytes, entry, false, rest.Base);
        NoteRestName(rest, path, key, start, part);
        ++part.Written;
    }
    return part;
}

qsizetype TPlayList::RestNext() const {
    return FM3UAdding ? FM3UAdding->Next : FQvpAdding ? FQvpAdding->A.Next : 0;
}

qsizetype TPlayList::RestSize() const {
    return FM3UAdding ? FM3UAdding->Lines.size() : FQvpAdding ? FQvpAdding->Read.Items.size() : 0;
}
