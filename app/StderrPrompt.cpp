#include "app/StderrPrompt.h"

#include <cstdio>

#include "app/StringIds.h"
#include "core/services/StringTable.h"
#include "core/util/TextUtils.h"

using namespace Qt::Literals::StringLiterals;

int CStderrPrompt::MessageBox(const QString &text, unsigned type)
{
    // Messages carry names and texts from files: escape sequences in them must not reach the terminal.
    const QString line = LoadResString(IDS_APP_TITLE) + u": "_s + EscapeControlCharacters(text.trimmed(), true);
    std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
    std::fflush(stderr);
    return DefaultAnswer(type);
}
