#pragma once

#include <QString>

// The update files are read as the Windows profile functions read them into a caller's buffer of
// 2048 characters: longer values are cut, and an empty value counts as missing.
inline constexpr int UPDATE_INI_BUFFER = 2048;

// The number a "%u" conversion reads from the start of text: blanks, an optional sign, decimal
// digits (a minus wraps around as in C, so "-8" gives 4294967288); 0 when there are no digits.
quint32 ScanUnsigned(const QString &text);
