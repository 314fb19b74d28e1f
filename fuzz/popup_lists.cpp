// Quick-menu list files: the lists imported export to a new file that imports as the same lists, and an
// export over the file read (keeping its other sections) imports as what was exported.
#include <QFile>

#include "FuzzSupport.h"
#include "settings/PopupMenuEditor.h"

namespace {

qv::TPopupLists Defaults() {
    qv::TPopupLists lists;
    for (int i = 0; i < qv::kPopupElementCount; ++i) {
        lists.Items[i] = qv::PopupDefault(i);
        lists.Enabl[i] = i % 2 == 0;
    }
    return lists;
}

bool Same(const qv::TPopupLists& a, const qv::TPopupLists& b) {
    return a.Items == b.Items && a.Enabl == b.Enabl;
}

}  // namespace

static int PopupListFiles(const uint8_t* data, size_t size) {
    const QString path = fuzz::WriteScratch(QStringLiteral("lists.pm"), fuzz::Bytes(data, size));
    qv::TPopupLists read = Defaults();
    if (qv::ImportPopupLists(path, read) != qv::TPmImport::Read)
        return 0;
    const QString fresh = fuzz::ScratchFolder() + QStringLiteral("fresh.pm");
    QFile::remove(fresh);
    fuzz::Check(qv::ExportPopupLists(fresh, read), "the lists export to a new file");
    qv::TPopupLists back;
    fuzz::Check(qv::ImportPopupLists(fresh, back) == qv::TPmImport::Read && Same(back, read),
                "a new list file imports as the lists exported");
    qv::TPopupLists flipped = read;
    for (bool& on : flipped.Enabl)
        on = !on;
    if (qv::ExportPopupLists(path, flipped)) {
        qv::TPopupLists over;
        fuzz::Check(qv::ImportPopupLists(path, over) == qv::TPmImport::Read && Same(over, flipped),
                    "lists exported over a file import as exported");
    }
    return 0;
}

QV_FUZZ_TARGET(popup_lists, PopupListFiles);
