#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMainWindow>
#include <QPointer>
#include <QScreen>
#include <QScrollBar>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWindow>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

#include "analysisinfo/InfoTabSheet.h"
#include "analysisinfo/InfoTabTexts.h"
#include "analysisinfo/InfoWizardSheet.h"
#include "app/dialogs/AboutDlg.h"
#include "app/help/HelpBrowser.h"
#include "app/help/HelpResources.h"
#include "app/help/HelpWindow.h"
#include "app/help/ProgramHelp.h"
#include "app/options/ui/OptionsSheet.h"
#include "app/ui/FrameCommands.h"
#include "app/ui/MainFrame.h"
#include "core/records/HazardInfo.h"
#include "core/records/TaskInfo.h"
#include "core/records/UserInfo.h"
#include "library/ui/DynamicChecklistsDlg.h"
#include "reports/ui/ReportsDlg.h"
#include "riskscoring/ui/RSSAlertDlg.h"
#include "riskscoring/ui/RSSInfoDlg.h"
#include "riskscoring/ui/RiskModelEditDlg.h"
#include "riskscoring/ui/RiskModelsDlg.h"
#include "tests/app/ui/ProgramTestBase.h"
#include "tests/app/ui/XServerWindows.h"
#include "tests/support/FindControl.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/QtPrinters.h"
#include "ui/HelpSupport.h"
#include "ui/HyperLink.h"
#include "ui/ListCtrlEx.h"
#include "ui/UiHelpers.h"
#include "workspace/dialogs/EditCausesDlg.h"

using namespace Qt::Literals::StringLiterals;
using namespace FrameCommands;

namespace {

// How long the window manager may take to map, place and focus a window: on a machine busy with other
// builds and tests it has been seen to take more than 5 s.
constexpr int SETTLE_MS = 20000;

constexpr int SETTING_RISK_MODEL_WARNING = 13;

std::string Text(const QRect &rect)
{
    return QString::asprintf("%dx%d at %d,%d", rect.width(), rect.height(), rect.x(), rect.y()).toStdString();
}

// The help window that shows, wherever its parent is; null when none shows.
CHelpWindow *ShownHelp()
{
    const auto widgets = QApplication::allWidgets();
    for (QWidget *widget : widgets) {
        if (auto *help = qobject_cast<CHelpWindow *>(widget); help && help->isVisible())
            return help;
    }
    return nullptr;
}

QString ShownPage(const CHelpWindow *help)
{
    return QFileInfo(help->GetBrowser()->source().toLocalFile()).fileName();
}

// The running program with the program's help, over guide pages of the test's own, each long enough to
// scroll and titled with its file name.
class HelpFrameTest : public ProgramTestBase
{
protected:
    void SetUp() override
    {
        ProgramTestBase::SetUp();
        QDir().mkpath(m_helpFolder);
        QByteArray body;
        for (int k = 0; k < 200; ++k)
            body += "<p>Line " + QByteArray::number(k) + "</p>";
        for (const SHelpEntry &entry : m_resources.GetEntries()) {
            if (entry.kind != HELP_KIND_GUIDE_PAGE || !entry.target.endsWith(u".html"_s))
                continue;
            QFile page(m_helpFolder + u'/' + entry.target);
            ASSERT_TRUE(page.open(QIODevice::WriteOnly));
            page.write(
                "<html><head><title>" + entry.target.toUtf8() + "</title></head><body>" + body + "</body></html>");
        }
        m_previousResources = InstallHelpResources(&m_resources);
        m_help = InstallProgramHelp();
        ASSERT_NO_FATAL_FAILURE(Start({u"-NoSplash"_s}));
    }
    void TearDown() override
    {
        ProgramTestBase::TearDown();
        m_help.reset();
        InstallHelpResources(m_previousResources);
    }

    void Trigger(int command)
    {
        Frame()->UpdateCommands();
        QAction *action = Frame()->GetCommand(command);
        ASSERT_TRUE(action && action->isEnabled()) << command;
        action->trigger();
    }

    void SetRiskSystemAlert(bool on)
    {
        const int value = on ? 1 : 0;
        m_settings.Store().SetValue(SETTING_RISK_MODEL_WARNING, &value, nullptr);
    }

