/*
 * Runs the analysis information sheet as a modal dialog and works its Risk Scoring System tab from
 * inside. Run opens the sheet and calls the test's lambda once the event loop turns; the lambda
 * uses the buttons and lists and has to close the sheet with OK or Cancel, after which the test
 * looks at the analysis. The tab works on a copy of the system, so the tests compare the copy
 * while the sheet is open and the system, hazard levels and change notifications once it has
 * closed. Dialogs opened by a button get their handler before the click, as the click blocks until
 * they close.
 */
#include "analysisinfo/InfoTabRM.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <array>

#include "analysisinfo/InfoTabSheet.h"
#include "analysisinfo/SaveRiskSystemAsDlg.h"
#include "analysisinfo/SavingRiskSystemDlg.h"
#include "analysisinfo/StringIds.h"
#include "core/records/HazardInfo.h"
#include "core/records/ProductAnalysisInfo.h"
#include "core/records/TaskInfo.h"
#include "core/records/UserInfo.h"
#include "core/services/ChangeNotification.h"
#include "core/services/ScriptedPrompt.h"
#include "core/services/StringTable.h"
#include "core/settings/ScopedSettingsStore.h"
#include "core/settings/SettingsStore.h"
#include "library/LibraryPassword.h"
#include "library/ui/ChecklistUnlockDlg.h"
#include "library/ui/LockChecklistDlg.h"
#include "riskscoring/ui/RiskModelConvertDlg.h"
#include "riskscoring/ui/RiskModelEditDlg.h"
#include "tests/analysisinfo/RiskSystemFiles.h"
#include "tests/support/FindControl.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/TypeText.h"
#include "ui/ListCtrlOD.h"

using namespace Qt::Literals::StringLiterals;

namespace {

using Levels = std::array<qint32, 3>;

// A product analysis with one hazard under user and task, the analysis's system "Old" (three factors
// of 3, 4 and 5 levels), a library holding it and a two-factor "Two" (3 and 4 levels).
class InfoTabRMTest : public testing::Test
{
protected:
    // The records form a chain of analysis, user, task and hazard, each owned by the one above it;
    // the pointers AddChild returns are borrowed.
    InfoTabRMTest()
    {
        m_analysis.SetApplication(2);
        m_analysis.SetName(u"Press"_s);
        auto *user = m_analysis.AddChild(std::make_unique<CUserInfo>(u"Operator"_s, 0), false);
        auto *task = user->AddChild(std::make_unique<CTaskInfo>(u"Clean"_s, 0), false);
        m_hazard = static_cast<CHazardInfo *>(
            task->AddChild(std::make_unique<CHazardInfo>(u"Cut"_s, QString(), u"Mechanical"_s, 0), false));
        // The two sets differ in every factor, so a mix-up of initial and final levels, or of
        // neighbouring factors, shows in the comparisons.
        m_hazard->m_initialLevels = {2, 3, 4};
        m_hazard->m_finalLevels = {1, 2, 3};
        m_files.Load(m_system, u"Old"_s, {3, 4, 5});
        m_files.Write(u"Two"_s, {3, 4});
        const QString defaultFile = u"Two.rmd"_s;
        // Makes Two the library's default system, stored under its file name.
        GetSettingsStore().SetValue(104, nullptr, &defaultFile);
        // Registered last, so m_masks holds what the test causes and nothing from building the
        // records.
        RegisterChangeCallback(ChangeKinds::ALL, &RecordMask, &m_masks);
    }
    // Takes the same function and context as the registration. The destructor body runs before
    // m_masks is destroyed, so no notification can reach a list that is gone.
    ~InfoTabRMTest() override { UnregisterChangeCallback(ChangeKinds::ALL, &RecordMask, &m_masks); }

    // The callback is a plain function with a context pointer, and the context is the list to
    // append to.
    static void RecordMask(unsigned mask, void *context) { static_cast<QList<unsigned> *>(context)->append(mask); }

