/*
 * Tests the dialog that manages a library of risk scoring systems, from the marks in its list to
 * the files and settings its buttons change. A fixture fills a temporary folder with built-in
 * systems, points the settings and the library catalog at it, and installs a recording editor and
 * a scripted prompt in place of a user. Where a step blocks in a modal loop or a popup menu, its
 * handler is queued first, runs inside that loop and has to close what it finds. Results are read
 * back from the list, the library files, the settings or the recorders. The last test leaves the
 * dialog out and checks the notice that follows an import.
 */
#include "riskscoring/ui/RiskModelsDlg.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>

#include <gtest/gtest.h>

#include "library/SharedLibrary.h"

#include "core/services/ScriptedPrompt.h"
#include "core/services/StringTable.h"
#include "core/settings/ScopedSettingsStore.h"
#include "library/LibraryCatalog.h"
#include "library/LibraryPaths.h"
#include "library/LibrarySecurity.h"
#include "library/SharedLibraryResetCode.h"
#include "library/ui/LibraryImportDlg.h"
#include "library/ui/LibraryMgmtDlg.h"
#include "library/ui/LibraryTransferDlg.h"
#include "library/ui/SharedLibraryPasswordDlgs.h"
#include "riskscoring/BuiltInRiskModels.h"
#include "riskscoring/RiskModel.h"
#include "riskscoring/RiskModelList.h"
#include "riskscoring/ui/CreateRSSDlg.h"
#include "riskscoring/ui/PasswordUnlockDlg.h"
#include "riskscoring/ui/RSSLockDlg.h"
#include "riskscoring/ui/RiskLibraryTransfers.h"
#include "riskscoring/ui/RiskScoringUiStrings.h"
#include "riskscoring/ui/RiskSystemEditing.h"
#include "tests/support/FindControl.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/ShiftHeld.h"
#include "tests/support/SmallScreenFit.h"
#include "ui/EmptyTextListCtrl.h"
#include "ui/ListCtrlEx.h"
#include "ui/XPMenuButton.h"

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int SETTING_DEFAULT_RISK_MODEL = 104;

// The systems the program carries, under the names a library gives them.
const std::pair<unsigned, const char16_t *> kBuiltInSystems[] = {
    {277, u"Three Factor Category"},
    {278, u"ANSI RIA R15.06-1999"},
    {279, u"Semiconductor"},
    {280, u"Severity, Exposure and Probability"},
    {281, u"quillestra 1.x"},
    {283, u"Orlex 4 + 3"},
    {374, u"ANSI B11.0 (TR3) Two Factor"},
    {414, u"ISO 13849-1 (2015)"},
    {415, u"ISO 13849-1 EN 954 (1999)"},
    {416, u"Robotics Safety"},
    {421, u"Simple Risk Only"},
    {1870, u"VSL"},
    {1872, u"ANSI RIA R15.306-2015"},
    {1875, u"IEC 62061"},
};

// Takes the place of the real editor and notes which systems it was asked to open. With saveAs
// empty it reports a plain close under the same name; otherwise it reports a save under saveAs. It
// writes no file, so a test that sets saveAs has to put the file into the library itself.
class CRecordingEditor final : public IRiskSystemEditor
{
public:
    int EditLibrarySystem(QWidget *, const QString &, const QString &name, bool spelling, QString &savedName) override
    {
        edited.append(name + (spelling ? u" (spelling)"_s : QString()));
        savedName = saveAs.isEmpty() ? name : saveAs;
        return saveAs.isEmpty() ? RESULT_CLOSED : RESULT_SAVED;
    }
    QStringList edited;
    QString saveAs;
};

