#pragma once

#include <QStringList>

#include "library/SetupChoices.h"
#include "library/ui/SetupWizardPane.h"

class CEmptyTextListCtrl;
class CImageComboBox;
class QPushButton;
class QRadioButton;

// Step 2: the industries that match the application, several allowed.
class CSetupPaneIndustry final : public CSetupPaneRTF
{
    Q_OBJECT

public:
    static constexpr unsigned IDD = 743;
    static constexpr int IDC_LIST = 1811;
    static constexpr int IDC_SELECT_ALL = 1312;
    static constexpr int IDC_SELECT_NONE = 1410;

    explicit CSetupPaneIndustry(QWidget *parent = nullptr);

    // One row per industry of the wizard's table, sorted by name, checked when preselected.
    void FillList();
    bool OnKillActive() override;
    int OnWizardNext() override;

protected:
    void OnInitDialog() override;

private:
    void CheckAll(bool checked);

    CEmptyTextListCtrl *m_list;
};

// Steps 3 and 4: the checklists, or the risk scoring systems, to copy into the library: those the
// industries recommend, or those the user selects.
class CSetupPaneList final : public CSetupPaneRTF
{
    Q_OBJECT

public:
    static constexpr int IDC_SELECT_ALL = 1312;
    static constexpr int IDC_SELECT_NONE = 1410;
    static constexpr int IDC_LEARN_MORE = 1778;

    struct SControls
    {
        unsigned templateId;
        int list;
        int recommended;
        int selected;
    };
    static const SControls CHECKLIST_CONTROLS;
    static const SControls RISK_SYSTEM_CONTROLS;

    explicit CSetupPaneList(SetupListKind kind, QWidget *parent = nullptr);

    bool OnSetActive() override;
    bool OnKillActive() override;
    int OnWizardNext() override;

protected:
    void OnInitDialog() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FillList();
    void ApplyRecommended();
    void UpdateControlStates();
    void CheckAll(bool checked);
    void StoreData();
    void SwitchToSelectedMode(int clickedRow);
    bool &IncludeRecommended() const;
    QStringList &Chosen() const;

    const SetupListKind m_kind;
    const SControls m_ids;
    CEmptyTextListCtrl *m_list;
    QRadioButton *m_recommended;
    QRadioButton *m_selected;
    QPushButton *m_selectAll;
    QPushButton *m_selectNone;
    // The industries the current marking was made for.
    QStringList m_markedFor;
};

// Step 5: the default checklist and the default risk scoring system among those chosen.
class CSetupPaneActive final : public CSetupPane
{
    Q_OBJECT

public:
    static constexpr unsigned IDD = 648;
    static constexpr int IDC_CHECKLIST = 1566;
    static constexpr int IDC_RISK_SYSTEM = 1567;
    static constexpr int IDC_SECOND_HEADING = 1570;

    explicit CSetupPaneActive(QWidget *parent = nullptr);

    bool OnSetActive() override;
    bool OnKillActive() override;
    int OnWizardNext() override;

private:
    void FillCombos();

    CImageComboBox *m_checklists;
    CImageComboBox *m_riskSystems;
    QStringList m_lastIndustries;
    bool m_activated = false;
};
