// Small text helpers shared across the system. Character sets are 8-bit: a character
// with a code of 256 or more never belongs to one.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QStringView>

// False for an empty text and for a text whose first character is '0'; true otherwise.
bool QVStringToBool(QStringView value);

// Sanity check of a stored value before it is converted: the text itself, or "0" (numbers)
// or "FAIL" (texts) when it does not pass.
QString CheckData(const QString& str, bool checkInt);

// Position (from 1) of subStr in s, both compared in upper case; 0 when absent.
int WideTextPos(const QString& subStr, const QString& s);

QString TrimLeftStr(const QString& s, QStringView chars);
QString TrimRightStr(const QString& s, QStringView chars);
QString TrimEndsStr(const QString& s, QStringView chars);

// Splits s at the first separator outside double quotes.
void FirstRestStr(const QString& s, QString& first, QString& rest, QStringView seps);

// Appends the fields of s separated by any of seps (quotes respected, no empty fields at the ends).
void Parse(const QString& s, QStringList& list, QStringView seps);

// Field number part (from 1) of src, separated by divd; empty when there are fewer fields.
QString QVParseStr(const QString& src, int part, const QString& divd);

// Appends the fields of s separated by sep; an empty last field is dropped.
void ParseNew(const QString& s, QStringList& list, QChar sep);

// The multi-word search: every blank-separated word of subSt occurs in st.
bool SearchSpase(const QString& subSt, const QString& st);

// Leading zero for a one-character time part or a seven-character "h:mm:ss".
QString Nolik(const QString& s);

QString ExtractStringExceptNumbersFromString(const QString& s);

// The path component level places before the last one (0 = the last); defaultValue when
// the path has too few components. Both '/' and '\' separate components.
QString GetDirectoryTitle(const QString& str, int level, const QString& defaultValue);

// Equality and prefix tests that ignore the case of the ASCII letters only.
bool QVSameText(QStringView a, QStringView b);
bool QVStartsText(QStringView s, QStringView prefix);
// Equality that ignores letter case in every script (names of sections and keys).
bool QVSameName(const QString& a, const QString& b);

// Text of a file: by its byte-order mark (UTF-8, UTF-16 LE/BE); without one, UTF-8 when valid,
// else Windows-1252. Text cut short inside its last character is UTF-8 when the rest is: the cut character
// is left out.
QString QVDecodeText(const QByteArray& bytes);
// For text read a part at a time. How many bytes at the end begin a UTF-8 character that the bytes end
// before completing (0 when they do not end so); and unpaired UTF-16 surrogates turned into U+FFFD.
qsizetype QVCutUtf8Tail(QByteArrayView bytes);
QString QVWithoutLoneSurrogates(QString text);

// Splits at CR LF, LF or CR. A final line break does not give an empty last line.
QStringList QVSplitLines(const QString& text);

// Longest outside text (stream titles, station names, tags) shown in captions, on screen or in file names.
constexpr int kOutsideTextMax = 256;
// Outside text made safe to show: control characters become blanks and a text longer than maxChars is
// cut (never inside a surrogate pair) and ends with an ellipsis.
QString QVCapOutsideText(const QString& text, int maxChars = kOutsideTextMax);
// Text for the on-screen display, which may hold outside text: its lines are kept (as LF), each capped
// as above at twice kOutsideTextMax, and lines past the sixteenth are dropped.
QString QVCapOsdText(const QString& text);
