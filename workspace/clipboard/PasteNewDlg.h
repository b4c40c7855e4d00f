#pragma once

#include "ui/HelpDialog.h"

class IDynamicChecklist;
class QComboBox;
class QLabel;

// "Paste new": asks for a new name when the pasted item's content is already there under its name.
// The combo box offers the checklist's visible entries of the item's kind.
class CPasteNewDlg final : public CHelpDialog
{
    Q_OBJECT

public:
    static constexpr unsigned IDD = 165;
    static constexpr int IDC_LABEL = 1092;
    static constexpr int IDC_NAME = 1091;
    static constexpr int IDC_HELP = 57670;

    // kind as GetItemTypeFromClassName gives it.
    CPasteNewDlg(int kind, const IDynamicChecklist &checklist, QWidget *parent = nullptr);

    QString GetName() const { return m_name; }
    void accept() override;

protected:
    void OnInitDialog() override;

private:
    int m_kind;
    const IDynamicChecklist &m_checklist;
    QLabel *m_label;
    QComboBox *m_combo;
    QString m_name;
};
