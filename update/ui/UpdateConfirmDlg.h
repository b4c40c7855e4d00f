#pragma once

#include "ui/HelpDialog.h"

// "Confirm Product Update": the last word before the program ends so that the update can run, naming
// the version the package installs. OK ends with IDOK, Cancel with IDCANCEL.
class CUpdateConfirmDlg final : public CHelpDialog
{
    Q_OBJECT

public:
    static constexpr unsigned IDD = 302;
    static constexpr int IDC_TEXT = 1460;
    static constexpr int IDC_VERSION = 1455;
    static constexpr int IDOK = 1;
    static constexpr int IDCANCEL = 2;

    CUpdateConfirmDlg(const QString &productName, const QString &version, QWidget *parent = nullptr);
};
