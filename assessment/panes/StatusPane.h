#pragma once

#include "assessment/panes/DetailsPaneDlg.h"

class CCheckedDateEdit;
class QComboBox;
class QLabel;
class QLineEdit;

// The pane of the Person Responsible, Status and Date columns: where the state of a hazard's risk
// reduction is recorded. The status decides which of the date (as completion or target date) and the
// frequency of on-going work show.
class CStatusPane final : public CDetailsPaneDlg
{
    Q_OBJECT

public:
    static constexpr int IDD = 140;
    static constexpr int PERSON_LIMIT = 250;

    explicit CStatusPane(IDetailsPaneOwner &owner, QWidget *parent = nullptr);

    CPaneControlTable GetControlTable() const override;
    int GetPaneGroup() const override;
    void LoadFromItem(CHazardInfo *hazard) override;
    // -1 for none.
    void SetStatus(int status);
    // Whole-day date number; 0 for none.
    void SetDate(int days);
    void SetFrequency(int frequency);
    void ShowPerson(const QString &text);

    // Enter and Escape never close the pane.
    void accept() override { }
    void reject() override { }

private:
    void UpdateStatusControls();
    void OnStatusChosen(int index);
    void OnFrequencyChosen(int index);
    void OnPersonEdited();
    void OnDateChanged(int days);

    QComboBox *m_status;
    CCheckedDateEdit *m_date;
    QLabel *m_completionLabel;
    QLabel *m_targetLabel;
    QComboBox *m_frequency;
    QLabel *m_frequencyLabel;
    QLineEdit *m_person;
};
