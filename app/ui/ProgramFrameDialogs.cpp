/*
 * Connects the main window's dialogs to the code that does their work. File New is the longest
 * path: the welcome flow ends in the same FileNew, which builds a document source, the dialogs and
 * a main-window host, then hands them to the application's OnFileNew with the frame's update
 * commands. Through these adapters the flow switches views, opens files and templates, and posts
 * an update to the frame. SetApplication has to be called first, or File New does nothing.
 */
#include "app/ui/ProgramFrameDialogs.h"

#include <QCoreApplication>
#include <QEvent>

#include "analysisinfo/InfoWizardSheet.h"
#include "app/AnalysisDocuments.h"
#include "app/FileNewFlow.h"
#include "app/QuillestraApp.h"
#include "app/dialogs/AboutDlg.h"
#include "app/dialogs/AutoSaveDlg.h"
#include "app/dialogs/FileNewDialogs.h"
#include "app/dialogs/SplashWnd.h"
#include "app/ui/FrameCommands.h"
#include "app/ui/FrameStringIds.h"
#include "app/ui/MainFrame.h"
#include "app/ui/ProductUpdateCommands.h"
#include "core/document/QLXDocManager.h"
#include "core/services/Prompt.h"
#include "core/services/StringTable.h"
#include "ui/HelpServices.h"

namespace {

// What File New does to the main window: the placeholder or the analysis, and opening files through
// the application object, so that a failed open leaves the placeholder shown.
class CFrameFileNewHost final : public CFileNewDocumentHost
{
public:
    CFrameFileNewHost(CAnalysisDocuments &documents, CQuillestraApp &app, CMainFrame &frame)
        : CFileNewDocumentHost(documents)
        , m_app(app)
        , m_frame(frame)
    {
    }

    void ShowPlaceholderView() override { m_frame.ShowPlaceholderView(); }
    bool IsPlaceholderShown() const override { return m_frame.IsPlaceholderShown(); }
    void ShowAnalysisView() override
    {
        if (!m_frame.ShowAnalysisView())
            m_frame.RefreshAnalysisView();
    }
    void FileOpen() override { m_app.OnFileOpen(); }
    void ShowAnalysisProperties(int page) override { m_frame.ShowAnalysisProperties(page); }
    void OpenDocumentFile(const QString &path) override { m_app.OpenDocumentFile(path, nullptr); }
    void PostRunUpdate() override
    {
        // Qt owns a posted event and deletes it after delivery. Posting returns at once, so the
        // update starts from the frame's event handling and not inside this call.
        QCoreApplication::postEvent(&m_frame, new QEvent(QEvent::Type(FrameEvents::RUN_UPDATE)));
    }

private:
    CQuillestraApp &m_app;
    CMainFrame &m_frame;
};

// The new-analysis wizard's documents: the program's one, and a template opened in its place.
class CProgramWizardDocuments final : public IWizardDocuments
{
public:
    explicit CProgramWizardDocuments(CAnalysisDocuments &documents)
        : m_documents(documents)
    {
    }

    CQuillestraDoc *GetDocument() override { return m_documents.GetDocument(); }
    CQuillestraDoc *OpenTemplate(const QString &path) override
    {
        return m_documents.OpenTemplateFile(path) ? m_documents.GetDocument() : nullptr;
    }

private:
    CAnalysisDocuments &m_documents;
};

} // namespace

CProgramFrameDialogs::CProgramFrameDialogs(CAnalysisDocuments &documents)
    : m_documents(documents)
{
}

bool CProgramFrameDialogs::ShowSplash(int milliseconds, std::function<void()> done)
{
    // On the heap because a splash that is shown outlives this call: done runs later, when the
    // splash reports that it has finished.
    auto *splash = new CSplashWnd(milliseconds);
    QObject::connect(splash, &CSplashWnd::Finished, [done = std::move(done)] { done(); });
    if (splash->Show())
        return true;
    // Deleting the splash also drops its connection to done.
    delete splash;
    return false;
}

bool CProgramFrameDialogs::RunWelcomeFlow(QWidget *parent)
{
    // The answer is true whatever the user chose, and also when FileNew returned early.
    FileNew(parent);
    return true;
}

void CProgramFrameDialogs::FileNew(QWidget *parent)
{
    // File New works on the main window: its views and its product-update commands.
    auto *frame = dynamic_cast<CMainFrame *>(parent);
    // The cast gives null for a null parent and for another kind of window; File New then ends
    // without a message.
    if (!m_app || !frame)
        return;
    // Declared before the dialogs that are given it, so it is destroyed after them. All three
    // objects last until OnFileNew returns.
    CProgramWizardDocuments documents(m_documents);
    CFileNewDialogs dialogs(parent, m_documents.GetDocManager().GetRecentFileList(), documents);
    CFrameFileNewHost host(m_documents, *m_app, *frame);
    m_app->OnFileNew(dialogs, host, frame->GetProductUpdates());
}

IFrameDialogs::AutoSaveAnswer CProgramFrameDialogs::AskAutoSave(QWidget *parent, const QString &title, int waitSeconds)
{
    CAutoSaveDlg dialog(parent);
    dialog.SetMessage(LoadResString(IDS_FRAME_AUTO_SAVE_QUESTION).arg(title));
    dialog.SetWaitSeconds(waitSeconds);
    switch (dialog.Run()) {
    case CAutoSaveDlg::Choice::Save:
        return AutoSaveAnswer::Save;
    case CAutoSaveDlg::Choice::Wait:
        return AutoSaveAnswer::Wait;
    case CAutoSaveDlg::Choice::Skip:
    case CAutoSaveDlg::Choice::Cancel:
        break;
    }
    // Skip and Cancel both end here: leaving the prompt without a choice means that this save is
    // passed over.
    return AutoSaveAnswer::Skip;
}

void CProgramFrameDialogs::ShowAbout(QWidget *parent, bool withBuild)
{
    // The About box takes the wish for build details as a held Shift key, so the flag is turned
    // into that modifier.
    CAboutDlg dialog(parent, withBuild ? Qt::KeyboardModifiers(Qt::ShiftModifier) : Qt::KeyboardModifiers());
    dialog.exec();
}

bool CShellAttachmentOpener::Open(const QString &path)
{
    if (GetHelpServices().OpenWithShell(path))
        return true;
    // Through the prompt service, which shows the name as it is: it comes from the analysis.
    PromptMessage(IDS_FRAME_ATTACHMENT_NOT_OPENED, PromptButtons::MB_OK | PromptButtons::MB_ICONWARNING, {path});
    return false;
}
