#pragma once

#include "app/FileNewFlow.h"
#include "app/dialogs/core/NewAnalysisChoice.h"
#include "ui/HelpDialog.h"

class QLineEdit;
class QRadioButton;

// A new analysis from its name, its application (product or process) and its assessment approach,
// with the information wizard's controls and rules for these three. The wizard, when it comes, asks
// for everything else; until then an analysis made here is the one the wizard makes when finished
// from its first page.
class CNewAnalysisDlg final : public CHelpDialog
{
    Q_OBJECT

public:
    static constexpr unsigned IDD = 147;
    static constexpr int IDC_NAME = 1065;
    static constexpr int IDC_PRODUCT = 1052;
    static constexpr int IDC_PROCESS = 1053;
    static constexpr int IDC_TASK_BASED = 1342;
    static constexpr int IDC_HAZARD_BASED = 1343;
    static constexpr int MAX_NAME_LENGTH = 250;

    explicit CNewAnalysisDlg(QWidget *parent = nullptr);

    SNewAnalysisChoice GetChoice() const;
    // Runs the dialog; the analysis has no root when it was cancelled.
    SNewAnalysis Run();

    void accept() override;

private:
    QLineEdit *m_name;
    QRadioButton *m_product;
    QRadioButton *m_process;
    QRadioButton *m_taskBased;
    QRadioButton *m_hazardBased;
};
