#pragma once

#include "ui/HelpDialog.h"

class QCheckBox;

// "Risk Scoring System Alert": said before the Risk Scoring Systems dialog opens, while setting 13
// asks for it. "Continue" goes on (and turns the alert off when its box was cleared); Escape cancels.
class CRSSAlertDlg : public CHelpDialog
{
    Q_OBJECT

public:
    static constexpr unsigned IDD = 620;
    static constexpr int IDC_ALWAYS_SHOW = 1378;
    static constexpr int IDC_CONTINUE = 1310;

    explicit CRSSAlertDlg(QWidget *parent = nullptr);

private:
    void OnContinue();

    QCheckBox *m_alwaysShow;
};