    QString m_helpFolder = m_folder.filePath(u"Help"_s);
    CHelpResources m_resources{m_helpFolder, m_folder.filePath(u"Resources"_s)};
    const CHelpResources *m_previousResources = nullptr;
    std::unique_ptr<CProgramHelp> m_help;
};

// Help shows for the open modal dialog as a user can use it: on the screen, above the dialog, and keys,
// clicks and Escape reach it through the window system (which drops them for a window the dialog blocks).
void ExpectUsableHelp(QWidget *dialog, const QString &page)
{
    ASSERT_TRUE(QTest::qWaitFor([] { return ShownHelp() != nullptr; }, 2000)) << "no help window";
    CHelpWindow *help = ShownHelp();
    EXPECT_EQ(ShownPage(help), page);
    EXPECT_EQ(QApplication::activeModalWidget(), dialog);
    EXPECT_EQ(help->parentWidget(), dialog) << "the help is not above the dialog";
    const QRect area = help->screen()->availableGeometry();
    EXPECT_TRUE(area.contains(help->frameGeometry()))
        << help->frameGeometry().left() << "," << help->frameGeometry().top() << " " << help->frameGeometry().width()
        << "x" << help->frameGeometry().height() << " outside " << area.width() << "x" << area.height();
    // Beside the dialog, which it does not hide.
    EXPECT_FALSE(help->frameGeometry().intersects(dialog->frameGeometry()))
        << "the help " << Text(help->frameGeometry()) << " covers the dialog " << Text(dialog->frameGeometry());

    QWindow *window = help->windowHandle();
    ASSERT_NE(window, nullptr);
    QScrollBar *bar = help->GetBrowser()->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    help->GetBrowser()->setFocus();
    QTest::keyClick(window, Qt::Key_End);
    EXPECT_EQ(bar->value(), bar->maximum()) << "keys do not reach the help";
    auto *home = help->findChild<QToolButton *>(u"helpHome"_s);
    ASSERT_NE(home, nullptr);
    QTest::mouseClick(window, Qt::LeftButton, {}, home->mapTo(help, home->rect().center()));
    EXPECT_EQ(ShownPage(help), u"index.html"_s) << "clicks do not reach the help";
    QTest::keyClick(window, Qt::Key_Escape);
    EXPECT_FALSE(help->isVisible()) << "the help cannot be closed";
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(QApplication::activeModalWidget(), dialog);
}

class HelpFromDialogsTest;
struct SDialogCase;
void PrintTo(const SDialogCase &dialog, std::ostream *out);

// An edit field the window shows, else another control that takes the focus and has no context help of
// its own (the wizard's and the sheet's buttons explain themselves).
QWidget *FirstControlShown(QWidget *window)
{
    const auto edits = window->findChildren<QLineEdit *>();
    for (QLineEdit *edit : edits) {
        if (edit->isVisible() && edit->isEnabled())
            return edit;
    }
    const auto widgets = window->findChildren<QWidget *>();
    for (QWidget *widget : widgets) {
        if (widget->isVisible() && widget->isEnabled() && (widget->focusPolicy() & Qt::TabFocus)
            && GetControlId(widget) != IDC_HELP_BUTTON && GetContextHelpId(widget) == 0)
            return widget;
    }
    return nullptr;
}

// A modal window of the program: how it is opened (act runs while it shows; the case closes it after),
// and the page its help opens.
struct SDialogCase
{
    const char *name;
    std::function<void(HelpFromDialogsTest &, const std::function<void(QWidget *)> &)> open;
    const char16_t *page;
};

// Runs act on the next modal dialog of type T, then rejects it (as OnNextModal, for classes without a
// meta-object of their own too).
template <typename T>
void ActOnNext(const std::function<void(QWidget *)> &act, int tries = 500)
{
    QTimer::singleShot(tries == 500 ? 0 : 5, [act, tries] {
        if (auto *dialog = dynamic_cast<T *>(QApplication::activeModalWidget())) {
            act(dialog);
            dialog->reject();
        } else if (tries > 0) {
            ActOnNext<T>(act, tries - 1);
        } else {
            ADD_FAILURE() << "the expected dialog was not shown";
        }
    });
}

void PrintTo(const SDialogCase &dialog, std::ostream *out)
{
    *out << dialog.name;
}

class HelpFromDialogsTest : public HelpFrameTest, public testing::WithParamInterface<SDialogCase>
{
public:
    using HelpFrameTest::Frame;
    using HelpFrameTest::OpenSampleCopy;
    using HelpFrameTest::SetRiskSystemAlert;
    using HelpFrameTest::Trigger;
};

const SDialogCase kDialogs[] = {
    {"InformationWizard",
        [](HelpFromDialogsTest &, const std::function<void(QWidget *)> &act) {
            CInfoWizard wizard(nullptr);
            ActOnNext<CInfoWizard>(act);
            wizard.exec();
        },
        u"informationwizard.html"},
    {"AnalysisProperties",
        [](HelpFromDialogsTest &test, const std::function<void(QWidget *)> &act) {
            test.OpenSampleCopy(u"press.qlx"_s);
            ActOnNext<CInfoTabSheet>(act);
            test.Trigger(PROPERTIES);
        },
        u"informationwizard.html"},
    {"Options",
        [](HelpFromDialogsTest &test, const std::function<void(QWidget *)> &act) {
            ActOnNext<COptionsSheet>(act);
            test.Trigger(OPTIONS);
        },
        u"otherfeatures.html"},
    {"DynamicChecklists",
        [](HelpFromDialogsTest &test, const std::function<void(QWidget *)> &act) {
            ActOnNext<CDynamicChecklistsDlg>(act);
            test.Trigger(DYNAMIC_CHECKLISTS);
        },
        u"selectingdynamicchecklist.html"},
    {"RiskScoringSystemAlert",
        [](HelpFromDialogsTest &test, const std::function<void(QWidget *)> &act) {
            test.SetRiskSystemAlert(true);
            ActOnNext<CRSSAlertDlg>(act);
            test.Trigger(RISK_SCORING_SYSTEMS);
        },
        u"assessriskrss.html"},
    {"RiskScoringSystemsInformation",
        [](HelpFromDialogsTest &test, const std::function<void(QWidget *)> &act) {
            test.SetRiskSystemAlert(false);
            test.OpenSampleCopy(u"press.qlx"_s);
            ActOnNext<CRSSInfoDlg>(act);
            test.Trigger(RISK_SCORING_SYSTEMS);
        },
        u"assessriskrss.html"},
    {"RiskScoringSystems",
        [](HelpFromDialogsTest &test, const std::function<void(QWidget *)> &act) {
            test.SetRiskSystemAlert(false);
            ActOnNext<CRiskModelsDlg>(act);
            test.Trigger(RISK_SCORING_SYSTEMS);
        },
        u"assessriskrss.html"},
    {"RiskScoringSystemEditor",
        [](HelpFromDialogsTest &test, const std::function<void(QWidget *)> &act) {
            test.SetRiskSystemAlert(false);
            OnNextModal<CRiskModelsDlg>([act](CRiskModelsDlg *systems) {
                auto *list = FindControl<CListCtrlEx>(systems, CRiskModelsDlg::IDC_LIST);
                for (int row = 0; list && row < list->GetItemCount(); ++row) {
                    if (list->GetItemText(row, 0) == u"ANSI B11.0 (TR3) Two Factor"_s)
                        list->setCurrentIndex(list->GetModel()->index(row, 0));
                }
                ActOnNext<CRiskModelEditDlg>(act);
                FindControl<QAbstractButton>(systems, CRiskModelsDlg::IDC_EDIT)->click();
                systems->reject();
            });
            test.Trigger(RISK_SCORING_SYSTEMS);
        },
        u"assessriskrsseditor.html"},
    {"EditCausesFailureModes",
        [](HelpFromDialogsTest &test, const std::function<void(QWidget *)> &act) {
            CUserInfo user(u"Operator"_s, 0);
            CQVInfo *task = user.AddChild(std::make_unique<CTaskInfo>(u"Load parts"_s, 0), false);
            auto *hazard = static_cast<CHazardInfo *>(task->AddChild(
                std::make_unique<CHazardInfo>(u"Crushing"_s, u"Closing tool"_s, u"Mechanical"_s, 0), false));
            CEditCausesDlg causes(0, {hazard}, test.Frame());
            ActOnNext<CEditCausesDlg>(act);
            causes.exec();
        },
        u"identifyhazards.html"},
    {"About",
        [](HelpFromDialogsTest &test, const std::function<void(QWidget *)> &act) {
            CAboutDlg about(test.Frame());
            ActOnNext<CAboutDlg>(act);
            about.exec();
        },
        u"aboutus.html"},
};

} // namespace

