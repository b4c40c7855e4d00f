#pragma once

#include <QString>

// The text of the RTF release notes of a manifest, for a window that shows plain text: paragraphs and
// line breaks kept, the font, colour and style tables and other hidden groups left out, "\'hh" read as
// a Windows-1252 character and "\uN" as the character N. Formatting is dropped.
QString RtfToPlainText(const QString &rtf);
