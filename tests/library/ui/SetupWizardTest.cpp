/*
 * Runs the setup wizard against a temporary program folder and an empty library, and checks what
 * it proposes, refuses, asks and finally writes. The fixture points QUILLESTRA_HOME at the
 * temporary folder and restores it afterwards. Tests of single panes call Prepare and show, then
 * step the wizard directly; tests of a whole run register a modal handler first, because the run
 * blocks until the wizard closes. Messages go to the scripted prompt, which records their texts
 * and gives the queued answers, so an answer has to be queued before the step that asks.
 */
#include <QAbstractItemModelTester>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include "app/LibraryStartupServices.h"
#include "core/services/StringTable.h"
#include "core/util/FileResources.h"
#include "library/Industry.h"
#include "library/LibraryPaths.h"
#include "library/ui/QtChecklistDialogs.h"
#include "library/ui/SetupWizard.h"
#include "library/ui/SetupWizardLists.h"
#include "library/ui/SetupWizardPane.h"
#include "tests/library/LibraryTestSupport.h"
#include "tests/support/FindControl.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/QtPrinters.h"
#include "ui/EmptyTextListCtrl.h"

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int SETTING_DEFAULT_RISK_MODEL = 104;
// Pane positions as GetActiveIndex reports them; one Next from the Welcome pane gives 1. Between
// DEFAULTS_PANE and DONE_PANE the wizard passes positions the tests do not check by name.
constexpr int INDUSTRY_PANE = 1;
constexpr int CHECKLIST_PANE = 2;
constexpr int RISK_SYSTEM_PANE = 3;
constexpr int DEFAULTS_PANE = 4;
constexpr int DONE_PANE = 7;

// A fresh home: the library folder of LibraryTest, empty, and a program folder whose default library
// offers two checklists and two risk scoring systems, with a Resources folder.
class SetupWizardTest : public LibraryTest
{
protected:
    // The old value is saved in the initialiser list, before the body overwrites the variable. The
    // two folders must be made before any file is written, since QFile creates no missing
    // directories.
    SetupWizardTest()
        : m_previousHome(qgetenv("QUILLESTRA_HOME"))
    {
        qputenv("QUILLESTRA_HOME", m_program.path().toLocal8Bit());
        QDir(m_program.path()).mkpath(u"Library"_s);
        QDir(m_program.path()).mkpath(u"Resources"_s);
        for (const char *name : {"Packaging machinery.qvd", "quillestra short list.qvd"})
            WriteProgramFile(u"Library/"_s + QLatin1StringView(name), "[General]\r\nDescription=Checklist\r\n");
        // Risk scoring systems are listed only when they load: the built-in ones serve.
        CopyBuiltIn(374, u"ANSI B11.0 Two Factor.rmd"_s);
        // The space before the extension belongs to the name: the list shows "MIL STD 882 " with
        // it, and Check compares names exactly.
        CopyBuiltIn(278, u"MIL STD 882 .rmd"_s);
        WriteProgramFile(u"Resources/Resources.ini"_s, "[Groups]\r\nCount=0\r\n");
    }
    ~SetupWizardTest() override
    {
        // qgetenv returns an empty array both for an unset and for an empty variable, so either is
        // restored as unset.
        if (m_previousHome.isEmpty())
            qunsetenv("QUILLESTRA_HOME");
        else
            qputenv("QUILLESTRA_HOME", m_previousHome);
    }

