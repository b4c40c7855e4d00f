#pragma once

#include <QString>
#include <QStringList>

#include "core/services/Prompt.h"

// The library's messages keep their printf-style "%s" fields; this fills them in order and shows the
// message through the prompt service. Returns the button chosen.
int ShowLibraryMessage(unsigned stringId, unsigned type, const QStringList &args = {});

// The text of stringId with each "%s" replaced by the next argument.
QString FormatLibraryMessage(unsigned stringId, const QStringList &args);