    // Runs the sheet on the Risk Scoring System tab (or startPage); act is called once it shows.
    int Run(const std::function<void(CInfoTabSheet &, CInfoTabRM &)> &act, int startPage = 5)
    {
        // A new sheet for each call, so a test may run it several times over the same system and
        // analysis.
        CInfoTabSheet sheet(nullptr, startPage);
        sheet.SetRiskSystem(&m_system, m_files.Folder());
        // A zero timer fires when the event loop next turns, which happens inside the modal call
        // below. Capturing sheet and act by reference works because Run does not return before the
        // sheet has closed. Without the tab the sheet is cancelled, as nothing else would end the
        // loop.
        QTimer::singleShot(0, &sheet, [&sheet, &act] {
            if (CInfoTabRM *tab = sheet.GetRiskSystemTab())
                act(sheet, *tab);
            else
                sheet.reject();
        });
        // Blocks until act has closed the sheet. The tests see 1 after OK and 2 after Cancel.
        return sheet.EditAnalysisInformation(m_analysis);
    }

    static QPushButton *Button(QWidget *tab, int id) { return FindControl<QPushButton>(tab, id); }
    static CListCtrlOD *List(QWidget *tab, int id) { return FindControl<CListCtrlOD>(tab, id); }

    // Selects the library row named name; false when there is none.
    static bool SelectLibraryRow(QWidget *tab, const QString &name)
    {
        // A list that is not found skips the loop and gives false, the same as a name that is not
        // there. The comparison is exact, case included.
        CListCtrlOD *list = List(tab, CInfoTabRM::IDC_LIBRARY_LIST);
        for (int row = 0; list && row < list->GetItemCount(); ++row) {
            // The first pair of flags is the new state and the second says which flags to change,
            // so the row becomes both selected and focused.
            if (list->GetItemText(row, 0) == name)
                return list->SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        }
        return false;
    }

    // The active list shows one system, with its name in the first column.
    static QString ActiveName(QWidget *tab) { return List(tab, CInfoTabRM::IDC_ACTIVE_LIST)->GetItemText(0, 0); }

    static void ClickOk(CInfoTabSheet &sheet) { FindControl<QPushButton>(&sheet, IDC_SHEET_OK)->click(); }

    CScopedSettingsStore m_settings;
    CScopedScriptedPrompt m_prompt;
    CRiskSystemFiles m_files;
    CRiskModel m_system;
    CProductAnalysisInfo m_analysis;
    // Owned by the tree in m_analysis and good for as long as that is.
    CHazardInfo *m_hazard = nullptr;
    // One entry for each change notification, in the order they arrive.
    QList<unsigned> m_masks;
};

// What is typed to unlock, whether the box that clears read-only stays checked, and whether the
// copy is read-only afterwards.
struct SLockCase
{
    const char *label;
    QString unlockTyped;
    bool clearReadOnly;
    bool readOnlyAfter;
};

// GoogleTest finds this by its parameter type and prints the label instead of the bytes of the
// struct.
void PrintTo(const SLockCase &c, std::ostream *os)
{
    *os << c.label;
}

// The fixture is built anew for each case, so no lock carries over from one to the next.
class InfoTabRMLockTest : public InfoTabRMTest, public testing::WithParamInterface<SLockCase>
{
};

// The password is set as abc and kept as ABC; both spellings have to unlock it, so case does not
// count.
const SLockCase kLockCases[] = {
    {"upper_case_clears_read_only", u"ABC"_s, true, false},
    {"lower_case_keeps_read_only", u"abc"_s, false, true},
};

} // namespace

