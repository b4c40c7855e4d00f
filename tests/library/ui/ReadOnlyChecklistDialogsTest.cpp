/*
 * Drives the real dialogs that appear when a user wants to change a read-only or locked dynamic
 * checklist, and checks the outcome on screen, in the settings and in the library files. A modal
 * dialog blocks the call that opens it, so each test registers its handler, or a zero timer,
 * before making that call. Where one dialog opens another, the inner handler is registered inside
 * the outer one, just before the outer accept. File contents and read-only flags are checked after
 * ShutdownActiveChecklist has succeeded.
 */
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "core/services/ChecklistService.h"
#include "library/ActiveChecklist.h"
#include "library/ChecklistEditGuard.h"
#include "library/DynamicChecklist.h"
#include "library/LibraryCatalog.h"
#include "library/LibraryPaths.h"
#include "library/LibrarySecurity.h"
#include "library/ui/AddEditItemDlg.h"
#include "library/ui/ChecklistReadOnlyDlg.h"
#include "library/ui/ChecklistUnlockDlg.h"
#include "library/ui/CreateChecklistDlg.h"
#include "library/ui/DynamicChecklistsDlg.h"
#include "library/ui/NewChecklistNameDlg.h"
#include "library/ui/QtChecklistDialogs.h"
#include "platform/profile/Profile.h"
#include "tests/library/LibraryTestSupport.h"
#include "tests/support/FindControl.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/QtPrinters.h"
#include "ui/ListCtrlEx.h"

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr unsigned IDS_CATEGORY = 155;

// The program's own dialogs answer EnsureChecklistEditable, on a library whose active checklist is
// the fixture, made read-only or locked.
class ReadOnlyChecklistDialogs : public LibraryTest
{
protected:
    ReadOnlyChecklistDialogs()
        : m_previous(InstallChecklistDialogs(&m_dialogs))
    {
    }
    // The body runs before the members are destroyed, so the previous dialogs are back in place
    // before m_dialogs goes away.
    ~ReadOnlyChecklistDialogs() override { InstallChecklistDialogs(m_previous); }

    // Must stay declared before m_previous: members are initialised in declaration order, and the
    // initialiser of m_previous hands out the address of this object.
    CQtChecklistDialogs m_dialogs;
    IChecklistDialogs *m_previous;
};

// Sets the radio button without a click, so toggled is emitted but clicked is not. The dialog
// stays open; the caller still has to accept it.
void Choose(QWidget *dialog, int radioId)
{
    FindControl<QRadioButton>(dialog, radioId)->setChecked(true);
}

} // namespace

TEST_F(ReadOnlyChecklistDialogs, APermanentCategoryGoesIntoACustomCopy)
{
    const QString original = LoadProtectedChecklist();
    CAddEditItemDlg dlg(CAddEditItemDlg::IDD_NAME, IDS_CATEGORY);
    // The timer fires once exec runs its event loop. With the dialog as context object, the call
    // is dropped if the dialog is destroyed first.
    QTimer::singleShot(0, &dlg, [&dlg] {
        QTest::keyClicks(FindControl<QLineEdit>(&dlg, ItemFormIds::IDC_NAME), u"Pneumatic"_s);
        // First the user cancels the change: the add dialog stays open.
        OnNextModal<CChecklistReadOnlyDlg>([](CChecklistReadOnlyDlg *readOnly) {
            EXPECT_EQ(readOnly->windowTitle(), u"Read-only Dynamic Checklist"_s);
            EXPECT_TRUE(FindControl<QRadioButton>(readOnly, CChecklistReadOnlyDlg::IDC_CANCEL_CHANGES)->isChecked());
            readOnly->accept();
        });
        // Returns only when the read-only dialog has been closed by the handler above, so the next
        // line sees the state after the cancelled change.
        dlg.accept();
        EXPECT_TRUE(dlg.isVisible());

        // A handler serves one dialog only, so the second attempt needs its own. The name dialog
        // opens from within readOnly->accept(), which is why its handler is registered ahead of
        // that call.
        OnNextModal<CChecklistReadOnlyDlg>([](CChecklistReadOnlyDlg *readOnly) {
            Choose(readOnly, CChecklistReadOnlyDlg::IDC_SAVE_COPY);
            OnNextModal<CNewChecklistNameDlg>([](CNewChecklistNameDlg *name) {
                auto *edit = FindControl<QLineEdit>(name, CNewChecklistNameDlg::IDC_NAME);
                EXPECT_EQ(edit->text(), u"current"_s) << "the active checklist's name is proposed";
                // Selecting the proposed name makes the typed one replace it instead of being
                // inserted into it.
                edit->selectAll();
                QTest::keyClicks(edit, u"My Plant"_s);
                name->accept();
            });
            readOnly->accept();
        });
        dlg.accept();
    });
    ASSERT_EQ(dlg.exec(), QDialog::Accepted);
    EXPECT_TRUE(dlg.GetAddToChecklist());

    // The caller adds the category to the active checklist, which is now the copy.
    CDynamicChecklist &checklist = GetActiveChecklist();
    EXPECT_FALSE(checklist.IsReadOnly());
    EXPECT_EQ(checklist.GetActiveChecklistName(), u"My Plant.qvd"_s);
    // The add dialog only delivers the name; the test stores it as the caller would. A negative
    // result counts as failure.
    ASSERT_GE(checklist.AddItem(ChecklistLists::HAZARDS, dlg.GetName(), false), 0);
    ASSERT_TRUE(ShutdownActiveChecklist());
    const QString copy = LibraryFile(u"My Plant.qvd"_s);
    ASSERT_TRUE(QFile::exists(copy));
    // The copy must not inherit the protection of its source, which is still read-only at the end.
    EXPECT_FALSE(IsLibraryFileReadOnly(copy));
    EXPECT_TRUE(ReadFile(u"My Plant.qvd"_s).contains("Name=Pneumatic"));
    EXPECT_FALSE(ReadFile(u"current.qvd"_s).contains("Pneumatic")) << "the original stays as it was";
    EXPECT_TRUE(IsLibraryFileReadOnly(original));
}

