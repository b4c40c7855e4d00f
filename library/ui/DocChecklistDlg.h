#pragma once

#include <QString>

#include "ui/HelpDialog.h"

class CImageComboBox;
class QCheckBox;
class QLineEdit;
class QRadioButton;

// The checklist of an opened analysis that the library cannot give: "Dynamic Checklists For Previous
// Versions" (637, 638) for files that name no checklist, "Dynamic Checklist Synchronization" (639) for
// a checklist the library does not hold. The user keeps the active checklist, or picks another one of
// the library to use with this analysis or to make active.
class CDocChecklistDlg : public CHelpDialog
{
    Q_OBJECT

public:
    static constexpr unsigned IDD_PREVIOUS_NO_MODEL = 637;
    static constexpr unsigned IDD_PREVIOUS = 638;
    static constexpr unsigned IDD_NOT_IN_LIBRARY = 639;
    static constexpr int IDC_ANALYSIS = 1030;
    static constexpr int IDC_ACTIVE = 1031;
    static constexpr int IDC_ALWAYS_CHECK = 1420;
    static constexpr int IDC_KEEP = 1528;
    static constexpr int IDC_USE = 1529;
    static constexpr int IDC_CHANGE = 1531;
    static constexpr int IDC_USE_COMBO = 1530;
    static constexpr int IDC_CHANGE_COMBO = 1520;
    static constexpr int IDC_CHECKLISTS = 1532;

    CDocChecklistDlg(unsigned templateId, const QString &analysisChecklist, QWidget *parent = nullptr);

    int GetAnswer() const { return m_answer; }
    // The chosen checklist's file name (with ".qvd") for answers 1 and 2.
    const QString &GetChosenFile() const { return m_chosenFile; }
    bool GetAlwaysCheck() const { return m_alwaysCheck; }

protected:
    void OnInitDialog() override;
    void DoDataExchange(CDataExchange &dx) override;

private:
    void FillCombos();
    void UpdateControls();
    void OnChecklists();

    unsigned m_templateId;
    int m_answer = 0;
    QString m_chosenFile;
    bool m_alwaysCheck = true;
    QRadioButton *m_keep;
    QRadioButton *m_use;
    QRadioButton *m_change;
    CImageComboBox *m_useCombo;
    CImageComboBox *m_changeCombo;
    QCheckBox *m_alwaysCheckBox = nullptr;
    QLineEdit *m_active;
};
