#pragma once

#include <QString>
#include <QStringList>

#include "analysisinfo/InfoTabPage.h"

class CImageComboBox;
class QButtonGroup;
class QCheckBox;
class QLineEdit;
class QListWidget;
class QRadioButton;
class QToolButton;
class QPushButton;
class QTreeWidget;
class QVBoxLayout;

// The pages only the new-analysis wizard shows: Assessment Approach, Structuring the Assessment,
// Dynamic Checklist, Risk Scoring System and Information Forms. Each holds its values as public
// members, which the wizard reads once the user is done.

class CInfoTabApproach : public CInfoTabPage
{
public:
    static constexpr unsigned IDD_WIZARD = 240;
    static constexpr int IDC_TASK_BASED = 1342;
    static constexpr int IDC_HAZARD_BASED = 1343;
    static constexpr int IDC_GUIDANCE_LINK = 1834;
    static constexpr unsigned GUIDANCE_TOPIC = 40004;

    explicit CInfoTabApproach(QWidget *parent = nullptr);

    bool m_hazardBased = false;

protected:
    void DoDataExchange(CDataExchange &dx) override;

private:
    QRadioButton *m_taskBased;
    QRadioButton *m_hazard;
};

class CWizardTemplatePage : public CInfoTabPage
{
public:
    static constexpr unsigned IDD_WIZARD = 25871;
    static constexpr int IDC_LIST = 2030;
    static constexpr int IDC_TITLE = 2031;

    explicit CWizardTemplatePage(QWidget *parent = nullptr);

    // Lists the templates of folder, the first one selected.
    void Fill(const QString &folder);

    QString m_folder;
    QStringList m_names;
    QStringList m_paths;
    // The selected row; -1 none.
    int SelectedRow() const;

protected:
    void OnInitDialog() override;

private:
    QTreeWidget *m_list;
};

// The Dynamic Checklist and Risk Scoring System pages: keep the library's active checklist (default
// system) or change to another one of the library.
class CWizardLibraryPage : public CInfoTabPage
{
public:
    // Keep the current one (the radio of controls.keep).
    bool m_bUseCurrent = true;
    // The entry selected in the combo; empty when it is empty.
    QString m_selected;

    // Fills the combo with the library's entries but the current one, selecting select when listed
    // (else the entry selected before, else the first).
    void Fill(const QString &select = {});

protected:
    struct SControls
    {
        int current; // the read-only edit showing the current one
        int keep; // radio: keep the current one
        int change; // radio: use the one selected below
        int combo;
        int manage; // the library's dialog
        int create; // "Create Ne&w..."
    };
    struct STexts
    {
        QString heading;
        QString currentLabel;
        QString keep;
        QString change;
        QString manage;
    };
    CWizardLibraryPage(
        unsigned templateId, const QString &title, const SControls &ids, const STexts &texts, QWidget *parent);

    void OnInitDialog() override;
    void DoDataExchange(CDataExchange &dx) override;
    // The combo (and what goes with it) is enabled only while the change radio is chosen.
    virtual void EnableControls();

    struct SEntry
    {
        QString name;
        int image;
    };
    // The current one's name without extension, and the library's entries.
    virtual QString CurrentName() const = 0;
    virtual QList<SEntry> Entries() const = 0;

    const SControls m_ids;
    QLineEdit *m_current;
    QRadioButton *m_keep;
    QRadioButton *m_change;
    CImageComboBox *m_combo;
    QPushButton *m_manage;
    QPushButton *m_create;
    // Where a page adds controls of its own, under the combo.
    QVBoxLayout *m_extra;
};

class CWizardChecklistPage : public CWizardLibraryPage
{
public:
    static constexpr unsigned IDD_WIZARD = 640;
    static constexpr int IDC_ACTIVE = 1534;
    static constexpr int IDC_COMBO = 1535;
    static constexpr int IDC_CHANGE = 1536;
    static constexpr int IDC_USE_CURRENT = 1537;
    static constexpr int IDC_CHECKLISTS = 1538;
    static constexpr int IDC_CREATE = 1533;

    explicit CWizardChecklistPage(QWidget *parent = nullptr);

protected:
    QString CurrentName() const override;
    QList<SEntry> Entries() const override;

private:
    void OnChecklists();
    void OnCreateNew();
};

class CWizardRiskSystemPage : public CWizardLibraryPage
{
public:
    static constexpr unsigned IDD_WIZARD = 641;
    static constexpr int IDC_DEFAULT = 1539;
    static constexpr int IDC_USE_DEFAULT = 1540;
    static constexpr int IDC_MAKE_DEFAULT = 1541;
    static constexpr int IDC_USE_SELECTED = 1542;
    static constexpr int IDC_COMBO = 1543;
    static constexpr int IDC_CREATE = 1544;
    static constexpr int IDC_SYSTEMS = 1545;
    static constexpr int IDC_GUIDE_LINK = 1834;
    static constexpr unsigned GUIDE_TOPIC = 40005;

    explicit CWizardRiskSystemPage(QWidget *parent = nullptr);

    bool m_bMakeDefault = false;

protected:
    void DoDataExchange(CDataExchange &dx) override;
    void EnableControls() override;
    QString CurrentName() const override;
    QList<SEntry> Entries() const override;

private:
    // "&Risk Scoring Systems...": the library's dialog; the list is filled again after a change.
    void OnRiskSystems();
    // "Create Ne&w...": a new library system made from the default one.
    void OnCreateNew();

    QCheckBox *m_makeDefault;
};

class CInfoTabForm : public CInfoTabPage
{
public:
    static constexpr unsigned IDD_WIZARD = 222;
    static constexpr int IDC_LIST = 1313;
    static constexpr int IDC_ATTACH = 1317;
    static constexpr int IDC_EDIT_NOW = 1335;
    static constexpr int IDC_TOOLBAR = 21;
    static constexpr int ID_VIEW_LARGE = 32835; // to 32837: small icons (a list), details

    explicit CInfoTabForm(QWidget *parent = nullptr);

    // Lists the forms of folder, selecting the remembered one (m_formFileName) or the first.
    void Fill(const QString &folder);

    bool m_attach = false;
    bool m_editNow = false;
    QString m_formFileName;
    QStringList m_forms;

    int SelectedRow() const;
    // Finish: a requested form must be selected (message 481).
    bool OnWizardFinish() override;

protected:
    void OnInitDialog() override;
    void DoDataExchange(CDataExchange &dx) override;

private:
    void EnableControls();
    void SetView(int command);

    QCheckBox *m_attachCheck;
    QCheckBox *m_editCheck;
    QListWidget *m_list;
    QWidget *m_toolbar;
};