// Help opened from a modal dialog's help button shows above the dialog and can be read, scrolled and
// closed while the dialog stays open.
TEST_P(HelpFromDialogsTest, TheDialogsHelpIsUsableWhileItIsOpen)
{
    bool shown = false;
    GetParam().open(*this, [&shown](QWidget *dialog) {
        shown = true;
        auto *button = FindControl<QAbstractButton>(dialog, IDC_HELP_BUTTON);
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton);
        ExpectUsableHelp(dialog, QString::fromUtf16(GetParam().page));
    });
    EXPECT_TRUE(shown);
}

// The wizard's "What is an Alternative Method?" opens its page the same way: usable while the wizard
// stays open.
TEST_F(HelpFrameTest, TheWizardsAlternativeMethodLinkOpensUsableHelp)
{
    CInfoWizard wizard(nullptr);
    wizard.BuildPages(m_folder.path(), m_folder.path());
    bool clicked = false;
    ActOnNext<CInfoWizard>([&clicked](QWidget *dialog) {
        auto *sheet = static_cast<CInfoWizard *>(dialog);
        CHyperLink *link = nullptr;
        for (int page = 0; page < sheet->GetPageCount() && !link; ++page) {
            // A page lets the wizard go on once its fields are filled in.
            for (QLineEdit *edit : sheet->findChildren<QLineEdit *>()) {
                if (edit->isVisible() && edit->isEnabled() && edit->text().isEmpty())
                    edit->setText(u"Press"_s);
            }
            sheet->SetActivePage(page);
            link = FindControl<CHyperLink>(sheet, CInfoTabLimits::IDC_ALTERNATIVE_METHOD_LINK);
            if (link && !link->isVisible())
                link = nullptr;
        }
        ASSERT_NE(link, nullptr) << "no page shows the link";
        clicked = true;
        QTest::mouseClick(link, Qt::LeftButton, {}, link->rect().center());
        ExpectUsableHelp(dialog, u"alternativemethod.html"_s);
    });
    wizard.exec();
    EXPECT_TRUE(clicked);
}

