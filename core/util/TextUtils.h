#pragma once

#include <QString>
#include <QStringList>

#include <cerrno>

// Cuts text to n characters when it is longer; with ellipsis the last three of those become "...".
// Returns text.
QString &TruncateWithEllipsis(QString &text, qsizetype n, bool ellipsis);

// Splits text at separator into trimmed items. An empty item between two separators is kept, but a
// separator at the start of the remaining text ends the splitting: that remainder is one item
// ("a;;b" gives "a" and ";b").
QStringList SplitString(const QString &text, const QString &separator);

// Same count and every string equal to its counterpart ignoring case.
bool StringListsEqual(const QStringList &a, const QStringList &b);

// The system's wording of an error number (by default the calling thread's errno).
QString GetLastErrorText(int errorCode = errno);

// Text from a file made safe to show on a terminal or in one line of a message: each control
// character (C0, DEL, C1) becomes "\xNN", except line breaks when keepLineBreaks is set.
QString EscapeControlCharacters(const QString &text, bool keepLineBreaks = false);

// Takes a text and accepts it: the hook for callers that need one accepting everything.
bool ReleaseStringAndSucceed(const QString &text);

// The leading decimal integer of text as strtol reads it on a 32-bit long (spaces, a sign, digits):
// out-of-range values stop at the limits, a text without digits gives 0.
int ParseLeadingInt(const QString &text);
