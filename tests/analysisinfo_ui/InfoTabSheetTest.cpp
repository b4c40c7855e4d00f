/*
 * Edits a stored analysis through the real controls of the tabbed sheet and checks what reaches
 * the record. A test prepares m_analysis and gives Run a list of user actions; Run queues them on
 * a zero timer, so they happen once the sheet's own event loop is running. The actions have to end
 * the sheet by OK, accept() or reject(), because Run waits for that. Afterwards the test compares
 * the returned code, 1 for accepted and 2 for cancelled, with the fields of m_analysis. Helpers
 * that record balloons, prompts or help calls are created before Run so that they are in place
 * while the sheet is open.
 */
#include "analysisinfo/InfoTabSheet.h"

#include <iterator>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "analysisinfo/InfoTabGeneral.h"
#include "analysisinfo/InfoTabNames.h"
#include "analysisinfo/InfoTabTexts.h"
#include "core/records/ProductAnalysisInfo.h"
#include "core/services/ScriptedPrompt.h"
#include "core/settings/ScopedSettingsStore.h"
#include "tests/support/BalloonWatch.h"
#include "tests/support/FindControl.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/RecordingHelp.h"
#include "tests/support/TimedTyping.h"
#include "tests/support/TypeText.h"
#include "ui/HyperLink.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// Googletest builds a new fixture for each test, so the record and the scoped settings start
// fresh. The clipboard belongs to the application and carries over, which is why the paste tests
// set it themselves.
class InfoTabSheetTest : public testing::Test
{
protected:
    InfoTabSheetTest()
    {
        m_analysis.SetApplication(1);
        m_analysis.SetName(u"Press"_s);
        // 300 characters are more than the 250 the Description field takes. A test that accepts
        // the sheet without touching the field can thus tell whether the stored text is cut on the
        // way through.
        m_analysis.SetDescription(QString(300, u'd'));
    }

    // Runs the sheet; act is called once it shows.
    int Run(const std::function<void(CInfoTabSheet &)> &act)
    {
        CInfoTabSheet sheet;
        // The timer can fire only when an event loop runs, which is inside
        // EditAnalysisInformation. Capturing act by reference is enough because this function does
        // not return before the sheet ends, and using the sheet as context drops the call if the
        // sheet is destroyed first.
        QTimer::singleShot(0, &sheet, [&sheet, &act] { act(sheet); });
        return sheet.EditAnalysisInformation(m_analysis);
    }

    CScopedSettingsStore m_settings;
    CProductAnalysisInfo m_analysis;
};

} // namespace

TEST_F(InfoTabSheetTest, OkIsEnabledOnlyWhileTheNameIsNotEmpty)
{
    const int result = Run([](CInfoTabSheet &sheet) {
        auto *name = FindControl<QLineEdit>(&sheet, CInfoTabGeneral::IDC_NAME);
        auto *ok = FindControl<QPushButton>(&sheet, IDC_SHEET_OK);
        if (!name || !ok) {
            ADD_FAILURE() << "no name edit or OK";
            return sheet.reject();
        }
        EXPECT_TRUE(ok->isEnabled());
        // Clearing from code emits textChanged but not textEdited, so the state of OK has to
        // follow the former. The keys typed next cover the way back to an enabled button.
        name->clear();
        EXPECT_FALSE(ok->isEnabled());
        QTest::keyClicks(name, u"press"_s);
        EXPECT_TRUE(ok->isEnabled());
        EXPECT_NE(FindControl<QPushButton>(&sheet, CInfoTabSheet::IDC_HELP_BUTTON), nullptr);
        auto *product = FindControl<QRadioButton>(&sheet, CInfoTabGeneral::IDC_PRODUCT);
        // Application 1 shows as the checked product choice. It is disabled because an existing
        // analysis displays its application here without letting it be changed.
        EXPECT_TRUE(product && product->isChecked() && !product->isEnabled());
        // QAbstractButton::click does nothing on a disabled button, so ending the sheet this way
        // relies on OK having been enabled again.
        ok->click();
    });
    EXPECT_EQ(result, 1);
    // The small p tells the typed name from the "Press" the fixture stored.
    EXPECT_EQ(m_analysis.GetName(), u"press"_s);
    EXPECT_EQ(m_analysis.GetApplication(), 1) << "the application is never written back";
    EXPECT_EQ(m_analysis.GetDescription(), QString(300, u'd')) << "a longer stored text, untouched, stays";
}

