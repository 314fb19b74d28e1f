#pragma once
// The records the player and the roles it holds exchange. Nothing here may include a header of an
// upper layer.
#include <QHash>
#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>
#include <optional>
#include "foundation/NotBuilt.h"
#include "playback/PlayerSettings.h"

// One child element of a preference list such as "/APP/SUBTITLES/FOLDER": its attributes.
using TPrefListItem = QHash<QString, QString>;

// The playlist entry being opened or played, as the player sees it.
struct TPlayerEntryInfo {
    QString fileName;
    QString hash;
    QString title;
    QString artist;
    qint64 durationMs = 0;
    bool isURL = false;
    bool isDVD = false;
    bool isDVDISO = false;
    bool isBD = false;
    bool isBroken = false;
    bool hasVideo = false;
    bool hasAudio = false;
};

// A bookmark of the playing entry: its position in milliseconds and its title.
struct TPlayerBookmark {
    qint64 pos = 0;
    QString title;
};

// Colours of on-screen messages, 0x00BBGGRR.
struct TOsdMessageColors {
    quint32 Text = 0, Background = 0, Outline = 0;
};
