/*
 * Runs the checklist manager and the dialogs around it against files in a test library folder. The
 * fixture starts each test with two checklists, the active Plant in row 0 and Workshop in row 1; a
 * test then works the controls and compares the files, the stored active choice or the messages
 * shown with what it expects. Clicks that open a modal dialog block until it closes, so its
 * handler is queued with OnNextModal beforehand, and answers to questions are queued with
 * QueueAnswer in the same way.
 */
#include <QAbstractItemModelTester>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include "library/ActiveChecklist.h"
#include "library/DynamicChecklist.h"
#include "library/LibraryCatalog.h"
#include "library/LibraryPaths.h"
#include "library/LibrarySecurity.h"
#include "library/ui/ChecklistPropertiesDlg.h"
#include "library/ui/ChecklistSyncDlg.h"
#include "library/ui/CreateChecklistDlg.h"
#include "library/ui/DocChecklistDlg.h"
#include "library/ui/DynamicChecklistsDlg.h"
#include "library/ui/TargetExistsDlg.h"
#include "library/ui/ViewChecklistDlg.h"
#include "platform/profile/Profile.h"
#include "tests/library/LibraryTestSupport.h"
#include "tests/support/FindControl.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/SmallScreenFit.h"
#include "ui/ListCtrlEx.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// The library of these tests: the fixture current.qvd as "Plant" (active) and a small "Workshop".
class ChecklistsDialog : public LibraryTest
{
protected:
    // The catalog is given the folder last, when both files and the active choice are in place. A
    // test that adds a file afterwards must have the folder read again before it shows.
    ChecklistsDialog()
    {
        CopyFixture(u"current.qvd"_s, u"Plant.qvd"_s);
        WriteFile(u"Workshop.qvd"_s, Crlf("[General]\nDescription=Workshop\n[Users]\nUser1=Welder\n"));
        SetActiveChecklist(u"Plant.qvd"_s);
        GetLibraryCatalog().SetFolder(Library());
    }

    static CListCtrlEx *List(QWidget *dialog)
    {
        return FindControl<CListCtrlEx>(dialog, CDynamicChecklistsDlg::IDC_LIST);
    }
    // Clearing first leaves exactly one row selected, which matters because the buttons can also
    // act on several rows. The flags are passed twice, as the new state and as the mask of bits to
    // change, so that both selection and focus are set.
    static void Focus(QWidget *dialog, int row)
    {
        List(dialog)->clearSelection();
        List(dialog)->SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    }
    static QPushButton *Button(QWidget *dialog, int id) { return FindControl<QPushButton>(dialog, id); }
};

// A checker that corrects one word and leaves every other text alone.
CViewChecklistDlg::TextChecker Correcting(const QString &from, const QString &to, int *checks = nullptr)
{
    // The whole text must equal the word: with "Welder" to "Welders", an entry "Welder" changes
    // and "Welder helper" does not. The strings are captured by value, as the checker outlives
    // this call; a counter, if given, must live as long as the checker.
    return [from, to, checks](QWidget *, QString &text, const std::function<void()> &) {
        if (checks)
            ++*checks;
        if (text == from)
            text = to;
        return SpellCheckRun::Done;
    };
}

} // namespace

