#pragma once

#include <QString>

#include "ui/HelpDialog.h"

// "New Analysis Created": says which analysis was made from which template, and offers to go on to
// the analysis's properties ("&Properties..." ends the dialog with its own number).
class CNewAnalysisCreatedDlg : public CHelpDialog
{
    Q_OBJECT

public:
    static constexpr unsigned IDD = 428;
    static constexpr int IDC_ANALYSIS_NAME = 2032;
    static constexpr int IDC_TEMPLATE_NAME = 2033;
    static constexpr int IDC_PROPERTIES = 2037;

    CNewAnalysisCreatedDlg(const QString &analysisName, const QString &templateName, QWidget *parent = nullptr);
};
