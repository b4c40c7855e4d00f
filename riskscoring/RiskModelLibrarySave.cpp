#include "riskscoring/RiskModelLibrarySave.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

#include "library/LibraryPaths.h"
#include "riskscoring/RiskModel.h"

using namespace Qt::Literals::StringLiterals;

SRiskModelLibrarySave SaveRiskModelToLibrary(
    CRiskModel &model, const QString &libraryFolder, const QString &openedName, const QString &newName, bool keepOpened)
{
    SRiskModelLibrarySave result;
    if (newName.isEmpty()) {
        result.message = SRiskModelLibrarySave::IDS_NO_NAME;
        return result;
    }
    const QString forbidden = u"\\/:*?\"<>|"_s;
    if (std::any_of(newName.begin(), newName.end(), [&forbidden](QChar c) { return forbidden.contains(c); })) {
        result.message = SRiskModelLibrarySave::IDS_BAD_CHARACTERS;
        return result;
    }
    const bool control = std::any_of(newName.begin(), newName.end(), [](QChar c) { return c.unicode() < 0x20; });
    QString path = control ? QString() : GetRiskSystemPath(newName, libraryFolder);
    // A name the library cannot hold as a file of its own (one starting with ".") is refused too.
    if (path.isEmpty()) {
        result.message = SRiskModelLibrarySave::IDS_NOT_A_FILE_NAME;
        return result;
    }
    const bool sameSystem = newName.compare(openedName, Qt::CaseInsensitive) == 0;
    if (!sameSystem && QFileInfo::exists(path)) {
        result.message = SRiskModelLibrarySave::IDS_NAME_TAKEN;
        return result;
    }
    if (sameSystem && newName != openedName) {
        // The file takes the new spelling of its name; a failed move leaves it under the old one.
        const QString opened = GetRiskSystemPath(openedName, libraryFolder);
        const QString respelled = QFileInfo(opened).absolutePath() + u'/' + newName + u".rmd"_s;
        if (!opened.isEmpty() && QFileInfo(opened).isFile() && QFile::rename(opened, respelled))
            path = respelled;
    }

    if (!model.SaveRmd(path)) {
        result.message = SRiskModelLibrarySave::IDS_NOT_WRITTEN;
        return result;
    }
    model.UpdateLastModified(1);
    // Only another system's file goes: after a change of case the opened file is the one just written.
    if (!keepOpened && !sameSystem && QFileInfo(path).isFile()) {
        const QString opened = GetRiskSystemPath(openedName, libraryFolder);
        if (!opened.isEmpty() && QFileInfo(opened).isFile())
            QFile::remove(opened);
    }
    result.saved = true;
    result.savedName = newName;
    return result;
}
