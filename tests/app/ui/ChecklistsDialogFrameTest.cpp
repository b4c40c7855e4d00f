/*
 * Runs the whole program on a small library of two checklists and checks what its Dynamic
 * Checklists dialog does to the active checklist, to the checklist files and to the users an
 * analysis offers. The fixture lays out the files and settings first and starts the program last;
 * its helpers then open an analysis, select a record and read the pane shown for it. A modal
 * dialog runs inside the call that opens it, so each test registers its dialog handler and queues
 * its prompt answers before triggering the command, and checks the results once that call has
 * returned.
 */
#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>

#include "app/AnalysisDocuments.h"
#include "app/ui/FrameCommands.h"
#include "app/ui/MainFrame.h"
#include "core/document/QuillestraDoc.h"
#include "core/records/AnalysisInfo.h"
#include "library/ActiveChecklist.h"
#include "library/DynamicChecklist.h"
#include "library/LibraryPaths.h"
#include "library/ui/AddEditItemDlg.h"
#include "library/ui/ChecklistPropertiesDlg.h"
#include "library/ui/DynamicChecklistsDlg.h"
#include "library/ui/ItemForm.h"
#include "platform/profile/Profile.h"
#include "tests/app/ui/ProgramTestBase.h"
#include "tests/support/FindControl.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/QtPrinters.h"
#include "ui/CheckListCtrl.h"
#include "ui/ListCtrlEx.h"
#include "ui/ObjectTreeCtrl.h"
#include "workspace/AnalysisPropertyPage.h"
#include "workspace/HazardsPane.h"
#include "workspace/QuillestraView.h"
#include "workspace/TaskUsersPane.h"
#include "workspace/UserTasksPane.h"

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int DYNAMIC_CHECKLISTS = 32878;
constexpr int SETTING_SYNC_CHECK = 30;

// Each test begins with Machinery active and Workshop beside it. Operator is expected from the
// first, Welder and Inspector from the second, so a user's name tells which checklist is in use.
class ChecklistsDialogFrameTest : public ProgramTestBase
{
protected:
    // The base class goes first, because the folder and the settings used below come from it.
    // Everything the program is to find at startup has to be written before Start.
    void SetUp() override
    {
        ProgramTestBase::SetUp();
        m_library = m_folder.filePath(u"Library"_s);
        // QFile::copy does not create missing folders, so the library folder must exist before the
        // copy below.
        ASSERT_TRUE(QDir().mkpath(m_library));
        // The tests rename and rewrite this checklist, so they work on a copy and leave the
        // fixture file as it is.
        ASSERT_TRUE(QFile::copy(
            QStringLiteral(QUILL_FIXTURES_DIR "/app/library/Machinery.qvd"), m_library + u"/Machinery.qvd"_s));
        // Another checklist of the library, with users of its own.
        const QString other = m_library + u"/Workshop.qvd"_s;
        ASSERT_TRUE(WriteProfileString(other, u"General"_s, u"Description"_s, u"Workshop checklist"_s));
        ASSERT_TRUE(WriteProfileString(other, u"Users"_s, u"User1"_s, u"Welder"_s));
        ASSERT_TRUE(WriteProfileString(other, u"Users"_s, u"User2"_s, u"Inspector"_s));
        const QString active = u"Machinery.qvd"_s;
        const int off = 0;
        // SetValue takes a pointer to a number or a pointer to a text, and the one not used is
        // null.
        m_settings.Store().SetValue(LibrarySettings::LOCAL_PATH, nullptr, &m_library);
        // The active checklist is stored as a file name with its extension, not as a path; the
        // tests compare the setting in that form.
        m_settings.Store().SetValue(LibrarySettings::ACTIVE_DICTIONARY, nullptr, &active);
        // The analysis below names no checklist of its own: nothing to ask when it opens.
        m_settings.Store().SetValue(SETTING_SYNC_CHECK, &off, nullptr);
        ASSERT_NO_FATAL_FAILURE(Start({u"-NoSplash"_s}));
    }

