#pragma once

#include <QPointer>
#include <QWidget>

#include "app/FileNewFlow.h"

class CRecentFileList;
class IWizardDocuments;

// The dialogs of File New over the main window: the disclaimer, the welcome dialog with the program's
// recent files (and the sample analyses of the program folder's "Samples"), the new-analysis wizard
// over the program's documents and "New Analysis Created".
class CFileNewDialogs final : public IFileNewDialogs
{
public:
    CFileNewDialogs(QWidget *mainWindow, CRecentFileList &recent, IWizardDocuments &documents);

    DisclaimerResult ShowDisclaimer() override;
    SWelcomeResult RunWelcome() override;
    SNewAnalysis RunNewAnalysis() override;
    bool RunNewAnalysisCreated(const QString &analysisName, const QString &templateName) override;

private:
    QPointer<QWidget> m_mainWindow;
    CRecentFileList &m_recent;
    IWizardDocuments &m_documents;
};
