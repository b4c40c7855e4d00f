// The network library's folder and stamp, and the active checklist's update from it.
#include "library/NetworkLibrary.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

#include "core/settings/SettingsStore.h"
#include "library/DynamicChecklist.h"
#include "library/LibraryCatalog.h"
#include "library/LibraryCopy.h"
#include "library/LibraryPaths.h"
#include "library/Logging.h"
#include "library/SharedLibraryMounts.h"

using namespace Qt::Literals::StringLiterals;

namespace {

const QString INFO_FILE = u"LibInfo.dat"_s;

QString ResolveFolder(const QString &path, bool connect)
{
    if (!connect || !IsNetworkSharePath(path))
        return path;
    const QStringList places = ResolveNetworkSharePath(path);
    const auto found =
        std::find_if(places.begin(), places.end(), [](const QString &place) { return QFileInfo(place).isDir(); });
    return found == places.end() ? QString() : *found;
}

quint32 LastUpdateStamp()
{
    return quint32(GetSettingsStore().GetNumber(LibrarySettings::NETWORK_TIME_STAMP));
}

// The names of the folder's files with the extension, without it.
QStringList FileTitles(const QString &folder, const QString &extension)
{
    QStringList titles;
    for (const QString &name : QDir(folder).entryList({u"*"_s + extension}, QDir::Files, QDir::Name))
        titles.append(name.left(name.size() - extension.size()));
    return titles;
}

} // namespace

QString GetNetworkLibraryPath()
{
    return GetSettingsStore().GetText(LibrarySettings::NETWORK_PATH);
}

QString GetNetworkLibraryFolder()
{
    return ResolveFolder(GetNetworkLibraryPath(), true);
}

bool ConnectNetworkLibrary(bool, bool connect)
{
    const QString folder = ResolveFolder(GetNetworkLibraryPath(), connect);
    return !folder.isEmpty() && QFileInfo(folder).isDir() && QDir(folder).isReadable();
}

std::optional<quint32> GetNetworkLibraryStamp(const QString &folder)
{
    const QFileInfo info(GetLibraryFilePath(INFO_FILE, folder));
    if (info.filePath().isEmpty() || !info.isFile())
        return std::nullopt;
    return quint32(std::clamp<qint64>(info.lastModified().toSecsSinceEpoch(), 0, 0xFFFFFFFF));
}

int CDynamicChecklist::IsNetworkUpdateAvailable()
{
    const QString folder = GetNetworkLibraryFolder();
    const std::optional<quint32> stamp = folder.isEmpty() ? std::nullopt : GetNetworkLibraryStamp(folder);
    if (!stamp)
        return -1;
    return *stamp > LastUpdateStamp() ? 1 : 0;
}

bool CDynamicChecklist::NetworkLibraryUpdate(ILibraryCopyUi *ui)
{
    const QString folder = GetNetworkLibraryFolder();
    if (folder.isEmpty())
        return false;
    // Read before the copy: a version the administrator stamps meanwhile is offered next time.
    const std::optional<quint32> stamp = GetNetworkLibraryStamp(folder);

    // The checklist's own pending changes go to its file first, so that the reload below reads the
    // copied file instead of writing them over it.
    QString reason;
    if (!Save(&reason))
        qCWarning(lcLibrary) << "the active checklist's changes could not be saved before the update:" << reason;

    SLibraryCopyRequest request;
    request.sourceFolder = folder;
    request.sourceLocation = LibraryLocation::OTHER_FOLDER;
    request.targetFolder = GetLibraryFolder();
    request.targetLocation = LibraryLocation::LIBRARY;
    request.checklists = FileTitles(folder, u".qvd"_s);
    request.riskSystems = FileTitles(folder, u".rmd"_s);
    // The user agreed to overwrite files of the same names before the update began.
    request.options = LibraryCopyOptions::REPLACE_ALL;
    request.ui = ui;
    const unsigned result = CopyLibraryFiles(request);

    GetLibraryCatalog().SetChecklistsStale();
    GetLibraryCatalog().SetRiskSystemsStale();
    SetReloadPending();

    // The copy engine told the user of every file it could not copy; such an update is not recorded,
    // so the same version is offered again.
    const bool complete = (result & LibraryCopyResult::FINISHED) && LibraryCopyResult::Skipped(result) == 0;
    if (!complete || !stamp)
        return false;
    const int stored = int(*stamp);
    if (!GetSettingsStore().SetValue(LibrarySettings::NETWORK_TIME_STAMP, &stored, nullptr)) {
        qCWarning(lcLibrary) << "the network library's update could not be recorded";
        return false;
    }
    return true;
}