    // Needs an open analysis view: findChild gives null without one, and the result is
    // dereferenced at once.
    CAnalysisPropertyPage &Page() const
    {
        return Frame()->findChild<CQuillestraView *>(u"AnalysisView"_s)->GetSheet().GetAnalysisPage();
    }

    // The users the product's pane offers, after the analysis at path opened.
    QStringList OfferedUsers(const QString &path)
    {
        // The function returns a value, so gtest's ASSERT macros cannot be used here; a missing
        // pane is recorded as a failure and gives an empty list.
        EXPECT_TRUE(m_app->OpenDocumentFile(path));
        const CQuillestraDoc *doc = m_services->GetDocuments().GetDocument();
        // The pane follows the tree's current item, so the analysis is selected before the pane is
        // fetched.
        Page().GetTree().setCurrentIndex(Page().GetModel().IndexOf(doc->GetAnalysisInfo()));
        auto *pane = dynamic_cast<CTaskUsersPane *>(Page().GetDetailsPane());
        EXPECT_NE(pane, nullptr);
        QStringList users;
        if (!pane)
            return users;
        auto *list = FindControl<CCheckListCtrl>(pane, CTaskUsersPane::IDC_USERS);
        // Every row counts as offered, whether it is ticked or not.
        for (int row = 0; row < list->GetItemCount(); ++row)
            users << list->GetItemText(row, 0);
        return users;
    }

    void Select(const CQVInfo *item) const { Page().GetTree().setCurrentIndex(Page().GetModel().IndexOf(item)); }
    // Gives null when the pane shown is of another type, so a test can assert that the selection
    // led to the expected one. Call it after Select.
    template <typename Pane>
    Pane *ShownPane() const
    {
        return dynamic_cast<Pane *>(Page().GetDetailsPane());
    }
    // Runs the Add dialog that button opens and adds the entry named to the dynamic checklist.
    static void AddToChecklist(QWidget *pane, int button, const QString &name)
    {
        // The handler must be in place before the click at the end, which returns only when the
        // dialog has closed.
        OnNextModal<CAddEditItemDlg>([name](CAddEditItemDlg *dialog) {
            FindControl<QLineEdit>(dialog, ItemFormIds::IDC_NAME)->setText(name);
            FindControl<QRadioButton>(dialog, ItemFormIds::IDC_ADD_TO_CHECKLIST)->click();
            dialog->accept();
        });
        FindControl<QPushButton>(pane, button)->click();
    }
    // A file that cannot be opened reads as empty, so a search for an entry in it fails in the
    // test's own check.
    QByteArray ReadLibraryFile(const QString &name) const
    {
        QFile file(m_library + u'/' + name);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QString m_library;
};

} // namespace