TEST_F(ChecklistsDialog, ListsTheLibrarysChecklistsWithTheirMarks)
{
    const QString password = u"KEY"_s;
    // Writing the security with both the read-only mark and a password gives the row both marks
    // checked below.
    ASSERT_TRUE(WriteLibraryFileSecurity(LibraryFile(u"Workshop.qvd"_s), true, &password));
    CDynamicChecklistsDlg dialog;
    dialog.EnsureInitialized();
    // Attached once the list is filled, the tester watches the model through the selection changes
    // that follow and aborts on the first inconsistency.
    QAbstractItemModelTester tester(List(&dialog)->model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    CListCtrlEx *list = List(&dialog);
    ASSERT_EQ(list->GetItemCount(), 2);
    EXPECT_EQ(list->GetItemText(0, 0), u"Plant"_s);
    EXPECT_EQ(list->GetItemData(0), CDynamicChecklistsDlg::ROW_ACTIVE);
    EXPECT_EQ(list->GetItemText(1, 2), u"Workshop"_s);
    // The marks are bits and combine; a row that is only active carries ROW_ACTIVE alone.
    EXPECT_EQ(list->GetItemData(1), CDynamicChecklistsDlg::ROW_READ_ONLY | CDynamicChecklistsDlg::ROW_LOCKED);
    // The active row is selected: it can be neither made active nor deleted.
    EXPECT_FALSE(Button(&dialog, CDynamicChecklistsDlg::IDC_SET_ACTIVE)->isEnabled());
    EXPECT_FALSE(Button(&dialog, CDynamicChecklistsDlg::IDC_DELETE)->isEnabled());
    Focus(&dialog, 1);
    EXPECT_TRUE(Button(&dialog, CDynamicChecklistsDlg::IDC_SET_ACTIVE)->isEnabled());
    EXPECT_EQ(Button(&dialog, CDynamicChecklistsDlg::IDC_LOCK)->text(), u"Unloc&k..."_s);
    // While a password locks the checklist, its read-only mark cannot be switched by this button;
    // the lock button offers unlocking instead.
    EXPECT_FALSE(Button(&dialog, CDynamicChecklistsDlg::IDC_READ_ONLY)->isEnabled());
    // Shared-library work comes later.
    EXPECT_FALSE(FindControl<QPushButton>(&dialog, CDynamicChecklistsDlg::IDC_SHARING)->isEnabled());
}

TEST_F(ChecklistsDialog, F5ReadsTheFolderAgainKeepingTheSelection)
{
    CDynamicChecklistsDlg dialog;
    dialog.resize(dialog.sizeHint());
    dialog.show();
    CListCtrlEx *list = List(&dialog);
    Focus(&dialog, 1);
    ASSERT_EQ(list->GetItemText(1, 0), u"Workshop"_s);

    // A checklist that appeared meanwhile shows after F5, the selected row stays selected.
    WriteFile(u"Assembly.qvd"_s, Crlf("[General]\nDescription=Assembly\n"));
    // The new file alone changes nothing: the list still holds two rows until F5 is pressed.
    EXPECT_EQ(list->GetItemCount(), 2);
    QTest::keyClick(list, Qt::Key_F5);
    ASSERT_EQ(list->GetItemCount(), 3);
    QStringList names;
    // The names are collected without assuming in which row the new checklist lands.
    for (int row = 0; row < list->GetItemCount(); ++row)
        names << list->GetItemText(row, 0);
    EXPECT_TRUE(names.contains(u"Assembly"_s)) << names.join(u", "_s).toStdString();
    // The selection is checked by name, since the added row may have moved Workshop away from row
    // 1.
    EXPECT_EQ(list->GetItemText(list->GetNextSelectedItem(), 0), u"Workshop"_s);
    dialog.hide();
}

TEST_F(ChecklistsDialog, SetActiveAsksThenStoresTheChoice)
{
    // An analysis opened earlier chose another checklist for the run: the choice made here replaces it.
    const QString forTheRun = u"Bakery.qvd"_s;
    m_settings.Store().SetValue(LibrarySettings::ACTIVE_DICTIONARY, nullptr, &forTheRun, -1, true);
    CDynamicChecklistsDlg dialog;
    dialog.EnsureInitialized();
    Focus(&dialog, 1);
    // The answer must be queued before the click, which asks at once. No leaves the run's choice
    // in force and the library unchanged.
    m_prompt->QueueAnswer(PromptButtons::IDNO);
    Button(&dialog, CDynamicChecklistsDlg::IDC_SET_ACTIVE)->click();
    EXPECT_EQ(m_settings.Store().GetText(LibrarySettings::ACTIVE_DICTIONARY), u"Bakery.qvd"_s);
    EXPECT_FALSE(dialog.IsLibraryChanged());

    m_prompt->QueueAnswer(PromptButtons::IDYES);
    // The refusal left the row selected and the button usable, so the same click can be repeated
    // with the other answer.
    Button(&dialog, CDynamicChecklistsDlg::IDC_SET_ACTIVE)->click();
    EXPECT_EQ(m_settings.Store().GetText(LibrarySettings::ACTIVE_DICTIONARY), u"Workshop.qvd"_s);
    // The active mark moves rather than spreads: row 0 loses it as row 1 gains it.
    EXPECT_EQ(List(&dialog)->GetItemData(0), 0u);
    EXPECT_EQ(List(&dialog)->GetItemData(1), CDynamicChecklistsDlg::ROW_ACTIVE);
    EXPECT_TRUE(dialog.IsLibraryChanged());
}

// Renaming through the properties: a change of case alone renames the file, and the active checklist's
// new name is stored.
TEST_F(ChecklistsDialog, PropertiesRenameTheActiveChecklistEvenByCaseAlone)
{
    CDynamicChecklistsDlg dialog;
    dialog.EnsureInitialized();
    Focus(&dialog, 0);
    OnNextModal<CChecklistPropertiesDlg>([](CChecklistPropertiesDlg *properties) {
        auto *name = FindControl<QLineEdit>(properties, CChecklistPropertiesDlg::IDC_NAME);
        EXPECT_EQ(name->text(), u"Plant"_s);
        // A slash is refused as it is typed.
        name->setCursorPosition(5);
        // Position 5 is the end of "Plant", so an accepted slash would have given "Plant/".
        QTest::keyClicks(name, u"/"_s);
        EXPECT_EQ(name->text(), u"Plant"_s);
        name->setText(u"PLANT"_s);
        properties->accept();
    });
    Button(&dialog, CDynamicChecklistsDlg::IDC_PROPERTIES)->click();
    // Plant.qvd and PLANT.qvd are told apart here, so a rename skipped as no change, or refused
    // because the file clashes with itself, would fail these checks.
    EXPECT_TRUE(QFileInfo::exists(LibraryFile(u"PLANT.qvd"_s)));
    EXPECT_FALSE(QFileInfo::exists(LibraryFile(u"Plant.qvd"_s)));
    EXPECT_EQ(m_settings.Store().GetText(LibrarySettings::ACTIVE_DICTIONARY), u"PLANT.qvd"_s);
    EXPECT_EQ(List(&dialog)->GetItemText(0, 0), u"PLANT"_s);
}

// Entries added to the active checklist and not yet saved when it is renamed are saved into the
// renamed file, which keeps its other sections; no file of the old name comes back.
TEST_F(ChecklistsDialog, UnsavedEntriesOfTheRenamedActiveChecklistGoToItsNewFile)
{
    // This is the program's one active checklist, not a copy, so the rename made through the
    // dialog must reach the object that holds the unsaved entry.
    CDynamicChecklist &active = GetActiveChecklist();
    ASSERT_TRUE(active.Load(3));
    // A result of 0 or more is the new entry's index. Until a save the entry exists only in
    // memory, which HasChanges() confirms.
    ASSERT_GE(active.AddSubItem(ChecklistLists::USERS, QString(), u"Die setter"_s, false), 0);
    ASSERT_TRUE(active.HasChanges());

    CDynamicChecklistsDlg dialog;
    dialog.EnsureInitialized();
    Focus(&dialog, 0);
    OnNextModal<CChecklistPropertiesDlg>([](CChecklistPropertiesDlg *properties) {
        FindControl<QLineEdit>(properties, CChecklistPropertiesDlg::IDC_NAME)->setText(u"Plant v3"_s);
        properties->accept();
    });
    Button(&dialog, CDynamicChecklistsDlg::IDC_PROPERTIES)->click();
    ASSERT_TRUE(QFileInfo::exists(LibraryFile(u"Plant v3.qvd"_s)));

    // The next load saves what was pending before it reads the checklist again.
    ASSERT_TRUE(active.Load(3));
    // Had the pending save still used the old path, it would have brought Plant.qvd back.
    EXPECT_FALSE(QFileInfo::exists(LibraryFile(u"Plant.qvd"_s)));
    EXPECT_GE(active.FindSubItem(ChecklistLists::USERS, QString(), u"Die setter"_s), 0);
    const QByteArray file = ReadFile(u"Plant v3.qvd"_s);
    // The new user is numbered after those already there, and the lines from two other sections
    // show that saving did not drop what it had not changed.
    for (const char *line : {"User3=Die setter", "Description=Machinery checklist", "Hazard1=Crushing"})
        EXPECT_TRUE(file.contains(line)) << line;
}

TEST_F(ChecklistsDialog, UnlockingSeveralKeepsTheLocksWhosePasswordDiffers)
{
    // The two passwords differ on purpose: the "one" typed below fits ONE without regard to case,
    // but not TWO.
    for (const auto &[file, password] : {std::pair{u"Plant.qvd"_s, u"ONE"_s}, std::pair{u"Workshop.qvd"_s, u"TWO"_s}})
        ASSERT_TRUE(WriteLibraryFileSecurity(LibraryFile(file), true, &password));
    CDynamicChecklistsDlg dialog;
    dialog.EnsureInitialized();
    // With both rows selected, a single entry is tried against each of them.
    List(&dialog)->selectAll();
    OnNextModal<QDialog>([](QDialog *unlock) {
        auto *edit = FindControl<QLineEdit>(unlock, 1555);
        edit->setText(u"one"_s);
        unlock->accept();
    });
    Button(&dialog, CDynamicChecklistsDlg::IDC_LOCK)->click();
    EXPECT_FALSE(HasLibraryFilePassword(LibraryFile(u"Plant.qvd"_s)));
    // Only the password is taken off here; Plant stays read-only.
    EXPECT_TRUE(IsLibraryFileReadOnly(LibraryFile(u"Plant.qvd"_s)));
    EXPECT_TRUE(HasLibraryFilePassword(LibraryFile(u"Workshop.qvd"_s)));
    ASSERT_FALSE(m_prompt->GetShown().isEmpty());
    // The mismatch is reported without undoing the unlocking that worked.
    EXPECT_TRUE(m_prompt->GetShown().last().text.startsWith(u"The password you entered did not match one or more"_s));
}

TEST_F(ChecklistsDialog, CreateNewSeedsTheChecklistAndCanMakeItActive)
{
    CDynamicChecklistsDlg dialog;
    dialog.EnsureInitialized();
    OnNextModal<CCreateChecklistDlg>([](CCreateChecklistDlg *create) {
        auto *name = FindControl<QLineEdit>(create, CCreateChecklistDlg::IDC_NAME);
        auto *ok = FindControl<QPushButton>(create, PromptButtons::IDOK);
        // With no name there is nothing to create, so OK waits for the first valid character.
        EXPECT_FALSE(ok->isEnabled());
        // The colon is dropped as it is typed and the rest is kept: "Line:2" becomes "Line2".
        QTest::keyClicks(name, u"Line:2"_s);
        EXPECT_EQ(name->text(), u"Line2"_s);
        EXPECT_TRUE(ok->isEnabled());
        FindControl<QCheckBox>(create, CCreateChecklistDlg::IDC_USERS)->setChecked(false);
        // The tasks depend on the users, so clearing the users box disables the tasks box too.
        EXPECT_FALSE(FindControl<QCheckBox>(create, CCreateChecklistDlg::IDC_TASKS)->isEnabled());
        FindControl<QCheckBox>(create, CCreateChecklistDlg::IDC_MAKE_ACTIVE)->setChecked(true);
        create->accept();
    });
    Button(&dialog, CDynamicChecklistsDlg::IDC_CREATE)->click();
    ASSERT_TRUE(QFileInfo::exists(LibraryFile(u"Line2.qvd"_s)));
    EXPECT_EQ(m_settings.Store().GetText(LibrarySettings::ACTIVE_DICTIONARY), u"Line2.qvd"_s);
    // The default passed in is an empty string, so an empty result means that no first user was
    // written.
    EXPECT_EQ(ReadProfileString(LibraryFile(u"Line2.qvd"_s), u"Users"_s, u"User1"_s, QString(), 512), QString());
    // Plant, Workshop and the new Line2 make three rows; the manager lists the new file without
    // F5.
    EXPECT_EQ(List(&dialog)->GetItemCount(), 3);
}

TEST_F(ChecklistsDialog, ANameOfAnotherCaseIsTakenAlready)
{
    CCreateChecklistDlg create;
    create.EnsureInitialized();
    // Differs from the existing Workshop only by its first letter's case, which must count as
    // taken.
    FindControl<QLineEdit>(&create, CCreateChecklistDlg::IDC_NAME)->setText(u"workshop"_s);
    QTimer::singleShot(0, &create, [&create] {
        // The refused accept() leaves exec() running, so reject() is needed to end it. Had the
        // name been accepted, no message would have been recorded.
        create.accept();
        create.reject();
    });
    create.exec();
    ASSERT_EQ(m_prompt->GetShown().size(), 1);
    EXPECT_TRUE(m_prompt->GetShown()[0].text.startsWith(u"A dynamic checklist file with this name already exists."_s));
}

// Viewing a locked checklist and closing it leaves the file as it was, to its last-write time.
TEST_F(ChecklistsDialog, ViewingALockedChecklistLeavesItsFileAndTimeAlone)
{
    const QString password = u"KEY"_s;
    const QString path = LibraryFile(u"Plant.qvd"_s);
    ASSERT_TRUE(WriteLibraryFileSecurity(path, true, &password));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    const QDateTime old = QDateTime::currentDateTime().addDays(-3);
    // Three days back, so that a write during viewing would move the time visibly to the present.
    // Setting the time needs the file open.
    ASSERT_TRUE(file.setFileTime(old, QFileDevice::FileModificationTime));
    file.close();
    // Read after locking, so the security lines belong to the state that must not change.
    const QByteArray before = ReadFile(u"Plant.qvd"_s);

    CDynamicChecklistsDlg dialog;
    dialog.EnsureInitialized();
    Focus(&dialog, 0);
    QStringList roots;
    OnNextModal<CViewChecklistDlg>([&roots](CViewChecklistDlg *view) {
        auto *tree = FindControl<QTreeWidget>(view, CViewChecklistDlg::IDC_TREE);
        for (int k = 0; k < tree->topLevelItemCount(); ++k)
            roots << tree->topLevelItem(k)->text(0);
        // Closing with OK rather than Cancel is the stricter case, as OK is the way that could
        // save.
        FindControl<QPushButton>(view, PromptButtons::IDOK)->click();
    });
    Button(&dialog, CDynamicChecklistsDlg::IDC_VIEW)->click();

    EXPECT_EQ(roots, (QStringList{u"Sub-processes"_s, u"Users / Tasks"_s, u"Hazards"_s, u"Solutions"_s}));
    EXPECT_EQ(ReadFile(u"Plant.qvd"_s), before);
    // Whole seconds are compared, since a file system may keep times less finely than QDateTime
    // does.
    EXPECT_EQ(QFileInfo(path).lastModified().toSecsSinceEpoch(), old.toSecsSinceEpoch());
    EXPECT_FALSE(dialog.IsLibraryChanged());
}

// Checklists with names and descriptions as long as they may be: the dialog, with a window manager's
// frame, still fits a 1024 x 768 screen beside a 64-pixel panel at its side, and the list scrolls to
// the columns it has no room for.
TEST_F(ChecklistsDialog, FitsASmallScreenBesideAPanelWhateverTheListHolds)
{
    // W and M are among the widest letters, so the text takes about as much room as its length
    // allows.
    const QString name(64, u'W');
    const QByteArray lines = "[General]\nDescription=" + QByteArray(128, 'M') + "\n[Users]\nUser1=Welder\n";
    WriteFile(name + u".qvd"_s, Crlf(lines.constData()));
    // The fixture gave the catalog this folder before the long-named file existed, so it is set
    // again.
    GetLibraryCatalog().SetFolder(Library());
    CDynamicChecklistsDlg dialog;
    dialog.EnsureInitialized();
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    ExpectFitsASmallScreenBesideAPanel(dialog);
    CListCtrlEx *list = List(&dialog);
    // A scroll bar has a maximum above 0 only when the columns are wider than the view.
    EXPECT_GT(list->horizontalScrollBar()->maximum(), 0) << "the long columns cannot be scrolled to";
    // The column holds the full name uncut: the excess goes into scrolling, not into the dialog's
    // width.
    EXPECT_GE(list->columnWidth(0), list->fontMetrics().horizontalAdvance(name));
}

// The viewer opens wide enough for its longest entry.
TEST_F(ChecklistsDialog, TheViewerOpensWideEnoughForItsLongestEntry)
{
    CDynamicChecklist checklist;
    checklist.Load(3, LibraryFile(u"Plant.qvd"_s));
    const int hazards = 2; // the hazards of the checklist, by category
    checklist.AddItem(hazards, u"Mechanical"_s, false);
    checklist.AddSubItem(
        hazards, u"Mechanical"_s, u"Crushing between the moving platen and the fixed bolster of the press"_s, false);
    CViewChecklistDlg view(checklist, u"Plant"_s, CViewChecklistDlg::NORMAL);
    view.show();
    // The viewport has its final width only once the window is laid out and on the screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    auto *tree = FindControl<QTreeWidget>(&view, CViewChecklistDlg::IDC_TREE);
    ASSERT_NE(tree, nullptr);
    // QTreeView makes sizeHintForColumn() protected while its base declares it public. The cast
    // only gets past that; the call is virtual and still runs the tree's own version.
    EXPECT_GE(tree->viewport()->width(), static_cast<QAbstractItemView *>(tree)->sizeHintForColumn(0));
    EXPECT_GT(view.width(), 400);
}

// A correction to a locked checklist first asks whether to unlock it; without that answer nothing is
// renamed or written.
TEST_F(ChecklistsDialog, ASpellingCorrectionOfALockedChecklistAsksFirst)
{
    const QString password = u"KEY"_s;
    ASSERT_TRUE(WriteLibraryFileSecurity(LibraryFile(u"Workshop.qvd"_s), true, &password));
    const QByteArray before = ReadFile(u"Workshop.qvd"_s);
    // Takes the place of the program's question about read-only checklists and records how it was
    // asked. Its initial answer does not unlock.
    CScriptedChecklistDialogs dialogs;

    CDynamicChecklist checklist;
    checklist.Load(3, LibraryFile(u"Workshop.qvd"_s));
    {
        CViewChecklistDlg view(checklist, u"Workshop"_s, CViewChecklistDlg::NORMAL);
        view.SetTextChecker(Correcting(u"Welder"_s, u"Welders"_s));
        view.EnsureInitialized();
        FindControl<QPushButton>(&view, CViewChecklistDlg::IDC_SPELLING)->click();
        view.accept();
        // The refused correction counts as no change, even though the viewer was closed by
        // accepting it.
        EXPECT_FALSE(view.IsChanged());
    }
    EXPECT_EQ(dialogs.asked, 1);
    EXPECT_EQ(dialogs.askedName, u"Workshop"_s);
    EXPECT_EQ(ReadFile(u"Workshop.qvd"_s), before);

    // Unlocked by the answer: the correction is saved, without the lock.
    dialogs.answer.choice = SReadOnlyChecklistAnswer::Choice::ClearSecurity;
    {
        // The same checklist object is used again. The checker acts only on the exact text
        // "Welder", so this round also needs the refused correction to have left the entry in
        // memory alone.
        CViewChecklistDlg view(checklist, u"Workshop"_s, CViewChecklistDlg::NORMAL);
        view.SetTextChecker(Correcting(u"Welder"_s, u"Welders"_s));
        view.EnsureInitialized();
        FindControl<QPushButton>(&view, CViewChecklistDlg::IDC_SPELLING)->click();
        view.accept();
        EXPECT_TRUE(view.IsChanged());
    }
    EXPECT_EQ(ReadProfileString(LibraryFile(u"Workshop.qvd"_s), u"Users"_s, u"User1"_s, QString(), 512), u"Welders"_s);
    // Clearing the security removes the password for good, not just for this one save.
    EXPECT_FALSE(HasLibraryFilePassword(LibraryFile(u"Workshop.qvd"_s)));
}

// A correction into the name of another hazard of the category is refused with the message, and
// both stay; correcting a user keeps the user's own tasks with it.
TEST_F(ChecklistsDialog, CorrectionsKeepNamesUniqueAndTasksWithTheirUser)
{
    CDynamicChecklist checklist;
    checklist.Load(3, LibraryFile(u"Plant.qvd"_s));
    // The name is taken from the fixture's first user, so the test does not depend on how that
    // user is called.
    const QString user = checklist.GetItemAt(ChecklistLists::USERS, 0)->SubItems().At(0).GetName();
    // A user's own tasks hang under an item named after the user, a backslash and the task
    // section. Renaming the user must therefore rename this item too, or the tasks would lose
    // their owner.
    const int tasks =
        checklist
            .GetItemAt(ChecklistLists::TASKS,
                checklist.FindItem(ChecklistLists::TASKS, user + u"\\"_s + checklist.GetTaskSectionName()))
            ->SubItems()
            .Count();
    CViewChecklistDlg view(checklist, u"Plant"_s, CViewChecklistDlg::NORMAL);
    view.SetTextChecker([user](QWidget *, QString &text, const std::function<void()> &) {
        // The category also holds "A|B", so the corrected "a|b" clashes with it by case alone and
        // is refused.
        if (text == u"Crushing"_s)
            text = u"a|b"_s;
        else if (text == user)
            text = user + u"s"_s;
        return SpellCheckRun::Done;
    });
    view.EnsureInitialized();
    FindControl<QPushButton>(&view, CViewChecklistDlg::IDC_SPELLING)->click();
    view.accept();

    EXPECT_GE(checklist.FindSubItem(ChecklistLists::HAZARDS, u"Mechanical"_s, u"Crushing"_s), 0);
    EXPECT_GE(checklist.FindSubItem(ChecklistLists::HAZARDS, u"Mechanical"_s, u"A|B"_s), 0);
    QStringList shown;
    for (const auto &message : m_prompt->GetShown())
        shown << message.text;
    EXPECT_TRUE(shown.contains(u"The 'a|b' hazard already exists."_s)) << shown.join(u"\n"_s).toStdString();
    ASSERT_TRUE(shown.contains(u"The spelling check is complete."_s));
    // Both lists run in the same order, so the index found in one serves the other. The assertion
    // above makes sure it is not -1.
    EXPECT_EQ(m_prompt->GetShown().at(shown.indexOf(u"The spelling check is complete."_s)).caption,
        u"Spell Check Complete"_s);
    // The item is looked up under the corrected name, such as "Welders\" plus the section for a
    // user "Welder", and must hold as many tasks as were counted before.
    const int moved = checklist.FindItem(ChecklistLists::TASKS, user + u"s\\"_s + checklist.GetTaskSectionName());
    ASSERT_GE(moved, 0);
    EXPECT_EQ(checklist.GetItemAt(ChecklistLists::TASKS, moved)->SubItems().Count(), tasks);
}

TEST_F(ChecklistsDialog, TargetExistsDialogProposesAFreeNameAndRefusesTakenOnes)
{
    // Takes the first numbered name, so the proposal has to go on from Plant-1 to Plant-2.
    WriteFile(u"Plant-1.qvd"_s, "[General]\r\n");
    STargetExistsQuestion question;
    question.kind = LibraryItemKind::CHECKLIST;
    question.name = u"Plant"_s;
    question.sourceFolder = Library();
    question.targetFolder = Library();
    question.targetLocation = LibraryLocation::OTHER_FOLDER;
    CTargetExistsDlg dialog(question);
    dialog.EnsureInitialized();
    EXPECT_EQ(dialog.windowTitle(), u"Target Dynamic Checklist Already Exists"_s);
    auto *name = FindControl<QLineEdit>(&dialog, CTargetExistsDlg::IDC_NEW_NAME);
    EXPECT_EQ(name->text(), u"Plant-2"_s);
    // The proposal can be seen but not edited until the choice of another name is made.
    EXPECT_FALSE(name->isEnabled());
    FindControl<QRadioButton>(&dialog, CTargetExistsDlg::IDC_OTHER_NAME)->click();
    EXPECT_TRUE(name->isEnabled());
    // One typed name fits one checklist only, so it cannot be applied to all.
    EXPECT_FALSE(FindControl<QCheckBox>(&dialog, CTargetExistsDlg::IDC_USE_FOR_ALL)->isEnabled());
    // Position 2 lies inside the name: a forbidden character is dropped there as well as at the
    // end.
    name->setCursorPosition(2);
    QTest::keyClicks(name, u":"_s);
    EXPECT_EQ(name->text(), u"Plant-2"_s);
    name->selectAll();
    QTest::keyClick(name, Qt::Key_Backspace);
    EXPECT_FALSE(FindControl<QPushButton>(&dialog, PromptButtons::IDOK)->isEnabled());
    // Only the case differs from the Plant-1.qvd written above, so the name is taken.
    name->setText(u"plant-1"_s);
    dialog.accept();
    // This dialog was never shown, so visibility could not tell a refusal; result() can.
    EXPECT_FALSE(dialog.result() == QDialog::Accepted);
    ASSERT_EQ(m_prompt->GetShown().size(), 1);
    EXPECT_TRUE(m_prompt->GetShown()[0].text.startsWith(u"A dynamic checklist with the same name as the selected"_s));

    // Cancel asks, and No keeps the dialog.
    m_prompt->QueueAnswer(PromptButtons::IDNO);
    dialog.reject();
    // The count is now two: the message about the taken name and the question asked on cancelling.
    EXPECT_EQ(m_prompt->GetShown().size(), 2);
}

// An analysis whose checklist the library does not hold: the other checklists are offered, never the
// active one; with no other checklist only keeping the active one is possible.
TEST_F(ChecklistsDialog, TheChoiceForAnAnalysisOffersTheOtherChecklists)
{
    {
        CDocChecklistDlg dialog(CDocChecklistDlg::IDD_NOT_IN_LIBRARY, u"Bakery.qvd"_s);
        dialog.EnsureInitialized();
        auto *use = FindControl<QRadioButton>(&dialog, CDocChecklistDlg::IDC_USE);
        auto *combo = FindControl<QComboBox>(&dialog, CDocChecklistDlg::IDC_USE_COMBO);
        // The library holds two checklists, but Plant is active and therefore left out, which
        // leaves Workshop alone.
        ASSERT_EQ(combo->count(), 1);
        EXPECT_EQ(combo->itemText(0), u"Workshop"_s);
        EXPECT_FALSE(combo->isEnabled());
        use->click();
        EXPECT_TRUE(combo->isEnabled());
        QTimer::singleShot(0, &dialog, [&dialog] { dialog.accept(); });
        dialog.exec();
        // The answer and the file go together: the combo shows the bare name, while the chosen
        // file comes back with its extension.
        EXPECT_EQ(dialog.GetAnswer(), ChecklistAnswer::USE_FOR_ANALYSIS);
        EXPECT_EQ(dialog.GetChosenFile(), u"Workshop.qvd"_s);
    }
    QFile::remove(LibraryFile(u"Workshop.qvd"_s));
    // The file was removed behind the catalog's back, so the catalog must be told that its list no
    // longer holds before the next dialog reads it.
    GetLibraryCatalog().SetChecklistsStale();
    CDocChecklistDlg dialog(CDocChecklistDlg::IDD_NOT_IN_LIBRARY, u"Bakery.qvd"_s);
    dialog.EnsureInitialized();
    // Only the active Plant is left, so there is nothing to use or change to, and keeping it is
    // already chosen.
    EXPECT_FALSE(FindControl<QRadioButton>(&dialog, CDocChecklistDlg::IDC_USE)->isEnabled());
    EXPECT_FALSE(FindControl<QRadioButton>(&dialog, CDocChecklistDlg::IDC_CHANGE)->isEnabled());
    EXPECT_TRUE(FindControl<QRadioButton>(&dialog, CDocChecklistDlg::IDC_KEEP)->isChecked());
}

TEST_F(ChecklistsDialog, TextsStandAsGiven)
{
    CDocChecklistDlg notInLibrary(CDocChecklistDlg::IDD_NOT_IN_LIBRARY, u"Bakery.qvd"_s);
    CChecklistSyncDlg sync(u"Workshop.qvd"_s, u"Plant.qvd"_s);
    CDynamicChecklistsDlg checklists;
    checklists.EnsureInitialized();
    EXPECT_EQ(FindControl<QCheckBox>(&notInLibrary, CDocChecklistDlg::IDC_ALWAYS_CHECK)->text(),
        u"&Always check for dynamic checklist synchronization when opening analysis files"_s);
    // The two dialogs word this box differently, "dynamic checklist synchronization" above and
    // "checklist synchronization" here; each wording is fixed on its own. The ampersand marks the
    // shortcut letter and is part of the text compared.
    EXPECT_EQ(FindControl<QCheckBox>(&sync, CChecklistSyncDlg::IDC_ALWAYS_CHECK)->text(),
        u"&Always check for checklist synchronization when opening analysis files"_s);
    EXPECT_EQ(FindControl<QLabel>(&checklists, CDynamicChecklistsDlg::IDC_INTRO)->text(),
        u"Select the industry that is closest to your application."_s);
}
