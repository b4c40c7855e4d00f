#pragma once

#include <QDialog>

// "Confirm File Update": asked before a document read from an older format is saved over it, since the
// older program versions can no longer open it afterwards. OK saves; Cancel ends the save.
class CConfirmFileUpdateDlg : public QDialog
{
    Q_OBJECT

public:
    static constexpr unsigned IDD = 635;
    static constexpr int IDC_EXPLANATION = 1516;

    explicit CConfirmFileUpdateDlg(QWidget *parent = nullptr);
};
