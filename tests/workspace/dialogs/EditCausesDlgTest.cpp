/*
 * Drives the cause editor over a list of hazards that a small user and task tree owns. The tests
 * step with Back and Next, leave with button 1 or Escape, and read the causes straight from the
 * hazard records, because a step saves the text shown before it loads the next one. They also
 * settle how long texts and CR LF line breaks pass through the edit field. The tree has to outlive
 * the dialog, which is handed plain pointers to the hazards.
 */
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <memory>

#include <gtest/gtest.h>

#include "core/records/HazardInfo.h"
#include "core/records/TaskInfo.h"
#include "core/records/UserInfo.h"
#include "tests/support/FindControl.h"
#include "tests/support/QtPrinters.h"
#include "workspace/dialogs/EditCausesDlg.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// A user with one task and its hazards, as the hazards pane hands them to the cause editor.
struct STask
{
    // The user name holds markup, so that a label which interpreted it would no longer show it
    // literally. Each cause is made from its hazard's name, such as "cause of Noise", so the text
    // tells which hazard is loaded.
    explicit STask(const QStringList &hazardNames)
        : user(u"Operator <b>"_s, 0)
    {
        CQVInfo *task = user.AddChild(std::make_unique<CTaskInfo>(u"Load parts"_s, 0), false);
        for (const QString &name : hazardNames) {
            hazards << static_cast<CHazardInfo *>(
                task->AddChild(std::make_unique<CHazardInfo>(name, u"cause of "_s + name, u"Mechanical"_s, 0), false));
        }
    }

    CUserInfo user;
    // Does not own the hazards: they belong to the task below user and last as long as this
    // object.
    QList<CHazardInfo *> hazards;
};

QString Sentence(CEditCausesDlg &dlg)
{
    return FindControl<QLabel>(&dlg, CEditCausesDlg::IDC_SENTENCE)->text();
}

QPlainTextEdit *Cause(CEditCausesDlg &dlg)
{
    return FindControl<QPlainTextEdit>(&dlg, CEditCausesDlg::IDC_CAUSE);
}

// Besides the named ids, tests pass 1 for the button that saves the text shown and accepts the
// dialog.
void Click(CEditCausesDlg &dlg, int id)
{
    FindControl<QPushButton>(&dlg, id)->click();
}

} // namespace

// With three hazards, Back from index 0 leads to 2 and Next from 2 leads to 0. The sentence keeps
// its placeholder for the cause although the hazard has one; only the three names are filled in.
TEST(EditCausesDlg, BackAndNextWrapAroundAndSaveTheTextShown)
{
    STask task({u"Crushing"_s, u"Shearing"_s, u"Noise"_s});
    CEditCausesDlg dlg(0, task.hazards);
    dlg.show();
    EXPECT_EQ(Sentence(dlg),
        u"When doing the [Load parts] task, the [Operator <b>] could be injured by the [Crushing] hazard due to "
        "[cause/failure mode]."_s);
    EXPECT_EQ(FindControl<QLabel>(&dlg, CEditCausesDlg::IDC_SENTENCE)->textFormat(), Qt::PlainText);
    Cause(dlg)->setPlainText(u"wedge"_s);
    Click(dlg, CEditCausesDlg::IDC_BACK);
    EXPECT_EQ(dlg.GetIndex(), 2) << "Back from the first shows the last";
    EXPECT_EQ(Cause(dlg)->toPlainText(), u"cause of Noise"_s);
    // Written by the step itself, while the dialog is still open.
    EXPECT_EQ(task.hazards[0]->m_cause, u"wedge"_s);
    Click(dlg, CEditCausesDlg::IDC_NEXT);
    EXPECT_EQ(dlg.GetIndex(), 0);
    EXPECT_EQ(Cause(dlg)->toPlainText(), u"wedge"_s);

    // With one hazard, Next lands on the same index, so its text has to come through the step
    // unchanged.
    STask single({u"Crushing"_s});
    CEditCausesDlg one(0, single.hazards);
    one.show();
    Click(one, CEditCausesDlg::IDC_NEXT);
    EXPECT_EQ(one.GetIndex(), 0);
    EXPECT_EQ(Cause(one)->toPlainText(), u"cause of Crushing"_s);
}

