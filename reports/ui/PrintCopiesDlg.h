#pragma once

#include "ui/HelpDialog.h"

class QLabel;
class QRadioButton;
class QSpinBox;

// Offers a follow-up report after a print: one copy, several copies (enabled only when several of
// the printed report were made), or none.
class CPrintCopiesDlg final : public CHelpDialog
{
    Q_OBJECT

public:
    static constexpr unsigned IDD = 210;
    static constexpr int IDC_SINGLE = 1153;
    static constexpr int IDC_MULTIPLE = 1266;
    static constexpr int IDC_COPIES = 1030;
    static constexpr int IDC_PRINT = 1276;
    static constexpr int IDC_NO = 2;

    CPrintCopiesDlg(const QString &reportName, QWidget *parent = nullptr);

    // True with the copies to print; false when the user declines.
    bool Ask(int &copies);

protected:
    void OnInitDialog() override;

private:
    void UpdateCopiesControls();

    int m_copies = 1;
    QRadioButton *m_single = nullptr;
    QRadioButton *m_multiple = nullptr;
    QSpinBox *m_copiesEdit = nullptr;
    QLabel *m_copiesLabel = nullptr;
    // The user left the Copies box empty: the spin box shows its last count again once it loses the
    // focus, but an empty box declines.
    bool m_copiesEmptied = false;
};
