#pragma once

#include <QString>

// An INI value is one line. Texts typed into multi-line fields (hazard descriptions, details) would
// otherwise end the value at the first line break and turn the rest into stray lines of the file, so
// each line break (CRLF, CR or LF) is written as one blank, and NUL characters are dropped.
QString SingleLineValue(const QString &text);
