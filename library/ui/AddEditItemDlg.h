#pragma once

#include "library/ui/ItemForm.h"
#include "ui/HelpDialog.h"

// "Add New %s": names a new entry of the active dynamic checklist (category, hazard, user, task,
// safety function, risk reduction method) and whether it goes into the checklist or into this analysis
// only. Template 155 has the name, 659 adds a description, 25864 the Alternative Method check. The
// caller adds the entry after OK; adding to the checklist first passes EnsureChecklistEditable.
class CAddEditItemDlg : public CHelpDialog
{
    Q_OBJECT

public:
    static constexpr unsigned IDD_NAME = 155;
    static constexpr unsigned IDD_DESCRIPTION = 659;
    static constexpr unsigned IDD_ALTERNATIVE_METHOD = 25864;

    CAddEditItemDlg(
        unsigned templateId, unsigned kindStringId, QWidget *parent = nullptr, unsigned labelStringId = 748);

    // Set before running the dialog.
    void SetRadiosDisabled(bool disabled) { m_radiosDisabled = disabled; }
    void SetRadiosHidden(bool hidden) { m_radiosHidden = hidden; }

    const QString &GetName() const { return m_name; }
    const QString &GetDescription() const { return m_description; }
    bool GetAddToChecklist() const { return m_addToChecklist; }
    bool GetAlternativeMethod() const { return m_alternativeMethod; }

    void accept() override;

protected:
    void OnInitDialog() override;

private:
    SItemForm m_form;
    QString m_kind;
    QString m_label;
    QString m_name;
    QString m_description;
    bool m_addToChecklist;
    bool m_alternativeMethod = false;
    bool m_radiosDisabled = false;
    bool m_radiosHidden = false;
};
