#pragma once

#include "ui/HelpDialog.h"

class QCheckBox;

// Advice shown while hazards are identified. Each dialog opens with its always-show box checked; the
// two threshold dialogs store a cleared box themselves (unless they were opened on demand from the
// Options dialog), for the two notices the caller does.

// The over-analysis caution (632) and the speeding advice (658): the count the analysis passed, an
// advice text, a link to the help topic of the dialog and the always-show box.
class CAnalysisSizeDlg : public CHelpDialog
{
    Q_OBJECT

public:
    bool IsAlwaysShow() const { return m_alwaysShow != 0; }

protected:
    struct SContent
    {
        unsigned templateId;
        QString caption;
        bool warning;
        int countTextId;
        int thresholdSetting;
        QString advice; // resource path of the HTML advice text
        QString linkText;
        int checkId;
        QString checkText;
    };
    CAnalysisSizeDlg(const SContent &content, bool forced, QWidget *parent);

    void OnInitDialog() override;
    void DoDataExchange(CDataExchange &dx) override;

private:
    void OnLinkClicked();

    SContent m_content;
    bool m_forced;
    int m_alwaysShow = 1;
    QCheckBox *m_check = nullptr;
};

class COverAnalysisDlg final : public CAnalysisSizeDlg
{
    Q_OBJECT

public:
    COverAnalysisDlg(bool forced, QWidget *parent = nullptr);
};

class CSpeedingAnalysisDlg final : public CAnalysisSizeDlg
{
    Q_OBJECT

public:
    CSpeedingAnalysisDlg(bool forced, QWidget *parent = nullptr);
};

// Runs the dialog; unless forced, a cleared always-show box switches the automatic dialog off.
int ShowOverAnalysisCaution(bool forced, QWidget *parent = nullptr);
int ShowSpeedingAssessmentInfo(bool forced, QWidget *parent = nullptr);

// Why a Delay sub-process received an automatic user and task (693).
class CDelayShortcutDlg final : public CHelpDialog
{
    Q_OBJECT

public:
    explicit CDelayShortcutDlg(QWidget *parent = nullptr);
    bool IsAlwaysShow() const { return m_alwaysShow != 0; }

protected:
    void DoDataExchange(CDataExchange &dx) override;

private:
    int m_alwaysShow = 1;
};

// The views of the sub-process list and the end of the lean analysis (694).
class CLeanNoticeDlg final : public CHelpDialog
{
    Q_OBJECT

public:
    explicit CLeanNoticeDlg(QWidget *parent = nullptr);
    bool IsAlwaysShow() const { return m_alwaysShow != 0; }

protected:
    void OnInitDialog() override;
    void DoDataExchange(CDataExchange &dx) override;

private:
    int m_alwaysShow = 1;
};
