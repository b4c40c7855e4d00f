#pragma once

#include <QWidget>

#include <array>

class CCSAEditor;
class CCSAInfo;
class CEmptyTextListCtrl;
class CHyperLink;
class CRiskGraphView;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

// The controls of the Control System Assessment, shared by the sheet's page and the Tools dialog: the
// group list with its buttons and link, the control-system list whose check boxes are the current
// group's members, the General and Assessment tabs with the current control system's fields, the
// method list and the picture of the method's risk graph. It shows the editor's state and hands every
// change to it; the editor writes the records.
class CCSAForm : public QWidget
{
    Q_OBJECT

public:
    // Control numbers.
    static constexpr int IDC_METHOD = 1835;
    static constexpr int IDC_GROUP = 1839;
    static constexpr int IDC_GROUP_LABEL = 1919;
    static constexpr int IDC_GROUP_GUIDANCE = 1920;
    static constexpr int IDC_GROUP_LINK = 1867;
    static constexpr int IDC_ADD_GROUP = 1859;
    static constexpr int IDC_RENAME_GROUP = 1866;
    static constexpr int IDC_DELETE_GROUP = 1865;
    static constexpr int IDC_LIST = 1857;
    static constexpr int IDC_CREATE = 1858;
    static constexpr int IDC_DELETE = 1860;
    static constexpr int IDC_TABS = 1904;
    static constexpr int IDC_NAME = 1314;
    static constexpr int IDC_DESCRIPTION = 1316;
    static constexpr int IDC_SAFETY_FUNCTIONS = 1888;
    static constexpr int IDC_ALTERNATIVE_METHOD = 1997;
    static constexpr int IDC_DIRECT_LINK = 1863;
    static constexpr int IDC_GROUP_NOTE = 1870;
    static constexpr int IDC_FACTOR_1 = 1848;
    static constexpr int IDC_FACTOR_2 = 1626;
    static constexpr int IDC_FACTOR_3 = 1627;
    static constexpr int IDC_FACTOR_4 = 1628;
    static constexpr int IDC_RESULT = 1850;
    static constexpr int IDC_RESULT_LABEL = 1847;
    static constexpr int IDC_COMMENTS = 1312;
    static constexpr int IDC_PERSON = 1313;
    static constexpr int IDC_RESULTS_ACHIEVED = 1318;
    static constexpr int IDC_SOURCE = 1319;
    static constexpr int IDC_STATUS = 1849;
    static constexpr int IDC_CLEAR = 1315;
    static constexpr int IDC_NEXT = 1317;
    static constexpr int IDC_BACK = 1321;
    static constexpr int IDC_SETTINGS = 2036;
    static constexpr int IDC_PICTURE_FRAME = 2035;
    static constexpr int IDC_MEANING_LINK = 1864;
    static constexpr int IDC_KEPT_METHOD_NOTE = 2037;
    static constexpr int ID_EDIT_SAFETY_FUNCTIONS = 33254;
    static constexpr int ID_FIRST_SAFETY_FUNCTION = 33255;
    static constexpr int GENERAL_TAB = 0;
    static constexpr int ASSESSMENT_TAB = 1;

    CCSAForm(CCSAEditor &editor, QWidget *parent = nullptr);

    // Everything shown again from the editor; the list selects the named control system (empty: the
    // one selected before, else the first) and the group list the editor's current group.
    void Refresh(const QString &selectName = {});
    void ShowTab(int tab);
    // Brings a field of record into view for the spelling check: its row selected, its tab shown, the
    // field focused with all of its text selected.
    void ShowField(CCSAInfo *record, int controlId);
    int GetCurrentTab() const;
    QComboBox *GetGroupList() const { return m_groups; }
    // The editable field that has the focus, for the Edit commands; null when none has.
    QLineEdit *GetFocusedEdit() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

Q_SIGNALS:
    // A link asks for the hazards of a control system or group in the assessment grid.
    void ShowHazardsRequested(qint32 id);

private:
    QWidget *BuildGeneralTab();
    QWidget *BuildAssessmentTab();
    QWidget *BuildGroupArea();
    QWidget *BuildSettingsArea();
    QLineEdit *MakeEdit(QWidget *parent, int id, int limit);

    void FillMethods();
    void FillGroups();
    void FillList(const QString &selectName);
    void ShowMethod();
    void LoadCurrent();
    void UpdateControlStates();
    void UpdateGroupControls();
    void UpdateResult();

    void OnMethodChosen();
    void OnGroupChosen();
    void OnListSelection();
    void OnChecksToggled();
    void OnCreate();
    void OnDelete();
    void OnAddGroup();
    void OnRenameGroup();
    void OnDeleteGroup();
    void OnFactorChosen(int factor);
    void OnClear();
    void OnSafetyFunctions();
    void InsertSafetyFunction(const QString &text);
    // What the current control system holds for the text field edit.
    QString StoredText(const QLineEdit *edit) const;
    // The row of the list that shows the current control system, or -1.
    int CurrentRow() const;
    // The Name column as wide as the widest name, within bounds.
    void FitNameColumn();

    CCSAEditor &m_editor;
    // True while the form fills its controls: their change signals are its own, not the user's.
    bool m_filling = false;

    QComboBox *m_groups;
    QLabel *m_groupLabel;
    QLabel *m_groupGuidance;
    CHyperLink *m_groupLink;
    QPushButton *m_addGroup;
    QPushButton *m_renameGroup;
    QPushButton *m_deleteGroup;
    CEmptyTextListCtrl *m_list;
    QPushButton *m_create;
    QPushButton *m_delete;
    QTabWidget *m_tabs;
    QLineEdit *m_name;
    QLineEdit *m_description;
    QPushButton *m_safetyFunctions;
    QCheckBox *m_alternativeMethod = nullptr;
    CHyperLink *m_directLink;
    QLabel *m_groupNote;
    std::array<QLabel *, 4> m_factorLabels{};
    std::array<QComboBox *, 4> m_factors{};
    QLabel *m_resultLabel;
    QLineEdit *m_result;
    QLineEdit *m_comments;
    QLineEdit *m_person;
    QLineEdit *m_resultsAchieved;
    QLineEdit *m_source;
    QComboBox *m_status;
    QPushButton *m_clear;
    QComboBox *m_methods;
    QLabel *m_keptMethodNote;
    CRiskGraphView *m_picture;
};
