/*
 * Checks help and data exchange in dialogs by acting on a small dialog and reading what it asked
 * of a recording help service. Clicks, F1 and right clicks travel from the control through
 * CHelpDialog to the installed service, which notes each request as a line of text. The dialog's
 * fields are linked to its members by control number, and refused input ends in a scripted prompt
 * instead of a message box. Steps that must run while a menu or modal dialog is open are queued
 * before it opens.
 */
#include "ui/HelpDialog.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include "core/services/ScriptedPrompt.h"
#include "tests/support/FindControl.h"
#include "tests/support/QtPrinters.h"
#include "ui/DataExchange.h"
#include "ui/HelpServices.h"
#include "ui/ThemeButton.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// Records what the windows ask of the help system.
class CRecordingHelp final : public IHelpServices
{
public:
    // Takes over as the installed service for its own lifetime and keeps the one before, which the
    // destructor puts back. Instances must therefore end in the reverse order of their creation.
    CRecordingHelp() { m_previous = InstallHelpServices(this); }
    ~CRecordingHelp() override { InstallHelpServices(m_previous); }

    bool OpenTopic(unsigned topicId) override
    {
        calls << u"topic %1"_s.arg(topicId);
        return true;
    }
    // Knowing a single topic lets a test compare a dialog that has a page with one that has none.
    bool HasTopic(unsigned topicId) override { return topicId == 29640; }
    bool ShowContextHelp(int controlId, unsigned contextId, bool contextMenu) override
    {
        // The control number is written in decimal and the context id in hexadecimal: control 1010
        // with id 0x20123 and no menu gives "f1 1010 20123".
        calls << u"%1 %2 %3"_s.arg(contextMenu ? u"menu"_s : u"f1"_s).arg(controlId).arg(contextId, 0, 16);
        return true;
    }
    QString GetVideoTitle(unsigned videoId) override { return u"Video %1"_s.arg(videoId); }
    bool PlayVideo(unsigned videoId) override
    {
        calls << u"play %1"_s.arg(videoId);
        return true;
    }
    bool OpenHtmlTarget(const QString &) override { return false; }
    bool OpenWithShell(const QString &) override { return false; }

    QStringList calls;

private:
    IHelpServices *m_previous;
};

constexpr int IDC_COUNT = 1010;
constexpr int IDC_NAME = 1011;

// A small dialog as derived dialogs build theirs: controls with numbers, a "?" or "&Help" button, and
// a Video Help button.
class CTestDlg : public CHelpDialog
{
public:
    explicit CTestDlg(const QString &helpCaption = u"?"_s, unsigned templateId = 29640)
        : CHelpDialog(templateId)
    {
        auto *layout = new QVBoxLayout(this);
        name = new QLineEdit(this);
        // The "id" property is the control number by which the data exchange and the help code
        // find a widget.
        name->setProperty("id", IDC_NAME);
        count = new QLineEdit(this);
        count->setProperty("id", IDC_COUNT);
        help = new QPushButton(helpCaption, this);
        help->setProperty("id", IDC_HELP_BUTTON);
        help->setVisible(false); // the templates create it hidden
        video = new CThemeButton(this);
        video->setText(u"Video"_s);
        video->setProperty("id", IDC_VIDEO_HELP);
        auto *ok = new QPushButton(u"OK"_s, this);
        connect(ok, &QPushButton::clicked, this, &CTestDlg::accept);
        // The casts give the braced list one element type, which the loop needs to deduce it.
        for (QWidget *widget : {static_cast<QWidget *>(name),
                 static_cast<QWidget *>(count),
                 static_cast<QWidget *>(help),
                 static_cast<QWidget *>(video),
                 static_cast<QWidget *>(ok)})
            layout->addWidget(widget);
    }

