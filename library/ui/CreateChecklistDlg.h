#pragma once

#include <QString>

#include "library/LibraryFileCreation.h"
#include "ui/HelpDialog.h"

class CImageComboBox;
class QCheckBox;
class QLineEdit;
class QPushButton;

// "Create New Dynamic Checklist" (246): the new checklist's name and description, the checklist it is
// seeded from and which of its lists it takes, and whether it becomes the active checklist.
class CCreateChecklistDlg : public CHelpDialog
{
    Q_OBJECT

public:
    static constexpr unsigned IDD = 246;
    static constexpr int IDC_SOURCE = 1354;
    static constexpr int IDC_NAME = 1030;
    static constexpr int IDC_DESCRIPTION = 1351;
    static constexpr int IDC_SUB_PROCESSES = 1487;
    static constexpr int IDC_USERS = 1488;
    static constexpr int IDC_TASKS = 1489;
    static constexpr int IDC_HAZARDS = 1491;
    static constexpr int IDC_RISK_REDUCTION = 1490;
    static constexpr int IDC_MAKE_ACTIVE = 1352;

    explicit CCreateChecklistDlg(QWidget *parent = nullptr);

    // The caller sets the proposed source and the seed before the dialog runs and reads all after OK.
    QString m_source;
    QString m_name;
    QString m_description;
    SChecklistSeed m_seed;
    bool m_makeActive = false;

    void accept() override;

protected:
    void OnInitDialog() override;
    void DoDataExchange(CDataExchange &dx) override;

private:
    void FillSources();
    void UpdateTasks();

    CImageComboBox *m_sourceCombo;
    QLineEdit *m_nameEdit;
    QLineEdit *m_descriptionEdit;
    QCheckBox *m_subProcesses;
    QCheckBox *m_users;
    QCheckBox *m_tasks;
    QCheckBox *m_hazards;
    QCheckBox *m_riskReduction;
    QCheckBox *m_makeActiveBox;
    QPushButton *m_ok;
};
