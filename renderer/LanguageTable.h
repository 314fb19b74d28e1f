#pragma once

#include <QString>

// The disc languages the module knows: ISO 639-1 codes with their English names.
namespace LanguageTable {

int count();
QString name(int index);  // empty outside the table
// "en", "eng" or "English" -> "en"; empty when unknown.
QString codeFor(const QString& codeOrName);

}  // namespace LanguageTable
