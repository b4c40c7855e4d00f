#include "updaters/ui/QtUpdaterUi.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>

#include "core/services/StringTable.h"
#include "ui/MessageBoxPrompt.h"
#include "update/ProductIdentity.h"
#include "updaters/ui/FileProblemDlg.h"
#include "updaters/ui/UpdateCompleteDlg.h"
#include "updaters/ui/UpdaterProgressDlg.h"

CQtUpdaterUi::CQtUpdaterUi() = default;
CQtUpdaterUi::~CQtUpdaterUi() = default;

void CQtUpdaterUi::ShowProgress(const QString &text, const QString &status)
{
    m_progress = std::make_unique<CUpdaterProgressDlg>(text, status);
    m_progress->show();
}

void CQtUpdaterUi::SetStatus(const QString &status)
{
    if (m_progress)
        m_progress->SetStatus(status);
}

void CQtUpdaterUi::SetText(const QString &text)
{
    if (m_progress) {
        m_progress->SetText(text);
        m_progress->repaint();
    }
}

void CQtUpdaterUi::SetProgressRange(int low, int high)
{
    if (m_progress)
        m_progress->SetRange(low, high);
}

void CQtUpdaterUi::SetProgressPos(int position)
{
    if (m_progress)
        m_progress->SetPos(position);
}

void CQtUpdaterUi::BindCancel(bool *flag)
{
    if (m_progress)
        m_progress->BindCancel(flag);
}

void CQtUpdaterUi::CloseProgress()
{
    m_progress.reset();
}

void CQtUpdaterUi::Pause(int milliseconds)
{
    // The window stays responsive while the run waits.
    QDeadlineTimer deadline(milliseconds);
    do {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        if (!deadline.hasExpired())
            QThread::msleep(std::min<qint64>(20, deadline.remainingTime()));
    } while (!deadline.hasExpired());
}

int CQtUpdaterUi::MessageBox(const QString &text, unsigned type)
{
    CMessageBoxPrompt prompt;
    return prompt.MessageBox(text, type);
}

int CQtUpdaterUi::AskFileProblem(unsigned dialogId, const QString &fileName, const QString &folder)
{
    CFileProblemDlg dialog(int(dialogId), fileName, folder, m_progress.get());
    return dialog.exec();
}

bool CQtUpdaterUi::ShowUpdateComplete(bool restart, const QString &result)
{
    CUpdateCompleteDlg dialog(restart, result, UPDATE_PRODUCT_NAME_SHORT, m_progress.get());
    return dialog.exec() == QDialog::Accepted;
}
