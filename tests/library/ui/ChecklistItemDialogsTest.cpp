/*
 * Drives the dialogs for adding checklist items and naming checklists through their real controls,
 * and checks captions, input limits and refused entries. Settings are stored before a dialog is
 * constructed, as they decide its initial choices and tabs. Modal dialogs are operated from a
 * zero-delay timer that fires inside exec(), and the values are read after exec() returns.
 * Refusals show up as messages in the scripted prompt while the dialog stays open.
 */
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "core/services/LocaleService.h"
#include "core/services/ScriptedPrompt.h"
#include "core/settings/ScopedSettingsStore.h"
#include "core/settings/SettingsStore.h"
#include "library/ui/AddEditItemDlg.h"
#include "library/ui/ItemLeanDlg.h"
#include "library/ui/NewChecklistNameDlg.h"
#include "tests/support/FindControl.h"
#include "tests/support/QtPrinters.h"

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr unsigned IDS_CATEGORY = 155;
constexpr unsigned IDS_HAZARD = 154;
constexpr unsigned IDS_TASK = 153;
constexpr unsigned IDS_SUB_PROCESS = 151;
constexpr int SETTING_LEAN_ENABLED = 77;
constexpr int SETTING_ADD_NEW_ITEMS = 90;

// The store takes a number and a text by pointer; the null text pointer means that just the number
// is given.
void SetNumber(int id, int value)
{
    GetSettingsStore().SetValue(id, &value, nullptr);
}

// GoogleTest builds a new fixture for each test, so the settings and prompt objects are
// constructed anew each time.
class ChecklistItemDialogs : public testing::Test
{
protected:
    CScopedSettingsStore m_settings;
    CScopedScriptedPrompt m_prompt;
};

} // namespace

TEST_F(ChecklistItemDialogs, AddDialogFillsCaptionLabelsAndTheSetChoice)
{
    SetNumber(SETTING_ADD_NEW_ITEMS, 0);
    CAddEditItemDlg dlg(CAddEditItemDlg::IDD_DESCRIPTION, IDS_HAZARD);
    // Fills the controls without showing the dialog, so they can be read with no event loop
    // running.
    dlg.EnsureInitialized();
    EXPECT_EQ(dlg.windowTitle(), u"Add New Hazard"_s);
    EXPECT_EQ(FindControl<QLabel>(&dlg, ItemFormIds::IDC_NAME_LABEL)->text(), u"&Hazard:"_s);
    EXPECT_EQ(FindControl<QLabel>(&dlg, ItemFormIds::IDC_DESCRIPTION_LABEL)->text(), u"&Description:"_s);
    EXPECT_TRUE(FindControl<QRadioButton>(&dlg, ItemFormIds::IDC_ADD_TO_ANALYSIS)->isChecked())
        << "setting 90 off: this analysis only";
    // This template has no such control at all, and the lookup reports that with null; the task
    // template below does have it.
    EXPECT_EQ(FindControl<QCheckBox>(&dlg, ItemFormIds::IDC_ALTERNATIVE_METHOD), nullptr);

    CAddEditItemDlg task(CAddEditItemDlg::IDD_ALTERNATIVE_METHOD, IDS_TASK);
    // Both switches are set before initialization, which is when the controls are filled.
    task.SetRadiosDisabled(true);
    task.SetRadiosHidden(true);
    task.EnsureInitialized();
    auto *radio = FindControl<QRadioButton>(&task, ItemFormIds::IDC_ADD_TO_CHECKLIST);
    // isVisible() would prove nothing here: it is false for every child of a dialog that has not
    // been shown. isHidden() tells whether the control itself was hidden.
    EXPECT_TRUE(radio->isHidden());
    EXPECT_FALSE(radio->isEnabled());
    EXPECT_NE(FindControl<QCheckBox>(&task, ItemFormIds::IDC_ALTERNATIVE_METHOD), nullptr);
}

