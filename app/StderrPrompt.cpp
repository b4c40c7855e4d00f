#include "app/StderrPrompt.h"

#include <cstdio>

#include "app/StringIds.h"
#include "core/services/StringTable.h"

using namespace Qt::Literals::StringLiterals;

int CStderrPrompt::MessageBox(const QString &text, unsigned type)
{
    const QString line = LoadResString(IDS_APP_TITLE) + u": "_s + text.trimmed();
    std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
    std::fflush(stderr);
    return DefaultAnswer(type);
}
