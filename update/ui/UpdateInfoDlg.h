#pragma once

#include "ui/HelpDialog.h"

// "Product Update Information": what a package chosen by hand would do to this installation. A package
// older than the installation offers only OK; the same or a newer one asks "&Yes..." or "&No".
class CUpdateInfoDlg final : public CHelpDialog
{
    Q_OBJECT

public:
    static constexpr unsigned IDD = 304;
    static constexpr int IDC_INSTALLED_VERSION = 1454;
    static constexpr int IDC_PACKAGE_VERSION = 1455;
    static constexpr int IDC_STATEMENT = 1472;
    static constexpr int IDC_QUESTION = 1473;
    static constexpr int IDOK = 1;
    static constexpr int IDYES = 6;
    static constexpr int IDNO = 7;

    // comparison: -1 the package is older than the installation, 0 the same, 1 newer.
    CUpdateInfoDlg(int comparison, const QString &installedVersion, const QString &packageVersion, QWidget *parent = nullptr);
};
