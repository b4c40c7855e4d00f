#pragma once

#include <QDialog>

// "Update Complete": the result of the run (1003); with a restart (131) also the line that the program
// will be started again (1004) and Cancel, which keeps it from being started; without (616) only OK.
class CUpdateCompleteDlg final : public QDialog
{
public:
    static constexpr int IDD_RESTART = 131;
    static constexpr int IDD_DONE = 616;
    static constexpr int IDC_RESULT = 1003;
    static constexpr int IDC_RESTART = 1004;

    CUpdateCompleteDlg(bool restart, const QString &result, const QString &productName, QWidget *parent = nullptr);
};
