#pragma once

#include "app/FileNewFlow.h"
#include "ui/HelpDialog.h"

class QTextBrowser;

// "What you must know...": the limits of what the program does, agreed to before a new analysis.
// "I Agree" accepts; "Learn More..." opens the help topic; closing it any other way declines.
class CDisclaimerDlg final : public CHelpDialog
{
    Q_OBJECT

public:
    static constexpr unsigned IDD = 162;
    static constexpr int IDC_AGREE = 1190;
    static constexpr int IDC_LEARN_MORE = 1089;
    static constexpr int IDC_PICTURE = 1098;
    static constexpr int IDC_TEXT = 1088;

    explicit CDisclaimerDlg(QWidget *parent = nullptr);

    // Loads the text and runs the dialog; NotShown when the text cannot be read.
    static DisclaimerResult Run(QWidget *parent);

    // The disclaimer as HTML; empty when it cannot be read.
    static QString LoadText();

protected:
    void OnInitDialog() override;

private:
    QTextBrowser *m_text;
};
