#include "library/ui/ChecklistLoadingBox.h"

#include <QApplication>
#include <QProgressBar>

#include "core/services/StringTable.h"
#include "ui/ProgressDlg.h"

CChecklistLoadingBox::CChecklistLoadingBox()
    : m_box(std::make_unique<CProgressDlg>(SProgressTitle(LoadResString(IDS_TITLE)),
        SProgressMessage(LoadResString(IDS_MESSAGE)),
        QApplication::activeWindow(),
        true))
{
    m_box->Start();
    Show();
}

CChecklistLoadingBox::~CChecklistLoadingBox() = default;

void CChecklistLoadingBox::SetRange(int maximum)
{
    m_box->m_progress->setRange(0, maximum);
    Show();
}

void CChecklistLoadingBox::SetPosition(int position)
{
    m_box->m_progress->setValue(position);
    Show();
}

void CChecklistLoadingBox::SetMessage(const QString &message)
{
    m_box->SetText(message);
    Show();
}

void CChecklistLoadingBox::Show()
{
    // The load holds the event loop: the box is drawn now, and nothing the user does reaches a window
    // before the load is done.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}
