/*
 * Looks languages up in a fixed table, by position or by one of three spellings. A row's place is
 * the index that name() takes, so counting from 0 to count() - 1 walks the whole table, while
 * codeFor() searches from the top and answers with the two-letter code of the first row that
 * matches. The table is constant, so no call has to come before another.
 */
#include "renderer/LanguageTable.h"

#include <iterator>

namespace LanguageTable {
namespace {

struct Language {
    const char* code;
    // Where ISO 639-2 has two forms this is the bibliographic one: "ger" is found, "deu" is not.
    const char* code3;
    const char* name;
};

// Sorted by English name, not by code: index 3 is Chinese although its code is "zh". A row put in
// between shifts the index of those after it.
const Language languages[] = {
    {"ar", "ara", "Arabic"},     {"bg", "bul", "Bulgarian"},  {"ca", "cat", "Catalan"},
    {"zh", "chi", "Chinese"},    {"hr", "hrv", "Croatian"},   {"cs", "cze", "Czech"},
    {"da", "dan", "Danish"},     {"nl", "dut", "Dutch"},      {"en", "eng", "English"},
    {"et", "est", "Estonian"},   {"fi", "fin", "Finnish"},    {"fr", "fre", "French"},
    {"de", "ger", "German"},     {"el", "gre", "Greek"},      {"he", "heb", "Hebrew"},
    {"hi", "hin", "Hindi"},      {"hu", "hun", "Hungarian"},  {"is", "ice", "Icelandic"},
    {"id", "ind", "Indonesian"}, {"it", "ita", "Italian"},    {"ja", "jpn", "Japanese"},
    {"ko", "kor", "Korean"},     {"lv", "lav", "Latvian"},    {"lt", "lit", "Lithuanian"},
    {"ms", "may", "Malay"},      {"no", "nor", "Norwegian"},  {"fa", "per", "Persian"},
    {"pl", "pol", "Polish"},     {"pt", "por", "Portuguese"}, {"ro", "rum", "Romanian"},
    {"ru", "rus", "Russian"},    {"sr", "srp", "Serbian"},    {"sk", "slo", "Slovak"},
    {"sl", "slv", "Slovenian"},  {"es", "spa", "Spanish"},    {"sv", "swe", "Swedish"},
    {"th", "tha", "Thai"},       {"tr", "tur", "Turkish"},    {"uk", "ukr", "Ukrainian"},
    {"vi", "vie", "Vietnamese"},
};

}  // namespace

int count() {
    return int(std::size(languages));
}

QString name(int index) {
    if (index < 0 || index >= count())
        return {};
    return QLatin1String(languages[index].name);
}

QString codeFor(const QString& codeOrName) {
    // " ENG " gives "en". Blank text matches no row, as no row has an empty column.
    const QString wanted = codeOrName.trimmed();
    for (const Language& language : languages) {
        if (wanted.compare(QLatin1String(language.code), Qt::CaseInsensitive) == 0 ||
            wanted.compare(QLatin1String(language.code3), Qt::CaseInsensitive) == 0 ||
            wanted.compare(QLatin1String(language.name), Qt::CaseInsensitive) == 0)
            return QLatin1String(language.code);
    }
    return {};
}

}  // namespace LanguageTable