    void WriteProgramFile(const QString &name, const QByteArray &content) const
    {
        QFile file(m_program.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    // QFile::copy does not overwrite an existing target and takes over the permissions of the
    // source. Owner write access is set afterwards so that a read-only source does not leave a
    // copy that cannot be changed or removed.
    void CopyBuiltIn(unsigned resource, const QString &name) const
    {
        const QString target = m_program.filePath(u"Library/"_s + name);
        EXPECT_TRUE(QFile::copy(FileResourcePath(resource), target));
        QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
    }

    static CEmptyTextListCtrl *List(QWidget *wizard, int id) { return FindControl<CEmptyTextListCtrl>(wizard, id); }
    // Sets the check state directly, without a mouse click, on each row whose text equals the
    // name. A name that is not in the list changes nothing.
    static void Check(CEmptyTextListCtrl *list, const QString &name, bool checked)
    {
        for (int row = 0; row < list->GetItemCount(); ++row) {
            if (list->GetItemText(row, 0) == name)
                list->SetCheck(row, checked ? CHECK_CHECKED : CHECK_UNCHECKED);
        }
    }
    // Returns the names in row order, so comparisons with a list also check the order of the rows.
    static QStringList Checked(CEmptyTextListCtrl *list)
    {
        QStringList names;
        for (int row = 0; row < list->GetItemCount(); ++row) {
            if (list->GetCheck(row) == CHECK_CHECKED)
                names.append(list->GetItemText(row, 0));
        }
        return names;
    }
    // click() acts as the user would: it does nothing on a disabled button. The wizard may refuse
    // the step, so tests compare GetActiveIndex afterwards.
    static void Next(CSetupWizard *wizard) { FindControl<QPushButton>(wizard, IDC_WIZARD_NEXT)->click(); }
    static void Back(CSetupWizard *wizard) { FindControl<QPushButton>(wizard, IDC_WIZARD_BACK)->click(); }
    // The cast is there because this method is const while the prompt is reached through a
    // non-const access; the shown messages are only read.
    QStringList ShownTexts() const
    {
        QStringList texts;
        for (const CScriptedPrompt::Shown &shown : const_cast<SetupWizardTest *>(this)->m_prompt->GetShown())
            texts.append(shown.text);
        return texts;
    }

    QTemporaryDir m_program;
    QByteArray m_previousHome;
};

// Writes the lines to a configuration file in the folder and builds the table from it. The file is
// closed first so that buffered data is on disk when Build reads it.
CIndustryTable TableWith(const QByteArray &lines, const QTemporaryDir &folder)
{
    QFile file(folder.filePath(u"IndustryCfg.ini"_s));
    file.open(QIODevice::WriteOnly);
    file.write(lines);
    file.close();
    return CIndustryTable::Build(file.fileName());
}

} // namespace

// What the first run does: the shell's library services run the wizard, which fills the empty library
// with one checklist and one risk scoring system and makes them the defaults.
TEST_F(SetupWizardTest, FirstRunFillsTheLibraryWithTheChosenFiles)
{
    CQtChecklistDialogs dialogs;
    IChecklistDialogs *previous = InstallChecklistDialogs(&dialogs);
    // Lives outside the handler so that it can be checked after the run too: it stays false if the
    // wizard never opened.
    bool reachedDone = false;
    OnNextModal<CSetupWizard>([&](CSetupWizard *wizard) {
        EXPECT_EQ(wizard->windowTitle(), u"Setup Wizard - Welcome"_s);
        Next(wizard);
        // Industries in alphabetical order, none preselected without a configuration file.
        CEmptyTextListCtrl *industries = List(wizard, CSetupPaneIndustry::IDC_LIST);
        // Watches the model until the handler ends, including the check changes below. In Warning
        // mode a broken model rule is logged and does not fail the test.
        QAbstractItemModelTester tester(industries->model(), QAbstractItemModelTester::FailureReportingMode::Warning);
        EXPECT_EQ(industries->GetItemText(0, 0), u"All Industries"_s);
        EXPECT_EQ(industries->GetItemText(1, 0), u"Construction"_s);
        EXPECT_TRUE(Checked(industries).isEmpty());
        Check(industries, u"Packaging"_s, true);
        Next(wizard);

        // Packaging recommends both checklists; a click on the list switches to choosing them.
        ASSERT_EQ(wizard->GetActiveIndex(), CHECKLIST_PANE);
        CEmptyTextListCtrl *checklists = List(wizard, CSetupPaneList::CHECKLIST_CONTROLS.list);
        EXPECT_EQ(Checked(checklists), QStringList({u"Packaging machinery"_s, u"quillestra short list"_s}));
        EXPECT_FALSE(checklists->isEnabled());
        // Item views receive mouse events on their viewport, so the click goes there, to the
        // middle of row 0. It must only switch the mode: that row, Packaging machinery, is still
        // expected to be chosen at the end.
        QTest::mouseClick(checklists->viewport(), Qt::LeftButton, {}, checklists->GetRowRect(0).center());
        EXPECT_TRUE(checklists->isEnabled());
        EXPECT_TRUE(FindControl<QRadioButton>(wizard, CSetupPaneList::CHECKLIST_CONTROLS.selected)->isChecked());
        Check(checklists, u"quillestra short list"_s, false);
        Next(wizard);

        ASSERT_EQ(wizard->GetActiveIndex(), RISK_SYSTEM_PANE);
        FindControl<QRadioButton>(wizard, CSetupPaneList::RISK_SYSTEM_CONTROLS.selected)->click();
        Check(List(wizard, CSetupPaneList::RISK_SYSTEM_CONTROLS.list), u"MIL STD 882 "_s, false);
        Next(wizard);

        ASSERT_EQ(wizard->GetActiveIndex(), DEFAULTS_PANE);
        // One checklist and one system are left checked by now, and each must come up as the
        // default.
        EXPECT_EQ(
            FindControl<QComboBox>(wizard, CSetupPaneActive::IDC_CHECKLIST)->currentText(), u"Packaging machinery"_s);
        EXPECT_EQ(FindControl<QComboBox>(wizard, CSetupPaneActive::IDC_RISK_SYSTEM)->currentText(),
            u"ANSI B11.0 Two Factor"_s);
        Next(wizard);
        Next(wizard);
        // Processes events while the wizard configures the library and returns as soon as the last
        // pane is reached; the 20 seconds are only the upper limit.
        reachedDone = QTest::qWaitFor([wizard] { return wizard->GetActiveIndex() == DONE_PANE; }, 20000);
        EXPECT_TRUE(reachedDone);
        EXPECT_FALSE(FindControl<QPushButton>(wizard, IDC_SHEET_CANCEL)->isEnabled());
        FindControl<QPushButton>(wizard, IDC_WIZARD_FINISH)->click();
    });
    CLibraryStartupServices services;
    // Blocks until the handler presses Finish.
    EXPECT_TRUE(services.RunSetupWizard(true));
    // The dialogs object is local, so the previous one must be installed again before this
    // function ends.
    InstallChecklistDialogs(previous);

    EXPECT_TRUE(reachedDone);
    EXPECT_TRUE(ShownTexts().isEmpty()) << ShownTexts().join(u'\n').toStdString();
    // The exact list shows that the two unchecked files were not copied. Resources is a directory
    // and so does not appear here; its file is checked next.
    EXPECT_EQ(QDir(Library()).entryList(QDir::Files, QDir::Name),
        QStringList({u"ANSI B11.0 Two Factor.rmd"_s, u"Packaging machinery.qvd"_s}));
    EXPECT_TRUE(QFile::exists(LibraryFile(u"Resources/Resources.ini"_s)));
    EXPECT_EQ(m_settings.Store().GetText(LibrarySettings::ACTIVE_DICTIONARY), u"Packaging machinery.qvd"_s);
    EXPECT_EQ(m_settings.Store().GetText(SETTING_DEFAULT_RISK_MODEL), u"ANSI B11.0 Two Factor.rmd"_s);
}

// Recommended mode can propose nothing; the wizard must not go on to configure empty defaults.
TEST_F(SetupWizardTest, RefusesToGoOnWithNoChecklistOrNoSystemChosen)
{
    // Mining is preselected by the configuration, so the industry pane lets Next pass without a
    // click. Both items it recommends name files that do not exist, which leaves the proposals
    // empty.
    const CIndustryTable table = TableWith("[Industries]\r\nCount=1\r\n[Industry1]\r\nName=Mining\r\n"
                                           "DCItem1=Not There\r\nRSSItem1=Not There\r\n"
                                           "[IndustrySelection]\r\nSelection1=Mining\r\n",
        m_program);
    CSetupWizard wizard(table);
    wizard.Prepare(true);
    wizard.show();
    Next(&wizard);
    Next(&wizard);
    ASSERT_EQ(wizard.GetActiveIndex(), CHECKLIST_PANE);
    EXPECT_TRUE(Checked(List(&wizard, CSetupPaneList::CHECKLIST_CONTROLS.list)).isEmpty());
    Next(&wizard);
    EXPECT_EQ(wizard.GetActiveIndex(), CHECKLIST_PANE);
    // Choosing by hand with nothing checked is refused as well, but with a different message from
    // the one in recommended mode.
    FindControl<QRadioButton>(&wizard, CSetupPaneList::CHECKLIST_CONTROLS.selected)->click();
    Next(&wizard);
    EXPECT_EQ(wizard.GetActiveIndex(), CHECKLIST_PANE);
    Check(List(&wizard, CSetupPaneList::CHECKLIST_CONTROLS.list), u"quillestra short list"_s, true);
    Next(&wizard);
    ASSERT_EQ(wizard.GetActiveIndex(), RISK_SYSTEM_PANE);
    Next(&wizard);
    EXPECT_EQ(wizard.GetActiveIndex(), RISK_SYSTEM_PANE);
    // One message for each refused step, in order: no recommended checklist, none checked by hand,
    // no recommended risk scoring system.
    EXPECT_EQ(ShownTexts(), QStringList({LoadResString(63760), LoadResString(770), LoadResString(63761)}));
    // Hides the wizard instead of rejecting it, since reject would bring up another message.
    wizard.hide();
}

// Back to the industries: an unchanged choice keeps the user's edits, a changed one renews the proposal.
TEST_F(SetupWizardTest, ChangingTheIndustriesRenewsTheProposals)
{
    const CIndustryTable table = CIndustryTable::Build(QString());
    CSetupWizard wizard(table);
    wizard.Prepare(false);
    wizard.show();
    Next(&wizard);
    CEmptyTextListCtrl *industries = List(&wizard, CSetupPaneIndustry::IDC_LIST);
    Next(&wizard);
    EXPECT_EQ(wizard.GetActiveIndex(), INDUSTRY_PANE); // nothing checked: message 990
    Check(industries, u"Construction"_s, true);
    Next(&wizard);
    CEmptyTextListCtrl *checklists = List(&wizard, CSetupPaneList::CHECKLIST_CONTROLS.list);
    EXPECT_EQ(Checked(checklists), QStringList({u"quillestra short list"_s}));
    FindControl<QRadioButton>(&wizard, CSetupPaneList::CHECKLIST_CONTROLS.selected)->click();
    Check(checklists, u"Packaging machinery"_s, true);
    Back(&wizard);
    Next(&wizard);
    // The industry is the same, so the proposed checklist and the one added by hand are both still
    // checked.
    EXPECT_EQ(Checked(checklists).size(), 2);
    Back(&wizard);
    Check(industries, u"Construction"_s, false);
    Check(industries, u"Semiconductor"_s, true);
    Next(&wizard);
    // Semiconductor proposes the same single checklist as Construction did, so the drop from two
    // to one shows that the hand-made edit was discarded. The mode returns to recommended with it.
    EXPECT_EQ(Checked(checklists), QStringList({u"quillestra short list"_s}));
    EXPECT_TRUE(FindControl<QRadioButton>(&wizard, CSetupPaneList::CHECKLIST_CONTROLS.recommended)->isChecked());
    wizard.hide();
}

// Cancelling follows the library's state; nothing is written before the Configuring pane.
TEST_F(SetupWizardTest, CancelAsksAsTheLibraryRequires)
{
    const CIndustryTable table = CIndustryTable::Build(QString());
    {
        // The inner block destroys this wizard before the second one is created.
        CSetupWizard wizard(table);
        wizard.Prepare(true);
        wizard.show();
        wizard.reject();
        EXPECT_TRUE(wizard.isVisible()); // a new installation must complete it
        wizard.hide();
    }
    EXPECT_EQ(ShownTexts(), QStringList({LoadResString(797)}));
    // Empties the record so that the list compared below holds only the messages of the second
    // wizard.
    m_prompt->ClearShown();

    CSetupWizard wizard(table);
    OnNextModal<CSetupWizard>([this](CSetupWizard *shown) {
        // The note on the empty library comes once the Welcome pane is open.
        EXPECT_TRUE(QTest::qWaitFor([this] { return !ShownTexts().isEmpty(); }, 2000));
        // Queued after the note has been shown, so that the answer is there for the cancel
        // question. No keeps the wizard open; Yes, for the second reject, closes it.
        m_prompt->QueueAnswer(PromptButtons::IDNO);
        shown->reject();
        EXPECT_TRUE(shown->isVisible());
        m_prompt->QueueAnswer(PromptButtons::IDYES);
        shown->reject();
    });
    EXPECT_FALSE(wizard.Run(false));
    // The note on the empty library once, then the cancel question twice, for the No and for the
    // Yes.
    EXPECT_EQ(ShownTexts(), QStringList({LoadResString(798), LoadResString(799), LoadResString(799)}));
    // Directories are listed too, so a Resources folder created too early would also be caught.
    EXPECT_TRUE(QDir(Library()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot).isEmpty());
    EXPECT_TRUE(m_settings.Store().GetText(SETTING_DEFAULT_RISK_MODEL).isEmpty());
}

// A default library with nothing to offer: the Welcome pane says so, naming the folder, in a box that
// has the Cancel its text names; Cancel there ends the wizard at once, OK stays in it.
TEST_F(SetupWizardTest, AnEmptyDefaultLibraryOffersToCloseTheWizard)
{
    // entryList returns a finished list, so removing files during the loop does not disturb it.
    for (const QString &name : QDir(m_program.filePath(u"Library"_s)).entryList(QDir::Files))
        ASSERT_TRUE(QFile::remove(m_program.filePath(u"Library/"_s + name)));
    const CIndustryTable table = CIndustryTable::Build(QString());
    for (const int answer : {PromptButtons::IDCANCEL, PromptButtons::IDOK}) {
        m_prompt->ClearShown();
        // Queued before Run, because the message appears while the wizard is opening.
        m_prompt->QueueAnswer(answer);
        CSetupWizard wizard(table);
        bool stayed = false;
        // Only the OK case needs a handler to close the wizard; after Cancel it ends by itself.
        if (answer == PromptButtons::IDOK) {
            OnNextModal<CSetupWizard>([&](CSetupWizard *shown) {
                EXPECT_TRUE(QTest::qWaitFor([this] { return !ShownTexts().isEmpty(); }, 2000));
                stayed = shown->isVisible();
                m_prompt->QueueAnswer(PromptButtons::IDYES);
                shown->reject();
            });
        }
        EXPECT_FALSE(wizard.Run(true));
        const QList<CScriptedPrompt::Shown> &shown = m_prompt->GetShown();
        ASSERT_FALSE(shown.isEmpty());
        EXPECT_TRUE(shown[0].text.contains(QDir::cleanPath(m_program.filePath(u"Library"_s))))
            << shown[0].text.toStdString();
        // A remaining percent sign would mean that a placeholder in the message text was not
        // filled in.
        EXPECT_FALSE(shown[0].text.contains(u'%')) << shown[0].text.toStdString();
        // The low four bits of the type hold the button set, as in Win32 message box flags. The
        // mask drops icon and other bits: 0x31 & 0xF gives 1.
        EXPECT_EQ(shown[0].type & 0xF, PromptButtons::MB_OKCANCEL);
        if (answer == PromptButtons::IDCANCEL)
            EXPECT_EQ(shown.size(), 1); // no second question after the user chose Cancel
        else
            EXPECT_TRUE(stayed);
    }
}
