#pragma once

#include "ui/HelpDialog.h"

// "Saving Risk Scoring System": the library has a system of the working copy's name already. Ends
// with the id of the button pressed: IDC_OVERWRITE, IDC_SAVE_AS or 2 (Cancel).
class CSavingRiskSystemDlg : public CHelpDialog
{
public:
    static constexpr unsigned IDD = 619;
    static constexpr int IDC_OVERWRITE = 1312;
    static constexpr int IDC_SAVE_AS = 1311;

    explicit CSavingRiskSystemDlg(const QString &name, QWidget *parent = nullptr);
};
