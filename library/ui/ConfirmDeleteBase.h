#pragma once

#include "ui/HelpDialog.h"

class QLabel;
class QRadioButton;
class QVBoxLayout;

// What the two delete confirmations share: the question naming the entry, and the choice between
// deleting the entry from the dynamic checklist (1) and from this analysis only (0), where the entry
// stays in the checklist as hidden. A temporary entry is only ever deleted for good. Deleting from the
// checklist passes EnsureChecklistEditable before the dialog closes.
class CConfirmDeleteBase : public CHelpDialog
{
    Q_OBJECT

public:
    static constexpr int IDC_QUESTION = 1342;
    static constexpr int IDC_ANALYSIS_ONLY = 1433;

    enum Choice
    {
        DELETE_FROM_ANALYSIS = 0,
        DELETE_FROM_CHECKLIST = 1,
    };

    int GetChoice() const { return m_choice; }

    void accept() override;

protected:
    CConfirmDeleteBase(
        unsigned templateId, int checklistRadioId, const QString &name, bool temporary, bool hidden, QWidget *parent);

    // Builds the radios and the buttons under what the derived dialog put into layout.
    void AddChoice(QVBoxLayout *layout);
    void OnInitDialog() override;
    // An entry that can only be deleted for good (temporary, or the caller said so).
    virtual bool IsPermanentOnly() const { return m_temporary; }

private:
    int m_checklistRadioId;
    QString m_name;
    bool m_temporary;
    bool m_hidden;
    int m_choice = DELETE_FROM_CHECKLIST;
    QLabel *m_question = nullptr;
    QRadioButton *m_checklistRadio = nullptr;
    QRadioButton *m_analysisRadio = nullptr;
};
