/*
 * Drives the dialogs that lock, unlock and reset a library item's password through their own
 * controls, and checks what they answer. Tests that run a dialog queue a zero-delay timer before
 * exec(): it fires inside the dialog's event loop, types and accepts there, and the answer is read
 * once exec() returns. A scripted prompt collects the messages, so a refusal shows as a recorded
 * text and a dialog that stays open. Whatever is to act on a modal dialog must be queued before
 * the call that opens it, because that call blocks.
 */
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "core/services/ScriptedPrompt.h"
#include "library/SharedLibraryResetCode.h"
#include "library/ui/ChecklistUnlockDlg.h"
#include "library/ui/LockChecklistDlg.h"
#include "library/ui/SharedLibraryPasswordDlgs.h"
#include "tests/support/FindControl.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/ShiftHeld.h"
#include "ui/HyperLink.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// Masked fields and their plain twins are separate line edits with ids of their own, so a test
// must name the one it means.
QLineEdit *Edit(QWidget *dialog, int id)
{
    return FindControl<QLineEdit>(dialog, id);
}

} // namespace

// "abc" against "ABD" differs in the third letter whatever the case, so it is refused; "abc"
// against "ABC" passes and comes back as "ABC".
TEST(LockChecklistDlg, ConfirmationIgnoresCaseAndThePasswordIsKeptInUpperCase)
{
    CScopedScriptedPrompt prompt;
    CLockChecklistDlg dlg;
    // The dialog is the timer's context object, so the lambda cannot run once the dialog is gone.
    QTimer::singleShot(0, &dlg, [&dlg, &prompt] {
        QTest::keyClicks(Edit(&dlg, CLockChecklistDlg::IDC_PASSWORD), u"abc"_s);
        QTest::keyClicks(Edit(&dlg, CLockChecklistDlg::IDC_CONFIRM), u"ABD"_s);
        dlg.accept();
        EXPECT_TRUE(dlg.isVisible()) << "different passwords keep the dialog open";
        ASSERT_EQ(prompt->GetShown().size(), 1);
        EXPECT_TRUE(prompt->GetShown()[0].text.startsWith(u"The passwords you entered do not match."_s));
        // setText() replaces the refused "ABD"; further key clicks would only add to it.
        Edit(&dlg, CLockChecklistDlg::IDC_CONFIRM)->setText(u"ABC"_s);
        dlg.accept();
    });
    EXPECT_EQ(dlg.exec(), QDialog::Accepted);
    EXPECT_EQ(dlg.GetPassword(), u"ABC"_s);
}

TEST(LockChecklistDlg, WithoutMaskTheConfirmationFollowsTheEntry)
{
    CScopedScriptedPrompt prompt;
    CLockChecklistDlg dlg;
    QTimer::singleShot(0, &dlg, [&dlg] {
        // isVisible() is true only inside a shown window, so this check means something only while
        // exec() runs.
        EXPECT_FALSE(Edit(&dlg, CLockChecklistDlg::IDC_PLAIN_PASSWORD)->isVisible());
        QTest::keyClicks(Edit(&dlg, CLockChecklistDlg::IDC_PASSWORD), u"se"_s);
        FindControl<QCheckBox>(&dlg, CLockChecklistDlg::IDC_MASK)->setChecked(false);
        QLineEdit *plain = Edit(&dlg, CLockChecklistDlg::IDC_PLAIN_PASSWORD);
        EXPECT_TRUE(plain->isVisible());
        EXPECT_TRUE(Edit(&dlg, CLockChecklistDlg::IDC_PLAIN_CONFIRM)->isReadOnly());
        // Position 2 is the end of the "se" carried over from the masked field. Typing "cret"
        // there gives "secret"; typed at the front it would give "cretse".
        plain->setCursorPosition(2);
        QTest::keyClicks(plain, u"cret"_s);
        EXPECT_EQ(Edit(&dlg, CLockChecklistDlg::IDC_PLAIN_CONFIRM)->text(), u"secret"_s);
        dlg.accept();
    });
    EXPECT_EQ(dlg.exec(), QDialog::Accepted);
    EXPECT_EQ(dlg.GetPassword(), u"SECRET"_s);
    // The confirmation was never typed by hand, yet no mismatch is reported: it took its text from
    // the entry.
    EXPECT_TRUE(prompt->GetShown().isEmpty());
}

TEST(LockChecklistDlg, PasswordsStopAtThirtyCharacters)
{
    CLockChecklistDlg dlg;
    dlg.EnsureInitialized();
    QLineEdit *edit = Edit(&dlg, CLockChecklistDlg::IDC_PASSWORD);
    // One key more than the limit: the 31st is dropped and 30 remain.
    QTest::keyClicks(edit, QString(31, u'x'));
    EXPECT_EQ(edit->text().size(), 30);
}

TEST(ChecklistUnlockDlg, ExpectedPasswordIsComparedWithoutRegardToCase)
{
    CScopedScriptedPrompt prompt;
    CChecklistUnlockDlg dlg(CChecklistUnlockDlg::IDD, u"ABC"_s, true, true);
    QTimer::singleShot(0, &dlg, [&dlg, &prompt] {
        QLineEdit *edit = Edit(&dlg, CChecklistUnlockDlg::IDC_PASSWORD);
        QTest::keyClicks(edit, u"abd"_s);
        dlg.accept();
        EXPECT_TRUE(dlg.isVisible());
        EXPECT_EQ(edit->selectedText(), u"abd"_s) << "a wrong entry is selected for retyping";
        ASSERT_EQ(prompt->GetShown().size(), 1);
        EXPECT_TRUE(prompt->GetShown()[0].text.startsWith(u"The password you entered does not match"_s));
        EXPECT_FALSE(prompt->GetShown()[0].text.contains(u"ABC"_s)) << "the password is never shown";
        // The entry now differs from the expected "ABC" only by case, which is enough to pass. The
        // box is cleared first to show that the answer carries its state.
        edit->setText(u"abc"_s);
        FindControl<QCheckBox>(&dlg, CChecklistUnlockDlg::IDC_CLEAR_READ_ONLY)->setChecked(false);
        dlg.accept();
    });
    EXPECT_EQ(dlg.exec(), QDialog::Accepted);
    EXPECT_FALSE(dlg.GetClearReadOnly());
}

