/*
 * Declares the panes between which the wizard moves, split after the first one into an association
 * and a creation branch. OnWizardNext and OnWizardBack steer it by their result: the IDD of a pane
 * jumps there, 0 takes the neighbour in the sheet's order, and -1 stays. What the user decides is
 * kept in the wizard's choices, where later panes read it, so a pane has to store its part before
 * it lets the wizard go on. The IDD values are therefore navigation targets as well as template
 * ids.
 */
#pragma once

#include "library/ui/SharedLibraryWizard.h"

class CEmptyTextListCtrl;
class QCheckBox;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;

// The panes of the shared library wizard, in the wizard's order.

// 718: create a new shared library, or associate with an existing one.
class CSharedLibPaneTask final : public CSharedLibPane
{
    Q_OBJECT

public:
    static constexpr unsigned IDD = 718;
    static constexpr int IDC_CREATE = 1754;
    static constexpr int IDC_ASSOCIATE = 1755;

    CSharedLibPaneTask();
    int OnWizardNext() override;

private:
    QRadioButton *m_create;
    QRadioButton *m_associate;
};

// 719: the configuration file of the shared library to associate with, and its status.
class CSharedLibPaneAssoc final : public CSharedLibPane
{
    Q_OBJECT

public:
    static constexpr unsigned IDD = 719;
    // The same number names the folder field in the location and closing panes too, so a search by
    // id has to start from the pane and not from the whole sheet.
    static constexpr int IDC_FOLDER = 1717;
    static constexpr int IDC_BROWSE = 1718;
    static constexpr int IDC_STATUS = 1725;
    static constexpr int IDC_LAST_UPDATE = 1720;

    CSharedLibPaneAssoc();
    bool OnSetActive() override;
    int OnWizardBack() override;
    int OnWizardNext() override;
    // True from the start of a check until the latest one has answered; browsing, Back and Next
    // are refused meanwhile.
    bool IsBusy() const { return m_busy; }
    // Sets the folder and checks its status, as browsing does.
    void SetFolder(const QString &folder);

private:
    void OnBrowse();
    // Also called without a folder, when it only resets the texts and the buttons.
    void StartStatusCheck();
    void UpdateNavigation();

    QLineEdit *m_folder;
    QPushButton *m_browse;
    QLineEdit *m_status;
    QLineEdit *m_lastUpdate;
    // Set and cleared by the status check alone; UpdateNavigation has to follow each change, or
    // the buttons keep the old state.
    bool m_busy = false;
    // Number of the latest check started. It only grows, so an answer that carries a lower number
    // is known to be outdated.
    int m_checks = 0;
};

// A pane that shows the chosen folder at the end: 717 after an association, 715 after a creation.
class CSharedLibPaneFolderShown : public CSharedLibPane
{
    Q_OBJECT

public:
    static constexpr int IDC_FOLDER = 1717;

    CSharedLibPaneFolderShown(unsigned templateId, const QString &caption, int buttons, const QString &text);
    bool OnSetActive() override;

private:
    // Private to this base: the derived panes show the folder by calling its OnSetActive, not by
    // filling the field themselves.
    QLineEdit *m_folder;
};

// End of the association branch. Back is still possible, as up to here only the choices have been
// set.
class CSharedLibPaneDone2 final : public CSharedLibPaneFolderShown
{
    Q_OBJECT

public:
    static constexpr unsigned IDD = 717;
    CSharedLibPaneDone2();
    int OnWizardBack() override;
};

// End of the creation branch; it can be left only with Finish, because its activation switches
// Cancel off.
class CSharedLibPaneDone final : public CSharedLibPaneFolderShown
{
    Q_OBJECT

public:
    static constexpr unsigned IDD = 715;
    CSharedLibPaneDone();
    bool OnSetActive() override;
};

// A pane of text only, with its Back and Next targets (0: the neighbouring pane).
class CSharedLibPaneText : public CSharedLibPane
{
    Q_OBJECT

public:
    CSharedLibPaneText(unsigned templateId,
        const QString &caption,
        int buttons,
        const QString &heading,
        const QString &text,
        int back,
        int next);
    // Passes on the constructor's value without any check, so a pane without a Back button still
    // needs a sensible target.
    int OnWizardBack() override { return m_back; }
    int OnWizardNext() override { return m_next; }

private:
    int m_back;
    int m_next;
};

// First pane of the creation branch, reached by a jump from the task pane and not as its
// neighbour.
class CSharedLibPaneCreate final : public CSharedLibPaneText
{
    Q_OBJECT

public:
    static constexpr unsigned IDD = 720;
    CSharedLibPaneCreate();
};

// Last stop before the creation: Next leads to the progress pane.
class CSharedLibPaneFinish final : public CSharedLibPaneText
{
    Q_OBJECT

public:
    static constexpr unsigned IDD = 723;
    CSharedLibPaneFinish();
};

// Stands directly after the progress pane and before the closing one, so a failure is one pane on
// and a success two.
class CSharedLibPaneError final : public CSharedLibPaneText
{
    Q_OBJECT

public:
    static constexpr unsigned IDD = 724;
    CSharedLibPaneError();
};

