#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// The files of the two skins this tool draws: the pictures as PNG, then the description files.
struct TSkinMember {
    QString Name;
    QByteArray Data;
};

QList<TSkinMember> BuiltinSkinMembers();
QList<TSkinMember> AudioSkinMembers();
