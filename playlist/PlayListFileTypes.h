#pragma once
// Typing of media files by extension: the built-in lists and the preference list of file types.
#include <QList>
#include <QString>
#include <QStringList>

#include "playlist/PlayEntry.h"
#include "playlist/PlayListHost.h"

namespace PlayListFileTypes {

// The 97 file types of the default preferences (10 playlist, 47 video, 40 audio types).
const QList<TFileTypeDef>& DefaultFileTypes();

// The type of a file. Without precise typing every file passes (FT_PASS). types may be nullptr (no
// preference document).
QV_FILETYPE GetFT(const QString& FileName, bool Precise, const QList<TFileTypeDef>* types);
bool IsAudioFile(const QString& FileName, bool Precise, bool SpecialStream, const QList<TFileTypeDef>* types);
bool IsVideoFile(const QString& FileName, bool Precise, const QList<TFileTypeDef>* types);
bool IsSubtitle(const QString& FileName);
// By the name alone against the built-in types, precisely (the audio kind counts special streams).
bool NameSaysAudio(const QString& FileName);
bool NameSaysVideo(const QString& FileName);
bool IsPlaylistFile(const QString& FileName, const QList<TFileTypeDef>* types);
// The ids of the types whose type equals maskType, or every id for "*".
QStringList GetMaskList(const QString& maskType, const QList<TFileTypeDef>* types);

}  // namespace PlayListFileTypes
