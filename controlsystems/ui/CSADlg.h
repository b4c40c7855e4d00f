#pragma once

#include "controlsystems/CSAEditor.h"
#include "ui/HelpDialog.h"

class CAnalysisInfo;
class CCSAForm;

// "Control System Assessment" as a modal dialog (Tools menu): the page's work on the open analysis with
// the methods before IEC 62061. The hazards' copies are brought up to date when it closes; a link
// closes it and names the control system or group whose hazards the caller shows.
class CCSADlg final : public CHelpDialog
{
    Q_OBJECT

public:
    static constexpr unsigned IDD = 25833;
    static constexpr int IDC_CLOSE = 1861;

    explicit CCSADlg(CAnalysisInfo &analysis, QWidget *parent = nullptr);

    // Preselects the named control system (group false) or group, runs the dialog and broadcasts the
    // change of control systems. Returns the dialog's result.
    int Run(const QString &name = {}, bool group = false);
    // The control system or group whose hazards a link asked for; 0 when none did.
    qint32 GetShowHazardsId() const { return m_showHazards; }
    CCSAForm &Form() const { return *m_form; }
    CCSAEditor &Editor() { return m_editor; }

    void done(int result) override;

protected:
    void OnInitDialog() override;

private:
    CCSAEditor m_editor{CCSAEditor::Mode::Dialog};
    CCSAForm *m_form;
    QString m_preselectName;
    bool m_preselectGroup = false;
    qint32 m_showHazards = 0;
    bool m_finished = false;
};
