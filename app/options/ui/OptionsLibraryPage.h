#pragma once

#include "app/options/ui/OptionsPage.h"

// Library (625): the synchronisation checks of risk scoring systems and dynamic checklists when an
// analysis opens, the shared library's mark alert and the confirmation before locked items are
// overwritten.
class COptionsLibraryPage final : public COptionsPage
{
public:
    static constexpr unsigned IDD = 625;
    static constexpr int IDC_RISK_MODEL_SYNC = 1383;
    static constexpr int IDC_RISK_MODEL_SYNC_SECURITY = 1387;
    static constexpr int IDC_DICTIONARY_SYNC = 1384;
    static constexpr int IDC_DICTIONARY_SYNC_NO_PROMPT = 1385;
    static constexpr int IDC_MARK_ALERT = 1386;
    static constexpr int IDC_CONFIRM_LOCKED_REPLACE = 1779;

    explicit COptionsLibraryPage(SOptionsValues &values, QWidget *parent = nullptr);

protected:
    void DoDataExchange(CDataExchange &dx) override;
};