TEST_F(ChecklistItemDialogs, NameTakesTwoHundredFiftyCharactersAndMustNotBeEmpty)
{
    SetNumber(SETTING_ADD_NEW_ITEMS, 0);
    CAddEditItemDlg dlg(CAddEditItemDlg::IDD_ALTERNATIVE_METHOD, IDS_TASK);
    // Queued before exec() blocks, so this runs as soon as the dialog's own event loop starts.
    // Passing the dialog as context drops the call if the dialog is destroyed first.
    QTimer::singleShot(0, &dlg, [this, &dlg] {
        // The name is still empty, so this first attempt must be refused, with the dialog left
        // open and the focus in the name field.
        dlg.accept();
        EXPECT_TRUE(dlg.isVisible());
        ASSERT_EQ(m_prompt->GetShown().size(), 1);
        EXPECT_EQ(m_prompt->GetShown()[0].text, u"The item name must have at least one character."_s);
        auto *name = FindControl<QLineEdit>(&dlg, ItemFormIds::IDC_NAME);
        EXPECT_EQ(dlg.focusWidget(), name);
        QTest::keyClicks(name, QString(251, u'n'));
        EXPECT_EQ(name->text().size(), 250) << "the 251st character cannot be typed";
        FindControl<QCheckBox>(&dlg, ItemFormIds::IDC_ALTERNATIVE_METHOD)->setChecked(true);
        dlg.accept();
    });
    EXPECT_EQ(dlg.exec(), QDialog::Accepted);
    EXPECT_EQ(dlg.GetName(), QString(250, u'n'));
    // Follows from setting 90 being 0, as the choice was not changed in the dialog.
    EXPECT_FALSE(dlg.GetAddToChecklist());
    EXPECT_TRUE(dlg.GetAlternativeMethod());
}

TEST_F(ChecklistItemDialogs, SubProcessDialogShowsTheLeanTabOnlyWhileLeanAnalysisIsOn)
{
    for (const int lean : {0, 1}) {
        SCOPED_TRACE(lean);
        SetNumber(SETTING_LEAN_ENABLED, lean);
        CItemLeanDlg dlg(CItemLeanDlg::IDD, IDS_SUB_PROCESS);
        QTimer::singleShot(0, &dlg, [&dlg, lean] {
            auto *tabs = FindControl<QTabWidget>(&dlg, ItemLeanIds::IDC_TABS);
            EXPECT_EQ(tabs->count(), lean ? 2 : 1);
            EXPECT_EQ(tabs->tabText(0), u"Properties"_s);
            EXPECT_EQ(tabs->currentIndex(), 0);
            // The control exists in both rounds, even without the lean tab, so visibility is
            // tested and not presence. With the tab, it stays invisible until its page is
            // selected.
            EXPECT_FALSE(FindControl<QComboBox>(&dlg, ItemLeanIds::IDC_TYPE)->isVisible());
            if (lean) {
                tabs->setCurrentIndex(1);
                EXPECT_TRUE(FindControl<QComboBox>(&dlg, ItemLeanIds::IDC_TYPE)->isVisible());
            }
            QTest::keyClicks(FindControl<QLineEdit>(&dlg, ItemFormIds::IDC_NAME), u"Press"_s);
            dlg.accept();
        });
        EXPECT_EQ(dlg.exec(), QDialog::Accepted);
        EXPECT_EQ(dlg.GetName(), u"Press"_s);
        EXPECT_EQ(dlg.GetCompletionPercent(), -1) << "the empty completion choice";
        EXPECT_EQ(dlg.windowTitle(), u"Add New Machine / Equipment / System"_s);
    }
}

