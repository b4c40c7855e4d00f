#include <QAction>
#include <QDialog>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QRadioButton>
#include <QScreen>
#include <QStandardItemModel>
#include <QStyleHints>
#include <QTest>
#include <QTreeView>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include "videos/TutorialDriver.h"

using namespace Qt::Literals::StringLiterals;

namespace {

using Action = std::function<void(CTutorialDriver &)>;

// A step of a second, five frames.
STutorialStep Step(Action action)
{
    return {u"caption"_s, std::move(action), 1, {}};
}

Action Select(const QString &text)
{
    return [text](CTutorialDriver &driver) { driver.SelectItem(text); };
}

// Plays steps on frame a frame every interval milliseconds, each frame handed to takeFrame; gives the
// reason the driver failed, empty when every step played.
QString Play(QMainWindow &frame,
    std::vector<STutorialStep> steps,
    int interval,
    const std::function<void(const STutorialStep &, int, int)> &takeFrame)
{
    QString failure;
    bool ended = false;
    CTutorialDriver driver(frame, std::move(steps), interval, takeFrame, [&](const QString &reason) {
        failure = reason;
        ended = true;
    });
    driver.Run([&] { ended = true; });
    EXPECT_TRUE(QTest::qWaitFor([&] { return ended; }, 30000));
    return failure;
}

// A main window whose tree renames the selected item on a click, as the program's trees do, and
// drops a menu on a right click.
class TutorialDriverTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (const QString &name : {u"Alpha"_s, u"Beta"_s})
            m_model.appendRow(new QStandardItem(name));
        m_tree = new QTreeView;
        m_tree->setModel(&m_model);
        m_tree->setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed);
        m_tree->setContextMenuPolicy(Qt::CustomContextMenu);
        m_menu.addAction(u"Open"_s);
        QObject::connect(m_tree, &QWidget::customContextMenuRequested, [this](const QPoint &at) {
            m_menu.exec(m_tree->viewport()->mapToGlobal(at));
        });
        m_frame.setCentralWidget(m_tree);
        m_frame.resize(400, 300);
        m_frame.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_frame));
        // The rename that a click on the selected item starts waits for a double click's time.
        m_doubleClick = QGuiApplication::styleHints()->mouseDoubleClickInterval();
        QGuiApplication::styleHints()->setMouseDoubleClickInterval(50);
    }
    void TearDown() override { QGuiApplication::styleHints()->setMouseDoubleClickInterval(m_doubleClick); }

    bool EditorShown() const
    {
        for (const QLineEdit *editor : m_tree->findChildren<QLineEdit *>()) {
            if (editor->isVisible())
                return true;
        }
        return false;
    }

    QStandardItemModel m_model;
    QMainWindow m_frame;
    QTreeView *m_tree = nullptr;
    QMenu m_menu;
    int m_doubleClick = 0;
};

} // namespace

// A right click on the selected item opens its menu without renaming it; selecting the selected item
// again would show nothing, under a caption that says it is selected.
TEST_F(TutorialDriverTest, SelectingTheSelectedItemFailsAndRightClickingItStartsNoRename)
{
    int framesWithEditor = 0;
    const auto countEditors = [&](const STutorialStep &, int, int) { framesWithEditor += EditorShown() ? 1 : 0; };
    QString failure = Play(m_frame,
        {Step(Select(u"Alpha"_s)),
            Step([](CTutorialDriver &driver) { driver.OpenContextMenu(u"Alpha"_s, u"Open"_s); }),
            Step([](CTutorialDriver &driver) { driver.Choose({}); }),
            Step(Select(u"Beta"_s))},
        40,
        countEditors);
    EXPECT_TRUE(failure.isEmpty()) << failure.toStdString();
    EXPECT_EQ(m_tree->currentIndex().data().toString().toStdString(), "Beta");

    failure = Play(m_frame, {Step(Select(u"Beta"_s))}, 40, countEditors);
    EXPECT_TRUE(failure.contains(u"the item Beta is selected already"_s)) << failure.toStdString();
    EXPECT_EQ(framesWithEditor, 0);
    EXPECT_FALSE(EditorShown());
}