TEST_P(InfoTabRMLockTest, LockingAndUnlockingTheWorkingCopy)
{
    const SLockCase &c = GetParam();
    const int result = Run([&c](CInfoTabSheet &sheet, CInfoTabRM &tab) {
        QPushButton *lock = Button(&tab, CInfoTabRM::IDC_LOCK);
        QPushButton *readOnly = Button(&tab, CInfoTabRM::IDC_READ_ONLY);
        EXPECT_EQ(lock->text(), LoadResString(IDS_LOCK));
        // The password goes in twice, alike in both fields, and the dialog is then accepted from
        // within its own loop.
        OnNextModal<CLockChecklistDlg>([](CLockChecklistDlg *dialog) {
            QTest::keyClicks(FindControl<QWidget>(dialog, CLockChecklistDlg::IDC_PASSWORD), u"abc"_s);
            QTest::keyClicks(FindControl<QWidget>(dialog, CLockChecklistDlg::IDC_CONFIRM), u"abc"_s);
            dialog->accept();
        });
        lock->click();
        // A reference, not a copy: the checks after unlocking read the same object in its new
        // state.
        const CRiskModel &copy = tab.GetWorkingCopy().Get();
        EXPECT_TRUE(copy.IsLocked() && copy.IsReadOnly()) << "locking makes it read-only too";
        // The stored form is encoded, so it is decoded before comparing.
        EXPECT_EQ(DecodeLibraryPassword(copy.GetStoredPassword()), u"ABC"_s) << "kept in upper case";
        EXPECT_EQ(lock->text(), LoadResString(IDS_UNLOCK));
        EXPECT_EQ(readOnly->text(), LoadResString(IDS_CLEAR_READ_ONLY));
        EXPECT_FALSE(readOnly->isEnabled()) << "read-only is cleared by unlocking only";

        // Set up after the first dialog has come and gone, so each handler meets the dialog meant
        // for it.
        OnNextModal<CChecklistUnlockDlg>([&c](CChecklistUnlockDlg *dialog) {
            QTest::keyClicks(FindControl<QWidget>(dialog, CChecklistUnlockDlg::IDC_PASSWORD), c.unlockTyped);
            auto *box = FindControl<QAbstractButton>(dialog, CChecklistUnlockDlg::IDC_CLEAR_READ_ONLY);
            // The box is checked to begin with: unlocking clears read-only unless the user says
            // otherwise.
            EXPECT_TRUE(box && box->isChecked() && box->isEnabled());
            if (box)
                box->setChecked(c.clearReadOnly);
            dialog->accept();
        });
        lock->click();
        EXPECT_FALSE(copy.IsLocked());
        // In the second case the box was unchecked, so the lock goes and read-only stays.
        EXPECT_EQ(copy.IsReadOnly(), c.readOnlyAfter);
        EXPECT_TRUE(copy.GetStoredPassword().isEmpty());
        EXPECT_EQ(lock->text(), LoadResString(IDS_LOCK));
        EXPECT_EQ(readOnly->text(), LoadResString(c.readOnlyAfter ? IDS_CLEAR_READ_ONLY : IDS_SET_READ_ONLY));
        // With the lock gone, read-only can be switched by its own button again.
        EXPECT_TRUE(readOnly->isEnabled());
        sheet.reject();
    });
    EXPECT_EQ(result, 2);
    EXPECT_FALSE(m_system.IsReadOnly() || m_system.IsLocked()) << "Cancel changes nothing";
    EXPECT_TRUE(m_masks.isEmpty());
}

// The label becomes part of the test's name, so it has to be unique and made of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, InfoTabRMLockTest, testing::ValuesIn(kLockCases), [](const auto &info) {
    return std::string(info.param.label);
});

// At the size the sheet opens with, every tab reads whole and the active system's row is not covered.
TEST_F(InfoTabRMTest, TheSheetOpensShowingEveryTabAndTheActiveRow)
{
    // Long enough to press on the width of the active list, which is what the scroll bar check
    // below is about.
    const QString longDescription = u"Severity, exposure and avoidance as the plant's safety board agreed them"_s;
    m_system.SetInfo(3, 0, 0, &longDescription, 0);
    Run([](CInfoTabSheet &sheet, CInfoTabRM &tab) {
        const QTabBar *tabs = sheet.findChild<QTabBar *>();
        ASSERT_NE(tabs, nullptr);
        // Run opens page 5 counting from 0, so there have to be at least six tabs.
        EXPECT_GE(tabs->count(), 6);
        for (int index = 0; index < tabs->count(); ++index) {
            const QRect shown = tabs->tabRect(index);
            // A tab scrolled out of the bar, or cut at its edge, would lie partly outside the
            // bar's rectangle.
            EXPECT_TRUE(tabs->rect().contains(shown)) << tabs->tabText(index).toStdString();
            // A tab narrower than its text would show it shortened.
            EXPECT_GE(shown.width(), tabs->fontMetrics().horizontalAdvance(tabs->tabText(index)))
                << tabs->tabText(index).toStdString();
        }
        CListCtrlOD *active = List(&tab, CInfoTabRM::IDC_ACTIVE_LIST);
        const QRect row = active->visualRect(active->model()->index(0, 0));
        EXPECT_TRUE(active->viewport()->rect().contains(row))
            << "row " << row.top() << "-" << row.bottom() << " in a viewport " << active->viewport()->height();
        EXPECT_FALSE(active->horizontalScrollBar()->isVisible()) << "a scroll bar over the one row";
        sheet.reject();
    });
}

