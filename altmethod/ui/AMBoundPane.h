#pragma once

#include <map>

#include "altmethod/AltMethodFields.h"
#include "altmethod/ui/AMPane.h"

class QAbstractButton;
class QBoxLayout;
class QLabel;
class QPlainTextEdit;

// A pane whose check boxes and edits are bound to fields of the alternative-method record: each click
// and keystroke goes into the record at once, with no OK or Cancel. A check box may control an edit:
// unchecking it empties the edit and its field. Concrete panes bind in their constructor and override
// UpdateControlStates with their enabling rules.
class CAMBoundPane : public CAMPane
{
    Q_OBJECT

public:
    // Longest text an edit of the panes takes.
    static constexpr int MAX_TEXT = 250;
    static constexpr int NO_EDIT = -1;

    CAMBoundPane(unsigned templateId, const QString &title, CAltMethodPropertyPage &page);

    // Shows the bound values of the record.
    void PushValues();
    // Stores text into the field bound to edit editId and shows it there (the browse buttons).
    void SetBoundText(int editId, const QString &text);
    // Enables and disables controls from the bound values; the base has no rules.
    virtual void UpdateControlStates();
    bool IsInitialised() const { return m_initialised; }

    // The bound field of a check box or an edit; null when the number is not bound.
    AMIntField GetCheckField(int checkId) const;
    AMTextField GetEditField(int editId) const;
    // The edit of the pane bound to field, as the spelling check finds it; null when none.
    QPlainTextEdit *FindEditOf(AMTextField field) const;

protected:
    void OnInitDialog() override;

    // Binds check box checkId (1947 to 1961) to field; unchecking it empties controlledEdit.
    void BindCheckBox(int checkId, AMIntField field, int controlledEdit = NO_EDIT);
    // Binds edit editId to field and registers it for the edit commands.
    void BindEdit(int editId, AMTextField field);

    // A wrapping check box with number id added to layout, bound to field.
    QAbstractButton *AddCheckBox(
        int id, const QString &caption, AMIntField field, QBoxLayout *layout, int controlledEdit = NO_EDIT);
    // An explanation edit with number id added to layout, bound to field.
    QPlainTextEdit *AddEdit(int id, AMTextField field, QBoxLayout *layout, int lines = 3);

private:
    void OnCheckClicked(int checkId);
    void OnEditChanged(int editId);

    std::map<int, AMIntField> m_checks;
    std::map<int, int> m_controlledEdits;
    std::map<int, AMTextField> m_edits;
    bool m_initialised = false;
    bool m_pushing = false;
};
