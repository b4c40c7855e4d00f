#pragma once

#include "riskscoring/RiskModelList.h"
#include "ui/HelpDialog.h"

class CRiskModel;
class QCheckBox;
class QListWidget;

// "Risk Scoring System Synchronization": shown after an analysis opens whose risk scoring system
// differs from the library's system of the same name. It names both copies and lists how they
// differ; "Properties..." leads to the analysis's risk scoring system page. The check box says
// whether the comparison runs at every opening.
class CRiskModelSyncDlg : public CHelpDialog
{
    Q_OBJECT

public:
    static constexpr unsigned IDD = 254;
    static constexpr int IDC_DIFFERENCES = 1023;
    static constexpr int IDC_ALWAYS_CHECK = 1385;
    static constexpr int IDC_PROPERTIES = 1310;
    static constexpr int IDC_DOCUMENT_NAME = 1446;
    static constexpr int IDC_DOCUMENT_DESCRIPTION = 1447;
    static constexpr int IDC_DOCUMENT_MODIFIED = 1448;
    static constexpr int IDC_LIBRARY_NAME = 1449;
    static constexpr int IDC_LIBRARY_DESCRIPTION = 1450;
    static constexpr int IDC_LIBRARY_MODIFIED = 1451;

    // The models are read while the dialog is built and not kept.
    CRiskModelSyncDlg(const CRiskModel &analysisModel, const CRiskModel &libraryModel, QWidget *parent = nullptr);

    // The rows of the difference summary, as shown.
    QStringList GetDifferenceTexts() const;

private:
    void Finish(int result);

    QListWidget *m_differences;
    QCheckBox *m_alwaysCheck;
};

// The synchronisation notices as the analysis-opening check shows them: dialog 254 for a system that
// differs from the library's, dialog 622 for an analysis of a previous version, over parent (or else
// the active window). Installs itself for its lifetime.
class CRiskModelSyncPrompt final : public IRiskModelSyncDialog
{
public:
    explicit CRiskModelSyncPrompt(QWidget *parent = nullptr);
    ~CRiskModelSyncPrompt() override;
    CRiskModelSyncPrompt(const CRiskModelSyncPrompt &) = delete;
    CRiskModelSyncPrompt &operator=(const CRiskModelSyncPrompt &) = delete;

    int Run(const CRiskModel &analysisModel, const CRiskModel &libraryModel) override;
    int RunPreviousVersions() override;

private:
    QWidget *m_parent;
    IRiskModelSyncDialog *m_previous;
};
