#include <QAction>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>

#include "app/AnalysisDocuments.h"
#include "app/ui/MainFrame.h"
#include "core/document/QuillestraDoc.h"
#include "core/records/AnalysisInfo.h"
#include "library/ActiveChecklist.h"
#include "library/DynamicChecklist.h"
#include "library/LibraryPaths.h"
#include "library/ui/DynamicChecklistsDlg.h"
#include "platform/profile/Profile.h"
#include "tests/app/ui/ProgramTestBase.h"
#include "tests/support/FindControl.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/QtPrinters.h"
#include "ui/CheckListCtrl.h"
#include "ui/ListCtrlEx.h"
#include "ui/ObjectTreeCtrl.h"
#include "workspace/AnalysisPropertyPage.h"
#include "workspace/QuillestraView.h"
#include "workspace/TaskUsersPane.h"

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int DYNAMIC_CHECKLISTS = 32878;
constexpr int SETTING_SYNC_CHECK = 30;

class ChecklistsDialogFrameTest : public ProgramTestBase
{
protected:
    void SetUp() override
    {
        ProgramTestBase::SetUp();
        m_library = m_folder.filePath(u"Library"_s);
        ASSERT_TRUE(QDir().mkpath(m_library));
        ASSERT_TRUE(QFile::copy(
            QStringLiteral(QUILL_FIXTURES_DIR "/app/library/Machinery.qvd"), m_library + u"/Machinery.qvd"_s));
        // Another checklist of the library, with users of its own.
        const QString other = m_library + u"/Workshop.qvd"_s;
        ASSERT_TRUE(WriteProfileString(other, u"General"_s, u"Description"_s, u"Workshop checklist"_s));
        ASSERT_TRUE(WriteProfileString(other, u"Users"_s, u"User1"_s, u"Welder"_s));
        ASSERT_TRUE(WriteProfileString(other, u"Users"_s, u"User2"_s, u"Inspector"_s));
        const QString active = u"Machinery.qvd"_s;
        const int off = 0;
        m_settings.Store().SetValue(LibrarySettings::LOCAL_PATH, nullptr, &m_library);
        m_settings.Store().SetValue(LibrarySettings::ACTIVE_DICTIONARY, nullptr, &active);
        // The analysis below names no checklist of its own: nothing to ask when it opens.
        m_settings.Store().SetValue(SETTING_SYNC_CHECK, &off, nullptr);
        ASSERT_NO_FATAL_FAILURE(Start({u"-NoSplash"_s}));
    }

    CAnalysisPropertyPage &Page() const
    {
        return Frame()->findChild<CQuillestraView *>(u"AnalysisView"_s)->GetSheet().GetAnalysisPage();
    }

    // The users the product's pane offers, after the analysis at path opened.
    QStringList OfferedUsers(const QString &path)
    {
        EXPECT_TRUE(m_app->OpenDocumentFile(path));
        const CQuillestraDoc *doc = m_services->GetDocuments().GetDocument();
        Page().GetTree().setCurrentIndex(Page().GetModel().IndexOf(doc->GetAnalysisInfo()));
        auto *pane = dynamic_cast<CTaskUsersPane *>(Page().GetDetailsPane());
        EXPECT_NE(pane, nullptr);
        QStringList users;
        if (!pane)
            return users;
        auto *list = FindControl<CCheckListCtrl>(pane, CTaskUsersPane::IDC_USERS);
        for (int row = 0; row < list->GetItemCount(); ++row)
            users << list->GetItemText(row, 0);
        return users;
    }

    QString m_library;
};

} // namespace

// Library > Dynamic Checklists, Set Active on another checklist: the next analysis offers its entries.
TEST_F(ChecklistsDialogFrameTest, SettingAChecklistActiveChangesTheIdentifyPagesEntries)
{
    const QString path = WriteProductAnalysis();
    EXPECT_TRUE(OfferedUsers(path).contains(u"Operator"_s));
    // The dialog asks to close the open analysis first.
    m_prompt->QueueAnswer(PromptButtons::IDYES);

    QString shownRows;
    OnNextModal<CDynamicChecklistsDlg>([&shownRows](CDynamicChecklistsDlg *dialog) {
        auto *list = FindControl<CListCtrlEx>(dialog, CDynamicChecklistsDlg::IDC_LIST);
        for (int row = 0; row < list->GetItemCount(); ++row)
            shownRows += list->GetItemText(row, 0) + u';';
        list->SetItemState(1, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        // "Are you sure...": Yes (queued below).
        FindControl<QPushButton>(dialog, CDynamicChecklistsDlg::IDC_SET_ACTIVE)->click();
        FindControl<QPushButton>(dialog, CDynamicChecklistsDlg::IDC_CLOSE)->click();
    });
    m_prompt->QueueAnswer(PromptButtons::IDYES);
    QString menu;
    QAction *action = OpenMenuCommand(*Frame(), DYNAMIC_CHECKLISTS, &menu);
    ASSERT_TRUE(action);
    EXPECT_EQ(menu, u"&Library"_s);
    ASSERT_TRUE(action->isEnabled());
    action->trigger();

    EXPECT_EQ(shownRows, u"Machinery;Workshop;"_s);
    const auto &shown = m_prompt->GetShown();
    EXPECT_TRUE(std::any_of(shown.begin(), shown.end(), [](const CScriptedPrompt::Shown &message) {
        return message.text.startsWith(u"The Dynamic Checklists dialog allows you"_s);
    }));
    EXPECT_EQ(m_settings.Store().GetText(LibrarySettings::ACTIVE_DICTIONARY), u"Workshop.qvd"_s);
    const QStringList users = OfferedUsers(path);
    EXPECT_TRUE(users.contains(u"Welder"_s)) << users.join(u", "_s).toStdString();
    EXPECT_TRUE(users.contains(u"Inspector"_s));
    EXPECT_FALSE(users.contains(u"Operator"_s));
}