    QLineEdit *name;
    QLineEdit *count;
    QPushButton *help;
    CThemeButton *video;
    // Starts inside the range 1 to 10, and differs from the 7 entered later, so a test can tell a
    // kept value from one read back.
    int value = 5;
    QString text = u"Press"_s;

protected:
    void DoDataExchange(CDataExchange &dx) override
    {
        // Runs in both directions, from members to controls and back. The range check follows the
        // exchange of the count, since it tests the value just read and a refusal puts the focus
        // on that field.
        DDX_Text(dx, IDC_NAME, text);
        DDX_Text(dx, IDC_COUNT, value);
        DDV_MinMaxInt(dx, value, 1, 10);
    }
};

// Joins each menu command and its text into one line, such as "33258 1. Video 7", so that a whole
// menu compares as a list.
QStringList VideoMenuTexts(const CHelpSupport &help)
{
    QStringList texts;
    for (const auto &[command, text] : help.GetVideoMenuItems())
        texts << u"%1 %2"_s.arg(command).arg(text);
    return texts;
}

} // namespace

TEST(HelpDialog, QuestionMarkButtonBecomesAnImageAndIsShown)
{
    CTestDlg dlg;
    // Does the dialog's set-up without showing it, so the controls can be checked without an event
    // loop.
    dlg.EnsureInitialized();
    EXPECT_TRUE(dlg.help->text().isEmpty());
    EXPECT_FALSE(dlg.help->icon().isNull());
    EXPECT_FALSE(dlg.help->isHidden());
    EXPECT_EQ(dlg.help->toolTip().contains(u"Display Topic Help"_s), true);
    EXPECT_FALSE(dlg.windowIcon().isNull());
    // The context id is the template number with 0x20000 added: 29640 is 0x73C8, which gives
    // 0x273C8.
    EXPECT_EQ(dlg.GetHelpContextId(), 29640u | 0x20000u);
}

TEST(HelpDialog, HelpCaptionAndZeroContextIdKeepTheButtonAsBuilt)
{
    CTestDlg helpDlg(u"&Help"_s);
    helpDlg.EnsureInitialized();
    EXPECT_EQ(helpDlg.help->text(), u"&Help"_s);
    EXPECT_TRUE(helpDlg.help->isHidden());

    CTestDlg zeroDlg;
    // Set before the set-up runs, because that is when the button would be turned into an image
    // and shown.
    zeroDlg.SetHelpContextId(0);
    zeroDlg.EnsureInitialized();
    EXPECT_EQ(zeroDlg.help->text(), u"?"_s);
    EXPECT_TRUE(zeroDlg.help->isHidden());
    EXPECT_FALSE(zeroDlg.help->toolTip().isEmpty()); // the tip is added all the same
}

TEST(HelpDialog, HelpButtonOpensTheDialogsTopic)
{
    CRecordingHelp help;
    CTestDlg dlg;
    dlg.EnsureInitialized();
    dlg.help->click();
    EXPECT_EQ(help.calls, QStringList{u"topic 29640"_s});
}

TEST(HelpDialog, VideoMenuNumbersUnnamedVideosAndGivesEachItsCommand)
{
    CRecordingHelp help;
    CTestDlg dlg;
    dlg.AddVideo(7);
    dlg.AddVideo(9);
    // A video added without a name takes its place in the list and the title from the help
    // service. Commands count up from 33258 in the order of adding.
    EXPECT_EQ(VideoMenuTexts(dlg.GetHelpSupport()), (QStringList{u"33258 1. Video 7"_s, u"33259 2. Video 9"_s}));

    for (unsigned id : {11u, 12u, 13u, 14u})
        dlg.AddVideo(id, u"Named %1"_s.arg(id));
    const QStringList texts = VideoMenuTexts(dlg.GetHelpSupport());
    ASSERT_EQ(texts.size(), 6);
    // The sixth entry has command 33258 + 5 = 33263, and a given name is used without a number in
    // front.
    EXPECT_EQ(texts[5], u"33263 Named 14"_s);

    dlg.EnsureInitialized();
    EXPECT_EQ(dlg.video->toolTip().contains(u"Video Help"_s), true);
    // The sixth video plays itself, not the first.
    QTimer::singleShot(0, [] {
        auto *popup = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!popup) {
            ADD_FAILURE() << "no video menu";
            return;
        }
        // The first Down selects the first entry, so six presses reach the sixth, video 14.
        for (int k = 0; k < 6; ++k)
            QTest::keyClick(popup, Qt::Key_Down);
        QTest::keyClick(popup, Qt::Key_Return);
    });
    dlg.show();
    // The click returns only after the menu has closed, so the key presses had to be queued before
    // it.
    dlg.video->click();
    EXPECT_EQ(help.calls, QStringList{u"play 14"_s});
}

