/*
 * Runs the welcome dialog on a recent-file list kept in memory, a temporary sample folder, scoped
 * settings and scripted prompts. A test fills the list or the folder, then RunWith builds a new
 * dialog from them and lets a callback work its controls while it is open. What comes back is a
 * choice and a path, which the test compares along with the saved files, the settings or the
 * prompts shown. The font tests at the end check that sizes follow the application's font.
 */
#include "app/dialogs/WelcomeDlg.h"
#include "analysisinfo/InfoWizardSheet.h"

#include <QDir>

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

#include <gtest/gtest.h>

#include "app/dialogs/AutoSaveDlg.h"
#include "app/dialogs/DisclaimerDlg.h"
#include "app/dialogs/FileNewDialogs.h"
#include "core/services/ScriptedPrompt.h"
#include "core/settings/ScopedSettingsStore.h"
#include "platform/docview/RecentFileList.h"
#include "tests/support/FindControl.h"
#include "tests/support/FontScaledDialogs.h"
#include "tests/support/QtPrinters.h"
#include "ui/ListCtrlEx.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// Settings are addressed by number. The first reads 0 once the user has confirmed turning the
// dialog off, the second reads 0 as long as no size has been stored.
constexpr int WELCOME_DIALOG = 33;
constexpr int WIDTH = 60;

// Keeps the recent files in memory. A save replaces the whole list, so an empty saved means that
// no paths were written.
class CMemoryRecentFileStore final : public IRecentFileStore
{
public:
    QStringList saved;
    QStringList LoadRecentFiles(int) override { return saved; }
    void SaveRecentFiles(const QStringList &paths) override { saved = paths; }
};

class WelcomeDlgTest : public testing::Test
{
protected:
    WelcomeDlgTest() { m_recent.Load(&m_store); }