TEST_F(ReadOnlyChecklistDialogs, ALockedChecklistIsUnlockedWithItsPassword)
{
    // Stored in capitals and entered below as "key", which must be accepted: case does not matter,
    // while "kez" differs in a letter and is refused.
    const QString password = u"KEY"_s;
    const QString path = LoadProtectedChecklist(&password);
    OnNextModal<CChecklistReadOnlyDlg>([this](CChecklistReadOnlyDlg *locked) {
        EXPECT_EQ(locked->windowTitle(), u"Locked Dynamic Checklist"_s);
        Choose(locked, CChecklistReadOnlyDlg::IDC_CLEAR_SECURITY);
        OnNextModal<CChecklistUnlockDlg>([this](CChecklistUnlockDlg *unlock) {
            auto *edit = FindControl<QLineEdit>(unlock, CChecklistUnlockDlg::IDC_PASSWORD);
            QTest::keyClicks(edit, u"kez"_s);
            unlock->accept();
            EXPECT_EQ(m_prompt->GetShown().size(), 1) << "a wrong password is refused";
            // setText replaces the whole content, so nothing of the refused entry can remain in
            // front of the right password.
            edit->setText(u"key"_s);
            unlock->accept();
        });
        locked->accept();
    });
    EXPECT_TRUE(EnsureChecklistEditable());
    EXPECT_FALSE(GetActiveChecklist().IsReadOnly());
    ASSERT_TRUE(ShutdownActiveChecklist());
    // Unlocking must reach the file itself, not just the checklist in memory.
    EXPECT_FALSE(IsLibraryFileReadOnly(path));
}

TEST_F(ReadOnlyChecklistDialogs, ACustomVersionCannotTakeTheNameOfAChecklistInTheLibrary)
{
    // Puts a second checklist in the library, so that "PLANT", typed without extension and in
    // another case, collides with Plant.qvd.
    CopyFixture(u"current.qvd"_s, u"Plant.qvd"_s);
    CNewChecklistNameDlg dlg(u"current"_s);
    QTimer::singleShot(0, &dlg, [this, &dlg] {
        auto *edit = FindControl<QLineEdit>(&dlg, CNewChecklistNameDlg::IDC_NAME);
        edit->setText(u"PLANT"_s);
        dlg.accept();
        EXPECT_TRUE(dlg.isVisible()) << "names are compared without regard to case";
        ASSERT_EQ(m_prompt->GetShown().size(), 1);
        EXPECT_TRUE(
            m_prompt->GetShown()[0].text.startsWith(u"A dynamic checklist file with this name already exists."_s));
        // The refused name is left selected, ready to be typed over.
        EXPECT_EQ(edit->selectedText(), u"PLANT"_s);
        edit->setText(u"Plant 2"_s);
        dlg.accept();
    });
    EXPECT_EQ(dlg.exec(), QDialog::Accepted);
    EXPECT_EQ(dlg.GetName(), u"Plant 2"_s);
    EXPECT_TRUE(dlg.GetMakeActive());
}

