// Test files whose names are given as bytes: names that are no UTF-8, which Qt cannot create.
#pragma once

#include <gtest/gtest.h>

#include <QFile>
#include <QString>
#include <cstdio>

#include "foundation/FileNameBytes.h"

// Creates folder + "/" + nameBytes holding `content` and returns its name as the program reads it.
inline QString MakeFileByBytes(const QString& folder, const QByteArray& nameBytes,
                               const QByteArray& content = "media") {
    const QByteArray path = qv::FileNameBytes(folder) + "/" + nameBytes;
    FILE* f = std::fopen(path.constData(), "wb");
    EXPECT_TRUE(f) << path.toHex().constData();
    if (!f)
        return {};
    std::fwrite(content.constData(), 1, size_t(content.size()), f);
    std::fclose(f);
    return qv::FileNameFromBytes(path);
}
