#pragma once

#include "ui/HelpDialog.h"

// "Risk Scoring Systems Information": shown when the Risk Scoring Systems dialog is asked for while an
// analysis is open. Ends with IDC_YES (close the analysis and go on), IDC_NO, or IDC_PROPERTIES (open
// the analysis's risk scoring system page instead).
class CRSSInfoDlg : public CHelpDialog
{
    Q_OBJECT

public:
    static constexpr unsigned IDD = 252;
    static constexpr int IDC_NO = 1310;
    static constexpr int IDC_YES = 1311;
    static constexpr int IDC_PROPERTIES = 1312;

    explicit CRSSInfoDlg(QWidget *parent = nullptr);

    void reject() override;
};