// F1 on a control of the window with the focus opens the window's topic.
TEST_P(HelpFromDialogsTest, F1OpensTheWindowsTopic)
{
    bool shown = false;
    GetParam().open(*this, [&shown](QWidget *dialog) {
        shown = true;
        QWidget *control = FirstControlShown(dialog);
        ASSERT_NE(control, nullptr);
        control->setFocus();
        QTest::keyClick(control, Qt::Key_F1);
        ASSERT_TRUE(QTest::qWaitFor([] { return ShownHelp() != nullptr; }, 2000))
            << "F1 on " << control->metaObject()->className() << " " << GetControlId(control) << " opened no help";
        EXPECT_EQ(ShownPage(ShownHelp()), QString::fromUtf16(GetParam().page));
        ShownHelp()->close();
    });
    EXPECT_TRUE(shown);
}

INSTANTIATE_TEST_SUITE_P(
    Dialogs, HelpFromDialogsTest, testing::ValuesIn(kDialogs), [](const testing::TestParamInfo<SDialogCase> &info) {
        return std::string(info.param.name);
    });

TEST_F(HelpFrameTest, F1InTheMainWindowAndInReportsOpensTheirTopics)
{
    OpenSampleCopy(u"press.qlx"_s);
    Frame()->activateWindow();
    QWidget *focus = QApplication::focusWidget() ? QApplication::focusWidget() : Frame();
    QTest::keyClick(focus, Qt::Key_F1);
    ASSERT_TRUE(QTest::qWaitFor([] { return ShownHelp() != nullptr; }, 2000)) << "F1 opened no help";
    EXPECT_EQ(ShownPage(ShownHelp()), u"index.html"_s);
    ShownHelp()->close();

    bool shown = false;
    OnNextModal<CReportsDlg>([&shown](CReportsDlg *reports) {
        shown = true;
        QWidget *control = reports->focusWidget() ? reports->focusWidget() : reports;
        QTest::keyClick(control, Qt::Key_F1);
        EXPECT_TRUE(QTest::qWaitFor([] { return ShownHelp() != nullptr; }, 2000)) << "F1 opened no help";
        if (ShownHelp()) {
            EXPECT_EQ(ShownPage(ShownHelp()), u"reports.html"_s);
        }
        reports->reject();
    });
    Trigger(REPORTS);
    EXPECT_TRUE(shown);
}

// Help left open when About closes stays with the main window, above it and usable.
TEST_F(HelpFrameTest, HelpOutlivesTheDialogItCameFrom)
{
    CAboutDlg about(Frame());
    OnNextModal<CAboutDlg>([](CAboutDlg *dialog) {
        FindControl<QAbstractButton>(dialog, IDC_HELP_BUTTON)->click();
        dialog->reject();
    });
    about.exec();
    ASSERT_TRUE(QTest::qWaitFor([] { return ShownHelp() != nullptr; }, 2000));
    CHelpWindow *help = ShownHelp();
    EXPECT_EQ(help->parentWidget(), Frame());
    EXPECT_EQ(ShownPage(help), u"aboutus.html"_s);
    QTest::keyClick(help->windowHandle(), Qt::Key_Escape);
    EXPECT_FALSE(help->isVisible());
}

