#pragma once

#include "ui/HelpDialog.h"

// "Confirm Product Update": the last word before the program ends so that the update can run. OK ends
// with IDOK, Cancel with IDCANCEL.
class CUpdateConfirmDlg final : public CHelpDialog
{
    Q_OBJECT

public:
    static constexpr unsigned IDD = 302;
    static constexpr int IDC_TEXT = 1460;
    static constexpr int IDOK = 1;
    static constexpr int IDCANCEL = 2;

    explicit CUpdateConfirmDlg(const QString &productName, QWidget *parent = nullptr);
};