TEST_F(InfoTabSheetTest, CancelChangesNothing)
{
    const int result = Run([](CInfoTabSheet &sheet) {
        auto *name = FindControl<QLineEdit>(&sheet, CInfoTabGeneral::IDC_NAME);
        // The edit makes the record and the field differ, so that cancelling has something to
        // discard. reject() follows even without the field, so Run returns either way.
        if (name)
            QTest::keyClicks(name, u" 2"_s);
        sheet.reject();
    });
    // The sheet reports a cancel as 2, which is not QDialog's own Rejected value of 0.
    EXPECT_EQ(result, 2);
    EXPECT_EQ(m_analysis.GetName(), u"Press"_s);
}

TEST_F(InfoTabSheetTest, TypingStopsAtTheLimit)
{
    // With an empty start the count is plain: of 260 typed keys the first 250 are kept and the
    // last 10 are refused.
    m_analysis.SetName(QString());
    Run([](CInfoTabSheet &sheet) {
        auto *name = FindControl<QLineEdit>(&sheet, CInfoTabGeneral::IDC_NAME);
        if (name)
            QTest::keyClicks(name, QString(260, u'n'));
        sheet.accept();
    });
    EXPECT_EQ(m_analysis.GetName().size(), 250);
}

// In every limited field of the sheet, a paste longer than the field takes keeps what fits and says so
// beside the field.
TEST_F(InfoTabSheetTest, APasteCutToAFieldsLimitIsTold)
{
    CScopedScriptedPrompt prompt;
    CBalloonWatch balloons;
    m_analysis.SetDescription(u"Presses"_s);
    // One row for each limited field: the tab it is on, its control number and the number of
    // characters it takes.
    const struct
    {
        int page, id, limit;
    } fields[] = {
        {0, CInfoTabGeneral::IDC_NAME, 250},
        {0, CInfoTabGeneral::IDC_DESCRIPTION, 250},
        {1, CInfoTabCompany::IDC_FACILITY, 250},
        {1, CInfoTabCompany::IDC_PRODUCT_ID, 100},
        {2, CInfoTabNames::IDC_NAME, 128},
        {3, CInfoTabLimits::IDC_LIMITS, 250},
        {4, CInfoTabSources::IDC_SOURCES, 250},
    };
    // 429 characters exceed the largest limit in the table, so this one clipboard text is cut in
    // every row.
    QApplication::clipboard()->setText(QString(429, u'x'));
    Run([&](CInfoTabSheet &sheet) {
        for (const auto &field : fields) {
            SCOPED_TRACE(field.id);
            // The search starts at the page and not at the sheet, because control numbers are
            // unique within a page only. A page that cannot be activated gives a null edit and
            // ends the loop, after which the sheet is still accepted.
            auto *edit =
                sheet.SetActivePage(field.page) ? FindControl<QLineEdit>(sheet.GetPage(field.page), field.id) : nullptr;
            if (!edit) {
                ADD_FAILURE() << "no edit";
                break;
            }
            // The watch counts over the whole run, so each field is measured against the count
            // just before its own paste.
            const int told = balloons.Shown();
            edit->setFocus();
            // The paste has to replace the old text. Without the selection the Description would
            // keep "Presses" and take only 243 of the pasted characters, and the comparison with
            // 250 would fail.
            edit->selectAll();
            QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
            EXPECT_EQ(edit->text(), QString(field.limit, u'x'));
            EXPECT_EQ(balloons.Shown(), told + 1);
            EXPECT_TRUE(balloons.Text().contains(QString::number(field.limit))) << balloons.Text().toStdString();
        }
        sheet.accept();
    });
    // Seven fields give seven balloons in total, so accepting the sheet added none. The empty
    // prompt list below shows that no message box was used instead.
    EXPECT_EQ(balloons.Shown(), int(std::size(fields)));
    EXPECT_TRUE(prompt->GetShown().isEmpty());
    EXPECT_EQ(m_analysis.GetDescription(), QString(250, u'x'));
}

