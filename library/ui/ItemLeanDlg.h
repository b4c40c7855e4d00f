#pragma once

#include "library/ui/ItemLeanTabs.h"
#include "ui/HelpDialog.h"

// "Add New %s" for a sub-process (template 667): its name, details and checklist choice on the
// "Properties" tab, and while lean analysis is on its type, lean values and completion on the "Lean
// Analysis" tab. The caller adds the sub-process after OK.
class CItemLeanDlg : public CHelpDialog
{
    Q_OBJECT

public:
    static constexpr unsigned IDD = 667;

    CItemLeanDlg(unsigned templateId, unsigned kindStringId, QWidget *parent = nullptr, unsigned labelStringId = 749);

    void SetRadiosDisabled(bool disabled) { m_radiosDisabled = disabled; }
    void SetRadiosHidden(bool hidden) { m_radiosHidden = hidden; }

    const QString &GetName() const { return m_name; }
    const QString &GetDetails() const { return m_details; }
    bool GetAddToChecklist() const { return m_addToChecklist; }
    int GetType() const { return m_type; }
    // The values as typed, in the user's locale.
    const QString &GetValue1() const { return m_value1; }
    const QString &GetValue2() const { return m_value2; }
    // 0, 25, 50, 75, 100, or -1 for the empty choice.
    int GetCompletionPercent() const { return m_completionPercent; }

    void accept() override;

protected:
    void OnInitDialog() override;

private:
    SItemLeanTabs m_tabs;
    QString m_kind;
    QString m_label;
    QString m_name;
    QString m_details;
    bool m_addToChecklist;
    int m_type = 0;
    QString m_value1;
    QString m_value2;
    int m_completionPercent = -1;
    bool m_radiosDisabled = false;
    bool m_radiosHidden = false;
};