// A library holding the 14 built-in systems, the two-factor base system its default, "IEC 62061"
// read-only and "VSL" locked.
class RiskModelsDlgTest : public testing::Test
{
protected:
    RiskModelsDlgTest()
    {
        // The files must exist before they are marked below, since the security is written to a
        // saved file. EXPECT is used because the fatal ASSERT macros cannot be used in a
        // constructor.
        for (const auto &[resource, name] : kBuiltInSystems) {
            CRiskModel model;
            EXPECT_TRUE(LoadRiskModelResource(model, resource, QString::fromUtf16(name)));
            EXPECT_EQ(model.SaveRmd(Path(QString::fromUtf16(name))), 1);
        }
        // A null password makes the file read-only without a lock; a password locks it. The locked
        // system gets true for read-only as well, yet its image is expected to be 7 (1 + 6) and
        // not 10, so the lock mark replaces the read-only mark.
        EXPECT_TRUE(WriteLibraryFileSecurity(Path(u"IEC 62061"_s), true, nullptr));
        const QString password = u"PLANT"_s;
        EXPECT_TRUE(WriteLibraryFileSecurity(Path(u"VSL"_s), true, &password));

        const QString folder = m_library.path();
        // The setting is stored before the reload, so that the reload finds the temporary folder.
        // The catalog is then pointed at the same folder and marked stale, so that systems read
        // for an earlier test are not listed here.
        m_settings.Store().SetValue(LibrarySettings::LOCAL_PATH, nullptr, &folder);
        ReloadLibraryFolder();
        GetLibraryCatalog().SetFolder(folder);
        GetLibraryCatalog().SetRiskSystemsStale();
        // The default is stored as a file name with its extension, while the list shows names
        // without it. Tests therefore compare the setting with ".rmd" and the rows without.
        const QString defaultSystem = u"ANSI B11.0 (TR3) Two Factor.rmd"_s;
        m_settings.Store().SetValue(SETTING_DEFAULT_RISK_MODEL, nullptr, &defaultSystem);
        m_previousEditor = InstallRiskSystemEditor(&m_editor);
    }
    ~RiskModelsDlgTest() override
    {
        // Members are destroyed after this body has run, so m_editor still exists while the
        // previous editor is put back. Without this the program would keep a pointer to a
        // destroyed object. The folder setting is cleared before the reload for the same reason as
        // in the constructor: the temporary folder is about to go.
        InstallRiskSystemEditor(m_previousEditor);
        m_settings.Store().SetValue(LibrarySettings::LOCAL_PATH, nullptr, nullptr);
        ReloadLibraryFolder();
    }

    QString Path(const QString &name) const { return m_library.filePath(name + u".rmd"_s); }

    static CListCtrlEx *List(CRiskModelsDlg &dialog)
    {
        return FindControl<CListCtrlEx>(&dialog, CRiskModelsDlg::IDC_LIST);
    }
    // Compares column 0 exactly, letter case included, and returns -1 when no row has the name.
    // Tests use that -1 to show that a system has left the list.
    static int Row(CListCtrlEx *list, const QString &name)
    {
        for (int row = 0; row < list->GetItemCount(); ++row) {
            if (list->GetItemText(row, 0) == name)
                return row;
        }
        return -1;
    }
    // The assertion leaves this helper but not the test that called it. After a missing name the
    // test goes on with the old selection, so later failures may follow from the first one.
    static void Select(CListCtrlEx *list, const QString &name)
    {
        const int row = Row(list, name);
        ASSERT_GE(row, 0) << name.toStdString();
        list->setCurrentIndex(list->GetModel()->index(row, 0));
    }
    static QPushButton *Button(CRiskModelsDlg &dialog, int id) { return FindControl<QPushButton>(&dialog, id); }

    QTemporaryDir m_library;
    CScopedSettingsStore m_settings;
    CScopedScriptedPrompt m_prompt;
    CRecordingEditor m_editor;
    IRiskSystemEditor *m_previousEditor = nullptr;
};