// 722: where the shared library goes.
class CSharedLibPaneLocation final : public CSharedLibPane
{
    Q_OBJECT

public:
    static constexpr unsigned IDD = 722;
    static constexpr int IDC_FOLDER = 1717;
    static constexpr int IDC_BROWSE = 1718;
    static constexpr int IDC_USE_FOLDER = 1763;
    static constexpr int IDC_SUB_DIRECTORY_MODE = 1154;
    static constexpr int IDC_SUB_DIRECTORY = 1657;
    static constexpr int IDC_SUB_DIRECTORY_LABEL = 1735;
    // Limit on typing in the sub-directory field, in characters; the name offered at first,
    // qvSharedLib, takes 11 of the 32.
    static constexpr int MAX_SUB_DIRECTORY = 32;

    CSharedLibPaneLocation();
    // 720 is CSharedLibPaneCreate::IDD written as a number, so the two must change together.
    int OnWizardBack() override { return 720; }
    int OnWizardNext() override;
    // The chosen folder, as browsing sets it.
    void SetChosenFolder(const QString &folder);

private:
    void OnBrowse();
    void UpdateControls();
    QString ShownPath() const;

    // The folder exactly as picked, without the sub-directory. It is kept apart from the shown
    // path so that switching the mode or editing the name can compose the path afresh each time.
    QString m_chosen;
    QLineEdit *m_path;
    QRadioButton *m_useFolder;
    QRadioButton *m_subDirectoryMode;
    QLineEdit *m_subDirectory;
    // Kept so that the label can be enabled and disabled together with its field.
    QWidget *m_subDirectoryLabel;
};

// 712 and 713: which checklists or risk scoring systems the new library gets.
class CSharedLibPaneContent : public CSharedLibPane
{
    Q_OBJECT

public:
    // True stands for the checklist pane (712) and false for the risk scoring pane (713); the two
    // derived classes pass nothing else.
    CSharedLibPaneContent(bool checklists);
    void OnInitDialog() override;
    bool OnKillActive() override;
    int OnWizardNext() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void SetAll(bool all);
    QStringList CheckedNames() const;

    bool m_checklists;
    QRadioButton *m_all;
    QRadioButton *m_some;
    CEmptyTextListCtrl *m_list;
    QPushButton *m_checkAll;
    QPushButton *m_checkNone;
};

class CSharedLibPaneDict final : public CSharedLibPaneContent
{
    Q_OBJECT

public:
    static constexpr unsigned IDD = 712;
    static constexpr int IDC_ALL = 1742;
    static constexpr int IDC_SOME = 1743;
    static constexpr int IDC_LIST = 1741;
    CSharedLibPaneDict()
        : CSharedLibPaneContent(true)
    {
    }
    // 722 is the IDD of the location pane, whose Next leads here by returning 0.
    int OnWizardBack() override { return 722; }
};

class CSharedLibPaneRSS final : public CSharedLibPaneContent
{
    Q_OBJECT

public:
    static constexpr unsigned IDD = 713;
    static constexpr int IDC_ALL = 1744;
    static constexpr int IDC_SOME = 1745;
    static constexpr int IDC_LIST = 1746;
    CSharedLibPaneRSS()
        : CSharedLibPaneContent(false)
    {
    }
};

// 721: the administrative password of the new library.
class CSharedLibPanePwd final : public CSharedLibPane
{
    Q_OBJECT

public:
    static constexpr unsigned IDD = 721;
    static constexpr int IDC_NO_PASSWORD = 1757;
    static constexpr int IDC_ASSIGN = 1758;
    static constexpr int IDC_PASSWORD = 1710;
    static constexpr int IDC_PLAIN_PASSWORD = 1711;
    static constexpr int IDC_CONFIRM = 1713;
    static constexpr int IDC_PLAIN_CONFIRM = 1714;
    static constexpr int IDC_MASK = 1553;

    CSharedLibPanePwd();
    int OnWizardNext() override;

private:
    void OnMaskToggled(bool masked);
    void UpdateControls();

    QRadioButton *m_none;
    QRadioButton *m_assign;
    QLineEdit *m_password;
    QLineEdit *m_plainPassword;
    QLineEdit *m_confirm;
    QLineEdit *m_plainConfirm;
    QCheckBox *m_mask;
    QList<QWidget *> m_fields;
};

// 714: the creation, with its steps and progress.
class CSharedLibPaneProgress final : public CSharedLibPane, public ISharedLibCreationProgress
{
    Q_OBJECT

public:
    static constexpr unsigned IDD = 714;
    static constexpr int IDC_TITLE = 1747;
    static constexpr int IDC_MESSAGE = 1748;
    static constexpr int IDC_PROGRESS = 1749;

    CSharedLibPaneProgress();
    bool OnSetActive() override;
    // Comes from the second base, through which the pane itself can be handed over as the receiver
    // of the steps. The pane class has to stay first in the list of bases, as Qt's moc requires
    // the QObject side there.
    void SetStep(const QString &text) override;

private:
    void Create();

    QLabel *m_title;
    QLabel *m_message;
    QProgressBar *m_progress;
};
