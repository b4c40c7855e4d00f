#include "ui/HelpPropertySheet.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include "tests/support/FindControl.h"
#include "tests/support/QtPrinters.h"
#include "ui/HelpDialogEx.h"
#include "ui/HelpPropertyPage.h"
#include "ui/HelpServices.h"
#include "ui/HelpSupport.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// A page that records its activations and can refuse to be left or entered.
class CRecordingPage : public CHelpPropertyPage
{
public:
    CRecordingPage(unsigned id, QStringList &log)
        : CHelpPropertyPage(id, u"Page %1"_s.arg(id))
        , m_log(log)
    {
        auto *layout = new QVBoxLayout(this);
        auto *edit = new QLineEdit(this);
        edit->setProperty("id", int(id) + 1);
        layout->addWidget(edit);
        auto *video = new QPushButton(u"Video"_s, this);
        video->setProperty("id", IDC_VIDEO_HELP);
        layout->addWidget(video);
    }

    bool OnSetActive() override
    {
        m_log << u"enter %1"_s.arg(GetTemplateId());
        return refuseEnter ? false : CHelpPropertyPage::OnSetActive();
    }
    bool OnKillActive() override
    {
        m_log << u"leave %1"_s.arg(GetTemplateId());
        return !refuseLeave;
    }

    bool refuseEnter = false;
    bool refuseLeave = false;
    int initialised = 0;

protected:
    void OnInitDialog() override
    {
        CHelpPropertyPage::OnInitDialog();
        ++initialised;
    }

private:
    QStringList &m_log;
};

// Records the topics the sheet opens; the help has pages for 29702 and 29703 only (ids no window of
// the program lists a page of another id for).
class CTopicRecorder final : public IHelpServices
{
public:
    CTopicRecorder() { m_previous = InstallHelpServices(this); }
    ~CTopicRecorder() override { InstallHelpServices(m_previous); }

    bool OpenTopic(unsigned topicId) override
    {
        topics << topicId;
        return true;
    }
    bool HasTopic(unsigned topicId) override { return topicId == 29702 || topicId == 29703; }
    // The help has nothing for the id of the sheets' small help button.
    bool ShowContextHelp(int, unsigned contextId, bool) override
    {
        contexts << contextId;
        return contextId != 0x80640498;
    }
    QString GetVideoTitle(unsigned) override { return {}; }
    bool PlayVideo(unsigned) override { return false; }
    bool OpenHtmlTarget(const QString &) override { return false; }
    bool OpenWithShell(const QString &) override { return false; }

    QList<unsigned> topics;
    QList<unsigned> contexts;

private:
    IHelpServices *m_previous;
};

} // namespace

// F1 opens the topic of the page on show, from its controls and from the sheet's tabs; the sheet's
// buttons keep their own context help, and a sheet's own help button wins over the pages' topics.
TEST(HelpPropertySheet, F1OpensTheActivePagesTopic)
{
    CTopicRecorder help;
    QStringList log;
    CHelpPropertySheet sheet(u"Options"_s);
    auto *first = new CRecordingPage(29702, log);
    auto *second = new CRecordingPage(29703, log);
    sheet.AddPage(first);
    sheet.AddPage(second);
    sheet.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&sheet));

    QWidget *edit = FindControl<QLineEdit>(first, 29703);
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_F1);
    ASSERT_TRUE(sheet.SetActivePage(1));
    auto *tabBar = sheet.findChild<QTabWidget *>()->tabBar();
    tabBar->setFocus();
    QTest::keyClick(tabBar, Qt::Key_F1);
    QWidget *ok = FindControl<QPushButton>(&sheet, IDC_SHEET_OK);
    ok->setFocus();
    QTest::keyClick(ok, Qt::Key_F1);
    EXPECT_EQ(help.topics, (QList<unsigned>{29702, 29703}));
    EXPECT_EQ(help.contexts, QList<unsigned>{HELP_ID_SHEET_OK});

    auto *sheetHelp = new QPushButton(u"Help"_s, &sheet);
    sheetHelp->setProperty("id", IDC_HELP_BUTTON);
    sheetHelp->show();
    QObject::connect(sheetHelp, &QPushButton::clicked, [&help] { help.topics << 143; });
    QWidget *secondEdit = FindControl<QLineEdit>(second, 29704);
    secondEdit->setFocus();
    QTest::keyClick(secondEdit, Qt::Key_F1);
    EXPECT_EQ(help.topics, (QList<unsigned>{29702, 29703, 143}));
}

