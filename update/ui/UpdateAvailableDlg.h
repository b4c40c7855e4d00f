#pragma once

#include "ui/HelpDialog.h"
#include "update/ProductUpdater.h"

// "Product Update Available": the newer version, the installed one, the download's size and the
// release notes, with a link to the update's information page. "Update &Now..." ends with IDOK.
class CUpdateAvailableDlg final : public CHelpDialog
{
    Q_OBJECT

public:
    static constexpr unsigned IDD = 300;
    static constexpr int IDC_INSTALLED_VERSION = 1454;
    static constexpr int IDC_AVAILABLE_VERSION = 1455;
    static constexpr int IDC_HEADLINE = 1456;
    static constexpr int IDC_INFO_LINK = 1457;
    static constexpr int IDC_SIZE = 1458;
    static constexpr int IDC_NOTES_LABEL = 1459;
    static constexpr int IDC_NOTES = 1462;
    static constexpr int IDOK = 1;
    static constexpr int IDCANCEL = 2;

    explicit CUpdateAvailableDlg(const SUpdateOffer &offer, QWidget *parent = nullptr);

    // The size as shown: megabytes with two decimals ("1.00 MB").
    static QString FormatPackageSize(quint32 bytes);
};
