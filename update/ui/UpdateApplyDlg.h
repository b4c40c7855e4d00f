#pragma once

#include "ui/HelpDialog.h"

// "Apply Product Update": leads to applying a package by hand, with a link to the page that lists the
// packages. "&Yes..." ends with IDYES, "&No" with IDNO.
class CUpdateApplyDlg final : public CHelpDialog
{
    Q_OBJECT

public:
    static constexpr unsigned IDD = 303;
    static constexpr int IDC_LINK = 1481;
    static constexpr int IDYES = 6;
    static constexpr int IDNO = 7;

    explicit CUpdateApplyDlg(QWidget *parent = nullptr);
};