// Every text of the analysis is saved in the file's code page: each field keeps out, typed or pasted,
// what the file cannot store, and names the characters in one notice beside itself.
TEST_F(InfoTabSheetTest, FieldsKeepOutWhatTheFileCannotStore)
{
    CScopedScriptedPrompt prompt;
    CBalloonWatch balloons;
    const struct
    {
        int page, id;
    } fields[] = {
        {0, CInfoTabGeneral::IDC_NAME},
        {0, CInfoTabGeneral::IDC_DESCRIPTION},
        {1, CInfoTabCompany::IDC_COMPANY},
        {1, CInfoTabCompany::IDC_FACILITY},
        {1, CInfoTabCompany::IDC_PRODUCT_ID},
        {1, CInfoTabCompany::IDC_LIFECYCLE},
        {2, CInfoTabNames::IDC_NAME},
        {3, CInfoTabLimits::IDC_LIMITS},
        {4, CInfoTabSources::IDC_SOURCES},
    };
    // The clipboard mixes what the file can store, the spaces and "café", with three Greek letters
    // it cannot, so a paste has to be filtered letter by letter and not refused as a whole.
    QApplication::clipboard()->setText(u" café ΑΒΓ"_s);
    Run([&](CInfoTabSheet &sheet) {
        for (const auto &field : fields) {
            SCOPED_TRACE(field.id);
            auto *edit =
                sheet.SetActivePage(field.page) ? FindControl<QLineEdit>(sheet.GetPage(field.page), field.id) : nullptr;
            if (!edit) {
                ADD_FAILURE() << "no edit";
                break;
            }
            const int told = balloons.Shown();
            edit->setFocus();
            edit->selectAll();
            // Of the four typed letters Ł and ź are refused and "ód" stays. The caret is then
            // behind it, so the paste appends " café " and the field reads "ód café " with its
            // last space kept.
            TypeText(edit, u"Łódź"_s);
            QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
            EXPECT_EQ(edit->text(), u"ód café "_s);
            // The paste's refused letters join the notice already up for the typed ones. The count
            // rises by one, and the text lists all five in the order they were met: Ł ź Α Β Γ.
            EXPECT_EQ(balloons.Shown(), told + 1) << "one notice for the refused keys and the paste";
            EXPECT_TRUE(balloons.Text().contains(u"Ł ź Α Β Γ"_s)) << balloons.Text().toStdString();
        }
        sheet.accept();
    });
    EXPECT_TRUE(prompt->GetShown().isEmpty());
    // Name and Company stand for the other fields here, one from each of the first two tabs. The
    // trailing space shows that saving does not trim the text.
    EXPECT_EQ(m_analysis.GetName(), u"ód café "_s);
    EXPECT_EQ(m_analysis.GetCompany(), u"ód café "_s);
}

