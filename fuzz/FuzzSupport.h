// Shared by the fuzz targets: the Qt application they need, a check that stops the run with a message,
// and a scratch folder for parsers that read files.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>

#include "FuzzTargets.h"

class TXMLNode;

namespace fuzz {

// Stops the run (libFuzzer keeps the input) when a property does not hold.
void Check(bool holds, const char* what);

// The input as bytes.
inline QByteArray Bytes(const uint8_t* data, size_t size) {
    return QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
}

// Writes the bytes to a file of that name in a scratch folder of this process; returns its path.
QString WriteScratch(const QString& name, const QByteArray& bytes);
// The scratch folder, ending in '/'.
QString ScratchFolder();

// Same names, attributes, text and children, in the same order.
bool SameTree(const TXMLNode* a, const TXMLNode* b);

}  // namespace fuzz
