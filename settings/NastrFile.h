// The bulk preference file "Nastr.txt" beside the program: groups of three lines, a type word, a
// preference key and a value, written into the store one after another.
#pragma once

#include <QString>

namespace qv {

class TCorePrefs;

// The groups of the text written into the store; keys the store lacks are skipped, and a type word
// other than the four of the hidden-settings table ends the reading. A trailing group of one or two
// lines is ignored. The count of groups written.
int ApplyNastrText(const QString& text, TCorePrefs& prefs);
// The same for the file; -1 when it does not exist or cannot be read.
int ApplyNastrFile(const QString& fileName, TCorePrefs& prefs);

}  // namespace qv