TEST_F(RiskModelsDlgTest, ListsTheBuiltInSystemsWithTheirMarks)
{
    CRiskModelsDlg dialog;
    dialog.EnsureInitialized();
    CListCtrlEx *list = List(dialog);
    ASSERT_TRUE(list);
    // Watches the model for as long as the test runs and checks its signals and indexes for
    // consistency. In Warning mode a breach is logged and does not fail the test.
    QAbstractItemModelTester tester(list->GetModel(), QAbstractItemModelTester::FailureReportingMode::Warning);
    ASSERT_EQ(list->GetItemCount(), 14);

    // By name, letter case ignored; the default system selected.
    QStringList names;
    for (int row = 0; row < list->GetItemCount(); ++row)
        names.append(list->GetItemText(row, 0));
    QStringList sorted = names;
    // The expected order is worked out from the listed names themselves, so the check holds
    // whichever systems the fixture saves. Ignoring case matters for "quillestra 1.x", which a
    // case-sensitive sort would put after "VSL".
    std::sort(sorted.begin(), sorted.end(), [](const QString &a, const QString &b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    EXPECT_EQ(names, sorted);
    EXPECT_EQ(list->GetItemText(list->GetNextSelectedItem(), 0), u"ANSI B11.0 (TR3) Two Factor"_s);

    // Images of list 11: 0 the default, 1 any other, plus 3 read-only, plus 6 locked.
    for (int row = 0; row < list->GetItemCount(); ++row) {
        const QString name = list->GetItemText(row, 0);
        SCOPED_TRACE(name.toStdString());
        // Neither marked system is the default, so both start from 1: read-only gives 1 + 3 = 4
        // and locked gives 1 + 6 = 7.
        const int expected = name == u"ANSI B11.0 (TR3) Two Factor"_s ? 0
            : name == u"IEC 62061"_s                                  ? 4
            : name == u"VSL"_s                                        ? 7
                                                                      : 1;
        EXPECT_EQ(list->GetItemImage(row), expected);
    }
    EXPECT_EQ(list->GetItemText(Row(list, u"IEC 62061"_s), 1), u"[4 x 5 x 15] x 5"_s);
    EXPECT_EQ(list->GetItemText(Row(list, u"VSL"_s), 1), u"[2] x 2"_s);
}

TEST_F(RiskModelsDlgTest, ButtonsFollowTheMarksOfTheSelectedSystem)
{
    CRiskModelsDlg dialog;
    dialog.EnsureInitialized();
    CListCtrlEx *list = List(dialog);
    QPushButton *setDefault = Button(dialog, CRiskModelsDlg::IDC_SET_DEFAULT);
    QPushButton *remove = Button(dialog, CRiskModelsDlg::IDC_DELETE);
    QPushButton *lock = Button(dialog, CRiskModelsDlg::IDC_LOCK);
    QPushButton *readOnly = Button(dialog, CRiskModelsDlg::IDC_READ_ONLY);

    // The default system can be neither set as default again nor deleted.
    EXPECT_FALSE(setDefault->isEnabled());
    EXPECT_FALSE(remove->isEnabled());

    Select(list, u"VSL"_s);
    EXPECT_TRUE(setDefault->isEnabled());
    EXPECT_TRUE(remove->isEnabled());
    EXPECT_EQ(lock->text(), u"Unloc&k..."_s);
    EXPECT_EQ(readOnly->text(), u"Clear &Read-only"_s);
    // A locked system shows the "Clear" caption but cannot be cleared here; it has to be unlocked
    // first. The system that is read-only without a lock, selected next, has the same caption with
    // the button enabled.
    EXPECT_FALSE(readOnly->isEnabled());

    Select(list, u"IEC 62061"_s);
    EXPECT_EQ(lock->text(), u"Loc&k..."_s);
    EXPECT_EQ(readOnly->text(), u"Clear &Read-only"_s);
    EXPECT_TRUE(readOnly->isEnabled());

    // Clearing read-only changes the file and the mark at once.
    readOnly->click();
    EXPECT_FALSE(IsLibraryFileReadOnly(Path(u"IEC 62061"_s)));
    // The image drops from 4 to 1 as the 3 for read-only goes away.
    EXPECT_EQ(list->GetItemImage(Row(list, u"IEC 62061"_s)), 1);
    EXPECT_EQ(readOnly->text(), u"Set &Read-only"_s);
}

TEST_F(RiskModelsDlgTest, SetDefaultChangesTheDefaultOnClose)
{
    // Both ways out of the dialog must store the new default, so Escape counts as closing and not
    // as cancelling.
    for (const bool byEscape : {false, true}) {
        SCOPED_TRACE(byEscape ? "Escape" : "Close");
        CRiskModelsDlg dialog;
        // exec blocks until the dialog closes, so the steps are queued first and run inside its
        // loop. The references they capture stay valid because exec returns before the locals go
        // out of scope.
        QTimer::singleShot(0, &dialog, [&] {
            CListCtrlEx *list = List(dialog);
            Select(list, u"Simple Risk Only"_s);
            // The answer has to be waiting before the click, because the click asks the question
            // and takes the answer before it returns.
            m_prompt->QueueAnswer(PromptButtons::IDYES);
            Button(dialog, CRiskModelsDlg::IDC_SET_DEFAULT)->click();
            EXPECT_EQ(list->GetItemImage(Row(list, u"Simple Risk Only"_s)), 0);
            EXPECT_EQ(list->GetItemImage(Row(list, u"ANSI B11.0 (TR3) Two Factor"_s)), 1);
            EXPECT_FALSE(Button(dialog, CRiskModelsDlg::IDC_SET_DEFAULT)->isEnabled());
            // Nothing is written before the dialog closes.
            EXPECT_EQ(m_settings.Store().GetText(SETTING_DEFAULT_RISK_MODEL), u"ANSI B11.0 (TR3) Two Factor.rmd"_s);
            if (byEscape)
                QTest::keyClick(list, Qt::Key_Escape);
            else
                Button(dialog, CRiskModelsDlg::IDC_CLOSE)->click();
        });
        dialog.exec();
        EXPECT_EQ(m_prompt->GetShown().value(0).text, LoadResString(IDS_RSS_CONFIRM_SET_DEFAULT));
        EXPECT_EQ(m_settings.Store().GetText(SETTING_DEFAULT_RISK_MODEL), u"Simple Risk Only.rmd"_s);
        EXPECT_EQ(GetRiskModelList().GetDefaultName(), u"Simple Risk Only.rmd"_s);
        // The second pass needs the first pass's starting state. With "Simple Risk Only" still the
        // default, its button would be disabled and no question would be asked. The shown prompts
        // are cleared too, so that value(0) is the prompt of the current pass.
        const QString original = u"ANSI B11.0 (TR3) Two Factor.rmd"_s;
        m_settings.Store().SetValue(SETTING_DEFAULT_RISK_MODEL, nullptr, &original);
        m_prompt->ClearShown();
    }
}

TEST_F(RiskModelsDlgTest, SetDefaultAnsweredNoKeepsTheDefault)
{
    CRiskModelsDlg dialog;
    dialog.EnsureInitialized();
    Select(List(dialog), u"VSL"_s);
    m_prompt->QueueAnswer(PromptButtons::IDNO);
    Button(dialog, CRiskModelsDlg::IDC_SET_DEFAULT)->click();
    // The refused system keeps image 7, its plain locked mark; as the default it would lose the 1
    // and show 6.
    EXPECT_EQ(dialog.GetDefaultFileName(), u"ANSI B11.0 (TR3) Two Factor.rmd"_s);
    EXPECT_EQ(List(dialog)->GetItemImage(Row(List(dialog), u"VSL"_s)), 7);
}

TEST_F(RiskModelsDlgTest, DeleteRemovesTheFileAndAsksAgainForALockedSystem)
{
    CRiskModelsDlg dialog;
    dialog.EnsureInitialized();
    CListCtrlEx *list = List(dialog);
    Select(list, u"VSL"_s);
    // The two answers belong to two questions: the usual one, answered yes, and the extra one for
    // a locked system, answered no. The second refusal alone must keep the file.
    m_prompt->QueueAnswer(PromptButtons::IDYES);
    m_prompt->QueueAnswer(PromptButtons::IDNO);
    Button(dialog, CRiskModelsDlg::IDC_DELETE)->click();
    EXPECT_TRUE(QFile::exists(Path(u"VSL"_s)));
    ASSERT_EQ(m_prompt->GetShown().size(), 2);
    EXPECT_EQ(m_prompt->GetShown()[1].text, LoadResString(IDS_RSS_CONFIRM_DELETE_LOCKED));

    // The row is noted before the delete, as it cannot be found afterwards. "VSL" sorts last of
    // 14, at row 13; with 13 rows left the expected selection is min(13, 12) = 12, the new last
    // row.
    const int position = Row(list, u"VSL"_s);
    m_prompt->QueueAnswer(PromptButtons::IDYES);
    m_prompt->QueueAnswer(PromptButtons::IDYES);
    Button(dialog, CRiskModelsDlg::IDC_DELETE)->click();
    EXPECT_FALSE(QFile::exists(Path(u"VSL"_s)));
    EXPECT_EQ(list->GetItemCount(), 13);
    EXPECT_EQ(Row(list, u"VSL"_s), -1);
    // The row that takes the deleted one's place is selected; after the last row, the new last one.
    EXPECT_EQ(list->GetNextSelectedItem(), std::min(position, list->GetItemCount() - 1));
    // The same rule away from the end: row 1 is deleted, the system from row 2 moves up, and it
    // must be both at row 1 and selected. Its name is taken before the delete, while it is still
    // at row 2.
    const QString next = list->GetItemText(2, 0);
    Select(list, list->GetItemText(1, 0));
    m_prompt->ClearShown();
    m_prompt->QueueAnswer(PromptButtons::IDYES);
    m_prompt->QueueAnswer(PromptButtons::IDYES);
    Button(dialog, CRiskModelsDlg::IDC_DELETE)->click();
    ASSERT_EQ(list->GetItemCount(), 12);
    EXPECT_EQ(list->GetNextSelectedItem(), 1);
    EXPECT_EQ(list->GetItemText(1, 0), next);
}

TEST_F(RiskModelsDlgTest, EditOpensTheEditorOnlyOnAWritableSystem)
{
    CRiskModelsDlg dialog;
    dialog.EnsureInitialized();
    CListCtrlEx *list = List(dialog);
    // The order of the names fixes the order of the prompts checked below: the locked system is
    // refused first, the read-only one second, each with its own text. The editor must not be
    // reached in either case.
    for (const QString &name : {u"VSL"_s, u"IEC 62061"_s}) {
        Select(list, name);
        Button(dialog, CRiskModelsDlg::IDC_EDIT)->click();
    }
    EXPECT_TRUE(m_editor.edited.isEmpty());
    ASSERT_EQ(m_prompt->GetShown().size(), 2);
    EXPECT_EQ(m_prompt->GetShown()[0].text, LoadResString(IDS_RSS_PROTECTED_LOCKED));
    EXPECT_EQ(m_prompt->GetShown()[1].text, LoadResString(IDS_RSS_PROTECTED_READ_ONLY));

    // The default system saved under a new name takes the default with it.
    Select(list, u"ANSI B11.0 (TR3) Two Factor"_s);
    m_editor.saveAs = u"Plant Two Factor"_s;
    // The recording editor reports a save but writes nothing, so this copy supplies the file the
    // save would have left. Without it the list would have no row to select under the new name.
    QFile::copy(Path(u"ANSI B11.0 (TR3) Two Factor"_s), Path(u"Plant Two Factor"_s));
    Button(dialog, CRiskModelsDlg::IDC_SPELLING)->click();
    // The suffix shows that the spelling button opened the same editor with its spelling flag set.
    EXPECT_EQ(m_editor.edited, QStringList{u"ANSI B11.0 (TR3) Two Factor (spelling)"_s});
    EXPECT_EQ(dialog.GetDefaultFileName(), u"Plant Two Factor.rmd"_s);
    EXPECT_EQ(list->GetItemText(list->GetNextSelectedItem(), 0), u"Plant Two Factor"_s);
    EXPECT_EQ(list->GetItemImage(list->GetNextSelectedItem()), 0);
}

TEST_F(RiskModelsDlgTest, DoubleClickBelowTheRowsEditsAndF5ReadsTheFolderAgain)
{
    CRiskModelsDlg dialog;
    dialog.resize(dialog.sizeHint());
    dialog.show();
    CListCtrlEx *list = List(dialog);
    Select(list, u"Simple Risk Only"_s);
    // The point lies 4 pixels above the lower edge of the list. This needs a dialog laid out at
    // its full size, hence the resize and show above, and the hit test confirms that no row
    // reaches down there.
    const QPoint below(40, list->viewport()->height() - 4);
    ASSERT_EQ(list->HitTest(below).row, -1);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, below);
    EXPECT_EQ(m_editor.edited, QStringList{u"Simple Risk Only"_s});

    // A file that appeared meanwhile shows after F5, with the selection kept.
    QFile::copy(Path(u"VSL"_s), Path(u"Added"_s));
    QTest::keyClick(list, Qt::Key_F5);
    EXPECT_EQ(list->GetItemCount(), 15);
    EXPECT_GE(Row(list, u"Added"_s), 0);
    EXPECT_EQ(list->GetItemText(list->GetNextSelectedItem(), 0), u"Simple Risk Only"_s);
    dialog.hide();
}

TEST_F(RiskModelsDlgTest, LockAndUnlockWriteTheFileAndTheMarks)
{
    CRiskModelsDlg dialog;
    dialog.EnsureInitialized();
    CListCtrlEx *list = List(dialog);
    QPushButton *lock = Button(dialog, CRiskModelsDlg::IDC_LOCK);
    Select(list, u"Simple Risk Only"_s);
    // The handler is registered before the click, because the click does not return until the lock
    // dialog has closed. Both fields need the same text for the lock to be accepted.
    OnNextModal<CLockChecklistDlg>([](CLockChecklistDlg *lockDialog) {
        FindControl<QLineEdit>(lockDialog, CRSSLockDlg::IDC_PASSWORD)->setText(u"press"_s);
        FindControl<QLineEdit>(lockDialog, CRSSLockDlg::IDC_CONFIRM)->setText(u"press"_s);
        lockDialog->accept();
    });
    lock->click();
    const SLibraryFileSecurity locked = ReadLibraryFileSecurity(Path(u"Simple Risk Only"_s));
    EXPECT_TRUE(locked.locked);
    // The password was typed as "press" but is stored in capitals. The unlock below types "Press"
    // and succeeds, so letter case does not matter when a password is entered.
    EXPECT_EQ(locked.password, u"PRESS"_s);
    EXPECT_EQ(list->GetItemImage(Row(list, u"Simple Risk Only"_s)), 7);
    EXPECT_EQ(lock->text(), u"Unloc&k..."_s);

    // Unlocked with "Clear Read-only" checked, the system is neither locked nor read-only.
    OnNextModal<CChecklistUnlockDlg>([](CChecklistUnlockDlg *unlock) {
        FindControl<QLineEdit>(unlock, CPasswordUnlockDlg::IDC_PASSWORD)->setText(u"Press"_s);
        unlock->accept();
    });
    lock->click();
    const SLibraryFileSecurity unlocked = ReadLibraryFileSecurity(Path(u"Simple Risk Only"_s));
    EXPECT_FALSE(unlocked.locked);
    EXPECT_FALSE(unlocked.readOnly);
    EXPECT_EQ(list->GetItemImage(Row(list, u"Simple Risk Only"_s)), 1);
    EXPECT_EQ(lock->text(), u"Loc&k..."_s);
}

// A user who lost the password holds Shift as the unlock dialog opens: technical support's reset
// unlocks the system as the password would.
TEST_F(RiskModelsDlgTest, ALostPasswordUnlocksThroughTechnicalSupport)
{
    const QString password = u"PRESS"_s;
    ASSERT_TRUE(WriteLibraryFileSecurity(Path(u"Simple Risk Only"_s), true, &password));
    CRiskModelsDlg dialog;
    dialog.show();
    // The dialog has to be on screen here, since the Shift helper works on its window handle,
    // which a dialog that was never shown may not have.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    CListCtrlEx *list = List(dialog);
    Select(list, u"Simple Risk Only"_s);
    QPushButton *lock = Button(dialog, CRiskModelsDlg::IDC_LOCK);
    ASSERT_EQ(lock->text(), u"Unloc&k..."_s);
    CShiftHeld shift(dialog.windowHandle());
    bool offered = false;
    // Shift must be down while the unlock dialog opens and up again before the response is typed,
    // so the handler releases it first.
    OnNextModal<CChecklistUnlockDlg>([&](CChecklistUnlockDlg *unlock) {
        shift.Release();
        auto *link = FindControl<QWidget>(unlock, CPasswordUnlockDlg::IDC_LOST_PASSWORD);
        offered = link && link->isVisible();
        // Without the link the unlock dialog is rejected, so that the outer click returns and the
        // test fails on "offered" instead of waiting in the modal loop.
        if (!offered)
            return unlock->reject();
        // A handler inside a handler: the link opens a second modal dialog on top of the first, so
        // its handler is registered before the link is clicked. The response is worked out from
        // the challenge that this very dialog shows.
        OnNextModal<CPasswordResetDlg>([](CPasswordResetDlg *reset) {
            QTest::keyClicks(FindControl<QLineEdit>(reset, CPasswordResetDlg::IDC_RESPONSE),
                ResetResponseFor(reset->GetChallenge()));
            reset->accept();
        });
        QTest::mouseClick(link, Qt::LeftButton);
    });
    lock->click();
    EXPECT_TRUE(offered);
    const SLibraryFileSecurity unlocked = ReadLibraryFileSecurity(Path(u"Simple Risk Only"_s));
    EXPECT_FALSE(unlocked.locked);
    EXPECT_FALSE(unlocked.readOnly);
    EXPECT_EQ(lock->text(), u"Loc&k..."_s);
    // The reset must go through without a message to the user.
    EXPECT_TRUE(m_prompt->GetShown().isEmpty());
    dialog.hide();
}

TEST_F(RiskModelsDlgTest, CreateNewAddsTheSystemFromTheSelectedTemplate)
{
    CRiskModelsDlg dialog;
    dialog.EnsureInitialized();
    CListCtrlEx *list = List(dialog);
    // The selection matters: the system selected here is the template the new one is made from,
    // and its layout shows up below as "[3 x 1] x 3".
    Select(list, u"Simple Risk Only"_s);
    OnNextModal<CCreateRSSDlg>([](CCreateRSSDlg *create) {
        QTest::keyClicks(FindControl<QLineEdit>(create, CCreateRSSDlg::IDC_NAME), u"Press line"_s);
        QTest::keyClicks(FindControl<QLineEdit>(create, CCreateRSSDlg::IDC_DESCRIPTION), u"For the press line"_s);
        FindControl<QCheckBox>(create, CCreateRSSDlg::IDC_MAKE_DEFAULT)->setChecked(true);
        create->accept();
    });
    Button(dialog, CRiskModelsDlg::IDC_CREATE)->click();
    // The file is loaded afresh, so the description is checked as it was saved and not as the
    // dialog holds it. LoadRmd returns 1 on success.
    CRiskModel created;
    ASSERT_EQ(created.LoadRmd(Path(u"Press line"_s)), 1);
    QString description;
    created.GetInfo(3, 1, 0, 0, &description);
    EXPECT_EQ(description, u"For the press line"_s);
    EXPECT_EQ(list->GetItemCount(), 15);
    EXPECT_EQ(list->GetItemText(list->GetNextSelectedItem(), 0), u"Press line"_s);
    EXPECT_EQ(list->GetItemText(list->GetNextSelectedItem(), 1), u"[3 x 1] x 3"_s);
    // Image 0 and the file name below both show that the checked box made the new system the
    // default.
    EXPECT_EQ(list->GetItemImage(list->GetNextSelectedItem()), 0);
    EXPECT_EQ(dialog.GetDefaultFileName(), u"Press line.rmd"_s);
}

TEST_F(RiskModelsDlgTest, ManageMenuRunsTheLibraryTransferOnTheSelectedSystem)
{
    // Takes the place of the real transfers, noting the command and the selected system. Returning
    // true reports that the library changed, which makes the dialog read its list again.
    class CRecordingTransfers final : public IRiskLibraryTransfers
    {
    public:
        bool Run(QWidget *, int command, const QString &selected, QString &) override
        {
            runs.append({command, selected});
            return true;
        }
        QList<std::pair<int, QString>> runs;
    } transfers;
    IRiskLibraryTransfers *previous = InstallRiskLibraryTransfers(&transfers);

    CRiskModelsDlg dialog;
    dialog.EnsureInitialized();
    Select(List(dialog), u"VSL"_s);
    QStringList offered;
    // DropMenu does not return while the menu is open, so the key press has to be queued before
    // it. The menu is found as the active popup.
    QTimer::singleShot(0, [&offered] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu) {
            ADD_FAILURE() << "no menu dropped";
            return;
        }
        for (QAction *action : menu->actions()) {
            if (!action->isSeparator())
                offered.append(action->text());
        }
        // The index counts separators, which the offered texts leave out. One separator stands
        // before Import, so Import is action 3 and Export, the fourth text, is action 4.
        menu->setActiveAction(menu->actions().value(4));
        QTest::keyClick(menu, Qt::Key_Return);
    });
    FindControl<CXPMenuButton>(&dialog, CRiskModelsDlg::IDC_MANAGE)->DropMenu();
    // Put back before the first ASSERT, which could leave the test early and with it a pointer to
    // the local recorder.
    InstallRiskLibraryTransfers(previous);

    EXPECT_EQ(offered, (QStringList{u"&Backup..."_s, u"&Restore..."_s, u"&Import..."_s, u"E&xport..."_s}));
    ASSERT_EQ(transfers.runs.size(), 1);
    EXPECT_EQ(transfers.runs[0].first, IRiskLibraryTransfers::EXPORT);
    EXPECT_EQ(transfers.runs[0].second, u"VSL"_s);
    // The library changed: the list is read again, keeping the selection.
    EXPECT_EQ(List(dialog)->GetItemText(List(dialog)->GetNextSelectedItem(), 0), u"VSL"_s);
}

