#pragma once

#include <QList>

#include "ui/HelpDialog.h"

class CHazardInfo;
class QLabel;
class QPlainTextEdit;

// "Edit Causes/Failure Modes": steps through the hazards of one task and edits the cause or failure
// mode of each, with a guide sentence naming the task, its user (or sub-process) and the hazard. Back
// and Next save the text shown and wrap around; Close saves and ends with OK; Escape ends with Cancel
// without saving the text shown, while texts saved by earlier steps stay in the records. A cause longer
// than the field takes (older files) is kept whole unless the user edits it.
class CEditCausesDlg : public CHelpDialog
{
    Q_OBJECT

public:
    static constexpr unsigned IDD = 136;
    static constexpr int IDC_SENTENCE = 1160;
    static constexpr int IDC_CAUSE = 1030;
    static constexpr int IDC_BACK = 1183;
    static constexpr int IDC_NEXT = 1184;

    CEditCausesDlg(int startIndex, const QList<CHazardInfo *> &hazards, QWidget *parent = nullptr);

    int GetIndex() const { return m_index; }

    void accept() override;

protected:
    void OnInitDialog() override;

private:
    void Load();
    void Save();
    void Step(int delta);

    QList<CHazardInfo *> m_hazards;
    int m_index;
    QString m_pattern;
    QLabel *m_sentence;
    QPlainTextEdit *m_cause;
};
