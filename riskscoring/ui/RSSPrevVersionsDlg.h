#pragma once

#include "ui/HelpDialog.h"

// "Risk Scoring Systems for Previous Versions": shown after opening an analysis of an older version
// that carried no risk scoring system, to say that the fixed system of those versions was attached.
// Ends with IDC_PROPERTIES to open the analysis's risk scoring system page, or IDC_OK.
class CRSSPrevVersionsDlg : public CHelpDialog
{
    Q_OBJECT

public:
    static constexpr unsigned IDD = 622;
    static constexpr int IDC_PROPERTIES = 1400;
    static constexpr int IDC_OK = 1401;

    explicit CRSSPrevVersionsDlg(QWidget *parent = nullptr);

    // Escape and the close box end as "OK" does.
    void reject() override;
};
