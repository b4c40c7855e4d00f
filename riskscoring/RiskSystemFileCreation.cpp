/*
 * Makes a new system file by copying an existing one and then editing the copy. Both names are
 * first turned into paths and the source is checked; then come the copy, the description and the
 * modification stamp, in that order. The first step that fails ends the run and hands a reason to
 * the caller.
 */
#include "riskscoring/RiskSystemFileCreation.h"

#include <QDir>
#include <QFileInfo>

#include "core/util/FileUtils.h"
#include "library/LibraryPaths.h"
#include "library/SingleLineValue.h"
#include "platform/profile/Profile.h"
#include "riskscoring/RiskLibraryFolders.h"
#include "riskscoring/RiskModel.h"

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr qint64 COPY_CHUNK = 2048;

// A name typed by the user or stored in a document is a file of the library folder and may not reach
// outside it, relative steps included; code passes whole paths, which are absolute.
QString ResolveRiskSystem(const QString &nameOrPath)
{
    // An absolute path is used as given, without adding ".rmd" or checking the name. A plain name
    // such as "Basic" becomes "<folder>/Basic.rmd".
    if (QDir::isAbsolutePath(nameOrPath))
        return nameOrPath;
    const QString fileName = nameOrPath + u".rmd"_s;
    const QString folder = GetRiskLibraryFolders().GetLibraryFolder();
    // Without the folder test, an empty folder would give "/Basic.rmd", a path at the root of the
    // file system.
    if (!IsSafeLibraryFileName(fileName) || folder.isEmpty())
        return {};
    return folder + u'/' + fileName;
}

// Returns false in every case, so that callers can report and leave in one statement; reason may
// be null.
bool Fail(QString *reason, const QString &text)
{
    if (reason)
        *reason = text;
    return false;
}

} // namespace

bool CreateRiskSystemFile(const QString &nameOrPath, const QString &description, const QString &source, QString *reason)
{
    const QString target = ResolveRiskSystem(nameOrPath);
    const QString sourcePath = ResolveRiskSystem(source);
    if (target.isEmpty() || sourcePath.isEmpty())
        return Fail(reason, u"not a risk scoring system name: "_s + (target.isEmpty() ? nameOrPath : source));
    if (!QFileInfo(sourcePath).isFile())
        return Fail(reason, u"risk scoring system file not found: "_s + sourcePath);
    if (CopyFileWithProgress(sourcePath, target, nullptr, COPY_CHUNK, nullptr) != COPY_SUCCEEDED)
        return Fail(reason, u"risk scoring system file could not be written: "_s + target);
    // reason is passed straight to the write, so Fail is not used here.
    if (!WriteProfileString(target, u"General"_s, u"Description"_s, SingleLineValue(description), reason))
        return false;

    // The model is given only the path and is not loaded. Stamping comes last because the
    // description write has just changed the file.
    CRiskModel model;
    model.SetFilePath(target);
    if (!model.UpdateLastModified(1))
        return Fail(reason, u"the last-modified stamp could not be written: "_s + target);
    return true;
}
