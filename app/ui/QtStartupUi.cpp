/*
 * Carries out what start-up asks of the windows by passing it on to the main frame and the
 * dialogs. SetApplication must come before CreateMainWindow, which makes the frame; until then,
 * calls forwarded to the frame do nothing or answer false. Steps that have to wait for the event
 * loop are posted to the frame as events, and the default printer's name comes back from a worker
 * thread through a receiver object. An event filter holds back input while the application reports
 * that start-up is in progress.
 */
#include "app/ui/QtStartupUi.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QPrinterInfo>
#include <QThread>

#include "app/QuillestraApp.h"
#include "app/ui/FrameCommands.h"
#include "app/ui/FrameDialogs.h"
#include "app/ui/MainFrame.h"
#include "app/ui/StartupInputFilter.h"

CQtStartupUi::CQtStartupUi(CAnalysisDocuments &documents, IFrameDialogs &dialogs, IAttachmentOpener &opener)
    : m_documents(documents)
    , m_dialogs(dialogs)
    , m_opener(opener)
    , m_receiver(std::make_unique<QObject>())
{
}

CQtStartupUi::~CQtStartupUi()
{
    // Taken out first, so that no event reaches the filter while the rest is torn down.
    if (m_inputFilter)
        qApp->removeEventFilter(m_inputFilter.get());
    // The thread posts to the receiver: it must have finished before the receiver goes, which then
    // takes an undelivered result with it.
    if (m_printerThread)
        m_printerThread->wait();
    m_receiver.reset();
}

bool CQtStartupUi::ShowSplash(int milliseconds)
{
    // The end of the splash becomes a posted event, so what follows it runs from the event loop;
    // with no frame at that moment, nothing is posted.
    return m_dialogs.ShowSplash(milliseconds, [this] { PostSplashDone(); });
}

void CQtStartupUi::StartPrinterDefaults(std::function<void(const QString &printer)> ready)
{
    // The look-up may wait on the print system; its result is handed to the user-interface thread,
    // which alone touches the application's state.
    QObject *receiver = m_receiver.get();
    m_printerThread.reset(QThread::create([receiver, ready = std::move(ready)] {
        const QString printer = QPrinterInfo::defaultPrinterName();
        // Queued to the thread the receiver belongs to, the one that ran the constructor, so ready
        // runs there and not on the worker.
        QMetaObject::invokeMethod(
            receiver, [ready, printer] { ready(printer); }, Qt::QueuedConnection);
    }));
    m_printerThread->start();
}

bool CQtStartupUi::CreateMainWindow()
{
    if (!m_app)
        return false;
    m_frame = std::make_unique<CMainFrame>(*m_app, m_documents, m_dialogs, m_opener);
    // A local copy, so the filter's callback holds the application itself and does not reach
    // through this object.
    CQuillestraApp *app = m_app;
    m_inputFilter = std::make_unique<CStartupInputFilter>([app] { return app->IsStartupInProgress(); });
    qApp->installEventFilter(m_inputFilter.get());
    return true;
}

void CQtStartupUi::ShowPlaceholderView()
{
    if (m_frame)
        m_frame->ShowPlaceholderView();
}

bool CQtStartupUi::ShowAnalysisView()
{
    return m_frame && m_frame->ShowAnalysisView();
}

bool CQtStartupUi::IsMainWindowVisible() const
{
    return m_frame && m_frame->isVisible();
}

void CQtStartupUi::PostRiskSystemCheck()
{
    Post(FrameEvents::RISKSYSTEM_CHECK);
}

void CQtStartupUi::ShowMainWindow()
{
    if (m_frame)
        m_frame->ActivateFrame();
}

void CQtStartupUi::StartAutoSaveTimers()
{
    if (!m_frame)
        return;
    m_frame->StartAutoSaveTimer();
    m_frame->StartChecklistAutoSaveTimer();
}

void CQtStartupUi::StopDocumentAutoSave()
{
    if (m_frame)
        m_frame->StopAutoSaveTimers();
}

void CQtStartupUi::StartDocumentAutoSave()
{
    if (m_frame)
        m_frame->StartAutoSaveTimer();
}

void CQtStartupUi::InstallReducedMenu()
{
    if (m_frame)
        m_frame->InstallReducedMenu();
}

void CQtStartupUi::RestoreFullMenu()
{
    if (m_frame)
        m_frame->RestoreFullMenu();
}

void CQtStartupUi::PostSplashDone()
{
    Post(FrameEvents::SPLASH_DONE);
}

bool CQtStartupUi::RunFileNew()
{
    return m_dialogs.RunWelcomeFlow(m_frame.get());
}

void CQtStartupUi::ExitApplication()
{
    // close() answers false when the frame refuses to close, and the program then keeps running.
    if (m_frame && m_frame->close())
        QCoreApplication::quit();
}

void CQtStartupUi::Post(int eventType)
{
    if (m_frame)
        QCoreApplication::postEvent(m_frame.get(), new QEvent(QEvent::Type(eventType)));
}

void CQtStartupUi::BuildReportsMenu()
{
    if (m_frame)
        m_frame->BuildReportsMenu();
}

void CQtStartupUi::BuildResourcesMenu()
{
    if (m_frame)
        m_frame->BuildResourcesMenu();
}
