/*
 * Checks the updater's dialogs by the controls they show and the results their exec() gives, with
 * no user at hand. Modal dialogs go through ExecWith, which acts from inside the dialog's own
 * event loop and ends one still open with -1; the progress dialog is only shown, so its test calls
 * it directly. Confirmations are answered from a queue, filled before the click that asks.
 */
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "core/services/ScriptedPrompt.h"
#include "tests/support/FindControl.h"
#include "tests/support/QtPrinters.h"
#include "updaters/ui/FileProblemDlg.h"
#include "updaters/ui/UpdateCompleteDlg.h"
#include "updaters/ui/UpdaterProgressDlg.h"

using namespace Qt::Literals::StringLiterals;
using namespace PromptButtons;

namespace {

// Runs the dialog, doing action once its event loop runs; returns what exec() returned.
int ExecWith(QDialog &dialog, std::function<void()> action)
{
    // exec() blocks until the dialog ends, so the action has to be queued before it; the zero
    // timer fires once that loop runs.
    QTimer::singleShot(0, &dialog, [&dialog, action] {
        action();
        // A dialog the action left open is closed by its first button, so that the test ends.
        QTimer::singleShot(0, &dialog, [&dialog] {
            // A dialog the action has ended is hidden by now and keeps its own result, so -1 means
            // that nothing the action did closed it.
            if (dialog.isVisible())
                dialog.done(-1);
        });
    });
    return dialog.exec();
}

} // namespace

// Escape and the close box leave dialog 129 open; Skip and Abort end it only once confirmed.
TEST(UpdaterFileProblemDlg, SkipAndAbortAreConfirmedAndEscapeDoesNothing)
{
    CScopedScriptedPrompt prompt;
    CFileProblemDlg dialog(CFileProblemDlg::IDD_READ_ONLY, u"readme.txt"_s, u"/opt/quillestra"_s);
    EXPECT_EQ(dialog.windowTitle(), u"Read-only File"_s);
    auto *file = FindControl<QLineEdit>(&dialog, CFileProblemDlg::IDC_FILE);
    ASSERT_TRUE(file);
    EXPECT_EQ(file->text(), u"readme.txt"_s);
    EXPECT_TRUE(file->isReadOnly());

    EXPECT_EQ(ExecWith(dialog,
                  [&] {
                      QTest::keyClick(&dialog, Qt::Key_Escape);
                      dialog.close();
                  }),
        -1);

    prompt->QueueAnswer(IDNO); // not sure after all: the dialog stays
    prompt->QueueAnswer(IDYES);
    // The first click takes the queued IDNO and leaves the dialog open, the second takes IDYES and
    // ends it. The IDNO that exec() returns is the dialog's code for Skip, not the prompt's
    // answer.
    EXPECT_EQ(ExecWith(dialog,
                  [&] {
                      auto *skip = FindControl<QPushButton>(&dialog, CFileProblemDlg::IDC_SKIP);
                      skip->click();
                      EXPECT_TRUE(dialog.isVisible());
                      skip->click();
                  }),
        IDNO);
    ASSERT_EQ(prompt->GetShown().size(), 2);
    EXPECT_TRUE(prompt->GetShown()[0].text.startsWith(u"Are you sure you want to skip this file?"_s));

    // Otherwise the two prompts of the skip would still count, and the size below would be 3.
    prompt->ClearShown();
    prompt->QueueAnswer(IDYES);
    EXPECT_EQ(
        ExecWith(dialog, [&] { FindControl<QPushButton>(&dialog, CFileProblemDlg::IDC_ABORT)->click(); }), IDCANCEL);
    ASSERT_EQ(prompt->GetShown().size(), 1);
    EXPECT_EQ(prompt->GetShown()[0].text, u"Are you sure you want to abort the update process?"_s);
}

TEST(UpdaterFileProblemDlg, ErrorDialogRetries)
{
    CFileProblemDlg dialog(CFileProblemDlg::IDD_ERROR, u"readme.txt"_s, u"/opt/quillestra"_s);
    EXPECT_EQ(dialog.windowTitle(), u"Error Updating File"_s);
    auto *retry = FindControl<QPushButton>(&dialog, CFileProblemDlg::IDC_YES);
    ASSERT_TRUE(retry);
    EXPECT_EQ(retry->text(), u"&Retry"_s);
    EXPECT_EQ(ExecWith(dialog, [&] { QTest::keyClick(retry, Qt::Key_Return); }), IDYES);
}

TEST(UpdaterProgressDlg, CancelWorksOnlyWhileBound)
{
    CUpdaterProgressDlg dialog(u"Updater is starting up..."_s, u"The update process is initializing..."_s);
    // A child of a hidden dialog is never visible, so the check on Pause means something only once
    // the dialog is shown.
    dialog.show();
    auto *cancel = FindControl<QPushButton>(&dialog, CUpdaterProgressDlg::IDC_CANCEL);
    ASSERT_TRUE(cancel);
    EXPECT_FALSE(cancel->isEnabled());
    EXPECT_FALSE(FindControl<QPushButton>(&dialog, CUpdaterProgressDlg::IDC_PAUSE)->isVisible());
    bool flag = false;
    dialog.BindCancel(&flag);
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_TRUE(flag);
    EXPECT_TRUE(dialog.isVisible());
    // flag is declared after the dialog and dies before it, so the binding is taken back while
    // flag still lives.
    dialog.BindCancel(nullptr);
    EXPECT_FALSE(cancel->isEnabled());
    // QProgressBar ignores a value outside its range, 0 to 100 unless set, so 430 needs the range
    // first.
    dialog.SetRange(0, 1000);
    dialog.SetPos(430);
    EXPECT_EQ(FindControl<QProgressBar>(&dialog, CUpdaterProgressDlg::IDC_PROGRESS)->value(), 430);
}

TEST(UpdaterCompleteDlg, CancelKeepsTheProgramFromStarting)
{
    CUpdateCompleteDlg restart(true, u"The update process completed successfully."_s, u"quillestra"_s);
    EXPECT_EQ(
        FindControl<QLabel>(&restart, CUpdateCompleteDlg::IDC_RESTART)->text(), u"quillestra will now be restarted."_s);
    EXPECT_EQ(ExecWith(restart, [&] { QTest::keyClick(&restart, Qt::Key_Escape); }), QDialog::Rejected);

    CUpdateCompleteDlg done(false, u"The update process completed with errors. "_s, u"quillestra"_s);
    // Without a restart the label is absent, not merely hidden: the lookup gives null.
    EXPECT_FALSE(FindControl<QLabel>(&done, CUpdateCompleteDlg::IDC_RESTART));
    EXPECT_EQ(ExecWith(done, [&] { QTest::keyClick(&done, Qt::Key_Return); }), QDialog::Accepted);
}