TEST(HelpDialog, DialogWithoutVideosLeavesItsVideoControl)
{
    CTestDlg dlg;
    dlg.EnsureInitialized();
    EXPECT_FALSE(dlg.video->isHidden());
    EXPECT_EQ(dlg.video->text(), u"Video"_s);
}

TEST(HelpDialog, F1GivesTheControlsContextHelpElseTheDialogsTopic)
{
    CRecordingHelp help;
    CTestDlg dlg;
    dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    dlg.name->setFocus();
    QTest::keyClick(dlg.name, Qt::Key_F1);
    // The name field has no context id, so F1 falls back to the dialog's topic, asked for by 29640
    // without the added 0x20000.
    EXPECT_EQ(help.calls, QStringList{u"topic 29640"_s});

    help.calls.clear();
    // Given after the dialog is shown; the id is looked up when F1 is pressed.
    SetContextHelpId(dlg.count, 0x20123);
    dlg.count->setFocus();
    QTest::keyClick(dlg.count, Qt::Key_F1);
    EXPECT_EQ(help.calls, QStringList{u"f1 1010 20123"_s});
}

TEST(HelpDialog, F1WithoutAHelpButtonOpensOnlyATopicTheHelpHas)
{
    CRecordingHelp help;
    // With the button hidden, F1 depends on HasTopic: 29640 is opened and 29641 is dropped.
    for (const unsigned templateId : {29640u, 29641u}) {
        CTestDlg dlg(u"?"_s, templateId);
        dlg.SetHelpContextId(0); // the "?" stays hidden
        dlg.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
        dlg.name->setFocus();
        QTest::keyClick(dlg.name, Qt::Key_F1);
    }
    // The recording help has a page for 29640 only; F1 in the other dialog stays quiet.
    EXPECT_EQ(help.calls, QStringList{u"topic 29640"_s});
}

TEST(HelpDialog, RightClickGivesContextHelpOnlyWithAContextId)
{
    CRecordingHelp help;
    CTestDlg dlg;
    dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    QContextMenuEvent noId(
        QContextMenuEvent::Mouse, dlg.help->geometry().center(), dlg.mapToGlobal(dlg.help->geometry().center()));
    // Sent to the dialog, not to the button, so the dialog has to find the control from the
    // position. That control has no context id yet, and nothing is asked.
    QApplication::sendEvent(&dlg, &noId);
    EXPECT_TRUE(help.calls.isEmpty());

    SetContextHelpId(dlg.help, 0x20124);
    QContextMenuEvent onHelp(
        QContextMenuEvent::Mouse, dlg.help->geometry().center(), dlg.mapToGlobal(dlg.help->geometry().center()));
    QApplication::sendEvent(&dlg, &onHelp);
    EXPECT_EQ(help.calls, QStringList{u"menu 1176 20124"_s});
}

