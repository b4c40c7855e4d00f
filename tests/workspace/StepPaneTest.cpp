#include <QApplication>
#include <QCheckBox>
#include <QMainWindow>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>

#include <gtest/gtest.h>

#include "core/document/QuillestraDoc.h"
#include "core/records/AnalysisInfo.h"
#include "core/records/HazardInfo.h"
#include "core/records/TaskInfo.h"
#include "core/records/UserInfo.h"
#include "core/services/ChangeNotification.h"
#include "tests/support/FindControl.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/RecordingHelp.h"
#include "tests/workspace/WorkspaceTestSupport.h"
#include "ui/CheckListCtrl.h"
#include "ui/FocusChain.h"
#include "ui/HelpServices.h"
#include "ui/HelpSupport.h"
#include "ui/HyperLink.h"
#include "ui/ObjectTreeCtrl.h"
#include "workspace/AnalysisPropertyPage.h"
#include "workspace/GuidanceDialogs.h"
#include "workspace/HazardsPane.h"
#include "workspace/QuillestraView.h"
#include "workspace/StepPane.h"

using namespace Qt::Literals::StringLiterals;

namespace {

class StepPane : public WorkspaceTest
{
protected:
    StepPane()
    {
        window.resize(900, 600);
        view = new CQuillestraView(&document, Checklist(), &window);
        window.setCentralWidget(view);
        window.show();
        document.SetAnalysisInfo(MachineryAnalysis());
        view->OnDocumentChanged(&document);
    }

    CAnalysisPropertyPage &Page() { return view->GetSheet().GetAnalysisPage(); }
    CQVInfo *Find(const QStringList &path)
    {
        CQVInfo *item = Page().GetRoot();
        for (const QString &name : path)
            item = item ? item->FindChildByName(name) : nullptr;
        return item;
    }
    void Select(const QStringList &path) { Page().GetTree().setCurrentIndex(Page().GetModel().IndexOf(Find(path))); }
    CQVInfo *Selected() { return Page().GetSelectedItem(); }
    void Click(int id)
    {
        CStepPane *pane = Page().GetDetailsPane();
        ASSERT_NE(pane, nullptr);
        auto *button = FindControl<QPushButton>(pane, id);
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->isEnabled());
        button->click();
    }

    CQuillestraDoc document;
    QMainWindow window;
    CQuillestraView *view = nullptr;
};

// The help topics as a test sees them: none is registered.
class CNoTopics final : public IHelpServices
{
public:
    CNoTopics() { m_previous = InstallHelpServices(this); }
    ~CNoTopics() override { InstallHelpServices(m_previous); }
    bool OpenTopic(unsigned topicId) override
    {
        topics << topicId;
        return false;
    }
    bool ShowContextHelp(int, unsigned, bool) override { return false; }
    QString GetVideoTitle(unsigned) override { return {}; }
    bool PlayVideo(unsigned) override { return false; }
    bool OpenHtmlTarget(const QString &) override { return false; }
    bool OpenWithShell(const QString &) override { return false; }

    QList<unsigned> topics;

private:
    IHelpServices *m_previous;
};

// Runs action on the modal dialog once it is up; records its class name.
void OnModal(std::function<void(QDialog &)> action, QString *seen = nullptr)
{
    QTimer::singleShot(0, [action, seen] {
        QWidget *modal = nullptr;
        static_cast<void>(
            QTest::qWaitFor([&] { return (modal = QApplication::activeModalWidget()) != nullptr; }, 2000));
        auto *dialog = qobject_cast<QDialog *>(modal);
        if (!dialog) {
            ADD_FAILURE() << "no modal dialog";
            return;
        }
        if (seen)
            *seen += QString::fromLatin1(dialog->metaObject()->className()) + u';';
        action(*dialog);
    });
}

void ClearAndOk(QDialog &dialog, int checkId)
{
    if (auto *check = FindControl<QCheckBox>(&dialog, checkId))
        check->setChecked(false);
    else
        ADD_FAILURE() << "no check box " << checkId;
    if (auto *ok = FindControl<QPushButton>(&dialog, 1))
        ok->click();
}

} // namespace

