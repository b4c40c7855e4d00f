#pragma once

#include "library/ui/ItemLeanTabs.h"
#include "ui/HelpDialog.h"

// "Edit %s" for a sub-process (template 664): its name, details and checklist choice on the
// "Properties" tab and, while lean analysis is on, its type, lean values and completion on the "Lean
// Analysis" tab. The lean fields can be edited only when the sub-process has a record in the analysis.
// The dialog only collects the values; the caller applies them after OK (the values as typed, in the
// user's locale, through CSubProcessData::SetAnalysisText).
class CEditItemLeanDlg : public CHelpDialog
{
    Q_OBJECT

public:
    static constexpr unsigned IDD = 664;

    enum FocusField
    {
        FOCUS_NAME = 0,
        FOCUS_TYPE = 1,
        FOCUS_DETAILS = 2,
        FOCUS_VALUE1 = 3,
        FOCUS_VALUE2 = 4,
        FOCUS_COMPLETION = 5,
    };

    CEditItemLeanDlg(unsigned templateId,
        unsigned kindStringId,
        const QString &name,
        const QString &details,
        bool saveInChecklist,
        int type,
        bool leanEditable,
        const QString &value1,
        const QString &value2,
        int completionPercent,
        int focusField,
        QWidget *parent = nullptr,
        unsigned secondLabelStringId = 749);

    void SetRadiosDisabled(bool disabled) { m_radiosDisabled = disabled; }
    void SetRadiosHidden(bool hidden) { m_radiosHidden = hidden; }

    const QString &GetName() const { return m_name; }
    const QString &GetDetails() const { return m_details; }
    bool GetSaveInChecklist() const { return m_saveInChecklist; }
    int GetType() const { return m_type; }
    const QString &GetValue1() const { return m_value1; }
    const QString &GetValue2() const { return m_value2; }
    // 0, 25, 50, 75, 100, or -1 for none.
    int GetCompletionPercent() const { return m_completionPercent; }

    void accept() override;

protected:
    void OnInitDialog() override;

private:
    QWidget *FocusControl() const;

    SItemLeanTabs m_tabs;
    QString m_kind;
    QString m_secondLabel;
    QString m_name;
    QString m_details;
    bool m_saveInChecklist;
    int m_type;
    bool m_leanEditable;
    QString m_value1;
    QString m_value2;
    int m_completionPercent;
    int m_focusField;
    struct SInitial
    {
        QString name, details, value1, value2;
        bool save;
        int type, completionPercent;
    } m_initial;
    bool m_radiosDisabled = false;
    bool m_radiosHidden = false;
};
