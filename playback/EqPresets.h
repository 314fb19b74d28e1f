// The ten-band equaliser of the audio properties: the built-in presets, the ".eq" preset files (an INI
// text with section "EQ" and keys "B1" to "B10", each a band position from -100 to 100, negative
// raising the band), and the small rules of the sound controls.
#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace qv {

using TEqBands = std::array<int, 10>;

// "(Default)", "(User)", then the named presets, in the order the list shows them.
const QStringList& EqPresetNames();
// The positions of a preset by its name (letters compared without case); nothing for "(User)" or an
// unknown name.
std::optional<TEqBands> EqPresetBands(const QString& name);
// The list index of a preset name (without case); 0, "(Default)", when it is not in the list.
int EqPresetIndex(const QString& name);

// A band position as the bar keeps it: within -100..100, and -5..5 snaps to 0.
int SnapBand(int position);

// Why a preset file was refused.
enum class TEqFileError { None, Unreadable, TooLarge, NotText, NoSection };

struct TEqFile {
    bool Ok = false;
    TEqFileError Error = TEqFileError::None;
    TEqBands Bands{};  // missing keys read as 0, values held within -100..100
    int KeysFound = 0;
    bool Clamped = false;  // a value lay outside -100..100
};
// Reads a preset file: refused when missing, larger than 64 KB, not text, or without an "EQ" section.
TEqFile ReadEqFile(const QString& fileName);
// Writes the bands into section "EQ", keeping the file's other sections and keys; false on failure.
bool WriteEqFile(const QString& fileName, const TEqBands& bands);

// The balance bar: a position within -499..499 snaps to the centre unless set by keys.
int SnapBalance(int position, bool setByKeys);
// "24 %" for 2450: the position in hundreds, halves to the even neighbour.
QString BalanceHint(int position);
// The time-shift text with everything but "-" and digits removed, and its value (0 when that is no
// whole number; held within -32767..32767).
QString CleanShift(const QString& text);
int ShiftValue(const QString& text);

}  // namespace qv