TEST(EditCausesDlg, EscapeKeepsEarlierStepsButNotTheTextShown)
{
    STask task({u"Crushing"_s, u"Shearing"_s});
    CEditCausesDlg dlg(0, task.hazards);
    // exec blocks until the dialog closes, so the input is queued beforehand and runs once the
    // dialog's event loop starts.
    QTimer::singleShot(0, &dlg, [&dlg] {
        Cause(dlg)->setPlainText(u"first"_s);
        Click(dlg, CEditCausesDlg::IDC_NEXT);
        Cause(dlg)->setPlainText(u"second"_s);
        QTest::keyClick(&dlg, Qt::Key_Escape);
    });
    EXPECT_EQ(dlg.exec(), QDialog::Rejected);
    // Next saved "first" into hazard 0. "second" was only in the field when Escape came, so hazard
    // 1 keeps its old cause.
    EXPECT_EQ(task.hazards[0]->m_cause, u"first"_s);
    EXPECT_EQ(task.hazards[1]->m_cause, u"cause of Shearing"_s);

    // Starts at index 1, so the accepted text has to land in the second hazard and not the first.
    CEditCausesDlg closing(1, task.hazards);
    QTimer::singleShot(0, &closing, [&closing] {
        Cause(closing)->setPlainText(u"closed"_s);
        Click(closing, 1);
    });
    EXPECT_EQ(closing.exec(), QDialog::Accepted);
    EXPECT_EQ(task.hazards[1]->m_cause, u"closed"_s);
}

TEST(EditCausesDlg, ALongCauseIsKeptWholeAndTypingStopsAtTheLimit)
{
    STask task({u"Crushing"_s, u"Shearing"_s});
    // Fifty characters over the typing limit of 250, so cutting the text on load or on save would
    // show.
    const QString longCause(300, u'c');
    task.hazards[0]->m_cause = longCause;
    // Starts empty so that the count is exact: of the 251 characters typed, 250 are taken.
    task.hazards[1]->m_cause.clear();
    CEditCausesDlg dlg(0, task.hazards);
    dlg.show();
    EXPECT_EQ(Cause(dlg)->toPlainText(), longCause);
    Click(dlg, CEditCausesDlg::IDC_NEXT);
    EXPECT_EQ(task.hazards[0]->m_cause, longCause);
    QTest::keyClicks(Cause(dlg), QString(251, u'x'));
    EXPECT_EQ(Cause(dlg)->toPlainText().size(), 250);
    Click(dlg, CEditCausesDlg::IDC_BACK);
    EXPECT_EQ(Cause(dlg)->toPlainText(), longCause) << "loading a long cause after typing keeps it whole";
}

// Causes written with CR LF line breaks: visited with Next and Back they stay as they were, and a line
// typed into one ends in CR LF like the others.
TEST(EditCausesDlg, CausesKeepTheirLineBreaks)
{
    STask task({u"Crushing"_s, u"Shearing"_s});
    task.hazards[0]->m_cause = u"Guard open\r\nValve stuck"_s;
    task.hazards[1]->m_cause = u"Blade\r\n\r\n"_s;
    CEditCausesDlg dlg(0, task.hazards);
    dlg.show();
    // QPlainTextEdit hands back its text with LF alone, so storing it as it comes would change
    // both causes. The second ends in two line breaks to show that trailing empty lines are kept
    // too.
    Click(dlg, CEditCausesDlg::IDC_NEXT);
    Click(dlg, CEditCausesDlg::IDC_BACK);
    EXPECT_EQ(task.hazards[0]->m_cause, u"Guard open\r\nValve stuck"_s);
    EXPECT_EQ(task.hazards[1]->m_cause, u"Blade\r\n\r\n"_s);

    QPlainTextEdit *cause = Cause(dlg);
    // Typing has to start after the last character, or Return would split the existing text.
    cause->moveCursor(QTextCursor::End);
    QTest::keyClick(cause, Qt::Key_Return);
    QTest::keyClicks(cause, u"Cable cut"_s);
    Click(dlg, 1);
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(task.hazards[0]->m_cause, u"Guard open\r\nValve stuck\r\nCable cut"_s);
}