    void AddSamples(const QStringList &names)
    {
        for (const QString &name : names) {
            QFile file(m_samples.filePath(name));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
    }
    // Runs the dialog; act drives it once it is shown and must end it.
    SWelcomeResult RunWith(const std::function<void(CWelcomeDlg &)> &act)
    {
        CWelcomeDlg dialog(m_recent, m_samples.path());
        QTimer::singleShot(0, &dialog, [&dialog, &act] {
            act(dialog);
            // Closes a dialog that the callback left open, as after a failed assertion in it;
            // otherwise Run would not return and the test would hang.
            if (dialog.isVisible())
                dialog.reject();
        });
        return dialog.Run();
    }

    CScopedSettingsStore m_settings;
    CScopedScriptedPrompt m_prompt;
    QTemporaryDir m_samples;
    // Declared before m_recent and so destroyed after it: the list never outlives the store whose
    // address it was given.
    CMemoryRecentFileStore m_store;
    CRecentFileList m_recent;
};

// The samples are offered to a user without recent files, but only a file the user opens becomes recent.
TEST_F(WelcomeDlgTest, ThreeSamplesAreOfferedWithoutBecomingRecent)
{
    AddSamples({u"a-press.qlx"_s, u"b-lathe.qlx"_s, u"c-mixer.qlx"_s});
    // No list has -1 rows, so a callback that never ran is told apart from an empty list.
    int rows = -1;
    const SWelcomeResult result = RunWith([&rows](CWelcomeDlg &dialog) {
        rows = FindControl<CListCtrlEx>(&dialog, CWelcomeDlg::IDC_LIST)->GetItemCount();
        // Digits count rows from 1, so 2 picks the second sample, b-lathe.qlx. Button 1 then
        // accepts the dialog; button 2, used further down, cancels it.
        QTest::keyClick(&dialog, Qt::Key_2);
        FindControl<QPushButton>(&dialog, 1)->click();
    });
    EXPECT_EQ(rows, 3);
    EXPECT_EQ(result.choice, SWelcomeResult::Choice::OpenExisting);
    EXPECT_EQ(QFileInfo(result.path).fileName(), u"b-lathe.qlx"_s);
    EXPECT_TRUE(m_store.saved.isEmpty()) << m_store.saved.join(u", "_s).toStdString();
    // Joining the paths accepts a list of blank entries as well as an empty one.
    EXPECT_TRUE(m_recent.GetPaths().join(QString()).isEmpty());
}

TEST_F(WelcomeDlgTest, DigitSelectsRowAndSwitchesToOpen)
{
    for (const QString &name : {u"/1.qlx"_s, u"/2.qlx"_s, u"/3.qlx"_s, u"/4.qlx"_s, u"/5.qlx"_s})
        m_recent.Add(name); // newest first: 5, 4, 3, 2, 1
    bool openChecked = false;
    int selected = -1;
    const SWelcomeResult result = RunWith([&](CWelcomeDlg &dialog) {
        // The list has the keyboard's attention only once "open" is chosen; the digit works anywhere.
        QTest::keyClick(FindControl<QRadioButton>(&dialog, CWelcomeDlg::IDC_NEW), Qt::Key_3);
        openChecked = FindControl<QRadioButton>(&dialog, CWelcomeDlg::IDC_OPEN)->isChecked();
        selected = FindControl<CListCtrlEx>(&dialog, CWelcomeDlg::IDC_LIST)->GetNextSelectedItem();
        // A digit beyond the last row must leave the selection alone, which the path /3.qlx below
        // confirms.
        QTest::keyClick(FindControl<CListCtrlEx>(&dialog, CWelcomeDlg::IDC_LIST), Qt::Key_7); // no row 7
        FindControl<QPushButton>(&dialog, 1)->click();
    });
    EXPECT_TRUE(openChecked);
    // Key 3 means the third row, index 2; in the order 5, 4, 3, 2, 1 that is /3.qlx.
    EXPECT_EQ(selected, 2);
    EXPECT_EQ(result.path, u"/3.qlx"_s);
}

TEST_F(WelcomeDlgTest, WithoutRowsOnlyNewOrBrowseRemain)
{
    bool openEnabled = true;
    const SWelcomeResult result = RunWith([&openEnabled](CWelcomeDlg &dialog) {
        openEnabled = FindControl<QRadioButton>(&dialog, CWelcomeDlg::IDC_OPEN)->isEnabled();
        // With no row to pick, the digit must not switch to "open" either, so accepting still
        // gives a new analysis.
        QTest::keyClick(&dialog, Qt::Key_1);
        FindControl<QPushButton>(&dialog, 1)->click();
    });
    EXPECT_FALSE(openEnabled);
    EXPECT_EQ(result.choice, SWelcomeResult::Choice::NewAnalysis);
}

TEST_F(WelcomeDlgTest, WithoutRowsBrowseStillOpensAFile)
{
    bool browseEnabled = false;
    const SWelcomeResult result = RunWith([&browseEnabled](CWelcomeDlg &dialog) {
        auto *browse = FindControl<QPushButton>(&dialog, CWelcomeDlg::IDC_BROWSE);
        browseEnabled = browse->isEnabled();
        QTest::mouseClick(browse, Qt::LeftButton);
    });
    EXPECT_TRUE(browseEnabled);
    EXPECT_EQ(result.choice, SWelcomeResult::Choice::OpenExisting);
    // An empty path with OpenExisting is how the dialog reports Browse: no file has been chosen
    // yet.
    EXPECT_TRUE(result.path.isEmpty());
}

TEST_F(WelcomeDlgTest, TitleSpellsTheProgramsName)
{
    QString title;
    // The callback only reads the title and leaves closing to RunWith.
    RunWith([&title](CWelcomeDlg &dialog) { title = dialog.windowTitle(); });
    EXPECT_EQ(title, u"Welcome to Quillestra"_s);
}

TEST_F(WelcomeDlgTest, OpenWithoutRowAsksForOneAndStays)
{
    m_recent.Add(u"/a.qlx"_s);
    bool stayed = false;
    const SWelcomeResult result = RunWith([&stayed](CWelcomeDlg &dialog) {
        FindControl<QRadioButton>(&dialog, CWelcomeDlg::IDC_OPEN)->click();
        auto *list = FindControl<CListCtrlEx>(&dialog, CWelcomeDlg::IDC_LIST);
        // State 0 under the selected mask clears the selection of row 0, so that "open" is chosen
        // with no row behind it.
        list->SetItemState(0, 0, LVIS_SELECTED);
        FindControl<QPushButton>(&dialog, 1)->click();
        stayed = dialog.isVisible();
        // Ends the dialog by another way than OK, which would only ask for a file again.
        FindControl<QPushButton>(&dialog, CWelcomeDlg::IDC_BROWSE)->click();
    });
    EXPECT_TRUE(stayed);
    // Asserted rather than expected, because the next line reads the first entry.
    ASSERT_EQ(m_prompt->GetShown().size(), 1);
    EXPECT_TRUE(m_prompt->GetShown()[0].text.startsWith(u"Please select a file from the list"_s));
    // Browse: open existing with no path.
    EXPECT_EQ(result.choice, SWelcomeResult::Choice::OpenExisting);
    EXPECT_TRUE(result.path.isEmpty());
}

TEST_F(WelcomeDlgTest, SizeIsStoredOnlyAfterTheUserResized)
{
    // Cancelling at the original size must leave no width behind.
    RunWith([](CWelcomeDlg &dialog) { FindControl<QPushButton>(&dialog, 2)->click(); });
    EXPECT_EQ(GetSettingsStore().GetNumber(WIDTH), 0);

    QSize resized;
    RunWith([&resized](CWelcomeDlg &dialog) {
        dialog.resize(dialog.size() + QSize(80, 60));
        // The size is taken with the window frame, as that is the width the setting holds. It is
        // read before the dialog closes.
        resized = dialog.frameGeometry().size();
        FindControl<QPushButton>(&dialog, 2)->click();
    });
    EXPECT_EQ(GetSettingsStore().GetNumber(WIDTH), resized.width());

    // The next dialog opens at the stored size.
    QSize opened;
    RunWith([&opened](CWelcomeDlg &dialog) { opened = dialog.frameGeometry().size(); });
    EXPECT_EQ(opened, resized);
}

TEST_F(WelcomeDlgTest, TurningTheDialogOffIsConfirmed)
{
    // Answers are used in the order queued. The first click is met with No and the box stays
    // checked; the second is met with Yes and the dialog is turned off.
    m_prompt->QueueAnswer(PromptButtons::IDNO);
    m_prompt->QueueAnswer(PromptButtons::IDYES);
    bool checkedAfterNo = false;
    const SWelcomeResult result = RunWith([&checkedAfterNo](CWelcomeDlg &dialog) {
        auto *always = FindControl<QCheckBox>(&dialog, CWelcomeDlg::IDC_ALWAYS_SHOW);
        always->click();
        checkedAfterNo = always->isChecked();
        always->click();
        FindControl<QPushButton>(&dialog, 2)->click();
    });
    EXPECT_TRUE(checkedAfterNo);
    EXPECT_EQ(m_prompt->GetShown().size(), 2);
    EXPECT_EQ(result.choice, SWelcomeResult::Choice::Cancelled);
    // Written whatever the dialog's result.
    EXPECT_EQ(GetSettingsStore().GetNumber(WELCOME_DIALOG), 0);
}

TEST_F(WelcomeDlgTest, ClickIntoTheListWhileNewIsChosenPicksTheRow)
{
    m_recent.Add(u"/older.qlx"_s);
    m_recent.Add(u"/newer.qlx"_s);
    const SWelcomeResult result = RunWith([](CWelcomeDlg &dialog) {
        auto *list = FindControl<CListCtrlEx>(&dialog, CWelcomeDlg::IDC_LIST);
        ASSERT_FALSE(list->isEnabled());
        // A disabled list does not handle mouse clicks itself, so the dialog has to notice this
        // one, switch to "open" and select the row. Row 1 is the second one, /older.qlx, because
        // the newest file comes first.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->GetRowRect(1).center());
        EXPECT_TRUE(FindControl<QRadioButton>(&dialog, CWelcomeDlg::IDC_OPEN)->isChecked());
        FindControl<QPushButton>(&dialog, 1)->click();
    });
    EXPECT_EQ(result.path, u"/older.qlx"_s);
}

TEST_F(WelcomeDlgTest, DoubleClickOnNewActsAsOk)
{
    m_recent.Add(u"/a.qlx"_s);
    const SWelcomeResult result = RunWith([](CWelcomeDlg &dialog) {
        // No button is clicked afterwards: the double click alone has to accept the dialog.
        QTest::mouseDClick(FindControl<QRadioButton>(&dialog, CWelcomeDlg::IDC_NEW), Qt::LeftButton);
    });
    EXPECT_EQ(result.choice, SWelcomeResult::Choice::NewAnalysis);
}

// The program's dialogs of File New take the samples from the program folder.
TEST_F(WelcomeDlgTest, FileNewDialogsOfferTheProgramsSamples)
{
    QTemporaryDir home;
    ASSERT_TRUE(QDir(home.path()).mkpath(u"Samples"_s));
    for (const QString &name : {u"one.qlx"_s, u"two.qlx"_s, u"three.qlx"_s}) {
        QFile file(home.filePath(u"Samples/"_s + name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // qgetenv gives a null array for a variable that is not set, which lets the code below remove
    // it again instead of leaving it set to an empty value.
    const QByteArray previous = qgetenv("QUILLESTRA_HOME");
    qputenv("QUILLESTRA_HOME", home.path().toLocal8Bit());
    // The welcome dialog opens no document.
    class CNoDocuments final : public IWizardDocuments
    {
    public:
        CQuillestraDoc *GetDocument() override { return nullptr; }
        CQuillestraDoc *OpenTemplate(const QString &) override { return nullptr; }
    } documents;
    CFileNewDialogs dialogs(nullptr, m_recent, documents);
    int rows = -1;
    // RunWelcome makes its dialog internally, so it is looked up as the active modal widget once
    // its event loop runs.
    QTimer::singleShot(0, [&rows] {
        auto *dialog = qobject_cast<CWelcomeDlg *>(QApplication::activeModalWidget());
        if (!dialog)
            return ADD_FAILURE() << "no welcome dialog";
        rows = FindControl<CListCtrlEx>(dialog, CWelcomeDlg::IDC_LIST)->GetItemCount();
        dialog->reject();
    });
    const SWelcomeResult result = dialogs.RunWelcome();
    if (previous.isNull())
        qunsetenv("QUILLESTRA_HOME");
    else
        qputenv("QUILLESTRA_HOME", previous);
    EXPECT_EQ(result.choice, SWelcomeResult::Choice::Cancelled);
    EXPECT_EQ(rows, 3);
    EXPECT_TRUE(m_store.saved.isEmpty());
}

} // namespace

// The start-up dialogs take their sizes from their texts and rows in the font they are shown in: the
// welcome list's rows, the disclaimer's lines and the auto-save question grow with a larger font.
TEST_F(WelcomeDlgTest, StartupDialogsGrowWithTheFont)
{
    AddSamples({u"a-press.qlx"_s, u"b-lathe.qlx"_s});
    // The dialogs are passed as functions that make them, so a new one can be built under
    // whichever font is set at the time.
    ExpectDialogsGrowWithTheFont({
        {"welcome", [this] { return std::make_unique<CWelcomeDlg>(m_recent, m_samples.path()); }},
        {"disclaimer", [] { return std::make_unique<CDisclaimerDlg>(); }},
        {"auto_save",
            [] {
                // The message is set before the dialog is handed over, since its size follows from
                // that text.
                auto dialog = std::make_unique<CAutoSaveDlg>();
                dialog->SetMessage(u"Save the changes to \"Packaging line 3\" now?"_s);
                return dialog;
            }},
    });
}

// The recent-file list shows its first six rows without scrolling, whatever the font's size.
TEST_F(WelcomeDlgTest, ListShowsSixRowsAtAnyFontSize)
{
    AddSamples({u"a-press.qlx"_s, u"b-lathe.qlx"_s, u"c-mixer.qlx"_s});
    const QFont previous = QApplication::font();
    for (const qreal factor : {1.0, 2.0}) {
        SCOPED_TRACE(factor);
        QFont scaled = previous;
        // Scaled from the original font and not from the current one, so the factors do not
        // multiply: 10 points give 10, then 20.
        scaled.setPointSizeF(previous.pointSizeF() * factor);
        QApplication::setFont(scaled);
        RunWith([](CWelcomeDlg &dialog) {
            const auto *list = FindControl<CListCtrlEx>(&dialog, CWelcomeDlg::IDC_LIST);
            ASSERT_NE(list, nullptr);
            // Without rows the size hint would be -1, and any height would pass against 6 * -1.
            ASSERT_GT(list->GetItemCount(), 0);
            // Three samples are enough: the height of one row is measured and room for six is
            // required.
            EXPECT_GE(list->viewport()->height(), 6 * list->sizeHintForRow(0));
        });
    }
    // The font belongs to the whole application, so later tests would run with the doubled one. A
    // failed assertion in the callback ends only the callback, and this line is still reached.
    QApplication::setFont(previous);
}
