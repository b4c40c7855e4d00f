#pragma once

#include "library/ui/ChecklistUnlockDlg.h"

// "Unlock Risk Scoring System": the library's unlock dialog under the risk scoring system's texts.
// Template 25840 unlocks and offers to clear read-only; 25839 asks for the password of a locked
// system of the shared library before it is deleted or replaced, without that box.
class CPasswordUnlockDlg : public CChecklistUnlockDlg
{
public:
    static constexpr unsigned IDD_UNLOCK = 25840;
    static constexpr unsigned IDD_SHARED_RSS = 25839;

    CPasswordUnlockDlg(unsigned templateId,
        std::optional<QString> expectedPassword,
        bool clearReadOnly,
        bool clearReadOnlyEnabled,
        QWidget *parent = nullptr);
};