// The sheet's small "?" button opens the sheet's page, and so does F1 on it: its context id has no topic
// of its own.
TEST_F(HelpFrameTest, F1OnThePropertiesQuestionButtonOpensItsPage)
{
    OpenSampleCopy(u"press.qlx"_s);
    bool shown = false;
    ActOnNext<CInfoTabSheet>([&shown](QWidget *dialog) {
        shown = true;
        QWidget *button = FindOwnControl(dialog, IDC_HELP_BUTTON);
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([] { return ShownHelp() != nullptr; }, 2000));
        QTest::keyClick(ShownHelp()->windowHandle(), Qt::Key_Escape);
        ASSERT_EQ(ShownHelp(), nullptr);

        button->setFocus();
        QTest::keyClick(button, Qt::Key_F1);
        ASSERT_TRUE(QTest::qWaitFor([] { return ShownHelp() != nullptr; }, 2000)) << "F1 on \"?\" opened no help";
        EXPECT_EQ(ShownPage(ShownHelp()), u"informationwizard.html"_s);
        ShownHelp()->close();
    });
    Trigger(PROPERTIES);
    EXPECT_TRUE(shown);
}

// Help opened from the main window stays usable when a modal dialog opens after it: it goes with the
// dialog, above it, and returns to the main window when the dialog closes.
TEST_F(HelpFrameTest, HelpFromTheMainWindowStaysUsableUnderADialogOpenedLater)
{
    OpenSampleCopy(u"press.qlx"_s);
    const std::pair<int, std::function<void(const std::function<void(QWidget *)> &)>> dialogs[] = {
        {OPTIONS, [](const std::function<void(QWidget *)> &act) { ActOnNext<COptionsSheet>(act); }},
        {PROPERTIES, [](const std::function<void(QWidget *)> &act) { ActOnNext<CInfoTabSheet>(act); }},
    };
    for (const auto &[command, onNext] : dialogs) {
        SCOPED_TRACE(command);
        Trigger(HELP_TOPICS);
        ASSERT_TRUE(QTest::qWaitFor([] { return ShownHelp() != nullptr; }, 2000));
        ASSERT_EQ(ShownHelp()->parentWidget(), Frame());
        bool shown = false;
        onNext([this, &shown](QWidget *dialog) {
            shown = true;
            ASSERT_TRUE(
                QTest::qWaitFor([dialog] { return ShownHelp() && ShownHelp()->parentWidget() == dialog; }, 2000))
                << "the help did not go with the dialog";
            ExpectUsableHelp(dialog, u"index.html"_s);
            // Shown again, the help stays with the dialog until the dialog closes.
            Trigger(HELP_TOPICS);
        });
        Trigger(command);
        EXPECT_TRUE(shown);
        ASSERT_TRUE(QTest::qWaitFor([] { return ShownHelp() != nullptr; }, 2000));
        EXPECT_EQ(ShownHelp()->parentWidget(), Frame());
        ShownHelp()->close();
    }
}

// File > Exit closes the help with the main window, and the program ends with it.
TEST_F(HelpFrameTest, ExitClosesTheHelp)
{
    Trigger(HELP_TOPICS);
    ASSERT_TRUE(QTest::qWaitFor([] { return ShownHelp() != nullptr; }, 2000));
    const QPointer<CHelpWindow> help = ShownHelp();

    Trigger(EXIT);
    EXPECT_FALSE(Frame()->isVisible());
    EXPECT_TRUE(!help || !help->isVisible());
    // No window is left that keeps the program running once the main window has closed.
    const auto windows = QApplication::topLevelWidgets();
    for (const QWidget *window : windows) {
        EXPECT_FALSE(window->isVisible() && window->testAttribute(Qt::WA_QuitOnClose))
            << window->metaObject()->className() << " " << window->windowTitle().toStdString();
    }
}

