#pragma once

#include <QString>

#include "autorun/InstallState.h"

class ILauncherSystem;
class IPackageQuery;

// Message numbers of the launcher's own texts.
namespace LauncherStrings {
constexpr unsigned IDS_EXIT_CONFIRM = 64701; // "Are you sure you want to exit?"
constexpr unsigned IDS_TITLE_FORMAT = 64703; // "%s Autorun"
constexpr unsigned IDS_MISSING_COMPONENTS = 64704;
constexpr unsigned IDS_NO_PDF_READER = 64705;
constexpr unsigned IDS_NO_TUTORIAL_BROWSER = 64706;
constexpr unsigned IDS_NO_HELP_BROWSER = 64707;
constexpr unsigned IDS_VIEWER_WAIT_TITLE = 64710;
constexpr unsigned IDS_VIEWER_WAIT_SITE = 64711;
} // namespace LauncherStrings

// The launcher's title: "Quillestra 9 Autorun".
QString LauncherTitle();

// The PDF reader's download page that Get Adobe Reader opens.
constexpr const char16_t *PDF_READER_DOWNLOAD_PAGE = u"https://get.adobe.com/reader/";

// What the launcher's buttons do, without windows: files are looked up on the medium (the launcher's
// folder), programs started through the system, documents opened through the shell opener, and
// problems told through the prompt service.
class CLauncherActions
{
public:
    CLauncherActions(QString launcherFolder, ILauncherSystem &system, IPackageQuery &packages);

    const QString &GetLauncherFolder() const { return m_launcherFolder; }
    const QString &GetInstallFolder() const { return m_installFolder; }

    // Asks the package manager; keeps the install folder for Run and Uninstall.
    bool ReadInstallState();

    // The product's package on the medium ("quillestra_<version>_<architecture>.deb", the newest when
    // there are several); empty when there is none.
    QString FindPackageFile() const;

    // Installs the medium's package with the system's installer; message 4 when the medium has none.
    void Install();
    // Starts the installed program in the install folder.
    void Run();
    // Removes the package with the system's installer.
    void Uninstall();
    // Opens the medium's help or tutorial pages: message 4 when they are missing, 7 or 6 when nothing
    // can show a web page.
    void ViewHelp();
    void ViewTutorial();
    // Opens a document of the medium (path below its folder): message 4 when it is missing; without a
    // program for it, message 5 asks whether to get a reader, and the answer is returned (true: get one).
    bool ViewDocument(const QString &document);
    // Opens the PDF reader's download page.
    void OpenViewerPage();

private:
    // The file below the medium's folder, found ignoring case; empty when it is missing.
    QString FindOnMedium(const QString &relativePath) const;
    void ViewPages(const QString &page, unsigned noBrowserMessage);
    bool OpenFile(const QString &path);

    QString m_launcherFolder;
    ILauncherSystem &m_system;
    IPackageQuery &m_packages;
    QString m_installFolder;
};
