/*
 * Decides whether a folder may hold a new shared library, then builds one there from the wizard's
 * choices. The target check compares resolved paths against the protected folders, and the
 * creation repeats it before changing anything. From then on the target object works on the folder
 * through a path override, which both the failure path and the normal end clear. The order
 * matters: old files go first, then the configuration is written, the files are copied, and the
 * revision mark comes last.
 */
#include "library/SharedLibraryWizard.h"

#include <cerrno>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "core/services/StringTable.h"
#include "library/LibraryCopy.h"
#include "library/LibraryFileCopy.h"
#include "library/LibraryPaths.h"

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr unsigned IDS_FOLDER_NOT_CREATED = 917;
constexpr unsigned IDS_CONFIG_NOT_WRITTEN = 920;
constexpr unsigned IDS_NOT_UPLOADED = 921;
constexpr unsigned IDS_NOT_MARKED = 922;
constexpr unsigned IDS_INITIAL_REVISION = 923;
constexpr unsigned IDS_TARGET_OVERLAPS_LIBRARY = 63741;

const QString CONFIG_FILE = u"qvslib.cfg"_s;

// The absolute path with links resolved as far as the path exists; what does not exist yet is
// appended as written (after "." and ".." were taken out).
QString ResolvedPath(const QString &path)
{
    QString existing = QDir::cleanPath(QDir(path).absolutePath());
    QString rest;
    // Cuts missing parts off the end until something exists. If /a/link points to /b, then
    // /a/link/new/x leaves /new/x in rest and the result is /b/new/x.
    while (!QFileInfo::exists(existing)) {
        const qsizetype slash = existing.lastIndexOf(u'/');
        // Nothing is left to cut, so the path is returned without resolving links.
        if (slash <= 0)
            return QDir::cleanPath(QDir(path).absolutePath());
        rest = existing.mid(slash) + rest;
        existing = existing.left(slash);
    }
    const QString canonical = QFileInfo(existing).canonicalFilePath();
    return QDir::cleanPath((canonical.isEmpty() ? existing : canonical) + rest);
}

// Whether inner is outer or lies below it.
bool IsWithin(const QString &inner, const QString &outer)
{
    // The root needs its own case, because adding a slash to it would give "//", which no cleaned
    // path starts with.
    if (inner == outer || outer == u"/"_s)
        return true;
    // The added slash keeps /data/lib2 from counting as inside /data/lib.
    return inner.startsWith(outer + u'/');
}

bool HasLibraryExtension(const QString &name)
{
    const QString suffix = QFileInfo(name).suffix();
    return suffix.compare(u"qvd"_s, Qt::CaseInsensitive) == 0 || suffix.compare(u"rmd"_s, Qt::CaseInsensitive) == 0;
}

} // namespace

SSharedLibProtectedFolders GetSharedLibProtectedFolders()
{
    return {GetLibraryFolder(), GetLibraryBackupFolder(), GetProgramLibraryFolder()};
}

QString ComposeSharedLibraryFolder(const QString &folder, bool subDirectory, const QString &name)
{
    if (!subDirectory || folder.isEmpty() || name.isEmpty())
        return folder;
    QString base = folder;
    // Stops at one character so that the root survives: "/" and "shared" give "/shared", while
    // "/srv/" and "shared" give "/srv/shared".
    while (base.size() > 1 && (base.endsWith(u'/') || base.endsWith(u'\\')))
        base.chop(1);
    return base == u"/"_s ? base + name : base + u'/' + name;
}

unsigned CheckSharedLibraryTarget(const QString &target, const SSharedLibProtectedFolders &folders)
{
    // An empty path would otherwise resolve to the current directory.
    if (target.isEmpty())
        return IDS_TARGET_OVERLAPS_LIBRARY;
    const QString resolved = ResolvedPath(target);
    for (const QString &folder : {folders.library, folders.backupRoot, folders.programLibrary}) {
        // An unset folder protects nothing; resolving it would wrongly bring in the current
        // directory.
        if (folder.isEmpty())
            continue;
        const QString kept = ResolvedPath(folder);
        // Tested both ways: the target may neither lie inside a protected folder nor contain one.
        if (IsWithin(resolved, kept) || IsWithin(kept, resolved))
            return IDS_TARGET_OVERLAPS_LIBRARY;
    }
    return 0;
}

