#pragma once

#include <QPointer>
#include <QWidget>

#include "app/FileNewFlow.h"

class CRecentFileList;

// The dialogs of File New over the main window: the disclaimer, the welcome dialog with the program's
// recent files (and the sample analyses of the program folder's "Samples"), and the new-analysis
// dialog.
class CFileNewDialogs final : public IFileNewDialogs
{
public:
    CFileNewDialogs(QWidget *mainWindow, CRecentFileList &recent);

    DisclaimerResult ShowDisclaimer() override;
    SWelcomeResult RunWelcome() override;
    SNewAnalysis RunNewAnalysis() override;

private:
    QPointer<QWidget> m_mainWindow;
    CRecentFileList &m_recent;
};