TEST_F(InfoTabRMTest, AProtectedCopyRefusesSetActiveAndRevertRestoresItsButtons)
{
    Run([this](CInfoTabSheet &sheet, CInfoTabRM &tab) {
        Button(&tab, CInfoTabRM::IDC_READ_ONLY)->click();
        EXPECT_TRUE(tab.GetWorkingCopy().Get().IsReadOnly());
        EXPECT_TRUE(SelectLibraryRow(&tab, u"Two"_s));
        // No answer is queued: the refusal has to come before any question, as the one message
        // shown.
        Button(&tab, CInfoTabRM::IDC_SET_ACTIVE)->click();
        ASSERT_EQ(m_prompt->GetShown().size(), 1);
        EXPECT_EQ(m_prompt->GetShown().at(0).text, LoadResString(IDS_RISK_SYSTEM_READ_ONLY));
        EXPECT_EQ(ActiveName(&tab), u"Old"_s);
        // Nothing was replaced, so there is nothing to go back to.
        EXPECT_FALSE(Button(&tab, CInfoTabRM::IDC_REVERT)->isEnabled());
        m_prompt->ClearShown();
        Button(&tab, CInfoTabRM::IDC_EDIT)->click();
        ASSERT_EQ(m_prompt->GetShown().size(), 1) << "the editor does not open on a protected copy";
        EXPECT_EQ(m_prompt->GetShown().at(0).text, LoadResString(IDS_RISK_SYSTEM_READ_ONLY));
        sheet.reject();
    });
}

TEST_F(InfoTabRMTest, EditChangesTheWorkingCopyThatOkApplies)
{
    const int result = Run([this](CInfoTabSheet &sheet, CInfoTabRM &tab) {
        OnNextModal<CRiskModelEditDlg>([](CRiskModelEditDlg *editor) {
            CGridCore &grid = editor->Grid();
            // The change to the grid is made inside a transaction and takes effect as a whole on
            // commit.
            grid.BeginTrans();
            // The cell that holds the system's name, as the active row shows after saving.
            grid.SetValueRange(SGridRange::Cell(1, 2), u"Edited"_s);
            grid.CommitTrans();
            FindControl<QPushButton>(editor, CRiskModelEditDlg::IDC_SAVE)->click();
        });
        Button(&tab, CInfoTabRM::IDC_EDIT)->click();
        EXPECT_EQ(ActiveName(&tab), u"Edited"_s);
        EXPECT_EQ(m_system.GetName(), u"Old"_s) << "nothing reaches the analysis before OK";
        // Saving in the editor reaches the working copy alone; this click carries it on to the
        // analysis.
        ClickOk(sheet);
    });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(m_system.GetName(), u"Edited"_s);
}

TEST_F(InfoTabRMTest, OkWithoutShowingTheTabChangesNoSystem)
{
    // Starts on page 0, so OK is pressed while another tab is in front.
    const int result = Run([](CInfoTabSheet &sheet, CInfoTabRM &) { ClickOk(sheet); }, 0);
    EXPECT_EQ(result, 1);
    EXPECT_EQ(m_system.GetName(), u"Old"_s);
    EXPECT_EQ(m_hazard->m_initialLevels, (Levels{2, 3, 4}));
    // OK with nothing changed sends no notification either.
    EXPECT_TRUE(m_masks.isEmpty());
}