TEST_F(StepPane, BackAndNextWalkTheTreeLevelByLevel)
{
    // The root's pane steps through the visible nodes.
    ASSERT_EQ(Selected(), Page().GetRoot());
    Click(CStepPane::IDC_NEXT);
    EXPECT_EQ(Selected(), Find({u"Press"_s}));
    // Every other pane walks the level, whether expanded or not: after the last sub-process, the first
    // user.
    Page().OnCollapseAll();
    Select({u"Mixer"_s});
    Click(CStepPane::IDC_NEXT);
    EXPECT_EQ(Selected(), Find({u"Press"_s, u"Operator"_s}));
    Click(CStepPane::IDC_NEXT);
    EXPECT_EQ(Selected(), Find({u"Press"_s, u"Maintenance|Technician"_s}));
    Click(CStepPane::IDC_BACK);
    Click(CStepPane::IDC_BACK);
    EXPECT_EQ(Selected(), Find({u"Mixer"_s}));
    // The last task has no next node: its Next leads on to the assessment page.
    Select({u"Press"_s, u"Operator"_s, u"Load parts"_s});
    EXPECT_TRUE(FindControl<QPushButton>(Page().GetDetailsPane(), CStepPane::IDC_NEXT)->isEnabled());
    Click(CStepPane::IDC_NEXT);
    EXPECT_EQ(view->GetSheet().currentIndex(), 1);
}

// Next and Back pressed from the keyboard leave the keys in the step they lead to, on its first control
// with its focus frame, not on the page's tab bar: the user goes on there.
TEST_F(StepPane, NextAndBackLeaveTheKeysInTheStepTheyLeadTo)
{
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    // A keyboard user's way in: the focus frame shows from the first Tab on.
    Page().GetTree().setFocus();
    QTest::keyClick(&Page().GetTree(), Qt::Key_Tab);
    for (const int id : {CStepPane::IDC_NEXT, CStepPane::IDC_NEXT, CStepPane::IDC_BACK}) {
        SCOPED_TRACE(id);
        CStepPane *pane = Page().GetDetailsPane();
        ASSERT_NE(pane, nullptr);
        auto *button = FindControl<QPushButton>(pane, id);
        ASSERT_TRUE(button && button->isEnabled());
        button->setFocus();
        ASSERT_TRUE(QTest::qWaitFor([button] { return button->hasFocus(); }));
        QTest::keyClick(button, Qt::Key_Space);
        ASSERT_TRUE(QTest::qWaitFor([this, pane] { return Page().GetDetailsPane() != pane; }, 2000));
        CStepPane *shown = Page().GetDetailsPane();
        QWidget *focus = QApplication::focusWidget();
        ASSERT_TRUE(focus && shown->isAncestorOf(focus))
            << "focus on " << (focus ? focus->metaObject()->className() : "nothing");
        EXPECT_EQ(focus, FirstTabStop(shown));
        EXPECT_TRUE(focus->hasFocus());
        EXPECT_TRUE(window.testAttribute(Qt::WA_KeyboardFocusChange)) << "no focus frame shows";
    }
}

// With users and tasks in two sub-processes, the panes' Back retraces every step of Next, also the ones
// that cross from one sub-process into another.
TEST_F(StepPane, BackRetracesNextAcrossSubProcesses)
{
    CQVInfo *cleaner = AddStored(*Find({u"Mixer"_s}), std::make_unique<CUserInfo>(u"Cleaner"_s, 0));
    AddStored(*cleaner, std::make_unique<CTaskInfo>(u"Wipe down"_s, 0));
    const QStringList walk = {u"Press"_s,
        u"Conveyor"_s,
        u"Mixer"_s,
        u"Operator"_s,
        u"Maintenance|Technician"_s,
        u"Cleaner"_s,
        u"Start up"_s,
        u"Load parts"_s,
        u"Wipe down"_s};
    Select({u"Press"_s});
    QStringList forward = {Selected()->GetName()};
    for (qsizetype k = 1; k < walk.size(); ++k) {
        Click(CStepPane::IDC_NEXT);
        forward << Selected()->GetName();
    }
    EXPECT_EQ(forward, walk);
    QStringList backward = {Selected()->GetName()};
    for (qsizetype k = 1; k < walk.size(); ++k) {
        Click(CStepPane::IDC_BACK);
        backward << Selected()->GetName();
    }
    EXPECT_EQ(backward, QStringList(walk.rbegin(), walk.rend()));
    Click(CStepPane::IDC_BACK);
    EXPECT_EQ(Selected(), Page().GetRoot());
}

TEST_F(StepPane, OptionsReloadTheLimitsAndTheCautionShowsOnceAtTheThreshold)
{
    Select({u"Press"_s, u"Operator"_s, u"Load parts"_s});
    CStepPane *pane = Page().GetDetailsPane();
    ASSERT_NE(pane, nullptr);
    EXPECT_EQ(pane->GetLimits().overAnalysisAt, 151);
    const int ten = 10;
    m_settings.Store().SetValue(53, &ten, nullptr);
    BroadcastChange(ChangeKinds::OPTIONS);
    EXPECT_EQ(pane->GetLimits().overAnalysisAt, 11);

    // The analysis holds 6 pairs (two hazards, four items without any); hazards are added one by one.
    CQVInfo &task = pane->GetItem();
    QString seen;
    int count = 6;
    int shownAt = -1;
    OnModal(
        [&](QDialog &dialog) {
            shownAt = count;
            ClearAndOk(dialog, 1504);
        },
        &seen);
    while (count < 14) {
        ++count;
        AddStored(task, std::make_unique<CHazardInfo>(QString::number(count), QString(), u"Mechanical"_s, 0));
        pane->OnPairsAdded(1);
    }
    EXPECT_EQ(shownAt, 11);
    EXPECT_EQ(seen, u"COverAnalysisDlg;"_s);
    // The box was cleared: the caution is off for good.
    EXPECT_EQ(m_settings.Store().GetNumber(52), 0);
}

