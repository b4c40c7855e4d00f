#pragma once

#include <QString>

// The text to store for a multi-line editor that was given `original` and showed it as `shown` (a
// plain-text editor gives back every line break as "\n" and some characters in a form of its own), and
// now holds `now`.
// - Nothing changed (`now` equals `shown`): `original` itself, byte for byte.
// - Otherwise the parts before and after the change keep the characters and line breaks of `original`,
//   and every line break inside the change takes the line break most used in `original` ("\r\n" or
//   "\n"), so that a text written with CR LF keeps CR LF. A text that had none gets "\n".
QString EditedText(const QString &original, const QString &shown, const QString &now);
