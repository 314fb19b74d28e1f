#pragma once

#include <QList>
#include <QString>

// The title table of a DVD folder or image: chapters and angles per title (read with libdvdread).
struct DiscTitles {
    struct Title {
        int chapters = 0;
        int angles = 1;
    };
    QList<Title> titles;

    // An empty table when the disc cannot be read (or libdvdread is not available).
    static DiscTitles read(const QString& device);
};
