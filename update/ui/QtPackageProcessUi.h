#pragma once

#include <QPointer>

#include <memory>

#include "update/PackageProcessor.h"

class CProgressDlg;
class QWidget;

// The windows of processing and hand-over over the main window: the please-wait window while a package
// is processed, "Product Update Information" for a package chosen by hand and "Confirm Product Update".
// They are shown only while the main window is.
class CQtPackageProcessUi final : public IPackageProcessUi
{
public:
    explicit CQtPackageProcessUi(QWidget *mainWindow);
    ~CQtPackageProcessUi() override;
    CQtPackageProcessUi(const CQtPackageProcessUi &) = delete;
    CQtPackageProcessUi &operator=(const CQtPackageProcessUi &) = delete;

    bool IsMainWindowVisible() const override;
    void ShowPleaseWait(const QString &title, const QString &text) override;
    void HidePleaseWait() override;
    int ShowUpdateInformation(int comparison, const QString &installed, const QString &package) override;
    bool ConfirmInstall(const QString &productName, const QString &version) override;

private:
    QPointer<QWidget> m_mainWindow;
    std::unique_ptr<CProgressDlg> m_pleaseWait;
};
