#pragma once

#include "app/ui/FrameDialogs.h"

class CAnalysisDocuments;
class CQuillestraApp;

// The main window's dialogs as the program shows them: the splash picture, File New with its welcome
// flow (disclaimer, welcome dialog, new-analysis wizard), the auto-save prompt and the About box.
class CProgramFrameDialogs final : public IFrameDialogs
{
public:
    explicit CProgramFrameDialogs(CAnalysisDocuments &documents);

    // The application object, once it exists: File New runs through it.
    void SetApplication(CQuillestraApp *app) { m_app = app; }

    bool ShowSplash(int milliseconds, std::function<void()> done) override;
    bool RunWelcomeFlow(QWidget *parent) override;
    void FileNew(QWidget *parent) override;
    AutoSaveAnswer AskAutoSave(QWidget *parent, const QString &title, int waitSeconds) override;
    void ShowAbout(QWidget *parent, bool withBuild) override;

private:
    CAnalysisDocuments &m_documents;
    CQuillestraApp *m_app = nullptr;
};

// Opens an extracted attachment with the desktop, under the shell's rules: a program never runs, a
// target of another kind is shown in full and confirmed first, and a failure is told to the user.
class CShellAttachmentOpener final : public IAttachmentOpener
{
public:
    bool Open(const QString &path) override;
};