// F1 on the sheet's small help button, whose context id the help has no topic for, opens what the button
// opens: the window's page, never nothing.
TEST(HelpPropertySheet, F1OnAControlWhoseIdHasNoTopicOpensTheWindowsPage)
{
    CTopicRecorder help;
    QStringList log;
    CHelpPropertySheet sheet(u"Analysis Properties"_s);
    sheet.AddPage(new CRecordingPage(702, log));
    sheet.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&sheet));
    auto *sheetHelp = new QPushButton(&sheet);
    sheetHelp->setProperty("id", IDC_HELP_BUTTON);
    SetContextHelpId(sheetHelp, 0x80640498);
    sheetHelp->show();
    QObject::connect(sheetHelp, &QPushButton::clicked, [&help] { help.topics << 143; });

    sheetHelp->setFocus();
    QTest::keyClick(sheetHelp, Qt::Key_F1);
    EXPECT_EQ(help.contexts, QList<unsigned>{0x80640498});
    EXPECT_EQ(help.topics, QList<unsigned>{143});
}

TEST(HelpPropertySheet, WizardButtonsCarryTheirHelpIds)
{
    QStringList log;
    CHelpPropertySheet sheet(u"Wizard"_s);
    auto *first = new CRecordingPage(700, log);
    sheet.AddPage(first);
    sheet.SetWizardMode();
    sheet.EnsureInitialized();
    const std::pair<int, unsigned> expected[] = {{IDC_WIZARD_BACK, 0x40001},
        {IDC_WIZARD_NEXT, 0x40002},
        {IDC_WIZARD_FINISH, 0x40003},
        {IDC_SHEET_CANCEL, 0x827B0002}};
    for (const auto &[id, help] : expected) {
        SCOPED_TRACE(id);
        EXPECT_EQ(GetContextHelpId(FindControl<QPushButton>(&sheet, id)), help);
    }
    EXPECT_FALSE(sheet.windowFlags() & Qt::WindowSystemMenuHint);

    CHelpPropertySheet tabs(u"Options"_s);
    tabs.AddPage(new CRecordingPage(701, log));
    tabs.EnsureInitialized();
    EXPECT_EQ(GetContextHelpId(FindControl<QPushButton>(&tabs, IDC_SHEET_OK)), 0x80640001u);
    EXPECT_EQ(GetContextHelpId(FindControl<QPushButton>(&tabs, IDC_SHEET_CANCEL)), 0x827B0002u);
}

TEST(HelpPropertySheet, PagesAreBuiltOnFirstShowAndMayRefuseAChange)
{
    QStringList log;
    CHelpPropertySheet sheet(u"Options"_s);
    auto *first = new CRecordingPage(700, log);
    auto *second = new CRecordingPage(701, log);
    sheet.AddPage(first);
    sheet.AddPage(second);
    sheet.EnsureInitialized();
    EXPECT_EQ(first->initialised, 1);
    EXPECT_EQ(second->initialised, 0);
    // A page without videos hides its Video Help control.
    EXPECT_TRUE(FindControl<QPushButton>(first, IDC_VIDEO_HELP)->isHidden());

    first->refuseLeave = true;
    EXPECT_FALSE(sheet.SetActivePage(1));
    EXPECT_EQ(sheet.GetActiveIndex(), 0);
    EXPECT_EQ(second->initialised, 0);

    first->refuseLeave = false;
    second->refuseEnter = true;
    auto *tabsWidget = sheet.findChild<QTabWidget *>();
    ASSERT_NE(tabsWidget, nullptr);
    tabsWidget->setCurrentIndex(1); // the user clicks the tab
    EXPECT_EQ(sheet.GetActiveIndex(), 0);
    EXPECT_EQ(tabsWidget->currentIndex(), 0);
    EXPECT_EQ(second->initialised, 1);

    second->refuseEnter = false;
    EXPECT_TRUE(sheet.SetActivePage(1));
    EXPECT_EQ(tabsWidget->currentIndex(), 1);
    EXPECT_EQ(log,
        (QStringList{u"enter 700"_s, u"leave 700"_s, u"leave 700"_s, u"enter 701"_s, u"leave 700"_s, u"enter 701"_s}));
}

