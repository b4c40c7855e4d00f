#pragma once


#include "library/SharedLibraryDoneText.h"
#include "ui/HelpDialog.h"

class CLibraryCatalog;

// 728-731 "Shared Library Update Complete": what a download copied and skipped, and the files only the
// local library holds, with "&Local-only Files..." for them (templates 729 and 731).
class CSharedLibDoneDlg : public CHelpDialog
{
    Q_OBJECT

public:
    static constexpr int IDC_TITLE = 1650;
    static constexpr int IDC_CHECKLISTS = 1768;
    static constexpr int IDC_RISK_SYSTEMS = 1769;
    static constexpr int IDC_LOCAL_ONLY = 1770;
    static constexpr int IDC_LOCAL_ONLY_FILES = 1771;

    CSharedLibDoneDlg(const SSharedLibDoneText &text, CLibraryCatalog &localOnly, QWidget *parent = nullptr);

private:
    CLibraryCatalog &m_localOnly;
};
