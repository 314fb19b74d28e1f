// The diagnostic log "QV.log": UTF-16LE with a byte-order mark, one line per call, safe from any thread.
// A message beginning with '+' opens an indentation level (three blanks), one beginning with '-' closes it;
// each thread has levels of its own.
#pragma once

#include <QString>
#include <atomic>

// Set by InitLogging when the preference file of the user data folder was deleted on request;
// the core then writes "App.Portable" as false after loading the preferences.
extern std::atomic<bool> SetToNOPortable;

// The start-up step: carries out pending deletions and opens "QV.log" when it already exists
// (in the program folder when "QV.portable" is there, else in the user data folder).
void InitLogging();
void InitLogging(const QString& programFolder, const QString& userDataFolder);

void Log(const QString& msg);
void LogInt(qint64 value);
// A switch as the log writes it: "True" or "False".
QString LogBool(bool value);

// Outside text (a server's answer, a file's line) fit for one log line: line breaks, NUL and the other
// control characters written as \n, \r, \t or \xHH, a backslash doubled, and the text cut after maxChars
// characters with the count of those left out.
QString LogExcerpt(const QString& text, int maxChars = 80);

// Writes "= Session End =" and closes the file.
void StopLogging();

// True while a log file is open.
bool LogEnabled();

// The path of a shell folder; only the user's local data folder (id 28) is known here.
// With withPath, "Qorvane/" is appended. Empty for any other id.
QString GetSpecialFolderPath(int folder, bool withPath);

// The message with "user:password@" removed from every URL, so credentials never reach the log.
QString StripUrlCredentials(const QString& msg);