TEST_F(InfoTabRMTest, SetActiveAppliesOnOkOnly)
{
    // Cancel goes first because it has to leave the system and levels as they were, which gives
    // the OK round the same start. The other way round, the second pass would begin with Two
    // active.
    for (const bool ok : {false, true}) {
        SCOPED_TRACE(ok);
        m_masks.clear();
        const int result = Run([this, ok](CInfoTabSheet &sheet, CInfoTabRM &tab) {
            EXPECT_TRUE(SelectLibraryRow(&tab, u"Two"_s));
            // The question comes first and the conversion dialog after it, so both are prepared
            // before the click.
            m_prompt->QueueAnswer(PromptButtons::IDYES);
            OnNextModal<CRiskModelConvertDlg>([](CRiskModelConvertDlg *dialog) { dialog->accept(); });
            Button(&tab, CInfoTabRM::IDC_SET_ACTIVE)->click();
            EXPECT_EQ(ActiveName(&tab), u"Two"_s);
            // One entry for each factor of the new system, naming the old factor it takes its
            // levels from, counted from 1: Two's first factor reads Old's first and its second
            // reads Old's second.
            EXPECT_EQ(tab.GetWorkingCopy().GetMapping(), (QList<quint32>{1, 2}));
            EXPECT_TRUE(Button(&tab, CInfoTabRM::IDC_REVERT)->isEnabled());
            if (ok)
                ClickOk(sheet);
            else
                sheet.reject();
        });
        EXPECT_EQ(result, ok ? 1 : 2);
        EXPECT_EQ(m_system.GetName(), ok ? u"Two"_s : u"Old"_s);
        // Two has no third factor, so {2, 3, 4} becomes {2, 3, -1}, where -1 stands for no level.
        // After Cancel all three values remain.
        EXPECT_EQ(m_hazard->m_initialLevels, ok ? (Levels{2, 3, -1}) : (Levels{2, 3, 4}));
        EXPECT_EQ(m_hazard->m_finalLevels, ok ? (Levels{1, 2, -1}) : (Levels{1, 2, 3}));
        // One notification for the whole change, not one for each hazard or level.
        EXPECT_EQ(m_masks, ok ? QList<unsigned>{ChangeKinds::ANALYSIS_INFO} : QList<unsigned>{});
    }
}

TEST_F(InfoTabRMTest, AnEditWithoutSetActiveReplacesTheSystemAndKeepsTheLevels)
{
    Run([](CInfoTabSheet &sheet, CInfoTabRM &tab) {
        // Setting read-only changes the working copy without choosing another system, so there is
        // no mapping and no level to convert.
        Button(&tab, CInfoTabRM::IDC_READ_ONLY)->click();
        ClickOk(sheet);
    });
    EXPECT_TRUE(m_system.IsReadOnly());
    EXPECT_EQ(m_hazard->m_initialLevels, (Levels{2, 3, 4}));
    EXPECT_EQ(m_hazard->m_finalLevels, (Levels{1, 2, 3}));
    EXPECT_EQ(m_masks, QList<unsigned>{ChangeKinds::ANALYSIS_INFO});
}

TEST_F(InfoTabRMTest, SetActiveOnAFileThatNoLongerLoadsSaysWhyAndChangesNothing)
{
    Run([this](CInfoTabSheet &sheet, CInfoTabRM &tab) {
        EXPECT_TRUE(SelectLibraryRow(&tab, u"Two"_s));
        // Removed after the list was filled, so the row can still be chosen and the loading is
        // what fails.
        QFile::remove(m_files.Folder() + u"/Two.rmd"_s);
        m_prompt->QueueAnswer(PromptButtons::IDYES);
        Button(&tab, CInfoTabRM::IDC_SET_ACTIVE)->click();
        // The question first, then the message about the failure, which names the system.
        ASSERT_EQ(m_prompt->GetShown().size(), 2);
        EXPECT_TRUE(m_prompt->GetShown().at(1).text.contains(u"Two"_s));
        EXPECT_EQ(ActiveName(&tab), u"Old"_s);
        // An empty mapping means no conversion is pending, so the OK below leaves the levels
        // alone.
        EXPECT_TRUE(tab.GetWorkingCopy().GetMapping().isEmpty());
        EXPECT_FALSE(Button(&tab, CInfoTabRM::IDC_REVERT)->isEnabled());
        ClickOk(sheet);
    });
    EXPECT_EQ(m_system.GetName(), u"Old"_s);
    EXPECT_TRUE(m_masks.isEmpty());
}

