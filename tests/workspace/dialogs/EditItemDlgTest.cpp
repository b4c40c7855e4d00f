/*
 * Tests the dialogs that edit an item's name, description and lean values while the active
 * checklist cannot be changed. The fixture counts requests for an editable checklist and refuses
 * them, so an accepted dialog closes when its edit leaves the checklist alone and stays open after
 * one request when it does not. Visibility and the count together thus tell whether an edit was
 * seen as a change. Wrong input takes another path: the dialog also stays open, but a message is
 * recorded by the prompt.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

#include "core/records/SubProcessData.h"
#include "core/services/LocaleService.h"
#include "core/settings/SettingsStore.h"
#include "library/ui/ItemLeanTabs.h"
#include "tests/library/LibraryTestSupport.h"
#include "tests/support/FindControl.h"
#include "scenes/WindowConventions.h"
#include "tests/support/QtPrinters.h"
#include "workspace/dialogs/EditItemDlg.h"
#include "workspace/dialogs/EditItemLeanDlg.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// These ids select the kind word that the dialog puts in its title; 154 gives "Edit Hazard".
constexpr unsigned IDS_SUB_PROCESS = 151;
constexpr unsigned IDS_TASK = 153;
constexpr unsigned IDS_HAZARD = 154;
constexpr int SETTING_LEAN_ENABLED = 77;

// The active checklist is read-only and the library dialogs answer "cancel": a dialog that must
// change the checklist asks once and stays open.
class ItemEditDialogs : public LibraryTest
{
protected:
    // Members are built before this body runs, so the scripted dialogs are already in place when
    // the checklist is loaded.
    ItemEditDialogs() { LoadProtectedChecklist(); }

    // The store takes the address of an int, so the flag becomes 1 or 0 first. Tests call this
    // before they build a dialog, since the setting decides how many tabs it has.
    static void SetLean(bool on)
    {
        const int value = on ? 1 : 0;
        GetSettingsStore().SetValue(SETTING_LEAN_ENABLED, &value, nullptr);
    }

    // Its asked count adds up within a test, so loops over cases set it back to 0 before each one.
    CScriptedChecklistDialogs m_dialogs;
};

// Returns the control even when it is missing, because the fatal ASSERT macros cannot be used in a
// function that returns a value. The id is printed so that the failure names the control.
template <typename T>
T *Control(QWidget *dialog, int id)
{
    T *control = FindControl<T>(dialog, id);
    EXPECT_NE(control, nullptr) << id;
    return control;
}

} // namespace

TEST_F(ItemEditDialogs, OnlyAChangeOfAPermanentItemAsksForAnEditableChecklist)
{
    // initialSave tells whether the item is in the checklist at the start, saveInChecklist which
    // radio is chosen. A request is due when something changes and either of them is true: a
    // temporary item may be renamed freely, while "Pump" to "PUMP" on a saved item counts as a
    // change, and so does moving an item in or out under the same name.
    struct Case
    {
        const char *label;
        bool initialSave;
        bool saveInChecklist;
        bool alternativeMethod;
        QString name;
        int asked;
    } const cases[] = {
        {"unchanged", true, true, false, u"Pump"_s, 0},
        {"temporary_alternative_method_only", false, false, true, u"Pump"_s, 0},
        {"temporary_renamed", false, false, false, u"Valve"_s, 0},
        {"saved_made_temporary", true, false, false, u"Pump"_s, 1},
        {"name_changed_in_case_only", true, true, false, u"PUMP"_s, 1},
        {"temporary_made_permanent", false, true, false, u"Pump"_s, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        m_dialogs.asked = 0;
        CEditItemDlg dlg(CEditItemDlg::IDD_ALTERNATIVE_METHOD, IDS_TASK, u"Pump"_s, QString(), c.initialSave);
        dlg.show();
        Control<QLineEdit>(&dlg, ItemFormIds::IDC_NAME)->setText(c.name);
        // Checks the radio of the wanted choice rather than unchecking the other, as exclusive
        // radio buttons release each other only this way.
        Control<QRadioButton>(
            &dlg, c.saveInChecklist ? ItemFormIds::IDC_SAVE_IN_CHECKLIST : ItemFormIds::IDC_SAVE_IN_ANALYSIS)
            ->setChecked(true);
        Control<QCheckBox>(&dlg, ItemFormIds::IDC_ALTERNATIVE_METHOD)->setChecked(c.alternativeMethod);
        dlg.accept();
        EXPECT_EQ(m_dialogs.asked, c.asked);
        EXPECT_EQ(dlg.isVisible(), c.asked > 0) << "a refused checklist change keeps the dialog open";
        // After a refusal the edit has not gone through, so the results are read only in the cases
        // that close the dialog.
        if (!c.asked) {
            EXPECT_EQ(dlg.GetName(), c.name);
            EXPECT_EQ(dlg.GetAlternativeMethod(), c.alternativeMethod);
        }
    }
}

// The name has 260 characters and the description 265, both above the 250 that a new name may
// have. A QLineEdit cuts text that exceeds its maximum length, so a plain limit on the field would
// lose the end of the name. The description ends in markup that must appear as typed.
TEST_F(ItemEditDialogs, ATextLongerThanTheFieldIsShownAndKeptWhole)
{
    const QString name(260, u'n');
    const QString description = QString(255, u'd') + u"<i>end</i>"_s;
    CEditItemDlg dlg(CEditItemDlg::IDD_DESCRIPTION, IDS_HAZARD, name, description, true);
    dlg.show();
    auto *edit = Control<QLineEdit>(&dlg, ItemFormIds::IDC_NAME);
    EXPECT_EQ(edit->text(), name);
    EXPECT_EQ(Control<QPlainTextEdit>(&dlg, ItemFormIds::IDC_DESCRIPTION)->toPlainText(), description);
    EXPECT_EQ(dlg.windowTitle(), u"Edit Hazard"_s);
    EXPECT_EQ(Control<QLabel>(&dlg, ItemFormIds::IDC_DESCRIPTION_LABEL)->text(), u"&Description:"_s);
    // isHidden tells that the control itself was hidden, whereas isVisible would also be false for
    // a control in a hidden parent.
    EXPECT_TRUE(Control<QWidget>(&dlg, CEditItemDlg::IDC_LESS_INFO)->isHidden());
    dlg.accept();
    EXPECT_FALSE(dlg.isVisible()) << "nothing changed: no checklist question";
    EXPECT_EQ(dlg.GetName(), name);
    EXPECT_EQ(dlg.GetDescription(), description);
    EXPECT_EQ(m_dialogs.asked, 0);
}

TEST_F(ItemEditDialogs, EmptyNameIsRefusedAndRadiosFollowTheCallersFlags)
{
    // This form takes the kind word as text instead of an id, and the title is built from it in
    // the same way.
    CEditItemDlg dlg(CEditItemDlg::IDD_NAME, u"Risk Reduction Method"_s, u"Guard"_s, QString(), true);
    dlg.SetRadiosDisabled(true);
    dlg.SetRadiosHidden(true);
    dlg.show();
    EXPECT_EQ(dlg.windowTitle(), u"Edit Risk Reduction Method"_s);
    auto *radio = Control<QRadioButton>(&dlg, ItemFormIds::IDC_SAVE_IN_ANALYSIS);
    EXPECT_FALSE(radio->isEnabled());
    EXPECT_TRUE(radio->isHidden());
    auto *edit = Control<QLineEdit>(&dlg, ItemFormIds::IDC_NAME);
    edit->clear();
    dlg.accept();
    EXPECT_TRUE(dlg.isVisible());
    ASSERT_EQ(m_prompt->GetShown().size(), 1);
    EXPECT_EQ(m_prompt->GetShown()[0].text, u"The item name must have at least one character."_s);
    // focusWidget reports the child that last received setFocus, so the check does not need the
    // window to be active.
    EXPECT_EQ(dlg.focusWidget(), edit);
}

TEST_F(ItemEditDialogs, SubProcessLeanTabExistsOnlyWhileLeanAnalysisIsOn)
{
    // editable governs the value fields, and focusField is a wish that may not be met. With lean
    // analysis off, or with the values disabled, a wish for a value falls back to the name on the
    // first tab. The details lead to the description on the first tab and the type to the second
    // tab.
    struct Case
    {
        const char *label;
        bool lean;
        bool editable;
        int focusField;
        int tabs;
        int currentTab;
        int focusId;
    } const cases[] = {
        {"lean_off_value_focus", false, true, CEditItemLeanDlg::FOCUS_VALUE1, 1, 0, ItemFormIds::IDC_NAME},
        {"lean_on_value_focus", true, true, CEditItemLeanDlg::FOCUS_VALUE2, 2, 1, ItemLeanIds::IDC_VALUE2},
        {"no_record_value_focus", true, false, CEditItemLeanDlg::FOCUS_VALUE1, 2, 0, ItemFormIds::IDC_NAME},
        {"details_focus", true, true, CEditItemLeanDlg::FOCUS_DETAILS, 2, 0, ItemFormIds::IDC_DESCRIPTION},
        {"type_focus", true, true, CEditItemLeanDlg::FOCUS_TYPE, 2, 1, ItemLeanIds::IDC_TYPE},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        SetLean(c.lean);
        CEditItemLeanDlg dlg(CEditItemLeanDlg::IDD,
            IDS_SUB_PROCESS,
            u"Press"_s,
            u"250 t"_s,
            true,
            2,
            c.editable,
            u"0:01:00"_s,
            u"3"_s,
            75,
            c.focusField);
        dlg.show();
        auto *tabs = Control<QTabWidget>(&dlg, ItemLeanIds::IDC_TABS);
        EXPECT_EQ(tabs->count(), c.tabs);
        EXPECT_EQ(tabs->currentIndex(), c.currentTab);
        EXPECT_EQ(dlg.focusWidget(), FindControl<QWidget>(&dlg, c.focusId));
        // The type list can be found even with lean analysis off, though it is then not visible,
        // so its selection is kept in all cases.
        EXPECT_EQ(Control<QComboBox>(&dlg, ItemLeanIds::IDC_TYPE)->currentIndex(), 2);
        EXPECT_EQ(Control<QComboBox>(&dlg, ItemLeanIds::IDC_COMPLETION)->currentText(), u"75%"_s);
        EXPECT_EQ(Control<QLineEdit>(&dlg, ItemLeanIds::IDC_VALUE1)->isEnabled(), c.editable);
        EXPECT_TRUE(Control<QComboBox>(&dlg, ItemLeanIds::IDC_TYPE)->isEnabled());
        if (!c.lean) {
            EXPECT_FALSE(Control<QComboBox>(&dlg, ItemLeanIds::IDC_TYPE)->isVisible());
        }
        // The item is saved in the checklist, so a falsely detected change would be refused and
        // leave the dialog open.
        dlg.accept();
        EXPECT_FALSE(dlg.isVisible()) << "unchanged";
    }
}

TEST_F(ItemEditDialogs, AnEmptyValueShowsZeroOnFocusAndCountsAsAChange)
{
    // Uses a comma as the decimal mark and dots between the parts of a time, so zero shows as
    // "0.00.00" and "0,00". The object has to last to the end of the test, because the record
    // formats its value with it as well.
    CScopedLocaleService locale(CLocaleProfile{u","_s, u"."_s, u"."_s});
    SetLean(true);
    CEditItemLeanDlg dlg(CEditItemLeanDlg::IDD,
        IDS_SUB_PROCESS,
        u"Press"_s,
        QString(),
        false,
        0,
        true,
        QString(),
        QString(),
        -1,
        CEditItemLeanDlg::FOCUS_NAME);
    dlg.show();
    dlg.activateWindow();
    // Focus events reach only an active window, and the zeros are filled in when a field gets the
    // focus.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg));
    // The value fields are on the second tab, and a field on a hidden page would not take the
    // focus.
    Control<QTabWidget>(&dlg, ItemLeanIds::IDC_TABS)->setCurrentIndex(1);
    auto *value1 = Control<QLineEdit>(&dlg, ItemLeanIds::IDC_VALUE1);
    value1->setFocus();
    EXPECT_EQ(value1->text(), u"0.00.00"_s);
    // Waits up to a second because the caret may be moved only after the focus event has been
    // handled.
    EXPECT_TRUE(QTest::qWaitFor([value1] { return value1->cursorPosition() == 0 && !value1->hasSelectedText(); }, 1000))
        << "the caret goes to the start";
    auto *value2 = Control<QLineEdit>(&dlg, ItemLeanIds::IDC_VALUE2);
    value2->setFocus();
    EXPECT_EQ(value2->text(), u"0,00"_s) << "a distance with the locale's decimal separator";
    // Selects the filled-in zero so that typing replaces it; otherwise the digits would be added
    // to "0,00".
    value2->selectAll();
    QTest::keyClicks(value2, u"12,5"_s);
    dlg.accept();
    EXPECT_FALSE(dlg.isVisible()) << "a temporary sub-process changes no checklist entry";
    // Never typed: the focus alone turned the empty value into a zero, and this is what the dialog
    // returns.
    EXPECT_EQ(dlg.GetValue1(), u"0.00.00"_s);
    EXPECT_EQ(dlg.GetValue2(), u"12,5"_s);
    EXPECT_EQ(dlg.GetCompletionPercent(), -1);

    // The caller stores the values through the record, which keeps them in its own form.
    CSubProcessData data;
    data.SetAnalysisText(1, dlg.GetValue1(), true);
    data.SetAnalysisText(2, dlg.GetValue2(), false);
    // The record stores the number with a point whatever the locale, and formatting turns "12.5"
    // back into "12,5".
    EXPECT_EQ(data.GetValue(u"AnalysisData2"_s), u"12.5"_s);
    QString shown;
    data.FormatAnalysisValue(2, shown);
    EXPECT_EQ(shown, u"12,5"_s);
}

TEST_F(ItemEditDialogs, AnInvalidLeanValueKeepsTheDialogOpen)
{
    CScopedLocaleService locale;
    SetLean(true);
    // Both values are wrong here, the first as a time and the second as a distance, so a check
    // that went on after the first error would give two messages.
    CEditItemLeanDlg dlg(CEditItemLeanDlg::IDD,
        IDS_SUB_PROCESS,
        u"Press"_s,
        QString(),
        false,
        0,
        true,
        u"1:99999:00"_s,
        u"5:00"_s,
        -1,
        CEditItemLeanDlg::FOCUS_NAME);
    dlg.show();
    dlg.accept();
    EXPECT_TRUE(dlg.isVisible());
    ASSERT_EQ(m_prompt->GetShown().size(), 1) << "only the first invalid value is reported";
    EXPECT_TRUE(m_prompt->GetShown()[0].text.startsWith(u"The specified Time value is invalid."_s));
}

// Whatever the kind word, its label leaves the radios and the check box their own Alt letters; a longer
// name than the field takes is refused with the limit, unless it is the name the item has.
TEST_F(ItemEditDialogs, EveryKindLeavesTheRadiosTheirLettersAndLongNamesAreRefusedWithTheLimit)
{
    // Seven kinds with three templates make 21 dialogs. SharedMnemonics has to come back empty for
    // each, since a letter used twice would make Alt reach more than one control.
    for (unsigned kind : {151u, 152u, 153u, 154u, 155u, 337u, 1027u}) {
        for (unsigned templateId :
            {CEditItemDlg::IDD_NAME, CEditItemDlg::IDD_DESCRIPTION, CEditItemDlg::IDD_ALTERNATIVE_METHOD}) {
            SCOPED_TRACE(testing::Message() << kind << " " << templateId);
            CEditItemDlg dlg(templateId, kind, u"Pump"_s, QString(), false);
            dlg.show();
            EXPECT_EQ(SharedMnemonics(&dlg), QStringList());
        }
    }
    CEditItemLeanDlg lean(
        CEditItemLeanDlg::IDD, IDS_SUB_PROCESS, u"Press"_s, QString(), false, 0, true, QString(), QString(), -1, 0);
    lean.show();
    EXPECT_EQ(SharedMnemonics(&lean), QStringList());

    // Above the limit of 250 from the start. A different name of 251 characters is refused, while
    // putting back these 260 is accepted, so the length check has to compare with the original
    // name first.
    const QString kept(260, u'n');
    CEditItemDlg dlg(CEditItemDlg::IDD_NAME, IDS_TASK, kept, QString(), false);
    dlg.show();
    auto *edit = Control<QLineEdit>(&dlg, ItemFormIds::IDC_NAME);
    edit->setText(QString(251, u'n'));
    dlg.accept();
    EXPECT_TRUE(dlg.isVisible());
    ASSERT_EQ(m_prompt->GetShown().size(), 1);
    EXPECT_EQ(m_prompt->GetShown()[0].text, u"Please enter no more than 250 characters."_s);
    EXPECT_EQ(dlg.focusWidget(), edit);
    edit->setText(kept);
    dlg.accept();
    EXPECT_FALSE(dlg.isVisible()) << "the name the item has is kept whole";
}

// An item whose description holds CR LF line breaks, opened, visited and closed with OK without typing:
// nothing changed, so the read-only checklist is not asked for, and the text comes back as it was.
TEST_F(ItemEditDialogs, AnUntouchedDescriptionIsNoChange)
{
    // Needed for the second case, which visits both tabs.
    SetLean(true);
    const QString text = u"Between the platen\r\nand the bed\r\n"_s;
    // Each case opens its own dialog and returns the text it ends up with. The edit field gives
    // line breaks back as LF alone, so a direct comparison with the CR LF original would see a
    // change; as both items are saved in the checklist, that would cause a request and keep the
    // dialog open.
    struct SCase
    {
        const char *label;
        std::function<QString()> run;
    } const cases[] = {
        {"hazard",
            [&text] {
                CEditItemDlg dlg(CEditItemDlg::IDD_DESCRIPTION, IDS_HAZARD, u"Crushing"_s, text, true);
                dlg.show();
                Control<QPlainTextEdit>(&dlg, ItemFormIds::IDC_DESCRIPTION)->setFocus();
                dlg.accept();
                EXPECT_FALSE(dlg.isVisible());
                return dlg.GetDescription();
            }},
        {"sub-process, both tabs",
            [&text] {
                CEditItemLeanDlg dlg(CEditItemLeanDlg::IDD,
                    IDS_SUB_PROCESS,
                    u"Press"_s,
                    text,
                    true,
                    2,
                    true,
                    u"0:01:00"_s,
                    u"3"_s,
                    75,
                    CEditItemLeanDlg::FOCUS_DETAILS);
                dlg.show();
                auto *tabs = Control<QTabWidget>(&dlg, ItemLeanIds::IDC_TABS);
                // Goes to the lean tab and back, so that switching pages is shown not to touch the
                // description either.
                tabs->setCurrentIndex(1);
                tabs->setCurrentIndex(0);
                dlg.accept();
                EXPECT_FALSE(dlg.isVisible());
                return dlg.GetDetails();
            }},
    };
    for (const SCase &c : cases) {
        SCOPED_TRACE(c.label);
        m_dialogs.asked = 0;
        EXPECT_EQ(c.run(), text);
        EXPECT_EQ(m_dialogs.asked, 0);
    }
}