// Typed at an ordinary speed, a letter the file cannot store is left out and told once beside the
// Description, and every key after it goes on into the field, which keeps the focus throughout.
TEST_F(InfoTabSheetTest, KeysTypedAfterARefusedLetterAreKept)
{
    CScopedScriptedPrompt prompt;
    CBalloonWatch balloons;
    m_analysis.SetDescription(QString());
    // Each case contains a single ł with more keys after it. "Zakład chemiczny" has 16 characters
    // and keeps 15, so a key lost after the refusal would show at once.
    const struct
    {
        QString typed, kept;
    } cases[] = {
        {u"Zakład chemiczny"_s, u"Zakad chemiczny"_s},
        {u"Reaktor R-201 Płock"_s, u"Reaktor R-201 Pock"_s},
    };
    Run([&](CInfoTabSheet &sheet) {
        auto *edit = FindControl<QLineEdit>(&sheet, CInfoTabGeneral::IDC_DESCRIPTION);
        // The check is about which widget receives each key, so the window must really be active
        // before typing begins.
        if (!edit || !QTest::qWaitForWindowActive(&sheet)) {
            ADD_FAILURE() << "no description to type into";
            return sheet.reject();
        }
        for (const auto &c : cases) {
            SCOPED_TRACE(c.typed.toStdString());
            edit->setFocus();
            edit->setText(QString());
            // A notice still up could take in the next refused letter without being counted again,
            // as in the test above. Dismissing it makes the second case start from none.
            if (balloons.Up()) // the last notice's time is up
                balloons.Up()->Dismiss();
            const int told = balloons.Shown();
            // TypeAtSpeed returns the widget that got each key. A QPointer turns null when its
            // widget is deleted, so a target that has gone fails the comparison and does not
            // dangle.
            for (const QPointer<QWidget> &target : TypeAtSpeed(c.typed, 20))
                EXPECT_EQ(target, edit) << "every key went to the field";
            EXPECT_EQ(edit->text(), c.kept);
            EXPECT_EQ(balloons.Shown(), told + 1);
            EXPECT_TRUE(balloons.Text().contains(u"ł"_s)) << balloons.Text().toStdString();
        }
        sheet.accept();
    });
    // Both cases type into the same field, so the record holds the last one.
    EXPECT_EQ(m_analysis.GetDescription(), u"Reaktor R-201 Pock"_s);
    EXPECT_TRUE(prompt->GetShown().isEmpty());
}

TEST_F(InfoTabSheetTest, EveryTabIsWrittenBackAndUnshownTabsKeepTheirValues)
{
    m_analysis.SetCompany(u"Acme"_s);
    m_analysis.SetSources(u"Manual"_s);
    const int result = Run([](CInfoTabSheet &sheet) {
        if (!sheet.SetActivePage(1))
            return sheet.reject();
        auto *facility = FindControl<QLineEdit>(&sheet, CInfoTabCompany::IDC_FACILITY);
        auto *productId = FindControl<QLineEdit>(&sheet, CInfoTabCompany::IDC_PRODUCT_ID);
        if (!facility || !productId) {
            ADD_FAILURE() << "no facility or product identifier edit";
            return sheet.reject();
        }
        QTest::keyClicks(facility, u"Hall 2"_s);
        // 120 characters are typed where 100 fit, so the last 20 have to be refused and "Hall 2"
        // in the field before must not be affected.
        QTest::keyClicks(productId, QString(120, u'p'));
        if (!sheet.SetActivePage(3))
            return sheet.reject();
        // The assessment boxes are addressed by offset from IDC_PRELIMINARY. Offset 2 is the box
        // whose click sets TARGETED, as the flag checked at the end shows.
        if (auto *targeted = FindControl<QCheckBox>(&sheet, CInfoTabLimits::IDC_PRELIMINARY + 2))
            targeted->click();
        FindControl<QPushButton>(&sheet, IDC_SHEET_OK)->click();
    });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(m_analysis.GetCompany(), u"Acme"_s);
    EXPECT_EQ(m_analysis.GetFacilityLocation(), u"Hall 2"_s);
    EXPECT_EQ(m_analysis.GetProductIdentifier(), QString(100, u'p')) << "typing stops at 100";
    EXPECT_EQ(m_analysis.GetAssessmentFlag(CAnalysisInfo::TARGETED), 1);
    // This test does not touch DETAILED, so finding it set shows that ticking TARGETED does not
    // clear it.
    EXPECT_EQ(m_analysis.GetAssessmentFlag(CAnalysisInfo::DETAILED), 1);
    EXPECT_EQ(m_analysis.GetSources(), u"Manual"_s) << "the Sources tab was never shown";
}