TEST_F(RiskModelsDlgTest, ManageMenusImportOpensTheLibraryImportForRiskScoringSystems)
{
    CRiskModelsDlg dialog;
    dialog.EnsureInitialized();
    QString title;
    // Two handlers are waiting at once: the timer picks Import from the menu, and that opens the
    // dialog this one closes. No recorder is installed here, so the dialog that opens is the real
    // one.
    OnNextModal<CLibraryImportDlg>([&title](CLibraryImportDlg *import) {
        title = import->windowTitle();
        import->reject();
    });
    QTimer::singleShot(0, [] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu) {
            ADD_FAILURE() << "no menu dropped";
            return;
        }
        menu->setActiveAction(menu->actions().value(3));
        QTest::keyClick(menu, Qt::Key_Return);
    });
    FindControl<CXPMenuButton>(&dialog, CRiskModelsDlg::IDC_MANAGE)->DropMenu();
    EXPECT_EQ(title, u"Library Management - Import"_s);
}

} // namespace

// A click on the button asks for the operation in a dialog of its own, where DropMenu in the tests
// above drops a menu. The transfer dialog opens from inside the choice dialog's handler, so its
// handler is registered before Continue is pressed.
TEST_F(RiskModelsDlgTest, ManageButtonAsksForTheOperationAndOpensItsTransfer)
{
    CRiskModelsDlg dialog;
    dialog.EnsureInitialized();
    QString caption;
    QStringList systems;
    OnNextModal<CLibraryMgmtDlg>([&](CLibraryMgmtDlg *choice) {
        EXPECT_EQ(choice->windowTitle(), u"Library Management"_s);
        FindControl<QRadioButton>(choice, 1156)->click();
        OnNextModal<CLibraryTransferDlg>([&](CLibraryTransferDlg *transfer) {
            caption = transfer->windowTitle();
            auto *list = FindControl<CEmptyTextListCtrl>(transfer, CLibraryTransferDlg::IDC_RISK_SYSTEMS);
            // The rows may arrive after the dialog has opened, so the test waits up to five
            // seconds for them instead of reading a list that may still be empty.
            EXPECT_TRUE(QTest::qWaitFor([list] { return list->GetItemCount() > 0; }, 5000));
            for (int row = 0; row < list->GetItemCount(); ++row)
                systems.append(list->GetItemText(row, 0));
            transfer->reject();
        });
        FindControl<QPushButton>(choice, CLibraryMgmtDlg::IDC_CONTINUE)->click();
    });
    FindControl<CXPMenuButton>(&dialog, CRiskModelsDlg::IDC_MANAGE)->click();

    EXPECT_EQ(caption, u"Library Management - Export"_s);
    EXPECT_EQ(systems.size(), qsizetype(std::size(kBuiltInSystems)));
    EXPECT_TRUE(systems.contains(u"VSL"_s));
}

