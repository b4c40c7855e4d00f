#include "update/ui/QtPackageProcessUi.h"

#include <QCoreApplication>
#include <QWidget>

#include "ui/ProgressDlg.h"
#include "update/ui/UpdateConfirmDlg.h"
#include "update/ui/UpdateInfoDlg.h"

CQtPackageProcessUi::CQtPackageProcessUi(QWidget *mainWindow)
    : m_mainWindow(mainWindow)
{
}

CQtPackageProcessUi::~CQtPackageProcessUi() = default;

bool CQtPackageProcessUi::IsMainWindowVisible() const
{
    return m_mainWindow && m_mainWindow->isVisible();
}

void CQtPackageProcessUi::ShowPleaseWait(const QString &title, const QString &text)
{
    m_pleaseWait = std::make_unique<CProgressDlg>(SProgressTitle(title), SProgressMessage(text), m_mainWindow);
    // The start of an elevated update waits with the event loop running: nothing may be started or
    // closed from the main window meanwhile.
    m_pleaseWait->setWindowModality(Qt::ApplicationModal);
    m_pleaseWait->Start();
    // Processing holds the user-interface thread: the window is drawn now or not at all.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void CQtPackageProcessUi::HidePleaseWait()
{
    m_pleaseWait.reset();
}

int CQtPackageProcessUi::ShowUpdateInformation(int comparison, const QString &installed, const QString &package)
{
    CUpdateInfoDlg dialog(comparison, installed, package, m_mainWindow);
    return dialog.exec();
}

bool CQtPackageProcessUi::ConfirmInstall(const QString &productName, const QString &version)
{
    CUpdateConfirmDlg dialog(productName, version, m_mainWindow);
    return dialog.exec() == CUpdateConfirmDlg::IDOK;
}