TEST_F(InfoTabSheetTest, OneHelpButtonWhateverTheStartTab)
{
    // The sheet is not run here; BuildTabs followed by EnsureInitialized is enough to create its
    // controls. Starting on tabs 1 and 4 and then moving to 0 would bring out a second button if a
    // page change added one.
    for (const int start : {0, 1, 4}) {
        SCOPED_TRACE(start);
        CInfoTabSheet sheet(nullptr, start);
        sheet.BuildTabs(m_analysis);
        sheet.EnsureInitialized();
        sheet.SetActivePage(0);
        EXPECT_EQ(sheet.findChildren<QPushButton *>(u"help"_s).size(), 1);
    }
}

TEST_F(InfoTabSheetTest, EnterInTheNamesEditAddsATypedNameAndOtherwiseAcceptsTheSheet)
{
    // The same name twice shows that deleting works by row and not by text. The list goes from
    // Ann, Bob, Ann, Cy to Ann, Ann, Cy and then to Ann, Ann.
    m_analysis.GetAnalysts() = {u"Ann"_s, u"Bob"_s, u"Ann"_s};
    const int result = Run([](CInfoTabSheet &sheet) {
        if (!sheet.SetActivePage(2))
            return sheet.reject();
        auto *name = FindControl<QLineEdit>(&sheet, CInfoTabNames::IDC_NAME);
        auto *list = FindControl<QListWidget>(&sheet, CInfoTabNames::IDC_LIST);
        auto *remove = FindControl<QPushButton>(&sheet, CInfoTabNames::IDC_DELETE);
        if (!name || !list || !remove) {
            ADD_FAILURE() << "no names controls";
            return sheet.reject();
        }
        name->setFocus();
        QTest::keyClicks(name, u"Cy"_s);
        // Enter is used up by adding the name: three stored names become four, the field is
        // emptied and the sheet stays open.
        QTest::keyClick(name, Qt::Key_Return);
        EXPECT_TRUE(sheet.isVisible());
        EXPECT_EQ(list->count(), 4);
        EXPECT_TRUE(name->text().isEmpty());
        list->setCurrentRow(1);
        EXPECT_EQ(name->text(), u"Bob"_s) << "a focused row shows its name";
        remove->click();
        EXPECT_EQ(list->currentRow(), 1) << "the row that moved into its place";
        list->setCurrentRow(2);
        remove->click();
        EXPECT_EQ(list->currentRow(), 1) << "the new last row";
        // Selecting a row fills the field with its name, so it has to be emptied before Enter can
        // mean OK.
        name->clear();
        name->setFocus();
        QTest::keyClick(name, Qt::Key_Return); // nothing to add: Enter is the sheet's OK
        if (sheet.isVisible()) {
            ADD_FAILURE() << "Enter in the empty name field left the sheet open";
            FindControl<QPushButton>(&sheet, IDC_SHEET_OK)->click();
        }
    });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(m_analysis.GetAnalysts(), (QStringList{u"Ann"_s, u"Ann"_s}));
}

