// Disc drives by letter: the letters D to Z stand for the optical drives in the order the system lists
// them, each as its mount point when a disc is mounted, else as its device.
#pragma once

#include <QString>
#include <QStringList>

namespace qv {

QStringList OpticalDrives();
// The drive of a letter D..Z; empty when there is no such drive.
QString OpticalDrive(QChar letter);
// A configured default drive: a path is taken as it is, a text starting with a letter names that drive.
QString ConfiguredDrive(const QString& setting);

}  // namespace qv