TEST_F(ChecklistItemDialogs, LeanValuesTakeTheLocaleSeparatorsAndStartAtZero)
{
    // The profile brings a decimal comma and dots in times, which is why the test expects "12,5"
    // and "0.00.00".
    CScopedLocaleService locale(CLocaleProfile{u","_s, u"."_s, u"."_s});
    SetNumber(SETTING_LEAN_ENABLED, 1);
    SetNumber(SETTING_ADD_NEW_ITEMS, 0);
    CItemLeanDlg dlg(CItemLeanDlg::IDD, IDS_SUB_PROCESS);
    QTimer::singleShot(0, &dlg, [this, &dlg] {
        QTest::keyClicks(FindControl<QLineEdit>(&dlg, ItemFormIds::IDC_NAME), u"Press"_s);
        FindControl<QTabWidget>(&dlg, ItemLeanIds::IDC_TABS)->setCurrentIndex(1);
        auto *value1 = FindControl<QLineEdit>(&dlg, ItemLeanIds::IDC_VALUE1);
        auto *value2 = FindControl<QLineEdit>(&dlg, ItemLeanIds::IDC_VALUE2);
        dlg.activateWindow();
        // Qt gives keyboard focus only within an active window, and the selection checked below
        // depends on that focus.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&dlg));
        value1->setFocus();
        EXPECT_EQ(value1->text(), u"0.00.00"_s) << "the zero time with the locale's separator";
        // The selection may arrive a little after the focus, so it is waited for. Once all the
        // text is selected, typing replaces the zero time instead of adding to it.
        EXPECT_TRUE(QTest::qWaitFor([value1] { return value1->selectedText() == value1->text(); }, 1000));
        QTest::keyClicks(value1, u"1.30x"_s);
        EXPECT_EQ(value1->text(), u"1.30"_s) << "letters are not taken";
        value2->setFocus();
        value2->selectAll();
        QTest::keyClicks(value2, u"12,5"_s);
        EXPECT_EQ(value2->text(), u"12,5"_s);
        FindControl<QComboBox>(&dlg, ItemLeanIds::IDC_COMPLETION)->setCurrentIndex(2);
        // Set directly, as setText() does not go through the filtering of typed keys. Four parts
        // do not fit [h].mm.ss, so accept() has to catch it; "1.30" passes further down because
        // the hours are optional.
        value1->setText(u"1.2.3.4"_s);
        dlg.accept();
        EXPECT_TRUE(dlg.isVisible());
        ASSERT_EQ(m_prompt->GetShown().size(), 1);
        EXPECT_EQ(m_prompt->GetShown()[0].text,
            u"The specified Time value is invalid. Time values should be of the form: [h].mm.ss."_s);
        value1->setText(u"1.30"_s);
        dlg.accept();
    });
    EXPECT_EQ(dlg.exec(), QDialog::Accepted);
    EXPECT_EQ(dlg.GetValue1(), u"1.30"_s);
    EXPECT_EQ(dlg.GetValue2(), u"12,5"_s);
    // The entry at index 2 stands for 25 percent, whereas the empty choice in the previous test
    // gives -1.
    EXPECT_EQ(dlg.GetCompletionPercent(), 25);
}

TEST_F(ChecklistItemDialogs, ChecklistNameRefusesFileNameCharactersAndStopsAtSixtyFour)
{
    CNewChecklistNameDlg dlg(u"Plant"_s);
    auto *edit = FindControl<QLineEdit>(&dlg, CNewChecklistNameDlg::IDC_NAME);
    auto *ok = FindControl<QPushButton>(&dlg, 1);
    dlg.show();
    // Placed between "Pl" and "ant", so that a refused character which still moved the cursor or
    // replaced text would be noticed. The accepted "-" then lands exactly there and gives
    // "Pl-ant".
    edit->setCursorPosition(2);
    for (const QChar c : u"\\/:*?\"<>|"_s) {
        QTest::keyClicks(edit, QString(c));
        EXPECT_EQ(edit->text(), u"Plant"_s) << QString(c).toStdString();
        EXPECT_EQ(edit->cursorPosition(), 2);
    }
    QTest::keyClicks(edit, u"-"_s);
    EXPECT_EQ(edit->text(), u"Pl-ant"_s);
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    EXPECT_FALSE(ok->isEnabled()) << "an empty name cannot be taken";
    // One more than fits: the 65th character is dropped, and the button is enabled again now that
    // the name is not empty.
    QTest::keyClicks(edit, QString(65, u'c'));
    EXPECT_EQ(edit->text().size(), 64);
    EXPECT_TRUE(ok->isEnabled());
}