TEST(ChecklistUnlockDlg, MaskToggleKeepsTheEntryAndTheLostPasswordLinkStaysHidden)
{
    struct Case
    {
        const char *label;
        unsigned templateId;
        bool clearReadOnlyShown;
    } const cases[] = {
        {"library", CChecklistUnlockDlg::IDD, true}, {"shared_library", CChecklistUnlockDlg::IDD_SHARED, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        // With no expected password there is nothing to compare: accept() closes on whatever was
        // typed, and "Key" keeps its case, unlike in the lock dialog.
        CChecklistUnlockDlg dlg(c.templateId, std::nullopt, true, false);
        QTimer::singleShot(0, &dlg, [&dlg, &c] {
            // isHidden() reports that the link itself was hidden, not merely that its parent is
            // not on the screen.
            EXPECT_TRUE(FindControl<QWidget>(&dlg, CChecklistUnlockDlg::IDC_LOST_PASSWORD)->isHidden());
            auto *clear = FindControl<QCheckBox>(&dlg, CChecklistUnlockDlg::IDC_CLEAR_READ_ONLY);
            EXPECT_EQ(clear->isVisible(), c.clearReadOnlyShown);
            EXPECT_FALSE(clear->isEnabled());
            QTest::keyClicks(Edit(&dlg, CChecklistUnlockDlg::IDC_PASSWORD), u"Key"_s);
            FindControl<QCheckBox>(&dlg, CChecklistUnlockDlg::IDC_MASK)->setChecked(false);
            EXPECT_EQ(Edit(&dlg, CChecklistUnlockDlg::IDC_PLAIN_PASSWORD)->text(), u"Key"_s);
            EXPECT_FALSE(Edit(&dlg, CChecklistUnlockDlg::IDC_PASSWORD)->isVisible());
            dlg.accept();
        });
        EXPECT_EQ(dlg.exec(), QDialog::Accepted);
        EXPECT_EQ(dlg.GetPassword(), u"Key"_s) << "without an expected password the entry is the result";
        // The answer stays true for both templates, although the box is disabled in both and not
        // even visible in the shared one.
        EXPECT_TRUE(dlg.GetClearReadOnly());
    }
}

// Holding Shift as the dialog opens offers the lost-password link. Technical support's reset, cancelled,
// leaves the dialog waiting with the entry selected; answered, it unlocks as the password would.
TEST(ChecklistUnlockDlg, ShiftAtOpeningOffersTheSupportResetThatUnlocks)
{
    CScopedScriptedPrompt prompt;
    QWidget owner;
    owner.show();
    // The owner must be on the screen first, as windowHandle() is null until the native window
    // exists.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner));
    CShiftHeld shift(owner.windowHandle());
    CChecklistUnlockDlg dlg(CChecklistUnlockDlg::IDD, u"ABC"_s, true, true, &owner);
    QStringList captions;
    QTimer::singleShot(0, &dlg, [&] {
        // Shift matters only while the dialog opens. It is let go here so that the typing and
        // clicks below come without it.
        shift.Release();
        auto *link = FindControl<CHyperLink>(&dlg, CChecklistUnlockDlg::IDC_LOST_PASSWORD);
        if (!link || !link->isVisible()) {
            ADD_FAILURE() << "no lost-password link";
            // Rejecting ends exec(), so a missing link fails the test instead of leaving it
            // waiting.
            return dlg.reject();
        }
        QLineEdit *edit = Edit(&dlg, CChecklistUnlockDlg::IDC_PASSWORD);
        QTest::keyClicks(edit, u"forgot"_s);
        // Queued before the click, which does not return until the reset dialog has been closed.
        OnNextModal<CPasswordResetDlg>([&captions](CPasswordResetDlg *reset) {
            captions << reset->windowTitle();
            reset->reject();
        });
        QTest::mouseClick(link, Qt::LeftButton);
        EXPECT_TRUE(dlg.isVisible());
        EXPECT_EQ(dlg.focusWidget(), edit);
        EXPECT_EQ(edit->selectedText(), u"forgot"_s);

        OnNextModal<CPasswordResetDlg>([&captions](CPasswordResetDlg *reset) {
            captions << reset->windowTitle();
            // The response is worked out from the challenge this very dialog shows, so it cannot
            // be prepared beforehand.
            QTest::keyClicks(Edit(reset, CPasswordResetDlg::IDC_RESPONSE), ResetResponseFor(reset->GetChallenge()));
            reset->accept();
        });
        QTest::mouseClick(link, Qt::LeftButton);
    });
    // Nothing calls dlg.accept(), and the field still holds "forgot", not "ABC": the answered
    // reset alone closes the dialog as accepted.
    EXPECT_EQ(dlg.exec(), QDialog::Accepted);
    EXPECT_TRUE(dlg.GetClearReadOnly());
    EXPECT_EQ(captions, QStringList(2, u"Unlock Library Item (Technical Support)"_s));
    EXPECT_TRUE(prompt->GetShown().isEmpty()) << "no wrong-password message";
}