SSharedLibCreationResult CreateSharedLibraryFolder(const CSharedLibWizardChoices &choices,
    const SSharedLibProtectedFolders &folders,
    ISharedLibraryTarget &target,
    ILibraryCopyUi *copyUi,
    ISharedLibCreationProgress *progress)
{
    SSharedLibCreationResult result;
    const QString folder = choices.folder;
    auto step = [progress](const QString &text) {
        if (progress)
            progress->SetStep(text);
    };
    // The panes refused such a target already; checked again because the steps below delete files.
    if (const unsigned refusal = CheckSharedLibraryTarget(folder, folders)) {
        result.error = refusal;
        return result;
    }

    // Replaced only as agreed: a configuration file that appeared since is another administrator's.
    if (!choices.replaceLibrary && QFileInfo(GetLibraryFilePath(CONFIG_FILE, folder)).isFile()) {
        result.error = IDS_CONFIG_NOT_WRITTEN;
        result.reason = u"Another Shared Library Configuration File (qvslib.cfg) was created in the folder after "
                        "it was chosen. Go back to the location of the Shared Library and choose it again."_s;
        return result;
    }

    step(u"Creating Shared Library Folder..."_s);
    if (choices.createFolder && !QDir().mkpath(folder)) {
        result.error = IDS_FOLDER_NOT_CREATED;
        // errno must be read before another call can overwrite it.
        result.reason = qt_error_string(errno);
        return result;
    }
    target.SetPathOverride(folder);
    bool wroteConfig = false;
    // Undoes the configuration file and the override only. A created folder, deleted dictionaries
    // and files already copied stay as they are.
    auto fail = [&](unsigned error, const QString &reason) {
        result.error = error;
        result.reason = reason;
        if (wroteConfig)
            target.DeleteConfigFile(nullptr);
        target.SetPathOverride(QString());
        return result;
    };

    step(u"Processing existing Shared Library Configuration File..."_s);
    if (QFileInfo(GetLibraryFilePath(CONFIG_FILE, folder)).isFile())
        target.DeleteConfigFile(nullptr);

    if (choices.deleteExisting) {
        step(u"Deleting existing dictionaries and/or risk scoring systems..."_s);
        // Lists the folder itself, not its sub-folders. Hidden and system files are asked for
        // explicitly, since the listing would leave them out otherwise.
        const QFileInfoList files = QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::System);
        for (const QFileInfo &file : files) {
            if (!HasLibraryExtension(file.fileName()))
                continue;
            // Windows refuses to delete a file that is marked read-only.
            ClearReadOnlyAttribute(file.absoluteFilePath());
            QFile::remove(file.absoluteFilePath());
        }
    }

    step(u"Creating the Shared Library Configuration File..."_s);
    // Set before the write, so that a file left half written by a failure is removed as well.
    wroteConfig = true;
    QString reason;
    if (!target.WriteConfigFile(choices.assignPassword, choices.password, &reason))
        return fail(IDS_CONFIG_NOT_WRITTEN, reason);

    SLibraryCopyRequest copy;
    copy.sourceFolder = folders.library;
    copy.sourceLocation = LibraryLocation::LIBRARY;
    copy.targetFolder = folder;
    copy.targetLocation = LibraryLocation::SHARED_LIBRARY;
    copy.checklists = choices.checklists;
    copy.riskSystems = choices.riskSystems;
    copy.ui = copyUi;
    const unsigned copied = CopyLibraryFiles(copy);
    // Only a missing target folder ends the creation here. After a cancelled copy or skipped files
    // the library is still marked and reported as created.
    if (copied & LibraryCopyResult::NO_TARGET_FOLDER)
        return fail(IDS_NOT_UPLOADED, u"The Shared Library Folder could not be written."_s);

    // Written after the copy, so a creation that failed earlier never carries an initial revision.
    if (!target.WriteLastUpdate(LoadResString(IDS_INITIAL_REVISION), &reason))
        return fail(IDS_NOT_MARKED, reason);
    target.SetPathOverride(QString());
    return result;
}