namespace {

// Another analysis open in a window of its own, with the hazards pane of its task "Load parts" shown.
struct SSecondAnalysis
{
    explicit SSecondAnalysis(CDynamicChecklist &checklist)
    {
        window.resize(900, 600);
        view = new CQuillestraView(&document, checklist, &window);
        window.setCentralWidget(view);
        window.show();
        document.SetAnalysisInfo(MachineryAnalysis());
        view->OnDocumentChanged(&document);
        CAnalysisPropertyPage &page = view->GetSheet().GetAnalysisPage();
        CQVInfo *task = page.GetRoot()
                            ->FindChildByName(u"Press"_s)
                            ->FindChildByName(u"Operator"_s)
                            ->FindChildByName(u"Load parts"_s);
        page.GetTree().setCurrentIndex(page.GetModel().IndexOf(task));
    }

    CQuillestraDoc document;
    QMainWindow window;
    CQuillestraView *view = nullptr;
};

// Ticks or unticks the hazard named name, or the first unticked one of category "Mechanical", with the
// Space key.
void ToggleHazard(CStepPane *pane, const QString &name = QString())
{
    pane->SelectEntry(u"Crushing"_s, u"Mechanical"_s);
    auto *list = FindControl<CCheckListCtrl>(pane, CHazardsPane::IDC_HAZARDS);
    ASSERT_NE(list, nullptr);
    int row = name.isEmpty() ? -1 : CChecklistPane::FindRow(list, name);
    for (int k = 0; name.isEmpty() && k < list->GetItemCount() && row < 0; ++k) {
        if (list->GetCheck(k) != CHECK_CHECKED)
            row = k;
    }
    ASSERT_GE(row, 0) << "no hazard to tick";
    CChecklistPane::SelectRow(list, row);
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Space);
}

// The class names of the dialogs that opened while action ran; each is closed at once.
QStringList DialogsDuring(const std::function<void()> &action)
{
    QStringList seen;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&seen] {
        if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
            seen << QString::fromLatin1(dialog->metaObject()->className());
            dialog->reject();
        }
    });
    closer.start(10);
    action();
    return seen;
}

} // namespace

