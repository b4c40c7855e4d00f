#pragma once

#include <QDialog>

// "Read-only File" (129) and "Error Updating File" (615): a file of the update with its folder. Yes
// (129) or Retry (615) ends with IDYES; Skip and Abort ask to be sure and end with IDNO or IDCANCEL.
// Escape and the close box do nothing: one of the three must be chosen.
class CFileProblemDlg final : public QDialog
{
public:
    static constexpr int IDD_READ_ONLY = 129;
    static constexpr int IDD_ERROR = 615;
    static constexpr int IDC_FILE = 1001;
    static constexpr int IDC_FOLDER = 1002;
    static constexpr int IDC_YES = 1;
    static constexpr int IDC_SKIP = 7;
    static constexpr int IDC_ABORT = 8;

    CFileProblemDlg(int dialogId, const QString &fileName, const QString &folder, QWidget *parent = nullptr);

protected:
    void reject() override { }
    void closeEvent(QCloseEvent *event) override;

private:
    void OnSkip();
    void OnAbort();
};