TEST(HelpDialog, IntegerOutOfRangeKeepsTheDialogOpenOnTheField)
{
    // Takes the refusal message, which would otherwise wait for a user.
    CScopedScriptedPrompt prompt;
    CTestDlg dlg;
    // exec blocks until the dialog closes, so both attempts run from its event loop. The first
    // accept fails on 12, above the limit of 10; the second, with 7, closes the dialog.
    QTimer::singleShot(0, &dlg, [&dlg] {
        dlg.count->setText(u"12"_s);
        dlg.accept();
        EXPECT_TRUE(dlg.isVisible());
        EXPECT_EQ(dlg.focusWidget(), dlg.count);
        dlg.count->setText(u"7"_s);
        // Text that looks like markup must come back character for character.
        dlg.name->setText(u"<b>Saw</b>"_s);
        dlg.accept();
    });
    EXPECT_EQ(dlg.exec(), QDialog::Accepted);
    ASSERT_EQ(prompt->GetShown().size(), 1);
    EXPECT_EQ(prompt->GetShown()[0].text, u"Please enter an integer between 1 and 10."_s);
    EXPECT_EQ(dlg.value, 7);
    EXPECT_EQ(dlg.text, u"<b>Saw</b>"_s);
}

TEST(HelpDialog, TextThatIsNoIntegerIsRefused)
{
    CScopedScriptedPrompt prompt;
    CTestDlg dlg;
    dlg.EnsureInitialized();
    EXPECT_EQ(dlg.count->text(), u"5"_s);
    dlg.count->setText(u"five"_s);
    // Passing true reads the controls into the members. The text fails to convert, so the call
    // returns false and value keeps its 5.
    EXPECT_FALSE(dlg.UpdateData(true));
    ASSERT_EQ(prompt->GetShown().size(), 1);
    EXPECT_EQ(prompt->GetShown()[0].text, u"Please enter an integer."_s);
    EXPECT_EQ(dlg.value, 5);
}

// The same calls serve both directions; the flag given to CDataExchange decides. False fills the
// controls from the variables, true reads them back.
TEST(DataExchange, CheckRadioAndComboGoBothWays)
{
    QWidget dialog;
    auto *check = new QCheckBox(&dialog);
    check->setProperty("id", 1100);
    for (int k = 0; k < 3; ++k) {
        auto *radio = new QRadioButton(&dialog);
        // Radio buttons of a group have consecutive numbers. DDX_Radio takes the first one and a
        // zero-based choice, so 2 means control 1112.
        radio->setProperty("id", 1110 + k);
    }
    auto *combo = new QComboBox(&dialog);
    combo->setProperty("id", 1120);
    combo->addItems({u"Low"_s, u"Medium"_s, u"High"_s});

    int checked = 1, radio = 2, index = 1;
    QString text = u"High"_s;
    CDataExchange fill(&dialog, false);
    DDX_Check(fill, 1100, checked);
    DDX_Radio(fill, 1110, radio);
    DDX_CBIndex(fill, 1120, index);
    EXPECT_TRUE(check->isChecked());
    EXPECT_TRUE(FindControl<QRadioButton>(&dialog, 1112)->isChecked());
    EXPECT_EQ(combo->currentIndex(), 1);
    // Filling by text comes after the check on the index, as both move the same combo box: first
    // to 1, then to "High" at 2.
    DDX_CBString(fill, 1120, text);
    EXPECT_EQ(combo->currentIndex(), 2);

    // Each control is moved away from what was filled in, so a read that did nothing would show.
    check->setChecked(false);
    FindControl<QRadioButton>(&dialog, 1110)->setChecked(true);
    combo->setCurrentIndex(0);
    CDataExchange read(&dialog, true);
    DDX_Check(read, 1100, checked);
    DDX_Radio(read, 1110, radio);
    DDX_CBIndex(read, 1120, index);
    DDX_CBString(read, 1120, text);
    EXPECT_FALSE(read.HasFailed());
    EXPECT_EQ(checked, 0);
    EXPECT_EQ(radio, 0);
    EXPECT_EQ(index, 0);
    EXPECT_EQ(text, u"Low"_s);
}