// Each step's action shows in its frames: one that changes nothing the program's windows show fails,
// unless it acts on another program's windows (bringing the program to the front of them). A step
// without an action leaves time to read its caption.
TEST_F(TutorialDriverTest, AStepWhoseActionChangesNothingFailsTheTutorial)
{
    const struct
    {
        const char *label;
        Action action;
        bool fails;
    } cases[] = {
        {"an action that changes nothing", [](CTutorialDriver &) {}, true},
        {"a key that does nothing", [](CTutorialDriver &driver) { driver.Press(QKeySequence(Qt::Key_F12)); }, true},
        {"a selection", Select(u"Beta"_s), false},
        {"the program brought to the front", [](CTutorialDriver &driver) { driver.ShowProgram(); }, false},
        {"no action", {}, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        m_tree->setCurrentIndex(m_model.index(0, 0));
        const QString failure = Play(m_frame, {Step(c.action)}, 10, [](const STutorialStep &, int, int) {});
        EXPECT_EQ(failure.contains(u"step 1 changes nothing"_s), c.fails) << failure.toStdString();
    }
}

// A step that names the window its caption speaks of fails when its frames show another: a caption
// that asks for an action, played over what the action has opened already.
TEST_F(TutorialDriverTest, AStepShowingAnotherWindowThanItsCaptionSpeaksOfFailsTheTutorial)
{
    m_frame.setWindowTitle(u"Main"_s);
    QDialog notice(&m_frame);
    notice.setWindowTitle(u"Notice"_s);
    const Action openNotice = [&notice](CTutorialDriver &) { notice.open(); };
    const struct
    {
        const char *label;
        QString window;
        Action action;
        bool fails;
    } cases[] = {
        {"the window it speaks of", u"Main"_s, Select(u"Beta"_s), false},
        {"the window its action opens", u"Notice"_s, openNotice, false},
        {"the result of the action it asks for", u"Main"_s, openNotice, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        m_tree->setCurrentIndex(m_model.index(0, 0));
        STutorialStep step = Step(c.action);
        step.window = c.window;
        const QString failure = Play(m_frame, {step}, 10, [](const STutorialStep &, int, int) {});
        EXPECT_EQ(failure.contains(u"speaks of the window"_s), c.fails) << failure.toStdString();
        notice.reject();
    }
}

// Keys go to the window in front after the dialog that had them closes, as a window manager gives it
// the keyboard: a shortcut of the main window is reached.
TEST_F(TutorialDriverTest, AKeyPressedAfterADialogClosedReachesTheWindowsShortcut)
{
    int triggered = 0;
    auto *locate = m_frame.addAction(u"Locate"_s);
    locate->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_L));
    QObject::connect(locate, &QAction::triggered, [&triggered] { ++triggered; });
    QDialog dialog(&m_frame);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    dialog.hide();
    const QString failure = Play(m_frame,
        {Step([](CTutorialDriver &driver) { driver.Press(QKeySequence(Qt::CTRL | Qt::Key_L)); })},
        10,
        [](const STutorialStep &, int, int) {});
    EXPECT_EQ(triggered, 1) << failure.toStdString();
}

TEST_F(TutorialDriverTest, AFrameThatWouldShowAnOpenEditorFailsTheTutorial)
{
    int framesWithEditor = 0;
    const QString failure = Play(m_frame,
        {Step(Select(u"Alpha"_s)),
            Step([this](CTutorialDriver &) { m_tree->edit(m_tree->currentIndex()); }),
            Step(Select(u"Beta"_s))},
        40,
        [&](const STutorialStep &, int, int) { framesWithEditor += EditorShown() ? 1 : 0; });
    EXPECT_TRUE(failure.contains(u"in-place editor open on the item Alpha"_s)) << failure.toStdString();
    EXPECT_EQ(framesWithEditor, 0);
}

TEST_F(TutorialDriverTest, ClickingAnOptionChosenAlreadyFailsTheTutorial)
{
    auto *options = new QWidget;
    auto *layout = new QVBoxLayout(options);
    auto *product = new QRadioButton(u"&Product"_s);
    auto *process = new QRadioButton(u"P&rocess"_s);
    layout->addWidget(product);
    layout->addWidget(process);
    product->setChecked(true);
    m_frame.setCentralWidget(options);

    const struct
    {
        QString option;
        bool fails;
    } cases[] = {{u"Product"_s, true}, {u"Process"_s, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.option.toStdString());
        product->setChecked(true);
        const QString failure = Play(m_frame,
            {Step([&](CTutorialDriver &driver) { driver.ClickButton(c.option); })},
            10,
            [](const STutorialStep &, int, int) {});
        EXPECT_EQ(failure.contains(u"chosen already"_s), c.fails) << failure.toStdString();
        EXPECT_EQ(process->isChecked(), !c.fails);
    }
}

// Frames taken at once after a menu closes and after a dialog opens, on a display where a window
// manager maps the windows: each shows the windows as they are, not what lay there before.
TEST_F(TutorialDriverTest, EachFrameShowsTheWindowsDrawn)
{
    if (QGuiApplication::platformName() != u"xcb"_s)
        GTEST_SKIP() << "runs on a virtual X server of its own (videos.*.xvfb)";
    const QColor ground(0, 160, 0);
    const QColor face(200, 0, 200);
    auto *central = new QWidget;
    central->setAutoFillBackground(true);
    central->setPalette(QPalette(ground));
    m_frame.setCentralWidget(central);
    QMenu menu;
    for (int k = 0; k < 8; ++k)
        menu.addAction(u"An item of the menu %1"_s.arg(k));
    QDialog dialog(&m_frame);
    dialog.setAutoFillBackground(true);
    dialog.setPalette(QPalette(face));
    dialog.resize(200, 150);

    QRect menuArea;
    QStringList wrong;
    const auto pixel = [](const QPoint &at) {
        return QGuiApplication::primaryScreen()->grabWindow(0, at.x(), at.y(), 1, 1).toImage().pixelColor(0, 0);
    };
    const QString failure = Play(m_frame,
        {Step([&](CTutorialDriver &) { menu.popup(central->mapToGlobal(QPoint(20, 20))); }),
            Step([&](CTutorialDriver &driver) {
                menuArea = menu.geometry();
                driver.Choose({});
            }),
            Step([&](CTutorialDriver &) { dialog.show(); })},
        1,
        [&](const STutorialStep &, int step, int) {
            if (step == 1 && pixel(menuArea.center()) != ground)
                wrong << u"the closed menu"_s;
            if (step == 2 && pixel(dialog.geometry().center()) != face)
                wrong << u"the dialog not yet drawn"_s;
        });
    EXPECT_TRUE(failure.isEmpty()) << failure.toStdString();
    EXPECT_TRUE(wrong.isEmpty()) << "frames showed " << wrong.join(u", "_s).toStdString();
}
