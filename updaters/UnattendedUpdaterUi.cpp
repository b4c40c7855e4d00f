#include "updaters/UnattendedUpdaterUi.h"

#include <QDir>

#include <cstdio>

#include "core/services/Prompt.h"
#include "core/services/StringTable.h"
#include "updaters/UpdaterStrings.h"

#include <syslog.h>

using namespace PromptButtons;

void ReportLine(const QString &text)
{
    // One line a message, its paragraphs joined, so that each stays one entry of the system log.
    const QByteArray line = (LoadResString(IDS_PRODUCT_UPDATER) + QStringLiteral(": ") + text.simplified()).toUtf8();
    std::fprintf(stderr, "%s\n", line.constData());
    std::fflush(stderr);
    ::syslog(LOG_USER | LOG_WARNING, "%s", line.constData());
}

int UnattendedAnswer(unsigned type)
{
    switch (type & MB_TYPEMASK) {
    case MB_OK:
        return IDOK;
    case MB_ABORTRETRYIGNORE:
        return IDABORT;
    case MB_YESNO:
        return IDNO;
    default:
        return IDCANCEL;
    }
}

int CUnattendedUpdaterUi::MessageBox(const QString &text, unsigned type)
{
    ReportLine(text);
    return UnattendedAnswer(type);
}

int CUnattendedUpdaterUi::AskFileProblem(unsigned, const QString &fileName, const QString &folder)
{
    ReportLine(QDir(folder).filePath(fileName));
    return IDCANCEL;
}

bool CUnattendedUpdaterUi::ShowUpdateComplete(bool, const QString &result)
{
    ReportLine(result);
    return false;
}
