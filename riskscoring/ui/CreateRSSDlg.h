#pragma once

#include <QString>

#include "riskscoring/ui/RiskScoringUiStrings.h"
#include "ui/HelpDialog.h"

class CImageComboBox;
class QCheckBox;
class QLineEdit;
class QPushButton;

// "Create New Risk Scoring System": the name, description and template of a new library system. The
// caller presets the template and whether the make-default box may be used, and on OK creates the
// file from the values.
class CCreateRSSDlg : public CHelpDialog
{
    Q_OBJECT

public:
    static constexpr unsigned IDD = 615;
    static constexpr int IDC_TEMPLATE = 1364;
    static constexpr int IDC_NAME = 1365;
    static constexpr int IDC_DESCRIPTION = 1366;
    static constexpr int IDC_MAKE_DEFAULT = 1367;
    static constexpr unsigned IDS_NAME_EXISTS = IDS_RSS_NAME_TAKEN;

    explicit CCreateRSSDlg(QWidget *parent = nullptr);

    QString m_name;
    QString m_description;
    // On entry the proposed template, on OK the chosen one.
    QString m_templateName;
    bool m_makeDefault = false;
    bool m_disableMakeDefault = false;

    void accept() override;

protected:
    void OnInitDialog() override;
    void DoDataExchange(CDataExchange &dx) override;

private:

    QLineEdit *m_nameEdit;
    QLineEdit *m_descriptionEdit;
    CImageComboBox *m_templates;
    QCheckBox *m_makeDefaultBox;
    QPushButton *m_ok;
};