// An analysis opened with a read-only checklist chosen for this run only; the user's first new entry
// goes into a custom copy made active. From then on the run, the analysis it saves (which records
// setting 103) and the library's lists all name the copy.
TEST_F(ReadOnlyChecklistDialogs, ACopyMadeActiveIsWhatTheRunAndEveryListName)
{
    CopyFixture(u"current.qvd"_s, u"Plant.qvd"_s);
    const QString workshop = CopyFixture(u"current.qvd"_s, u"Workshop.qvd"_s);
    ASSERT_TRUE(WriteLibraryFileSecurity(workshop, true, nullptr));
    SetActiveChecklist(u"Plant.qvd"_s);
    const QString forThisAnalysis = u"Workshop.qvd"_s;
    // Lays Workshop.qvd over the stored Plant.qvd as an override. The two names differ so that the
    // checks below can tell which of them, if either, survives the copy.
    m_settings.Store().SetValue(LibrarySettings::ACTIVE_DICTIONARY, nullptr, &forThisAnalysis, -1, true);
    CLibraryCatalog &catalog = GetLibraryCatalog();
    catalog.SetFolder(Library());
    CChecklistFileEntry entry;
    // This lookup makes the catalogue read the folder while Cust2 does not exist yet. Without it
    // the later lists might be read afresh and would not show that the catalogue notices the copy.
    ASSERT_FALSE(catalog.FindChecklist(u"Cust2"_s, entry)) << "the catalogue was read before the copy";
    ASSERT_TRUE(GetActiveChecklist().Load(3));
    ASSERT_TRUE(GetActiveChecklist().IsReadOnly());

    OnNextModal<CChecklistReadOnlyDlg>([](CChecklistReadOnlyDlg *readOnly) {
        Choose(readOnly, CChecklistReadOnlyDlg::IDC_SAVE_COPY);
        OnNextModal<CNewChecklistNameDlg>([](CNewChecklistNameDlg *name) {
            auto *edit = FindControl<QLineEdit>(name, CNewChecklistNameDlg::IDC_NAME);
            edit->selectAll();
            QTest::keyClicks(edit, u"Cust2"_s);
            name->accept();
        });
        readOnly->accept();
    });
    ASSERT_TRUE(EnsureChecklistEditable());
    EXPECT_EQ(m_settings.Store().GetText(LibrarySettings::ACTIVE_DICTIONARY), u"Cust2.qvd"_s);
    QString overridden;
    // A remaining override would still name Workshop.qvd for this run, so making the copy active
    // has to remove it as well as store the new name.
    EXPECT_FALSE(m_settings.Store().FindOverride(LibrarySettings::ACTIVE_DICTIONARY, nullptr, &overridden));
    ASSERT_TRUE(ShutdownActiveChecklist());

    CDynamicChecklistsDlg dialog;
    // Sets up the dialog without exec, so the test can read its list and press its buttons
    // directly.
    dialog.EnsureInitialized();
    auto *list = FindControl<CListCtrlEx>(&dialog, CDynamicChecklistsDlg::IDC_LIST);
    const int selected = list->GetNextSelectedItem();
    ASSERT_GE(selected, 0);
    EXPECT_EQ(list->GetItemText(selected, 0), u"Cust2"_s);
    EXPECT_EQ(list->GetItemData(selected), CDynamicChecklistsDlg::ROW_ACTIVE);
    // Set inside the handler and checked at the end; otherwise the expectations in there would be
    // skipped unnoticed if the create dialog never opened.
    bool offered = false;
    OnNextModal<CCreateChecklistDlg>([&offered](CCreateChecklistDlg *create) {
        auto *source = FindControl<QComboBox>(create, CCreateChecklistDlg::IDC_SOURCE);
        offered = true;
        EXPECT_NE(source->findText(u"Cust2"_s), -1);
        EXPECT_EQ(source->currentText(), u"Cust2"_s) << "the checklist the user picked";
        create->reject();
    });
    // Blocks until the handler rejects the create dialog, so no checklist is created and offered
    // has its final value on the next line.
    FindControl<QPushButton>(&dialog, CDynamicChecklistsDlg::IDC_CREATE)->click();
    EXPECT_TRUE(offered);
}