TEST_F(InfoTabRMTest, TheDefaultSystemCannotBeDeleted)
{
    Run([this](CInfoTabSheet &sheet, CInfoTabRM &tab) {
        QPushButton *remove = Button(&tab, CInfoTabRM::IDC_DELETE);
        CListCtrlOD *library = List(&tab, CInfoTabRM::IDC_LIBRARY_LIST);
        // The fixture's setting made Two the default, and the tab opens with its row selected.
        EXPECT_EQ(library->GetItemText(library->GetNextSelectedItem(), 0), u"Two"_s) << "the default is selected";
        EXPECT_FALSE(remove->isEnabled());
        EXPECT_TRUE(SelectLibraryRow(&tab, u"Old"_s));
        EXPECT_TRUE(remove->isEnabled());
        // Deleting asks first; the file goes after Yes.
        m_prompt->QueueAnswer(PromptButtons::IDYES);
        remove->click();
        EXPECT_FALSE(QFile::exists(m_files.Folder() + u"/Old.rmd"_s));
        EXPECT_EQ(library->GetItemCount(), 1);
        EXPECT_EQ(library->GetNextSelectedItem(), 0) << "the row now at that place, the last";
        // The row left is the default, so the button goes off again with the selection.
        EXPECT_FALSE(remove->isEnabled());
        sheet.reject();
    });
}

namespace {

// The choice made in the dialog that comes up when the library already has the name; NotAsked
// expects no dialog at all.
enum class Answer
{
    NotAsked,
    Overwrite,
    SaveAs,
    Cancel,
};

// libraryHasTheName decides whether a file of that name exists before saving. Where savedAs and
// typed differ, the name field itself has left out characters.
struct SSaveCase
{
    const char *label;
    bool libraryHasTheName;
    Answer answer;
    QString savedAs; // the library system written, empty when none
    QString typed; // the name typed into Save As
};

void PrintTo(const SSaveCase &c, std::ostream *os)
{
    *os << c.label;
}

// Every case starts from the fixture's fresh library, so files written by one do not meet the
// next.
class InfoTabRMSaveTest : public InfoTabRMTest, public testing::WithParamInterface<SSaveCase>
{
};

// In the fourth case the field drops the letter ł, so typing Ocena Płock leaves Ocena Pock as both
// the file's name and the name inside it.
const SSaveCase kSaveCases[] = {
    {"a_new_name_is_written_without_asking", false, Answer::NotAsked, u"Old"_s, QString()},
    {"overwrite", true, Answer::Overwrite, u"Old"_s, QString()},
    {"save_as_a_new_name", true, Answer::SaveAs, u"Old copy"_s, u"Old copy"_s},
    // The file's name and the name saved inside it agree: the name keeps to what the file can store.
    {"save_as_a_name_the_file_cannot_store", true, Answer::SaveAs, u"Ocena Pock"_s, u"Ocena Płock"_s},
    {"cancel", true, Answer::Cancel, QString(), QString()},
};

} // namespace