namespace {

// The help's size with the main window: its normal size, as far as the area leaves room for it with its
// frame.
QSize NormalHelpSize(const QRect &area, const QRect &helpFrame, const QRect &helpClient)
{
    return QSize(760, 620).boundedTo(area.size() - (helpFrame.size() - helpClient.size()));
}

// The help beside the dialog it belongs to, as the X server has them: the help mapped above the main
// window (frame), and neither it nor the dialog covered.
bool IsInSight(const CXServerWindows &x, const CHelpWindow *help, const QWidget *dialog, quint32 frame)
{
    const quint32 helpWindow = quint32(help->winId());
    const quint32 window = quint32(dialog->winId());
    const QList<quint32> stacking = x.Stacking();
    return help->parentWidget() == dialog && x.IsViewable(helpWindow) && !x.IsCovered(helpWindow)
        && !x.IsCovered(window) && stacking.indexOf(helpWindow) > stacking.indexOf(frame);
}

// The help is in sight beside the dialog, both within the area for windows; what is wrong when not.
void ExpectInSight(
    const CXServerWindows &x, const CHelpWindow *help, const QWidget *dialog, quint32 frame, const char *when)
{
    const QRect area = x.WorkArea();
    const quint32 window = quint32(dialog->winId());
    const QRect helpFrame = x.FrameRect(quint32(help->winId()));
    const QRect dialogFrame = x.FrameRect(window);
    EXPECT_TRUE(IsInSight(x, help, dialog, frame))
        << when << ": help " << Text(helpFrame) << ", dialog " << Text(dialogFrame) << "; help covered "
        << x.IsCovered(quint32(help->winId())) << ", dialog covered " << x.IsCovered(window);
    EXPECT_FALSE(helpFrame.intersects(dialogFrame))
        << when << ": help " << Text(helpFrame) << ", dialog " << Text(dialogFrame);
    EXPECT_TRUE(area.contains(helpFrame)) << when << ": help " << Text(helpFrame);
    EXPECT_TRUE(area.contains(dialogFrame)) << when << ": dialog " << Text(dialogFrame);
}

// The user clicks the dialog's title bar: the dialog takes the keys, and the help stays where it is, in
// sight. The window manager restacks and hands the focus on in steps, which a busy machine can make last
// a few milliseconds: the help must not stay out of sight, and must be in sight at the end.
void ExpectInSightAfterClickingTheDialog(CXServerWindows &x, CHelpWindow *help, QWidget *dialog, quint32 frame)
{
    const quint32 window = quint32(dialog->winId());
    const QRect placed = x.FrameRect(quint32(help->winId()));
    const QRect dialogFrame = x.FrameRect(window);
    x.Click(QPoint(dialogFrame.center().x(), dialogFrame.top() + (x.ClientRect(window).top() - dialogFrame.top()) / 2));
    const auto inSight = [&] {
        return IsInSight(x, help, dialog, frame) && x.ActiveWindow() == window
            && QApplication::activeWindow() == dialog;
    };
    QElapsedTimer outOfSight;
    qint64 longest = 0;
    static_cast<void>(QTest::qWaitFor(
        [&] {
            if (inSight())
                outOfSight.invalidate();
            else if (!outOfSight.isValid())
                outOfSight.start();
            else
                longest = std::max(longest, outOfSight.elapsed());
            return false;
        },
        1500));
    EXPECT_LT(longest, 500) << "the click took the help out of sight";
    EXPECT_EQ(x.ActiveWindow(), window) << "the dialog did not take the keys";
    ExpectInSight(x, help, dialog, frame, "clicked");
    EXPECT_EQ(x.FrameRect(quint32(help->winId())), placed);
}

} // namespace

