#pragma once

#include <QString>

#include "ui/HelpDialog.h"

class QCheckBox;
class QRadioButton;

// The checklist answers of an opened analysis, shared by both dialogs that ask.
namespace ChecklistAnswer {
constexpr int KEEP_ACTIVE = 0;
constexpr int MAKE_ACTIVE = 1;
constexpr int USE_FOR_ANALYSIS = 2;
} // namespace ChecklistAnswer

// "Dynamic Checklist Synchronization" (626): the opened analysis was saved with another checklist of
// the library than the active one. Asks whether to keep the active checklist, use the analysis's for
// this analysis only (the default), or make it the active one.
class CChecklistSyncDlg : public CHelpDialog
{
    Q_OBJECT

public:
    static constexpr unsigned IDD = 626;
    static constexpr int IDC_ANALYSIS = 1030;
    static constexpr int IDC_ACTIVE = 1031;
    static constexpr int IDC_ALWAYS_CHECK = 1420;
    static constexpr int IDC_KEEP = 1153;
    static constexpr int IDC_USE = 1154;
    static constexpr int IDC_CHANGE = 1155;

    CChecklistSyncDlg(const QString &analysisChecklist, const QString &activeChecklist, QWidget *parent = nullptr);

    int GetAnswer() const { return m_answer; }
    bool GetAlwaysCheck() const { return m_alwaysCheck; }

protected:
    void DoDataExchange(CDataExchange &dx) override;

private:
    int m_answer = ChecklistAnswer::USE_FOR_ANALYSIS;
    bool m_alwaysCheck = true;
    QRadioButton *m_keep;
    QRadioButton *m_use;
    QRadioButton *m_change;
    QCheckBox *m_alwaysCheckBox;
};