TEST(HelpPropertySheet, WizardStepsThroughItsPages)
{
    QStringList log;
    CHelpPropertySheet sheet(u"Wizard"_s);
    sheet.AddPage(new CRecordingPage(700, log));
    sheet.AddPage(new CRecordingPage(701, log));
    sheet.SetWizardMode();
    sheet.show();
    auto *next = FindControl<QPushButton>(&sheet, IDC_WIZARD_NEXT);
    auto *back = FindControl<QPushButton>(&sheet, IDC_WIZARD_BACK);
    auto *finish = FindControl<QPushButton>(&sheet, IDC_WIZARD_FINISH);
    ASSERT_TRUE(next && back && finish);
    EXPECT_FALSE(back->isEnabled());
    next->click();
    EXPECT_EQ(sheet.GetActiveIndex(), 1);
    sheet.SetWizardButtons(PSWIZB_BACK | PSWIZB_FINISH);
    EXPECT_TRUE(finish->isVisible());
    EXPECT_FALSE(next->isVisible());
    back->click();
    EXPECT_EQ(sheet.GetActiveIndex(), 0);
    finish->click();
    EXPECT_EQ(sheet.result(), QDialog::Accepted);
}

namespace {

// A main window whose page holds a pane between two controls of the page.
struct SPaneWindow
{
    SPaneWindow()
    {
        auto *central = new QWidget(&window);
        auto *layout = new QVBoxLayout(central);
        tabs = new QTabWidget(central);
        auto *page = new QWidget;
        auto *pageLayout = new QVBoxLayout(page);
        pane = new CHelpDialogEx(900, page);
        auto *paneLayout = new QVBoxLayout(pane);
        first = new QLineEdit(pane);
        last = new QLineEdit(pane);
        paneLayout->addWidget(first);
        paneLayout->addWidget(last);
        after = new QLineEdit(page);
        pageLayout->addWidget(pane);
        pageLayout->addWidget(after);
        tabs->addTab(page, u"Identify"_s);
        tabs->addTab(new QLineEdit, u"Assess"_s);
        layout->addWidget(tabs);
        window.setCentralWidget(central);
        fileMenu = window.menuBar()->addMenu(u"&File"_s);
        fileMenu->addAction(u"&New"_s);
        deleteAction = new QAction(u"Delete"_s, &window);
        deleteAction->setShortcut(Qt::Key_Delete);
        window.addAction(deleteAction);
        window.show();
        window.activateWindow();
    }

    QMainWindow window;
    QTabWidget *tabs;
    CHelpDialogEx *pane;
    QLineEdit *first;
    QLineEdit *last;
    QLineEdit *after;
    QMenu *fileMenu;
    QAction *deleteAction;
};

} // namespace

TEST(HelpDialogEx, KeysReachTheSurroundingWindow)
{
    SPaneWindow w;
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w.window));
    QSignalSpy deletes(w.deleteAction, &QAction::triggered);

    w.last->setText(u"Saw"_s);
    w.last->setFocus();
    w.last->setCursorPosition(0);
    QTest::keyClick(w.last, Qt::Key_Delete);
    EXPECT_EQ(w.last->text(), u"aw"_s);
    EXPECT_EQ(deletes.count(), 0);

    QTest::keyClick(w.last, Qt::Key_Tab);
    EXPECT_TRUE(QTest::qWaitFor([&w] { return w.after->hasFocus(); }, 1000));

    w.first->setFocus();
    QTest::keyClick(w.first, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_TRUE(QTest::qWaitFor([&w] { return w.tabs->currentIndex() == 1; }, 1000));

    w.tabs->setCurrentIndex(0);
    w.first->setFocus();
    QTest::keyClick(w.first, Qt::Key_F, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&w] { return w.fileMenu->isVisible(); }, 1000));
    w.fileMenu->close();
}