// Library > Dynamic Checklists, Set Active on another checklist: the next analysis offers its entries.
TEST_F(ChecklistsDialogFrameTest, SettingAChecklistActiveChangesTheIdentifyPagesEntries)
{
    const QString path = WriteProductAnalysis();
    // The starting point: Operator is offered now, so its absence at the end shows that the
    // checklist really changed.
    EXPECT_TRUE(OfferedUsers(path).contains(u"Operator"_s));
    // The dialog asks to close the open analysis first.
    m_prompt->QueueAnswer(PromptButtons::IDYES);

    QString shownRows;
    OnNextModal<CDynamicChecklistsDlg>([&shownRows](CDynamicChecklistsDlg *dialog) {
        auto *list = FindControl<CListCtrlEx>(dialog, CDynamicChecklistsDlg::IDC_LIST);
        for (int row = 0; row < list->GetItemCount(); ++row)
            shownRows += list->GetItemText(row, 0) + u';';
        // Row 1 is Workshop, as the order of the collected rows confirms below.
        list->SetItemState(1, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        // "Are you sure...": Yes (queued below).
        FindControl<QPushButton>(dialog, CDynamicChecklistsDlg::IDC_SET_ACTIVE)->click();
        FindControl<QPushButton>(dialog, CDynamicChecklistsDlg::IDC_CLOSE)->click();
    });
    // Answers are queued in the order the questions come: the first closes the analysis, this one
    // confirms the change of checklist.
    m_prompt->QueueAnswer(PromptButtons::IDYES);
    QString menu;
    QAction *action = OpenMenuCommand(*Frame(), DYNAMIC_CHECKLISTS, &menu);
    ASSERT_TRUE(action);
    EXPECT_EQ(menu, u"&Library"_s);
    ASSERT_TRUE(action->isEnabled());
    action->trigger();

    EXPECT_EQ(shownRows, u"Machinery;Workshop;"_s);
    const auto &shown = m_prompt->GetShown();
    // Other prompts are recorded as well, so the message is looked for among all of them.
    EXPECT_TRUE(std::any_of(shown.begin(), shown.end(), [](const CScriptedPrompt::Shown &message) {
        return message.text.startsWith(u"The Dynamic Checklists dialog allows you"_s);
    }));
    EXPECT_EQ(m_settings.Store().GetText(LibrarySettings::ACTIVE_DICTIONARY), u"Workshop.qvd"_s);
    const QStringList users = OfferedUsers(path);
    EXPECT_TRUE(users.contains(u"Welder"_s)) << users.join(u", "_s).toStdString();
    EXPECT_TRUE(users.contains(u"Inspector"_s));
    EXPECT_FALSE(users.contains(u"Operator"_s));
}

// Entries added to the checklist on the Identify page are in its file when Library > Dynamic Checklists
// shows, and a rename there takes them along: no file of the old name comes back.
TEST_F(ChecklistsDialogFrameTest, TheChecklistIsSavedBeforeTheDialogAndARenameKeepsItsEntries)
{
    const QString path = WriteProductAnalysis();
    ASSERT_TRUE(m_app->OpenDocumentFile(path));
    const CQuillestraDoc *doc = m_services->GetDocuments().GetDocument();
    Select(doc->GetAnalysisInfo());
    ASSERT_NE(ShownPane<CTaskUsersPane>(), nullptr);
    // User, task and hazard are each added under the selected record, so every new record is found
    // by name and selected before the next one is added.
    AddToChecklist(ShownPane<CTaskUsersPane>(), CTaskUsersPane::IDC_ADD, u"Die setter"_s);
    const CQVInfo *user = doc->GetAnalysisInfo()->FindChildByName(u"Die setter"_s);
    ASSERT_NE(user, nullptr);
    Select(user);
    ASSERT_NE(ShownPane<CUserTasksPane>(), nullptr);
    AddToChecklist(ShownPane<CUserTasksPane>(), CUserTasksPane::IDC_ADD, u"Change the die"_s);
    const CQVInfo *task = user->FindChildByName(u"Change the die"_s);
    ASSERT_NE(task, nullptr);
    Select(task);
    auto *hazards = ShownPane<CHazardsPane>();
    ASSERT_NE(hazards, nullptr);
    hazards->SelectEntry(u"Crushing"_s, u"Mechanical"_s);
    AddToChecklist(hazards, CHazardsPane::IDC_ADD_HAZARD, u"Falling die"_s);
    Frame()->UpdateCommands();
    // A disabled QAction ignores trigger(), so the commands are updated just before.
    Frame()->GetCommand(FrameCommands::SAVE)->trigger();

    m_prompt->QueueAnswer(PromptButtons::IDYES); // close the analysis
    QByteArray fileWhenShown;
    OnNextModal<CDynamicChecklistsDlg>([this, &fileWhenShown](CDynamicChecklistsDlg *dialog) {
        // Read while the dialog is open and before the rename, so entries found here were saved
        // ahead of it.
        fileWhenShown = ReadLibraryFile(u"Machinery.qvd"_s);
        auto *list = FindControl<CListCtrlEx>(dialog, CDynamicChecklistsDlg::IDC_LIST);
        ASSERT_EQ(list->GetItemText(0, 0), u"Machinery"_s);
        list->SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        // A second modal dialog opens inside the first; its handler is registered here, before the
        // click on Properties.
        OnNextModal<CChecklistPropertiesDlg>([](CChecklistPropertiesDlg *properties) {
            // The name is typed without an extension; the setting and the file checked below are
            // "Machinery v3.qvd".
            FindControl<QLineEdit>(properties, CChecklistPropertiesDlg::IDC_NAME)->setText(u"Machinery v3"_s);
            properties->accept();
        });
        FindControl<QPushButton>(dialog, CDynamicChecklistsDlg::IDC_PROPERTIES)->click();
        FindControl<QPushButton>(dialog, CDynamicChecklistsDlg::IDC_CLOSE)->click();
    });
    QAction *action = OpenMenuCommand(*Frame(), DYNAMIC_CHECKLISTS);
    ASSERT_TRUE(action);
    action->trigger();

    const char *entries[] = {"Die setter", "Change the die", "Falling die"};
    for (const char *entry : entries)
        EXPECT_TRUE(fileWhenShown.contains(entry)) << entry << " was not saved before the dialog showed";
    EXPECT_EQ(m_settings.Store().GetText(LibrarySettings::ACTIVE_DICTIONARY), u"Machinery v3.qvd"_s);
    // The analysis opens with the renamed checklist, which has what the old file had.
    EXPECT_TRUE(OfferedUsers(path).contains(u"Die setter"_s));
    // Checked after the analysis has been reopened, so a write under the old name during that step
    // is caught too.
    EXPECT_FALSE(QFileInfo::exists(m_library + u"/Machinery.qvd"_s));
    const QByteArray renamed = ReadLibraryFile(u"Machinery v3.qvd"_s);
    for (const char *entry : entries)
        EXPECT_TRUE(renamed.contains(entry)) << entry;
}

// A checklist that cannot be saved is said so with the reason, its changes stay, and the dialog opens.
TEST_F(ChecklistsDialogFrameTest, AChecklistThatCannotBeSavedIsReportedBeforeTheDialog)
{
    // A reference to the checklist the program itself uses, so the unsaved change made here is the
    // one the command meets.
    CDynamicChecklist &active = GetActiveChecklist();
    ASSERT_TRUE(active.Load(3));
    ASSERT_GE(active.AddSubItem(ChecklistLists::USERS, QString(), u"Die setter"_s, false), 0);
    // The folder "gone" is never created, so saving must fail. The path is changed only after
    // Load, which still needs the real file.
    active.SetFilePath(m_folder.filePath(u"gone/Machinery.qvd"_s));
    bool shown = false;
    OnNextModal<CDynamicChecklistsDlg>([&shown](CDynamicChecklistsDlg *dialog) {
        shown = true;
        FindControl<QPushButton>(dialog, CDynamicChecklistsDlg::IDC_CLOSE)->click();
    });
    QAction *action = OpenMenuCommand(*Frame(), DYNAMIC_CHECKLISTS);
    ASSERT_TRUE(action);
    action->trigger();

    EXPECT_TRUE(shown);
    const auto &messages = m_prompt->GetShown();
    const auto saveFailed = std::find_if(messages.begin(), messages.end(), [](const CScriptedPrompt::Shown &message) {
        return message.text.startsWith(u"The changes to the active checklist could not be saved"_s);
    });
    // Must be fatal, because the iterator is dereferenced next.
    ASSERT_NE(saveFailed, messages.end());
    EXPECT_TRUE(saveFailed->text.contains(m_folder.filePath(u"gone/Machinery.qvd"_s))) << "the reason names the file";
    // The failed save must not mark the checklist as saved, or the added user would be lost
    // without notice.
    EXPECT_TRUE(active.HasChanges());
}
