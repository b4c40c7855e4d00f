#pragma once

#include "library/ui/ItemForm.h"
#include "ui/HelpDialog.h"

// "Edit %s": edits the name of a user, task, category, hazard, risk reduction method or safety
// function, its description (template 656), whether it is kept in the dynamic checklist or only in
// this analysis, and a task's Alternative Method flag (template 25863). The dialog only collects the
// values; the caller applies them after OK. A change that touches a permanent checklist entry first
// passes EnsureChecklistEditable. A name or description longer than the field takes (older files) is
// shown and kept whole unless the user edits it.
class CEditItemDlg : public CHelpDialog
{
    Q_OBJECT

public:
    static constexpr unsigned IDD_NAME = 154;
    static constexpr unsigned IDD_DESCRIPTION = 656;
    static constexpr unsigned IDD_ALTERNATIVE_METHOD = 25863;
    static constexpr int IDC_LESS_INFO = 1310;

    CEditItemDlg(unsigned templateId,
        unsigned kindStringId,
        const QString &name,
        const QString &description,
        bool saveInChecklist,
        QWidget *parent = nullptr,
        bool alternativeMethod = false,
        unsigned secondLabelStringId = 748);
    // The kind word given as a text (the item's type name).
    CEditItemDlg(unsigned templateId,
        const QString &kind,
        const QString &name,
        const QString &description,
        bool saveInChecklist,
        QWidget *parent = nullptr,
        bool alternativeMethod = false,
        unsigned secondLabelStringId = 748);

    // Set before running the dialog.
    void SetRadiosDisabled(bool disabled) { m_radiosDisabled = disabled; }
    void SetRadiosHidden(bool hidden) { m_radiosHidden = hidden; }

    const QString &GetName() const { return m_name; }
    const QString &GetDescription() const { return m_description; }
    bool GetSaveInChecklist() const { return m_saveInChecklist; }
    bool GetAlternativeMethod() const { return m_alternativeMethod; }

    void accept() override;

protected:
    void OnInitDialog() override;

private:
    SItemForm m_form;
    QString m_kind;
    QString m_secondLabel;
    QString m_name;
    QString m_description;
    bool m_saveInChecklist;
    bool m_alternativeMethod;
    const QString m_initialName;
    const QString m_initialDescription;
    const bool m_initialSave;
    const bool m_initialAlternativeMethod;
    bool m_radiosDisabled = false;
    bool m_radiosHidden = false;
};

// Whether an item edit may close: nothing changed, the item is and was only in this analysis, or the
// checklist may be changed (EnsureChecklistEditable).
bool MayCloseItemEdit(bool changed, bool saveInChecklist, bool initialSave);
