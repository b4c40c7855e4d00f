// The box that shows the active checklist being read, over the window in the foreground.
#include <QApplication>
#include <QMainWindow>
#include <QProgressBar>
#include <QTest>

#include <gtest/gtest.h>

#include "core/services/StringTable.h"
#include "library/DynamicChecklist.h"
#include "library/ui/QtChecklistDialogs.h"
#include "tests/library/LibraryTestSupport.h"
#include "ui/ProgressDlg.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// What a loading box on the screen showed.
struct SSeen
{
    QString windowTitle;
    QString titleLine;
    QString message;
    int position = -1;
    int maximum = -1;
    bool visible = false;
    QWidget *owner = nullptr;
};

// The program's loading box, each of its changes recorded as the screen then showed it.
class CWatchedBox final : public IChecklistLoadingBox
{
public:
    CWatchedBox(std::unique_ptr<IChecklistLoadingBox> box, std::vector<SSeen> &seen)
        : m_box(std::move(box))
        , m_seen(seen)
    {
        Record();
    }
    void SetRange(int maximum) override
    {
        m_box->SetRange(maximum);
        Record();
    }
    void SetPosition(int position) override
    {
        m_box->SetPosition(position);
        Record();
    }
    void SetMessage(const QString &message) override
    {
        m_box->SetMessage(message);
        Record();
    }

private:
    void Record()
    {
        SSeen seen;
        for (QWidget *window : QApplication::topLevelWidgets()) {
            if (auto *box = qobject_cast<CProgressDlg *>(window); box && box->isVisible()) {
                seen = {box->windowTitle(),
                    box->GetTitle(),
                    box->GetText(),
                    box->m_progress->value(),
                    box->m_progress->maximum(),
                    true,
                    box->parentWidget()};
            }
        }
        m_seen.push_back(seen);
    }

    std::unique_ptr<IChecklistLoadingBox> m_box;
    std::vector<SSeen> &m_seen;
};

// The program's dialogs, their loading box watched.
class CWatchingDialogs final : public IChecklistDialogs
{
public:
    CWatchingDialogs()
        : m_previous(InstallChecklistDialogs(this))
    {
    }
    ~CWatchingDialogs() override { InstallChecklistDialogs(m_previous); }

    SReadOnlyChecklistAnswer AskReadOnlyChecklist(int templateId, const QString &name, const QString &password) override
    {
        return m_dialogs.AskReadOnlyChecklist(templateId, name, password);
    }
    std::unique_ptr<IChecklistLoadingBox> OpenLoadingBox() override
    {
        ++opened;
        auto box = m_dialogs.OpenLoadingBox();
        return box ? std::make_unique<CWatchedBox>(std::move(box), seen) : nullptr;
    }

    int opened = 0;
    std::vector<SSeen> seen;

private:
    CQtChecklistDialogs m_dialogs;
    IChecklistDialogs *m_previous;
};

bool AnyLoadingBoxShown()
{
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (qobject_cast<CProgressDlg *>(window) && window->isVisible())
            return true;
    }
    return false;
}

class ChecklistLoadingBox : public LibraryTest
{
};

// The box shows over the window the user works in while every part is read, and goes when the load
// is done; once the run is quiet, no box shows.
TEST_F(ChecklistLoadingBox, ShowsWhileTheChecklistLoadsUnlessQuiet)
{
    QMainWindow window;
    window.resize(640, 480);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    const QString path = CopyFixture(u"current.qvd"_s);
    CWatchingDialogs dialogs;

    ASSERT_FALSE(CDynamicChecklist::IsQuietLoading()) << "each test runs in a process of its own";
    CDynamicChecklist checklist;
    ASSERT_TRUE(checklist.Load(1, path));
    EXPECT_EQ(dialogs.opened, 1);
    ASSERT_FALSE(dialogs.seen.empty());
    const QStringList parts{u"Please wait. Loading Users..."_s,
        u"Please wait. Loading Default Tasks..."_s,
        u"Please wait. Loading User-Specific Tasks..."_s,
        u"Please wait. Loading Hazards..."_s,
        u"Please wait. Loading Risk Reduction Methods..."_s,
        u"Please wait. Loading Safety Functions..."_s};
    QStringList messages;
    for (const SSeen &seen : dialogs.seen) {
        EXPECT_TRUE(seen.visible);
        EXPECT_EQ(seen.windowTitle, u"Loading Active Dynamic Checklist"_s);
        EXPECT_EQ(seen.titleLine, u"Loading Active Dynamic Checklist"_s);
        EXPECT_EQ(seen.owner, &window);
        if (messages.isEmpty() || messages.back() != seen.message)
            messages << seen.message;
    }
    EXPECT_EQ(messages, QStringList{u"Please wait. Loading dynamic checklist..."_s} + parts);
    // The bar stands at 0 for the users, a step on for each further part, at its end when done.
    QList<int> positions;
    for (const SSeen &seen : dialogs.seen) {
        if (positions.isEmpty() || positions.back() != seen.position)
            positions << seen.position;
    }
    EXPECT_EQ(positions, (QList<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(dialogs.seen.back().maximum, 5);
    EXPECT_FALSE(AnyLoadingBoxShown());
    EXPECT_GE(checklist.FindSubItem(ChecklistLists::USERS, QString(), u"Operator"_s), 0);

    CDynamicChecklist::SetQuietLoading();
    CDynamicChecklist quiet;
    ASSERT_TRUE(quiet.Load(1, path));
    EXPECT_EQ(dialogs.opened, 1);
    EXPECT_FALSE(AnyLoadingBoxShown());
}

} // namespace