TEST_P(InfoTabRMSaveTest, SaveWritesTheWorkingCopyIntoTheLibrary)
{
    const SSaveCase &c = GetParam();
    const QString oldPath = m_files.Folder() + u"/Old.rmd"_s;
    // It has one factor where the working copy has three, so the number of factors tells later
    // which of the two the file holds.
    if (c.libraryHasTheName)
        m_files.Write(u"Old"_s, {2}); // another system under the name
    else
        QFile::remove(oldPath);
    Run([&c](CInfoTabSheet &sheet, CInfoTabRM &tab) {
        bool asked = false;
        if (c.answer != Answer::NotAsked) {
            OnNextModal<QDialog>([&c, &asked](QDialog *dialog) {
                asked = true;
                // The last choice, 2, is the id of Cancel.
                const int id = c.answer == Answer::Overwrite ? CSavingRiskSystemDlg::IDC_OVERWRITE
                    : c.answer == Answer::SaveAs             ? CSavingRiskSystemDlg::IDC_SAVE_AS
                                                             : 2;
                if (c.answer == Answer::SaveAs) {
                    // Prepared inside the first handler and before its button is clicked, because
                    // that click opens the name dialog while the first is still being handled.
                    OnNextModal<QDialog>([&c](QDialog *nameDialog) {
                        auto *edit = FindControl<QLineEdit>(nameDialog, CSaveRiskSystemAsDlg::IDC_NAME);
                        EXPECT_EQ(edit ? edit->text() : QString(), u"Old"_s);
                        if (edit) {
                            edit->selectAll();
                            // Replaces the selected text, so the field ends up holding the typed
                            // name alone.
                            TypeText(edit, c.typed);
                            EXPECT_EQ(edit->text(), c.savedAs);
                        }
                        FindControl<QPushButton>(nameDialog, 1)->click();
                    });
                }
                // Comes last in the handler: it closes this dialog or leads on to the name dialog.
                FindControl<QPushButton>(dialog, id)->click();
            });
        }
        Button(&tab, CInfoTabRM::IDC_SAVE)->click();
        EXPECT_EQ(asked, c.answer != Answer::NotAsked);
        EXPECT_EQ(ActiveName(&tab), u"Old"_s) << "the working copy keeps its name";
        if (!c.savedAs.isEmpty()) {
            CListCtrlOD *library = List(&tab, CInfoTabRM::IDC_LIBRARY_LIST);
            // The library selects the system just written, under the name it got.
            EXPECT_EQ(library->GetItemText(library->GetNextSelectedItem(), 0), c.savedAs);
        }
        sheet.reject();
    });
    if (c.savedAs.isEmpty()) {
        // For Cancel, Old.rmd still has to be the one-factor system written above.
        CRiskModel kept(oldPath);
        EXPECT_EQ(kept.GetInfo(1, 1, 0, 0, nullptr), 1) << "nothing written";
        return;
    }
    CRiskModel saved(m_files.Folder() + u"/"_s + c.savedAs + u".rmd"_s);
    // Three factors: the working copy was written, also where it replaced the one-factor file.
    EXPECT_EQ(saved.GetInfo(1, 1, 0, 0, nullptr), 3);
    EXPECT_EQ(saved.GetName(), c.savedAs) << "a library file is named after its file";
    EXPECT_EQ(m_system.GetName(), u"Old"_s);
    if (!c.typed.isEmpty()) {
        // When the field shortened the name, no file may exist under the name as it was typed.
        EXPECT_FALSE(QFile::exists(m_files.Folder() + u"/"_s + c.typed + u".rmd"_s) && c.typed != c.savedAs);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, InfoTabRMSaveTest, testing::ValuesIn(kSaveCases), [](const auto &info) {
    return std::string(info.param.label);
});

TEST_F(InfoTabRMTest, SaveAsRefusesFileNameCharactersAndTakenNames)
{
    m_files.Write(u"Other"_s, {3});
    CSaveRiskSystemAsDlg dialog(m_files.Folder(), u"Old"_s);
    // Shown without a modal loop, so the test can type and click from the outside, step by step.
    dialog.show();
    auto *edit = FindControl<QLineEdit>(&dialog, CSaveRiskSystemAsDlg::IDC_NAME);
    auto *ok = FindControl<QPushButton>(&dialog, 1);
    ASSERT_TRUE(edit && ok);
    // In the middle of the text, so that a cursor thrown to the end by the refused character would
    // be noticed.
    edit->setCursorPosition(1);
    QTest::keyClick(edit, Qt::Key_Question);
    EXPECT_EQ(edit->text(), u"Old"_s);
    EXPECT_EQ(edit->cursorPosition(), 1);
    edit->selectAll();
    // An empty name cannot be accepted, and the button says so before any click.
    QTest::keyClick(edit, Qt::Key_Delete);
    EXPECT_FALSE(ok->isEnabled());
    // A name no file may have is refused for what it is, not as one the library has.
    QTest::keyClicks(edit, u".x"_s);
    ok->click();
    EXPECT_TRUE(dialog.isVisible());
    ASSERT_EQ(m_prompt->GetShown().size(), 1);
    EXPECT_TRUE(m_prompt->GetShown().at(0).text.startsWith(u"'.x' cannot name a risk scoring system"_s))
        << m_prompt->GetShown().at(0).text.toStdString();
    EXPECT_TRUE(m_prompt->GetShown().at(0).text.contains(u"begin with a period"_s));
    EXPECT_EQ(edit->selectedText(), u".x"_s) << "selected to be typed over";

    // Typing replaces the selected .x. The library has Other, so OTHER passes as a file name but
    // is refused as taken: names are compared ignoring case.
    QTest::keyClicks(edit, u"OTHER"_s);
    EXPECT_TRUE(ok->isEnabled());
    ok->click();
    EXPECT_TRUE(dialog.isVisible()) << "a name the library has stays open";
    ASSERT_EQ(m_prompt->GetShown().size(), 2);
    EXPECT_TRUE(m_prompt->GetShown().at(1).text.startsWith(u"A risk scoring system with this name"_s));
}

TEST_F(InfoTabRMTest, LibraryFilesAreFoundIgnoringCase)
{
    // Both the name and the extension change case, while the setting still says Two.rmd.
    ASSERT_TRUE(QFile::rename(m_files.Folder() + u"/Two.rmd"_s, m_files.Folder() + u"/tWo.RMD"_s));
    Run([this](CInfoTabSheet &sheet, CInfoTabRM &tab) {
        CListCtrlOD *library = List(&tab, CInfoTabRM::IDC_LIBRARY_LIST);
        EXPECT_EQ(library->GetItemText(library->GetNextSelectedItem(), 0), u"tWo"_s) << "still the default";
        EXPECT_FALSE(Button(&tab, CInfoTabRM::IDC_DELETE)->isEnabled());
        m_prompt->QueueAnswer(PromptButtons::IDYES);
        OnNextModal<CRiskModelConvertDlg>([](CRiskModelConvertDlg *dialog) { dialog->accept(); });
        Button(&tab, CInfoTabRM::IDC_SET_ACTIVE)->click();
        EXPECT_EQ(m_prompt->GetShown().size(), 1) << "only the question, no failure";
        // Two factors: the file was found and loaded under its changed name.
        EXPECT_EQ(tab.GetWorkingCopy().Get().GetInfo(1, 1, 0, 0, nullptr), 2);
        sheet.reject();
    });
}

TEST_F(InfoTabRMTest, AFactorConvertedToNoneIsCleared)
{
    Run([this](CInfoTabSheet &sheet, CInfoTabRM &tab) {
        EXPECT_TRUE(SelectLibraryRow(&tab, u"Two"_s));
        m_prompt->QueueAnswer(PromptButtons::IDYES);
        OnNextModal<CRiskModelConvertDlg>([](CRiskModelConvertDlg *dialog) {
            // The first entry stands for no source factor, so the new first factor starts without
            // levels.
            FindControl<QComboBox>(dialog, CRiskModelConvertDlg::IDC_SOURCE_FIRST)->setCurrentIndex(0);
            dialog->accept();
        });
        Button(&tab, CInfoTabRM::IDC_SET_ACTIVE)->click();
        // 0 marks the factor without a source; the second still reads from Old's second.
        EXPECT_EQ(tab.GetWorkingCopy().GetMapping(), (QList<quint32>{0, 2}));
        ClickOk(sheet);
    });
    // From {2, 3, 4}: the first is cleared for want of a source, 3 is kept and the third factor no
    // longer exists.
    EXPECT_EQ(m_hazard->m_initialLevels, (Levels{-1, 3, -1}));
    EXPECT_EQ(m_hazard->m_finalLevels, (Levels{-1, 2, -1}));
}

TEST_F(InfoTabRMTest, ANameThatIsNoFileNameIsAskedFor)
{
    // A name with path parts in it, which would lead out of the library folder if used as it is.
    m_system.SetName(u"../Line 2"_s);
    Run([](CInfoTabSheet &sheet, CInfoTabRM &tab) {
        // A value no field would hold, so a dialog that did not come up can be told from one that
        // came up empty.
        QString offered = u"not asked"_s;
        OnNextModal<QDialog>([&offered](QDialog *dialog) {
            auto *edit = FindControl<QLineEdit>(dialog, CSaveRiskSystemAsDlg::IDC_NAME);
            offered = edit ? edit->text() : QString();
            if (edit)
                QTest::keyClicks(edit, u"Line 2"_s);
            dialog->accept();
        });
        Button(&tab, CInfoTabRM::IDC_SAVE)->click();
        EXPECT_EQ(offered, QString()) << "the name is not offered as it stands";
        sheet.reject();
    });
    EXPECT_TRUE(QFile::exists(m_files.Folder() + u"/Line 2.rmd"_s));
    // The folder above the library must not receive the file.
    EXPECT_FALSE(QFile::exists(m_files.Folder() + u"/../Line 2.rmd"_s));
}
