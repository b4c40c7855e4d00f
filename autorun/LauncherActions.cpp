/*
 * Carries out what the launcher's buttons ask for: installing and removing the package through the
 * authorisation prompt, starting the program, and opening pages and documents from the launcher's
 * folder. ReadInstallState also records the install folder, which Run and Uninstall use later, so
 * it has to be called before them. Files of the medium go through FindOnMedium and a check for a
 * program that can open them, so the user gets a message when either is lacking.
 */
#include "autorun/LauncherActions.h"

#include <QDir>
#include <QVersionNumber>

#include <algorithm>

#include "autorun/LauncherSystem.h"
#include "autorun/PackageQuery.h"
#include "core/services/Prompt.h"
#include "core/services/StringTable.h"
#include "core/util/FileLookup.h"
#include "platform/shell/ShellOpen.h"

using namespace Qt::Literals::StringLiterals;
using namespace LauncherStrings;
using namespace PromptButtons;

namespace {

// The system's installer, asked through the desktop's authorisation prompt: the package manager needs
// the administrator, and the launcher runs as the user.
const QString kAuthorise = u"pkexec"_s;
const QString kPackageInstaller = u"/usr/bin/apt-get"_s;

} // namespace

QString LauncherTitle()
{
    return FillPrintfFields(LoadResString(IDS_TITLE_FORMAT), {u"Quillestra 9"_s});
}

CLauncherActions::CLauncherActions(QString launcherFolder, ILauncherSystem &system, IPackageQuery &packages)
    : m_launcherFolder(std::move(launcherFolder))
    , m_system(system)
    , m_packages(packages)
{
}

bool CLauncherActions::ReadInstallState()
{
    // The leading :: reaches the free function, which this method's own name would otherwise hide.
    const SInstallState state = ::ReadInstallState(m_packages);
    // Empty when the product is not installed.
    m_installFolder = state.installFolder;
    return state.installed;
}

QString CLauncherActions::FindPackageFile() const
{
    const QString package = QString::fromUtf16(PRODUCT_PACKAGE);
    QStringList found;
    for (const QFileInfo &file : QDir(m_launcherFolder).entryInfoList(QDir::Files)) {
        const QString name = file.fileName();
        // The "_" belongs to the match, so a package whose name merely begins with the product's
        // is passed over.
        if (name.startsWith(package + u'_', Qt::CaseInsensitive) && name.endsWith(u".deb"_s, Qt::CaseInsensitive))
            found.append(file.absoluteFilePath());
    }
    if (found.isEmpty())
        return {};
    // "quillestra_9.0.10-1_amd64.deb": the version follows the first "_".
    const auto version = [](const QString &path) {
        const QString name = QFileInfo(path).fileName();
        // Parsing stops at the first character that fits no version number: "9.0.10-1_amd64.deb"
        // gives 9.0.10. Compared as numbers, 9.0.10 ranks above 9.0.9, which a comparison of the
        // text would reverse.
        return QVersionNumber::fromString(name.mid(name.indexOf(u'_') + 1));
    };
    std::sort(
        found.begin(), found.end(), [&version](const QString &a, const QString &b) { return version(a) < version(b); });
    // The order is ascending, so the last file has the highest version.
    return found.last();
}

void CLauncherActions::Install()
{
    const QString packageFile = FindPackageFile();
    if (packageFile.isEmpty()) {
        PromptMessage(IDS_MISSING_COMPONENTS, MB_OK | MB_ICONWARNING);
        return;
    }
    // The installer shows no questions of its own: the authorisation prompt is the user's consent.
    m_system.StartProgram(kAuthorise, {kPackageInstaller, u"install"_s, u"--yes"_s, packageFile}, m_launcherFolder);
}

void CLauncherActions::Run()
{
    // Relies on the folder stored by the latest ReadInstallState.
    m_system.StartProgram(m_installFolder + u"/quillestra"_s, {}, m_installFolder);
}

void CLauncherActions::Uninstall()
{
    // Removal names the package, not a file, so the package file need not be at hand.
    m_system.StartProgram(
        kAuthorise, {kPackageInstaller, u"remove"_s, u"--yes"_s, QString::fromUtf16(PRODUCT_PACKAGE)}, m_installFolder);
}

void CLauncherActions::ViewHelp()
{
    ViewPages(u"Help/index.html"_s, IDS_NO_HELP_BROWSER);
}

void CLauncherActions::ViewTutorial()
{
    ViewPages(u"Tutorial/index.html"_s, IDS_NO_TUTORIAL_BROWSER);
}

bool CLauncherActions::ViewDocument(const QString &document)
{
    const QString path = FindOnMedium(document);
    if (path.isEmpty()) {
        PromptMessage(IDS_MISSING_COMPONENTS, MB_OK | MB_ICONWARNING);
        return false;
    }
    // The only path that can return true: Yes here asks the caller to go on to the viewer's page.
    // A missing document and one handed to the opener both return false.
    if (!m_system.HasProgramForFile(path))
        return PromptMessage(IDS_NO_PDF_READER, MB_YESNO | MB_ICONQUESTION) == IDYES;
    OpenFile(path);
    return false;
}

void CLauncherActions::OpenViewerPage()
{
    // The callback declines whatever the opener asks, as in OpenFile.
    GetShellOpener().Open(QString::fromUtf16(PDF_READER_DOWNLOAD_PAGE), [](const QString &) { return false; });
}

QString CLauncherActions::FindOnMedium(const QString &relativePath) const
{
    QString relative = relativePath;
    // A leading slash would make the path absolute; without it "/Help/index.html" is looked up
    // inside the launcher's folder.
    while (relative.startsWith(u'/'))
        relative.remove(0, 1);
    // File names on the medium may differ in case from those in the code, which matters on a
    // case-sensitive file system.
    const QString path = FindPathIgnoringCase(m_launcherFolder, relative);
    // A folder of that name counts as not found.
    return QFileInfo(path).isFile() ? path : QString();
}

void CLauncherActions::ViewPages(const QString &page, unsigned noBrowserMessage)
{
    const QString path = FindOnMedium(page);
    if (path.isEmpty()) {
        PromptMessage(IDS_MISSING_COMPONENTS, MB_OK | MB_ICONWARNING);
        return;
    }
    if (!m_system.HasProgramForFile(path)) {
        // The caller supplies the text, as help and tutorial each have their own.
        PromptMessage(noBrowserMessage, MB_OK | MB_ICONINFORMATION);
        return;
    }
    OpenFile(path);
}

bool CLauncherActions::OpenFile(const QString &path)
{
    // Pages and documents of the medium open as they are; anything the opener would have to ask about is
    // not what the medium holds, and stays closed.
    return GetShellOpener().Open(path, [](const QString &) { return false; });
}