// The shared library's administrative password is remembered while one run of the dialog lasts: every
// transfer of that run is offered what the first was given, and the next run starts without it.
TEST_F(RiskModelsDlgTest, TheAdministrativePasswordIsKeptForOneRunOfTheDialog)
{
    // Notes the password each call is offered, then leaves "secret" in its place. The parameter is
    // a reference, so the next call shows whether the dialog kept what was written.
    class CPasswordTransfers final : public IRiskLibraryTransfers
    {
    public:
        bool Run(QWidget *, int, const QString &, QString &passwordCache) override
        {
            offered.append(passwordCache);
            passwordCache = u"secret"_s;
            return false;
        }
        QStringList offered;
    } transfers;
    IRiskLibraryTransfers *previous = InstallRiskLibraryTransfers(&transfers);
    for (int run = 0; run < 2; ++run) {
        // A new dialog for each run is the point of the test: the password must live in the dialog
        // and end with it.
        CRiskModelsDlg dialog;
        dialog.EnsureInitialized();
        for (int k = 0; k < 2; ++k) {
            QTimer::singleShot(0, [] {
                if (auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())) {
                    menu->setActiveAction(menu->actions().value(0));
                    QTest::keyClick(menu, Qt::Key_Return);
                } else {
                    ADD_FAILURE() << "no menu dropped";
                }
            });
            FindControl<CXPMenuButton>(&dialog, CRiskModelsDlg::IDC_MANAGE)->DropMenu();
        }
    }
    InstallRiskLibraryTransfers(previous);
    ASSERT_EQ(transfers.offered.size(), 4);
    // Call k of a run lands at index 2 * run + k, so 0 and 2 are first calls and see the
    // placeholder, while 1 and 3 see what the call before them left.
    EXPECT_EQ(transfers.offered[0], SharedLibPasswordPlaceholder());
    EXPECT_EQ(transfers.offered[1], u"secret"_s);
    EXPECT_EQ(transfers.offered[2], SharedLibPasswordPlaceholder()) << "a new run of the dialog asks again";
    EXPECT_EQ(transfers.offered[3], u"secret"_s);
}

