// Two copies of the program that run side by side keep one list file: the one that saves last must not
// drop what the other saved there.
#include <QFileInfo>

#include "foundation/FileStamp.h"
#include "playlist/PlayList.h"
#include "playlist/QvpFile.h"

int TPlayList::AddEntriesSavedByOthers(const QString& FileName) {
    const std::optional<qv::TFileStamp> now = qv::FileStampOf(FileName);
    if (!now)
        return 0;
    // The file as this list last read or wrote it: nobody else saved there since.
    if (FKept.Stamp && FKept.File == QFileInfo(FileName).absoluteFilePath() && *FKept.Stamp == *now)
        return 0;
    const TQvpRead read = ReadQvpFile(FileName);
    if (read.Result != PlayListText::ReadResult::Ok || !BeginRead(FileName))
        return 0;
    const int before = Count();
    TQvpAdding adding;
    UpdateBegin();
    for (const TQvpItem& item : read.Items) {
        if (EntryExists(item.Path) < 0)
            AddQvpItem(item, adding);
    }
    UpdateEnd();
    EndRead();
    const int added = Count() - before;
    if (added > 0)
        LogLine(QString("TPlayList.AddEntriesSavedByOthers(%1): %2 entries another copy saved are kept")
                    .arg(FileName)
                    .arg(added));
    return added;
}