// An analysis without analysts gets the name typed on the Names tab when OK ends the sheet, though
// it was never added; a name deleted from the list does not come back.
TEST_F(InfoTabSheetTest, OkTakesANameTypedForAnAnalysisWithoutAnalysts)
{
    const struct
    {
        const char *road;
        QStringList stored;
        QStringList written;
    } roads[] = {
        {"typed, never added", {}, {u"Cy"_s}},
        {"the last name deleted", {u"Ann"_s}, {}},
    };
    for (const auto &road : roads) {
        SCOPED_TRACE(road.road);
        // The record is shared by both cases, so its list is set anew for each one.
        m_analysis.GetAnalysts() = road.stored;
        const int result = Run([&road](CInfoTabSheet &sheet) {
            if (!sheet.SetActivePage(2))
                return sheet.reject();
            auto *name = FindControl<QLineEdit>(&sheet, CInfoTabNames::IDC_NAME);
            auto *list = FindControl<QListWidget>(&sheet, CInfoTabNames::IDC_LIST);
            if (!name || !list) {
                ADD_FAILURE() << "no names controls";
                return sheet.reject();
            }
            if (road.stored.isEmpty()) {
                name->setFocus();
                QTest::keyClicks(name, u"Cy"_s);
            } else {
                // Selecting the row also copies "Ann" into the field. After the deletion the list
                // is empty just as in the first case, and OK must not take the name for one that
                // was typed.
                list->setCurrentRow(0);
                FindControl<QPushButton>(&sheet, CInfoTabNames::IDC_DELETE)->click();
            }
            FindControl<QPushButton>(&sheet, IDC_SHEET_OK)->click();
        });
        EXPECT_EQ(result, 1);
        EXPECT_EQ(m_analysis.GetAnalysts(), road.written);
    }
}

TEST_F(InfoTabSheetTest, LinksShowTheLifecycleStagesAndWhatAnAlternativeMethodIs)
{
    CRecordingHelp help;
    QStringList texts;
    Run([&texts](CInfoTabSheet &sheet) {
        // Page and control number of each link. The captions are gathered inside the run and
        // compared after it, when the sheet is gone.
        const std::pair<int, int> links[] = {
            {1, CInfoTabCompany::IDC_LIFECYCLE_DIAGRAM}, {3, CInfoTabLimits::IDC_ALTERNATIVE_METHOD_LINK}};
        for (const auto &[page, id] : links) {
            EXPECT_TRUE(sheet.SetActivePage(page));
            auto *link = FindControl<CHyperLink>(sheet.GetActivePage(), id);
            if (!link || !link->isVisible()) {
                ADD_FAILURE() << "no link " << id;
                continue;
            }
            texts << link->text();
            QTest::mouseClick(link, Qt::LeftButton, {}, link->rect().center());
        }
        sheet.reject();
    });
    EXPECT_EQ(texts, (QStringList{u"View Lifecycle Stages Diagram"_s, u"What is an Alternative Method?"_s}));
    // The two links take different roads: the first asks for a help page by title and file name,
    // the second for a topic by number.
    EXPECT_EQ(help.calls, (QStringList{u"page Lifecycle Stages: LifecycleStages.html"_s, u"topic 40007"_s}));
}

TEST_F(InfoTabSheetTest, GeneralHelpPlaysTheChosenVideoAndShowsNoPictures)
{
    CRecordingHelp help;
    QStringList videos;
    Run([&videos](CInfoTabSheet &sheet) {
        // The entry is chosen by its place in the list, not by its video number: the second entry
        // is "2. Video 7", so the call recorded below is "play 7".
        videos = ChooseHelpVideo(sheet.GetActivePage(), 2);
        EXPECT_EQ(FindControl<QLabel>(&sheet, CInfoTabGeneral::IDC_PRODUCT_PICTURE), nullptr);
        EXPECT_EQ(FindControl<QLabel>(&sheet, CInfoTabGeneral::IDC_PROCESS_PICTURE), nullptr);
        // The other tabs have no videos: their pages show no Help button.
        EXPECT_TRUE(sheet.SetActivePage(1));
        // Looking on the page leaves out the sheet's own Help button, and asking for a plain
        // QWidget matches a control of any type with this number.
        EXPECT_EQ(FindControl<QWidget>(sheet.GetActivePage(), 1177), nullptr);
        sheet.reject();
    });
    EXPECT_EQ(videos, (QStringList{u"1. Video 1"_s, u"2. Video 7"_s}));
    EXPECT_EQ(help.calls, QStringList{u"play 7"_s});
}