// Systems with names and descriptions as long as they may be: the dialog, with a window manager's
// frame, still fits a 1024 x 768 screen beside a 64-pixel panel at its side, and the list scrolls to
// the columns it has no room for.
TEST_F(RiskModelsDlgTest, FitsASmallScreenBesideAPanelWhateverTheListHolds)
{
    // Wide letters at full length, 64 for the name and 128 for the description, push the columns
    // out as far as they will go.
    const QString name(64, u'W');
    CRiskModel model;
    ASSERT_TRUE(LoadRiskModelResource(model, 277, name));
    const QString description(128, u'M');
    constexpr int INFO_DESCRIPTION = 3;
    ASSERT_EQ(model.SetInfo(INFO_DESCRIPTION, 0, 0, &description, 0), 1);
    ASSERT_EQ(model.SaveRmd(Path(name)), 1);
    // The file was added after the fixture set up the catalog, so the systems are marked stale
    // once more before the dialog reads them.
    GetLibraryCatalog().SetRiskSystemsStale();
    CRiskModelsDlg dialog;
    dialog.EnsureInitialized();
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    ExpectFitsASmallScreenBesideAPanel(dialog);
    CListCtrlEx *list = List(dialog);
    ASSERT_GE(Row(list, name), 0);
    EXPECT_EQ(list->GetItemText(Row(list, name), 3), description);
    // A maximum above 0 means the columns are wider than the visible area and the rest can be
    // reached by scrolling. The width check after it makes sure that the name column was not
    // squeezed to fit instead.
    EXPECT_GT(list->horizontalScrollBar()->maximum(), 0) << "the long columns cannot be scrolled to";
    EXPECT_GE(list->columnWidth(0), list->fontMetrics().horizontalAdvance(name));
}