// Under a window manager, help left open over the main window never hides a dialog opened after it, and
// stays in sight while the dialog is open: beside the dialog and above the main window, where it stays
// when the user clicks the dialog, and with the main window again once the dialog closes, at its normal
// size. Beside each dialog it takes the room there is up to that size, whatever the dialogs before left
// it. The dialog keeps the keys.
TEST_F(HelpFrameTest, HelpNeverHidesADialogAndStaysInSightBesideIt)
{
    if (QGuiApplication::platformName() != u"xcb"_s)
        GTEST_SKIP() << "needs an X server with a window manager";
    CXServerWindows x;
    ASSERT_TRUE(x.IsConnected());
    ASSERT_TRUE(x.HasWindowManager()) << "no window manager runs";
    OpenSampleCopy(u"press.qlx"_s);
    Frame()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Frame()));
    const quint32 frame = quint32(Frame()->winId());
    const QRect area = x.WorkArea();

    const auto menuCommand = [this](int command) {
        return [this, command] {
            QAction *action = OpenMenuCommand(*Frame(), command);
            ASSERT_NE(action, nullptr);
            action->trigger();
        };
    };
    const std::pair<const char *, std::function<void()>> dialogs[] = {
        {"Options", menuCommand(OPTIONS)},
        {"File > Properties", menuCommand(PROPERTIES)},
        // Typed on the keyboard: the keys go to the window the window manager gave the focus.
        {"Reports by Ctrl+P", [&x] { x.ControlKey(u'p'); }},
        {"Options again", menuCommand(OPTIONS)},
    };
    for (const auto &[name, open] : dialogs) {
        SCOPED_TRACE(name);
        if (!ShownHelp())
            QTest::keyClick(Frame()->windowHandle(), Qt::Key_F1);
        ASSERT_TRUE(QTest::qWaitFor([] { return ShownHelp() && ShownHelp()->windowHandle()->isExposed(); }, SETTLE_MS))
            << "F1 opened no help";
        CHelpWindow *help = ShownHelp();
        // The user clicks the main window's status bar where the help leaves it in sight: the main window
        // comes above the help.
        const QRect bar(
            x.ClientRect(frame).topLeft() + Frame()->statusBar()->geometry().topLeft(), Frame()->statusBar()->size());
        const QRect helpFrame = x.FrameRect(quint32(help->winId()));
        QPoint click = bar.center();
        for (const QPoint point :
            {bar.center(), QPoint(bar.left() + 10, bar.center().y()), QPoint(bar.right() - 10, bar.center().y())}) {
            if (!helpFrame.contains(point))
                click = point;
        }
        ASSERT_FALSE(helpFrame.contains(click)) << "the help covers the status bar";
        x.Click(click);
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return x.ActiveWindow() == frame && QApplication::activeWindow() == Frame(); }, SETTLE_MS));

        bool shown = false;
        ActOnNext<QDialog>([&](QWidget *dialog) {
            shown = true;
            const quint32 window = quint32(dialog->winId());
            // The help goes with the dialog, once the window manager has mapped it anew and settled; the
            // expectations below tell what is wrong when it does not.
            static_cast<void>(QTest::qWaitFor(
                [&] {
                    return IsInSight(x, help, dialog, frame) && x.ActiveWindow() == window
                        && QApplication::activeWindow() == dialog;
                },
                SETTLE_MS));
            ExpectInSight(x, help, dialog, frame, "opened");
            EXPECT_EQ(x.ActiveWindow(), window) << "the help took the keys from the dialog";
            // Beside the dialog it has its normal width, or height, and as much of the other as the room
            // there allows.
            const quint32 helpWindow = quint32(help->winId());
            const QRect helpClient = x.ClientRect(helpWindow);
            const QSize normal = NormalHelpSize(area, x.FrameRect(helpWindow), helpClient);
            EXPECT_TRUE(helpClient.width() == normal.width() || helpClient.height() == normal.height())
                << "the help is " << Text(helpClient) << " beside the dialog " << Text(x.FrameRect(window));
            ExpectInSightAfterClickingTheDialog(x, help, dialog, frame);
        });
        open();
        EXPECT_TRUE(QTest::qWaitFor([&] { return shown; }, SETTLE_MS)) << "no dialog opened";
        // The dialog closed: the help stays with the main window, in sight, at its normal size.
        ASSERT_TRUE(QTest::qWaitFor([&] { return ShownHelp() && ShownHelp()->parentWidget() == Frame(); }, SETTLE_MS));
        const quint32 helpWindow = quint32(ShownHelp()->winId());
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                const QList<quint32> stacking = x.Stacking();
                return stacking.indexOf(helpWindow) > stacking.indexOf(frame);
            },
            SETTLE_MS))
            << "the help is not above the main window again";
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                return x.ClientRect(helpWindow).size()
                    == NormalHelpSize(area, x.FrameRect(helpWindow), x.ClientRect(helpWindow));
            },
            SETTLE_MS))
            << "the help is " << Text(x.ClientRect(helpWindow)) << " with the main window";
        EXPECT_TRUE(area.contains(x.FrameRect(helpWindow))) << "the help " << Text(x.FrameRect(helpWindow));
    }
}

