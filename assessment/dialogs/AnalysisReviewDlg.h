#pragma once

#include "ui/HelpDialog.h"

class QCheckBox;

// "Analysis Review": reminds the analyst, as the Assess and Reduce Risk page is entered, to finish
// identifying users, tasks and hazards first. Clearing the check box and leaving with Continue or Back
// stops the reminder (setting 5) until it is switched on elsewhere.
class CAnalysisReviewDlg : public CHelpDialog
{
    Q_OBJECT

public:
    static constexpr unsigned IDD = 158;
    static constexpr int IDC_BACK = 1086;
    static constexpr int IDC_CONTINUE = 1087;
    static constexpr int IDC_ALWAYS_SHOW = 1242;
    // Closing the dialog by its title bar or Esc.
    static constexpr int IDCANCEL = 2;

    explicit CAnalysisReviewDlg(QWidget *parent = nullptr);

    // Shows the dialog; the button that ended it: IDC_CONTINUE, IDC_BACK or IDCANCEL.
    int Run();

private:
    void EndWith(int id);

    QCheckBox *m_alwaysShow;
    int m_result = IDCANCEL;
};