// A system or checklist takes its name from its file's name: after an import the user hears which of
// the imported names an analysis file cannot store whole, and only those.
TEST(LibraryImportNotice, NamesTheImportedNamesASaveWouldChange)
{
    CScopedScriptedPrompt prompt;
    QTemporaryDir source;
    QTemporaryDir library;
    QStringList chosen;
    // Names alone are compared, so the library files are created empty and the source files not at
    // all. One chosen file gets no counterpart in the library folder, and that absence is what
    // marks it as not imported.
    for (const QString &file : {u"Ocena Płock.rmd"_s, u"Plain.rmd"_s, u"Łódź.qvd"_s, u"Ωmega.rmd"_s}) {
        chosen.append(QDir(source.path()).filePath(file));
        if (!file.startsWith(u"Ω"_s)) // not imported
            QFile(QDir(library.path()).filePath(file)).open(QIODevice::WriteOnly);
    }
    CConvertTarget::TellNamesASaveChanges(chosen, library.path());
    ASSERT_EQ(prompt->GetShown().size(), 1);
    const QString text = prompt->GetShown().first().text;
    // One notice covers both kinds of file. The names appear without their extensions, one to a
    // line, in the order they were chosen.
    EXPECT_TRUE(text.contains(u"Ocena Płock\nŁódź"_s)) << text.toStdString();
    EXPECT_FALSE(text.contains(u"Plain"_s));
    EXPECT_FALSE(text.contains(u"Ωmega"_s)) << "a file that was not imported";

    // A name that is stored unchanged must bring up no notice, so the count stays at the 1 from
    // the first call.
    CConvertTarget::TellNamesASaveChanges({QDir(source.path()).filePath(u"Plain.rmd"_s)}, library.path());
    EXPECT_EQ(prompt->GetShown().size(), 1) << "nothing to tell";
}