// A cleared always-show box switches the advice off for every pane at once: the one that showed it, and
// the pane of another analysis that had read the setting before.
TEST_F(StepPane, AClearedAdviceBoxSilencesEveryOpenPane)
{
    const struct
    {
        const char *label;
        int onSetting, countSetting, checkId;
        const char *dialog;
    } cases[] = {
        {"over-analysis", 52, 53, 1504, "COverAnalysisDlg"},
        {"speeding", 54, 55, 1608, "CSpeedingAnalysisDlg"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        // The analysis holds 6 pairs: the first hazard ticked makes 7.
        const int on = 1, high = 5000, six = 6;
        for (int setting : {52, 54})
            m_settings.Store().SetValue(setting, &on, nullptr);
        for (int setting : {53, 55})
            m_settings.Store().SetValue(setting, setting == c.countSetting ? &six : &high, nullptr);
        BroadcastChange(ChangeKinds::OPTIONS);
        document.SetAnalysisInfo(MachineryAnalysis());
        view->OnDocumentChanged(&document);
        Select({u"Press"_s, u"Operator"_s, u"Load parts"_s});
        CStepPane *first = Page().GetDetailsPane();
        ASSERT_NE(first, nullptr);
        SSecondAnalysis other(Checklist());
        CStepPane *second = other.view->GetSheet().GetAnalysisPage().GetDetailsPane();
        ASSERT_NE(second, nullptr);

        QString shown;
        OnModal([&c](QDialog &dialog) { ClearAndOk(dialog, c.checkId); }, &shown);
        ToggleHazard(first);
        EXPECT_EQ(shown, QString::fromLatin1(c.dialog) + u';');
        EXPECT_EQ(m_settings.Store().GetNumber(c.onSetting), 0);

        EXPECT_EQ(DialogsDuring([&] { ToggleHazard(second); }), QStringList()) << "the other pane";
        auto *list = FindControl<CCheckListCtrl>(first, CHazardsPane::IDC_HAZARDS);
        const QString ticked = list->GetItemText(list->GetNextSelectedItem(), 0);
        EXPECT_EQ(DialogsDuring([&] {
            ToggleHazard(first, ticked);
            ToggleHazard(first, ticked);
        }),
            QStringList())
            << "the same pane, the count passing the threshold again";
    }
}

TEST(GuidanceDialogs, ForcedRunsAndEscapeNeverWriteTheSetting)
{
    CScopedSettingsStore settings;
    CNoTopics help;
    const struct
    {
        const char *label;
        int (*show)(bool, QWidget *);
        int checkId, setting;
    } cases[] = {
        {"over-analysis", &ShowOverAnalysisCaution, 1504, 52},
        {"speeding", &ShowSpeedingAssessmentInfo, 1608, 54},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        // Forced: the box is checked and disabled, and OK leaves the setting alone.
        OnModal([&c](QDialog &dialog) {
            auto *check = FindControl<QCheckBox>(&dialog, c.checkId);
            ASSERT_NE(check, nullptr);
            EXPECT_TRUE(check->isChecked());
            EXPECT_FALSE(check->isEnabled());
            // The help link asks for the dialog's own topic; none is there and nothing happens.
            auto *link = FindControl<CHyperLink>(&dialog, 1610);
            ASSERT_NE(link, nullptr);
            QTest::mouseClick(link, Qt::LeftButton);
            dialog.accept();
        });
        EXPECT_EQ(c.show(true, nullptr), QDialog::Accepted);
        EXPECT_EQ(settings.Store().GetNumber(c.setting), 1);

        // Escape with the box cleared: still on.
        OnModal([&c](QDialog &dialog) {
            FindControl<QCheckBox>(&dialog, c.checkId)->setChecked(false);
            QTest::keyClick(&dialog, Qt::Key_Escape);
        });
        EXPECT_EQ(c.show(false, nullptr), QDialog::Rejected);
        EXPECT_EQ(settings.Store().GetNumber(c.setting), 1);
    }
    EXPECT_EQ(help.topics, (QList<unsigned>{632, 658}));

    // The caution names the stored threshold and shows its advice.
    const int count = 150;
    settings.Store().SetValue(53, &count, nullptr);
    COverAnalysisDlg dialog(false);
    dialog.EnsureInitialized();
    EXPECT_EQ(
        FindControl<QLabel>(&dialog, 1508)->text(), u"This assessment now contains more than 150 task-hazard pairs."_s);
    EXPECT_TRUE(FindControl<QTextBrowser>(&dialog, 1507)->toPlainText().contains(u"150 and 400 task-hazard pairs"_s));
}

TEST(GuidanceDialogs, NoticesReportTheirBoxToTheCaller)
{
    CDelayShortcutDlg delay;
    OnModal([](QDialog &dialog) { ClearAndOk(dialog, 1242); });
    EXPECT_EQ(delay.exec(), QDialog::Accepted);
    EXPECT_FALSE(delay.IsAlwaysShow());

    CLeanNoticeDlg lean;
    OnModal([](QDialog &dialog) { FindControl<QPushButton>(&dialog, 1)->click(); });
    EXPECT_EQ(lean.exec(), QDialog::Accepted);
    EXPECT_TRUE(lean.IsAlwaysShow());
    EXPECT_TRUE(FindControl<QLabel>(&lean, 1699)->font().bold());
}

TEST_F(StepPane, EveryPanesHelpButtonDropsItsVideosAndPlaysTheChosenOne)
{
    struct
    {
        const char *pane;
        QStringList path;
        QStringList videos;
        int entry;
        QString played;
    } const cases[] = {
        {"sub-processes", {}, {u"1. Video 1"_s, u"2. Video 8"_s}, 2, u"play 8"_s},
        {"users", {u"Press"_s}, {u"1. Video 1"_s, u"2. Video 8"_s}, 1, u"play 1"_s},
        {"tasks", {u"Press"_s, u"Operator"_s}, {u"1. Video 1"_s, u"2. Video 8"_s}, 2, u"play 8"_s},
        {"hazards",
            {u"Press"_s, u"Operator"_s, u"Load parts"_s},
            {u"1. Video 1"_s, u"2. Video 8"_s, u"3. Video 9"_s},
            3,
            u"play 9"_s},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.pane);
        CRecordingHelp help;
        Select(c.path);
        CStepPane *pane = Page().GetDetailsPane();
        ASSERT_NE(pane, nullptr);
        auto *button = FindControl<QPushButton>(pane, IDC_VIDEO_HELP);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->text(), u"Help"_s);
        EXPECT_EQ(ChooseHelpVideo(pane, c.entry), c.videos);
        EXPECT_EQ(help.calls, QStringList{c.played});
    }
}
