#pragma once

#include <QObject>

#include <memory>

#include "app/StartupServices.h"
#include "app/ui/FileDialogPrompts.h"

class CAnalysisDocuments;
class CMainFrame;
class CQuillestraApp;
class CStartupInputFilter;
class IAttachmentOpener;
class IFrameDialogs;
class QThread;

// The windows of the desktop program as start-up asks for them: the splash, the main frame with its
// menus and timers, the printer look-up on a thread of its own, and the file dialogs of the document
// framework while it lives.
class CQtStartupUi final : public IStartupUi
{
public:
    CQtStartupUi(CAnalysisDocuments &documents, IFrameDialogs &dialogs, IAttachmentOpener &opener);
    ~CQtStartupUi() override;
    CQtStartupUi(const CQtStartupUi &) = delete;
    CQtStartupUi &operator=(const CQtStartupUi &) = delete;

    // The application object the frame works for; set before start-up runs.
    void SetApplication(CQuillestraApp *app) { m_app = app; }
    // Null until start-up has created it.
    CMainFrame *GetMainFrame() const { return m_frame.get(); }

    bool ShowSplash(int milliseconds) override;
    void StartPrinterDefaults(std::function<void(const QString &printer)> ready) override;
    bool CreateMainWindow() override;
    void ShowPlaceholderView() override;
    bool ShowAnalysisView() override;
    bool IsMainWindowVisible() const override;
    void PostRiskSystemCheck() override;
    void BuildReportsMenu() override;
    void BuildResourcesMenu() override;
    void ShowMainWindow() override;
    void StartAutoSaveTimers() override;
    void StopDocumentAutoSave() override;
    void StartDocumentAutoSave() override;
    void InstallReducedMenu() override;
    void RestoreFullMenu() override;
    void PostSplashDone() override;
    bool RunFileNew() override;
    void ExitApplication() override;

private:
    void Post(int eventType);

    CAnalysisDocuments &m_documents;
    IFrameDialogs &m_dialogs;
    IAttachmentOpener &m_opener;
    CQuillestraApp *m_app = nullptr;
    CScopedFileDialogPrompts m_filePrompts;
    // Receives the printer thread's result; results that arrive after it has gone are dropped.
    std::unique_ptr<QObject> m_receiver;
    std::unique_ptr<QThread> m_printerThread;
    std::unique_ptr<CMainFrame> m_frame;
    std::unique_ptr<CStartupInputFilter> m_inputFilter;
};
