// The settings-read check: every field of the settings snapshot is read by the program outside the
// snapshot's own files, or it is on one of the lists of core/StoredOnlySettings.h.
#pragma once

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include "core/StoredOnlySettings.h"

namespace qv {

// The text with its comments and string and character literals blanked out (line breaks kept).
QString CodeOnly(const QString& text);

// The data members of the struct `name` in the header text `header`, its bases' members included. A
// base is looked up in the headers the text includes ("folder/File.h"), read below `root`.
QStringList StructFields(const QString& header, const QString& name, const QString& root);

// The fields that the code reads: `.f`, `->f` or `::f`, unless a plain assignment to it (subscripts
// aside) follows. Comments and literals do not count.
QSet<QString> FieldsReadIn(const QString& code, const QSet<QString>& fields);

// The source files (.h, .cpp) below root's folders, as paths relative to root, without `excluded`.
QStringList SourceFiles(const QString& root, const QStringList& folders, const QStringList& excluded);

// For each field that some file reads, the files that read it.
QHash<QString, QStringList> FieldReaders(const QStringList& fields, const QString& root,
                                         const QStringList& files);

struct TSettingLists {
    QList<TStoredOnlySetting> StoredOnly;
    QList<TSettingRoad> ReadElsewhere;
    QList<TSettingNote> NotYetWired;
};

// The lists of the program.
TSettingLists ProgramSettingLists();

// One line per breach: a field neither read nor listed, a listed field that is read, a list entry that
// names no field or is listed twice, a road whose text is no longer in its file (below root), and a
// stored-only key that the load (`loader`, below root) does not copy into its field on one line.
QStringList SettingsReadFaults(const QStringList& fields, const QHash<QString, QStringList>& readers,
                               const TSettingLists& lists, const QString& root, const QString& loader);

}  // namespace qv