// Under a window manager, the session's first help, asked for in a dialog by F1 or its "?" button, opens
// beside the dialog and stays in sight when the user clicks the dialog: the window manager keeps it above
// the dialog as the dialog's own.
TEST_F(HelpFrameTest, TheFirstHelpFromADialogStaysInSightBesideIt)
{
    if (QGuiApplication::platformName() != u"xcb"_s)
        GTEST_SKIP() << "needs an X server with a window manager";
    CXServerWindows x;
    ASSERT_TRUE(x.IsConnected());
    ASSERT_TRUE(x.HasWindowManager()) << "no window manager runs";
    OpenSampleCopy(u"press.qlx"_s);
    Frame()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Frame()));
    const quint32 frame = quint32(Frame()->winId());

    const std::pair<const char *, std::function<void(QWidget *)>> asks[] = {
        {"F1",
            [](QWidget *dialog) {
                QWidget *control = FirstControlShown(dialog);
                ASSERT_NE(control, nullptr);
                control->setFocus();
                QTest::keyClick(control, Qt::Key_F1);
            }},
        {"the \"?\" button",
            [](QWidget *dialog) {
                QWidget *button = FindOwnControl(dialog, IDC_HELP_BUTTON);
                ASSERT_NE(button, nullptr);
                QTest::mouseClick(button, Qt::LeftButton);
            }},
    };
    for (const auto &[name, ask] : asks) {
        SCOPED_TRACE(name);
        // No help was shown before in this session.
        m_help.reset();
        m_help = InstallProgramHelp();
        bool shown = false;
        ActOnNext<QDialog>([&](QWidget *dialog) {
            shown = true;
            ASSERT_TRUE(QTest::qWaitFor([&] { return x.ActiveWindow() == quint32(dialog->winId()); }, SETTLE_MS));
            ask(dialog);
            ASSERT_TRUE(
                QTest::qWaitFor([] { return ShownHelp() && ShownHelp()->windowHandle()->isExposed(); }, SETTLE_MS))
                << "no help opened";
            CHelpWindow *help = ShownHelp();
            static_cast<void>(QTest::qWaitFor([&] { return IsInSight(x, help, dialog, frame); }, SETTLE_MS));
            ExpectInSight(x, help, dialog, frame, "opened");
            ExpectInSightAfterClickingTheDialog(x, help, dialog, frame);
        });
        QAction *properties = OpenMenuCommand(*Frame(), PROPERTIES);
        ASSERT_NE(properties, nullptr);
        properties->trigger();
        EXPECT_TRUE(shown);
        if (ShownHelp())
            ShownHelp()->close();
    }
}

// Under a window manager, the session's first help over a main window 627 pixels tall with its frame, at
// the top of the area, shows whole within the area, title bar and close button included. (The program's
// own main window is taller: a window of the test's stands for it.) Over a window without a frame, whose
// frame tells nothing of the help's, the help is placed again once the window manager has framed it.
TEST_F(HelpFrameTest, TheFirstHelpOverAShortMainWindowIsWithinTheArea)
{
    if (QGuiApplication::platformName() != u"xcb"_s)
        GTEST_SKIP() << "needs an X server with a window manager";
    CXServerWindows x;
    ASSERT_TRUE(x.IsConnected());
    ASSERT_TRUE(x.HasWindowManager()) << "no window manager runs";
    const QRect area = x.WorkArea();
    for (const bool framed : {true, false}) {
        SCOPED_TRACE(framed ? "framed" : "frameless");
        // No help was shown before in this session.
        m_help.reset();
        m_help = InstallProgramHelp();
        QMainWindow main;
        if (!framed)
            main.setWindowFlag(Qt::FramelessWindowHint);
        main.resize(600, 400);
        main.show();
        const quint32 window = quint32(main.winId());
        ASSERT_TRUE(QTest::qWaitFor([&] { return x.IsViewable(window); }, SETTLE_MS));
        if (framed)
            ASSERT_TRUE(QTest::qWaitFor([&] { return x.FrameRect(window) != x.ClientRect(window); }, SETTLE_MS));
        const QRect client = x.ClientRect(window);
        const QRect frame = x.FrameRect(window);
        const QMargins margins(client.left() - frame.left(),
            client.top() - frame.top(),
            frame.right() - client.right(),
            frame.bottom() - client.bottom());
        const QRect wanted(area.topLeft() + QPoint(100, 0), QSize(800, 627));
        main.setGeometry(wanted.marginsRemoved(margins));
        ASSERT_TRUE(QTest::qWaitFor([&] { return x.FrameRect(window) == wanted; }, SETTLE_MS))
            << "the main window is " << Text(x.FrameRect(window));
        main.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&main));

        ASSERT_TRUE(m_help->ShowPage(m_helpFolder + u"/index.html"_s, {}));
        ASSERT_TRUE(QTest::qWaitFor([] { return ShownHelp() && ShownHelp()->windowHandle()->isExposed(); }, SETTLE_MS))
            << "no help opened";
        ASSERT_EQ(ShownHelp()->parentWidget(), &main);
        const quint32 help = quint32(ShownHelp()->winId());
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return x.FrameRect(help) != x.ClientRect(help) && area.contains(x.FrameRect(help)); }, SETTLE_MS))
            << "the help " << Text(x.FrameRect(help)) << " is not within " << Text(area);
        EXPECT_EQ(x.ClientRect(help).size(), NormalHelpSize(area, x.FrameRect(help), x.ClientRect(help)));
        ShownHelp()->close();
    }
}
