#pragma once

#include <QString>

// File-name wildcard matching: "*" any run of characters, "?" exactly one. A "?" in the text matches
// any pattern character too, as the stored selection patterns were written to expect.
bool WildcardMatch(QStringView text, QStringView pattern, bool caseSensitive);
