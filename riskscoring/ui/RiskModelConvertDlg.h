#pragma once

#include <QList>

#include "ui/HelpDialog.h"

class CListCtrlEx;
class CRiskModel;
class QComboBox;
class QLineEdit;

// "Risk Scoring System Conversion": shows the existing and the new system and lets the user choose,
// for each factor of the new system, the factor of the existing one whose levels it takes over (only
// factors with the same number of levels), or none. Neither system changes; the caller applies the
// mapping.
class CRiskModelConvertDlg : public CHelpDialog
{
    Q_OBJECT

public:
    static constexpr unsigned IDD = 255;
    static constexpr int IDC_EXISTING_LIST = 1023;
    static constexpr int IDC_NEW_LIST = 1024;
    static constexpr int IDC_SOURCE_FIRST = 1389; // 1389-1391, one per factor of the new system
    static constexpr int IDC_TARGET_FIRST = 1031; // 1031-1033
    static constexpr int ROWS = 3;

    explicit CRiskModelConvertDlg(QWidget *parent = nullptr);

    // Runs the dialog modally; on OK mapping gets, for each factor of target in order, the number of
    // the source factor whose level it takes over, or 0 when its selections are cleared.
    int Run(const CRiskModel &source, const CRiskModel &target, QList<quint32> &mapping);
    // Fills the dialog without running it (the pictures).
    void Fill(const CRiskModel &source, const CRiskModel &target);

    void accept() override;

private:
    CListCtrlEx *m_existing;
    CListCtrlEx *m_new;
    QComboBox *m_sources[ROWS];
    QLineEdit *m_targets[ROWS];
    int m_targetFactors = 0;
    QList<quint32> m_mapping;
};
