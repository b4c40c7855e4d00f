#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "core/services/Prompt.h"
#include "core/settings/SettingsStore.h"
#include "library/ui/ConfirmDeleteCategoryDlg.h"
#include "library/ui/ConfirmDeleteDlg.h"
#include "library/ui/ConfirmFileUpdateDlg.h"
#include "library/ui/ConfirmItemReplaceDlg.h"
#include "library/ui/ConfirmLockedOverwriteDlg.h"
#include "library/ui/QtChecklistDialogs.h"
#include "tests/library/LibraryTestSupport.h"
#include "tests/support/FindControl.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/QtPrinters.h"

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr unsigned IDS_HAZARD = 154;
constexpr int SETTING_CONFIRM_LOCKED_REPLACE = 82;

// The active checklist is read-only, so every change of it asks the (scripted) library dialogs.
class ConfirmationDialogs : public LibraryTest
{
protected:
    ConfirmationDialogs() { LoadProtectedChecklist(); }

    CScriptedChecklistDialogs m_dialogs;
};

} // namespace

TEST_F(ConfirmationDialogs, DeleteDialogsOfferTheChoicesTheEntryAllows)
{
    struct Case
    {
        const char *label;
        bool temporary, hidden, permanentOnly;
        QString firstRadio;
        bool firstEnabled, analysisShown, analysisEnabled;
    } const cases[] = {
        {"permanent", false, false, false, u"&Delete item from dynamic checklist"_s, true, true, true},
        {"hidden", false, true, false, u"&Delete item from dynamic checklist"_s, true, true, false},
        {"temporary", true, false, false, u"Delete item permanently"_s, false, false, false},
        {"permanent_only", false, false, true, u"Delete item permanently"_s, false, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        CConfirmDeleteDlg dlg(IDS_HAZARD, u"<b>Crushing</b>"_s, c.temporary, c.hidden);
        dlg.SetPermanentOnly(c.permanentOnly);
        dlg.show();
        EXPECT_EQ(dlg.windowTitle(), u"Delete Hazard"_s);
        auto *question = FindControl<QLabel>(&dlg, CConfirmDeleteBase::IDC_QUESTION);
        EXPECT_EQ(question->text(), u"Are you sure you want to delete '<b>Crushing</b>'?"_s);
        EXPECT_EQ(question->textFormat(), Qt::PlainText) << "a name from a file is never read as markup";
        auto *first = FindControl<QRadioButton>(&dlg, CConfirmDeleteDlg::IDC_FROM_CHECKLIST);
        auto *analysis = FindControl<QRadioButton>(&dlg, CConfirmDeleteBase::IDC_ANALYSIS_ONLY);
        EXPECT_EQ(first->text(), c.firstRadio);
        EXPECT_TRUE(first->isChecked());
        EXPECT_EQ(first->isEnabled(), c.firstEnabled);
        EXPECT_EQ(analysis->isVisible(), c.analysisShown);
        EXPECT_EQ(analysis->isEnabled(), c.analysisEnabled);
    }
}

TEST_F(ConfirmationDialogs, OnlyDeletingAPermanentEntryFromTheChecklistNeedsAnEditableChecklist)
{
    struct Case
    {
        const char *label;
        bool temporary;
        bool analysisOnly;
        int asked;
        bool closes;
    } const cases[] = {
        {"temporary", true, false, 0, true},
        {"analysis_only", false, true, 0, true},
        {"from_checklist_cancelled", false, false, 1, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        m_dialogs.asked = 0;
        CConfirmDeleteCategoryDlg dlg(u"Mechanical"_s, c.temporary, false);
        dlg.show();
        if (c.analysisOnly)
            FindControl<QRadioButton>(&dlg, CConfirmDeleteBase::IDC_ANALYSIS_ONLY)->setChecked(true);
        dlg.accept();
        EXPECT_EQ(m_dialogs.asked, c.asked);
        EXPECT_EQ(dlg.isVisible(), !c.closes);
        if (c.closes) {
            EXPECT_EQ(dlg.GetChoice(), c.analysisOnly ? 0 : 1);
        }
    }
}

TEST_F(ConfirmationDialogs, ItemReplaceEndsWithTheButtonsOwnNumber)
{
    for (const int id :
        {PromptButtons::IDYES, CConfirmItemReplaceDlg::IDC_YES_TO_ALL, PromptButtons::IDNO, PromptButtons::IDCANCEL}) {
        SCOPED_TRACE(id);
        CConfirmItemReplaceDlg dlg(u"User 'Operator' already has a Task named 'Load'.  Do you want to replace it?"_s);
        QTimer::singleShot(0, &dlg, [&dlg, id] { FindControl<QPushButton>(&dlg, id)->click(); });
        EXPECT_EQ(dlg.exec(), id);
    }
    CConfirmItemReplaceDlg dlg(u"text"_s);
    EXPECT_EQ(FindControl<QLabel>(&dlg, CConfirmItemReplaceDlg::IDC_TEXT)->textFormat(), Qt::PlainText);
    QTimer::singleShot(0, &dlg, [&dlg] { QTest::keyClick(&dlg, Qt::Key_Escape); });
    EXPECT_EQ(dlg.exec(), PromptButtons::IDCANCEL);
}

TEST_F(ConfirmationDialogs, ClearingAlwaysConfirmStopsTheQuestionForBothKindsOfLockedFiles)
{
    struct Case
    {
        const char *label;
        bool riskSystem;
        bool clearBox;
        int answer;
        int setting;
    } const cases[] = {
        {"checklist_yes_kept", false, false, PromptButtons::IDYES, 1},
        {"checklist_no_cleared", false, true, PromptButtons::IDNO, 0},
        {"risk_system_no_cleared", true, true, PromptButtons::IDNO, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        const int on = 1;
        GetSettingsStore().SetValue(SETTING_CONFIRM_LOCKED_REPLACE, &on, nullptr);
        std::unique_ptr<CConfirmLockedOverwriteDlg> dlg;
        if (c.riskSystem)
            dlg = std::make_unique<CConfirmLockedRiskSystemOverwriteDlg>();
        else
            dlg = std::make_unique<CConfirmLockedChecklistOverwriteDlg>();
        QTimer::singleShot(0, dlg.get(), [&dlg, &c] {
            auto *box = FindControl<QCheckBox>(dlg.get(), CConfirmLockedOverwriteDlg::IDC_ALWAYS_CONFIRM);
            EXPECT_TRUE(box->isChecked());
            box->setChecked(!c.clearBox);
            FindControl<QPushButton>(dlg.get(), c.answer)->click();
        });
        EXPECT_EQ(dlg->exec(), c.answer);
        EXPECT_EQ(GetSettingsStore().GetNumber(SETTING_CONFIRM_LOCKED_REPLACE), c.setting);
    }
}

TEST_F(ConfirmationDialogs, FileUpdateExplainsTheOlderFormat)
{
    for (const bool ok : {true, false}) {
        CConfirmFileUpdateDlg dlg;
        auto *text = FindControl<QPlainTextEdit>(&dlg, CConfirmFileUpdateDlg::IDC_EXPLANATION);
        EXPECT_TRUE(text->isReadOnly());
        EXPECT_TRUE(text->toPlainText().startsWith(u"You are about to save a document that was created in an older"_s));
        QTimer::singleShot(0, &dlg, [&dlg, ok] { FindControl<QPushButton>(&dlg, ok ? 1 : 2)->click(); });
        EXPECT_EQ(dlg.exec(), ok ? QDialog::Accepted : QDialog::Rejected);
    }
}

TEST_F(ConfirmationDialogs, TheProgramsLibraryDialogsAskBeforeSavingOverAnOlderFormat)
{
    EXPECT_FALSE(GetChecklistDialogs().ConfirmFileUpdate()) << "without a window nobody agrees";
    CQtChecklistDialogs dialogs;
    IChecklistDialogs *previous = InstallChecklistDialogs(&dialogs);
    for (const bool ok : {true, false}) {
        SCOPED_TRACE(ok);
        OnNextModal<CConfirmFileUpdateDlg>(
            [ok](CConfirmFileUpdateDlg *dlg) { FindControl<QPushButton>(dlg, ok ? 1 : 2)->click(); });
        EXPECT_EQ(GetChecklistDialogs().ConfirmFileUpdate(), ok);
    }
    InstallChecklistDialogs(previous);
}
