#include <QApplication>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include "app/help/FlowchartDlg.h"
#include "app/help/HelpBrowser.h"
#include "app/help/HelpResources.h"
#include "app/help/HelpServices.h"
#include "app/help/HelpWindow.h"
#include "app/help/HtmlViewDlg.h"
#include "app/help/ProgramHelp.h"
#include "core/services/ScriptedPrompt.h"
#include "core/settings/ScopedSettingsStore.h"
#include "platform/shell/RecordingShellOpener.h"
#include "tests/app/help/HelpTestSupport.h"
#include "tests/support/FindControl.h"
#include "tests/support/QtPrinters.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// The order of the members matters: the folder comes first because the paths are made from it, and
// m_resources stands before m_previous, whose initialisation installs it.
class HelpUiTest : public testing::Test
{
protected:
    HelpUiTest()
        : m_previous(InstallHelpResources(&m_resources))
    {
    }
    // The destructor's body runs before the members go, so the earlier table is back in place
    // while m_resources still exists.
    ~HelpUiTest() override { InstallHelpResources(m_previous); }

    // Writes a page whose title is its own file name, which lets a test tell from a window's title
    // which page it shows.
    QString Page(const QString &name, const QByteArray &body = "<p>page</p>")
    {
        return WriteHelpFile(
            m_help, name, "<html><head><title>" + name.toUtf8() + "</title></head><body>" + body + "</body></html>");
    }

    QTemporaryDir m_folder;
    QString m_help = m_folder.filePath(u"Help"_s);
    CHelpResources m_resources{m_help, m_folder.filePath(u"Resources"_s)};
    const CHelpResources *m_previous;
    CScopedSettingsStore m_settings;
    CScopedScriptedPrompt m_prompt;
    CScopedRecordingShellOpener m_shell;
};

// Where the Close button sits, measured from the dialog's bottom-right corner.
QPoint CloseOffset(const QDialog &dlg)
{
    // Control 1 is the Close button in these viewers. QRect's right() is the last pixel inside, so
    // the result is one more than the free space: in a dialog 400 wide, a button at 310 with width
    // 80 has right() 389 and gives 11 for a gap of 10. That does no harm, as the offsets are only
    // compared with each other.
    const QWidget *close = FindControl<QPushButton>(const_cast<QDialog *>(&dlg), 1);
    return QPoint(dlg.width() - close->geometry().right(), dlg.height() - close->geometry().bottom());
}

// Records the layout at the opening size, then checks after each resize that the browser fills the
// width from the top left, and that Close keeps its size and its distance from the corner. It
// returns nothing because ASSERT needs a void function.
void ExpectViewerFollowsResize(QDialog &dlg)
{
    dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    QWidget *browser = FindControl<QWidget>(&dlg, IDC_HTML_BROWSER);
    QPushButton *close = FindControl<QPushButton>(&dlg, 1);
    ASSERT_NE(browser, nullptr);
    ASSERT_NE(close, nullptr);
    EXPECT_TRUE(close->isDefault());
    const QPoint offset = CloseOffset(dlg);
    const QSize closeSize = close->size();
    const QSize start = dlg.size();
    const int browserGap = dlg.height() - browser->geometry().bottom();

    // Each size is worked out from the opening size, not from the one before, so the steps do not
    // add up.
    for (const QSize size : {start + QSize(240, 180), start - QSize(120, 90), start + QSize(17, 3)}) {
        dlg.resize(size);
        // The window system may apply a new size later, so the geometry is read only once the
        // dialog has it.
        ASSERT_TRUE(QTest::qWaitFor([&] { return dlg.size() == size; }));
        EXPECT_EQ(CloseOffset(dlg), offset) << size.width() << "x" << size.height();
        EXPECT_EQ(close->size(), closeSize);
        EXPECT_EQ(browser->geometry().topLeft(), QPoint(0, 0));
        EXPECT_EQ(browser->width(), dlg.width());
        EXPECT_EQ(dlg.height() - browser->geometry().bottom(), browserGap);
    }
}

// Clicks the link whose text is text, as a user would.
void ClickLink(CHelpBrowser *browser, const QString &text)
{
    QTextCursor cursor = browser->document()->find(text);
    ASSERT_FALSE(cursor.isNull()) << text.toStdString();
    // One character into the link, so that the click lands on its text and not on the edge.
    // cursorRect gives viewport coordinates, which is why the viewport gets the click.
    cursor.setPosition(cursor.selectionStart() + 1);
    QTest::mouseClick(browser->viewport(), Qt::LeftButton, {}, browser->cursorRect(cursor).center());
}

} // namespace

TEST_F(HelpUiTest, TheHelpWindowKeepsItsOwnLinksAndHandsOthersToTheShell)
{
    // Both pages carry a "Web site" link, so the later click on that text works from the second
    // page.
    const QString home = Page(u"index.html"_s,
        "<p><a href=\"b.html#part\">Second page</a></p><p><a href=\"https://example.org/x\">Web site</a></p>");
    const QString second =
        Page(u"b.html"_s, "<p><a href=\"https://example.org/x\">Web site</a></p><p><a name=\"part\">B</a></p>");
    // The window gets its start page and the list of folders whose pages it may show itself.
    CHelpWindow window(home, {m_help});
    window.GoHome();
    window.show();
    CHelpBrowser *browser = window.GetBrowser();
    auto *back = window.findChild<QToolButton *>(u"helpBack"_s);
    ASSERT_NE(back, nullptr);
    // The start page is the first in the history, so there is nothing to go back to.
    EXPECT_FALSE(back->isEnabled());

    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    ClickLink(browser, u"Second page"_s);
    EXPECT_EQ(browser->source().toLocalFile(), second);
    // The fragment must survive the click, or the page would open at its top instead of at the
    // named part.
    EXPECT_EQ(browser->source().fragment(), u"part"_s);
    EXPECT_TRUE(back->isEnabled());
    EXPECT_TRUE(m_shell->GetOpened().isEmpty());

    ClickLink(browser, u"Web site"_s);
    EXPECT_EQ(m_shell->GetOpened(), QStringList{u"https://example.org/x"_s});
    // A link handed to the shell leaves the window on its page and adds nothing to the history, so
    // the Back below leads straight to the start page.
    EXPECT_EQ(browser->source().toLocalFile(), second);

    QTest::mouseClick(back, Qt::LeftButton);
    EXPECT_EQ(browser->source().toLocalFile(), home);
    auto *forward = window.findChild<QToolButton *>(u"helpForward"_s);
    ASSERT_NE(forward, nullptr);
    EXPECT_TRUE(forward->isEnabled());
    QTest::mouseClick(forward, Qt::LeftButton);
    EXPECT_EQ(browser->source().toLocalFile(), second);
    QTest::mouseClick(window.findChild<QToolButton *>(u"helpHome"_s), Qt::LeftButton);
    EXPECT_EQ(browser->source().toLocalFile(), home);
    EXPECT_TRUE(m_prompt->GetShown().isEmpty());
}

// The window says "Quillestra Help" once: alone on the start page, which bears that title, and after the
// title of any other page.
TEST_F(HelpUiTest, TheTitleNamesTheHelpOnceAfterThePage)
{
    const QString home =
        WriteHelpFile(m_help, u"index.html"_s, "<html><head><title>Quillestra Help</title></head><body/></html>");
    const QString reports = Page(u"reports.html"_s);
    const QString untitled = WriteHelpFile(m_help, u"untitled.html"_s, "<p>no title</p>");
    CHelpWindow window(home, {m_help});
    // The page without a title gets the window's own name alone, with no dash before it.
    const std::pair<QString, QString> cases[] = {
        {home, u"Quillestra Help"_s},
        {reports, u"reports.html - Quillestra Help"_s},
        {untitled, u"Quillestra Help"_s},
    };
    for (const auto &[page, title] : cases) {
        ASSERT_TRUE(window.ShowPage(page));
        EXPECT_EQ(window.windowTitle(), title);
    }
}

TEST_F(HelpUiTest, AMissingPageSaysSoAsPlainText)
{
    CHelpWindow window(m_help + u"/index.html"_s, {m_help});
    EXPECT_FALSE(window.ShowPage(m_help + u"/<b>missing</b>.html"_s));
    // Plain text would have lost the <b> tags if the name had been put into the message as HTML.
    // Finding them there shows that the name was escaped.
    EXPECT_TRUE(window.GetBrowser()->toPlainText().contains(u"<b>missing</b>.html"_s));
}

TEST_F(HelpUiTest, FlowchartKindsShowTheirPageAndCaption)
{
    // The second file's name differs in case from the table's AMFlowchart.html, and the browser
    // must still arrive at the file as it is spelled on disk.
    const QString pages[] = {Page(u"Flowchart.html"_s), Page(u"amflowchart.HTML"_s), Page(u"CHEFlowchart.html"_s)};
    const QString captions[] = {
        u"Risk Assessment Process Flowchart"_s,
        u"Alternative Method Flowchart"_s,
        u"Control of Hazardous Energy Flowchart"_s,
    };
    for (int kind = 0; kind < 3; ++kind) {
        CFlowchartDlg dlg;
        // The kind is set before the dialog is initialised, as initialising fills in the caption
        // and the page. The dialog need not be shown for that.
        dlg.SetKind(kind);
        dlg.EnsureInitialized();
        EXPECT_EQ(dlg.windowTitle(), captions[kind]);
        EXPECT_EQ(dlg.GetTemplateId(), 390u);
        EXPECT_EQ(dlg.GetBrowser()->source().toLocalFile(), pages[kind]);
    }
}

TEST_F(HelpUiTest, ResizedViewersKeepCloseAtTheBottomRight)
{
    // No flowchart page is written here; the layout must hold without one.
    CFlowchartDlg flowchart;
    ExpectViewerFollowsResize(flowchart);

    CHtmlViewDlg view;
    view.SetTitle(u"Lifecycle Stages"_s);
    view.SetUrl(Page(u"LifecycleStages.html"_s));
    ExpectViewerFollowsResize(view);
    EXPECT_EQ(view.windowTitle(), u"Lifecycle Stages"_s);
    EXPECT_EQ(view.GetTemplateId(), 25844u);
}

TEST_F(HelpUiTest, ViewersOpenWithinTheAreaForWindowsWithTheirFrame)
{
    // The templates ask for 840 x 659 (the flowchart) and 720 x 747 pixels (the page viewer): on a
    // screen too small for one of them, both viewers open within the area, a title bar and borders
    // included, and keep Close in reach.
    const QScreen *screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    // Takes 4 pixels off the width for the borders and 32 off the height for the title bar and the
    // border below.
    const QSize room = screen->availableSize() - QSize(4, 32);
    // The test means something only on a small screen. 1366 x 768 leaves at most 1362 x 736, and
    // 736 is less than 747, so it will do; a full 1920 x 1080 is stopped here.
    ASSERT_TRUE(room.width() < 840 || room.height() < 747) << room.width() << "x" << room.height();

    CFlowchartDlg flowchart;
    CHtmlViewDlg view;
    for (QDialog *dlg : {static_cast<QDialog *>(&flowchart), static_cast<QDialog *>(&view)}) {
        dlg->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dlg));
        EXPECT_LE(dlg->width(), room.width()) << dlg->metaObject()->className();
        EXPECT_LE(dlg->height(), room.height()) << dlg->metaObject()->className();
        const QPushButton *close = FindControl<QPushButton>(dlg, 1);
        ASSERT_NE(close, nullptr);
        // Shrinking the dialog alone is not enough: Close has to move with it, or it would lie
        // outside the visible part.
        EXPECT_TRUE(dlg->rect().contains(close->geometry())) << dlg->metaObject()->className();
    }
}

TEST_F(HelpUiTest, CloseEndsTheViewerWithEnterOrClick)
{
    CHtmlViewDlg view;
    // A path with a backslash to a page that was never written: the viewer opens all the same, and
    // its text names the file.
    view.SetUrl(m_help + u"\\LifecycleStages.html"_s);
    // Fires once exec() runs its event loop. Return presses the default button, Close, which ends
    // the dialog as Rejected.
    QTimer::singleShot(0, &view, [&view] { QTest::keyClick(&view, Qt::Key_Return); });
    EXPECT_EQ(view.exec(), QDialog::Rejected);
    EXPECT_TRUE(view.GetBrowser()->toPlainText().contains(u"LifecycleStages.html"_s));
}

TEST_F(HelpUiTest, AGuidePageShowsModallyUnderItsCaption)
{
    Page(u"LifecycleStages.html"_s, "<p>Design, build, use</p>");
    QWidget owner;
    owner.show();
    QString shown;
    // ShowGuidePage does not return until the page is closed, so the checks are queued first and
    // run inside its modal loop. The locals captured by reference outlive that loop.
    QTimer::singleShot(0, [&shown, &owner] {
        auto *view = qobject_cast<CHtmlViewDlg *>(QApplication::activeModalWidget());
        if (!view) {
            ADD_FAILURE() << "no page viewer";
            return;
        }
        shown = view->windowTitle() + u": "_s + view->GetBrowser()->toPlainText().trimmed();
        EXPECT_EQ(view->parentWidget(), &owner);
        // Ends the modal loop; without it ShowGuidePage would not return.
        view->reject();
    });
    CHelpServices services;
    EXPECT_TRUE(services.ShowGuidePage(u"Lifecycle Stages"_s, u"LifecycleStages.html"_s, &owner));
    EXPECT_EQ(shown, u"Lifecycle Stages: Design, build, use"_s);
}

TEST_F(HelpUiTest, ContextHelpOpensTheDialogsTopicAtTheControl)
{
    CRecordingPageViewer viewer;
    const QString page = Page(u"identifyhazards.html"_s);
    CHelpServices services;

    // The program's opener takes its page folders from the help table installed by the fixture.
    EXPECT_TRUE(services.ShowContextHelp(1012, 142 | 0x20000, false));
    ASSERT_EQ(viewer.shown.size(), 1);
    // Topic 142 is identifyhazards.html in the help table, and the control's number becomes the
    // anchor.
    EXPECT_EQ(viewer.shown[0], qMakePair(page, u"1012"_s));

    // This context id stands for a sentence, not a topic, so the call succeeds without showing a
    // page.
    EXPECT_TRUE(services.ShowContextHelp(1, 0x80640001, true));
    EXPECT_FALSE(services.ShowContextHelp(1012, 0, false));
    // Well formed as a topic, but the table has no topic 1.
    EXPECT_FALSE(services.ShowContextHelp(1012, 1 | 0x20000, false));
    // The id the sheets give their small help button has no topic: the caller opens the window's page.
    EXPECT_FALSE(services.ShowContextHelp(1176, 0x80640498, false));
    // Still only the first page: neither the sentence nor the three refusals reached the viewer.
    EXPECT_EQ(viewer.shown.size(), 1);
    EXPECT_EQ(services.GetVideoTitle(9), u"Understanding Cause/Failure Mode"_s);
    EXPECT_TRUE(services.GetVideoTitle(11).isEmpty());
}

TEST_F(HelpUiTest, HtmlTargetsOpenAsPagesOrAddresses)
{
    CRecordingPageViewer viewer;
    const QString page = Page(u"index.html"_s);
    CHelpServices services;
    EXPECT_TRUE(services.OpenHtmlTarget(page));
    // The file URL is split into the local path and its fragment, so both forms reach the viewer
    // with the same path.
    EXPECT_TRUE(services.OpenHtmlTarget(QUrl::fromLocalFile(page).toString() + u"#top"_s));
    EXPECT_TRUE(services.OpenHtmlTarget(u"https://example.org/guide"_s));
    ASSERT_EQ(viewer.shown.size(), 2);
    EXPECT_EQ(viewer.shown[0], qMakePair(page, QString()));
    EXPECT_EQ(viewer.shown[1], qMakePair(page, u"top"_s));
    EXPECT_EQ(m_shell->GetOpened(), QStringList{u"https://example.org/guide"_s});

    // Links and documents go through the shell's rules; an unusual target is asked about, and the
    // scripted prompt's default (No) keeps it closed.
    CScopedRecordingShellOpener rules(true, true);
    EXPECT_FALSE(services.OpenWithShell(u"smb://server/share/x.doc"_s));
    ASSERT_EQ(m_prompt->GetShown().size(), 1);
    EXPECT_TRUE(m_prompt->GetShown()[0].text.contains(u"smb://server/share/x.doc"_s));
    EXPECT_TRUE(rules->GetOpened().isEmpty());
}

TEST_F(HelpUiTest, TheProgramsHelpIsInstalledForItsLifetime)
{
    // Kept to show that the same object, not just one of its type, is back afterwards.
    IHelpServices *standIn = &GetHelpServices();
    {
        // The returned object owns the installation: the end of this block destroys it, and the
        // earlier services and shell opener return.
        const std::unique_ptr<CProgramHelp> help = InstallProgramHelp();
        EXPECT_NE(dynamic_cast<CHelpServices *>(&GetHelpServices()), nullptr);
        EXPECT_EQ(GetHelpPageViewer(), help.get());
        EXPECT_NE(dynamic_cast<CDesktopShellOpener *>(&GetShellOpener()), nullptr);

        EXPECT_TRUE(help->ShowPage(Page(u"index.html"_s), {}));
        // The help window is found among the application's top-level widgets, because the test
        // holds no pointer to it.
        const auto shown = [] {
            for (QWidget *widget : QApplication::topLevelWidgets()) {
                if (qobject_cast<CHelpWindow *>(widget) && widget->isVisible())
                    return true;
            }
            return false;
        };
        EXPECT_TRUE(shown());
    }
    EXPECT_EQ(&GetHelpServices(), standIn);
    // The fixture installs no page viewer of its own, so none is left.
    EXPECT_EQ(GetHelpPageViewer(), nullptr);
    EXPECT_NE(dynamic_cast<CRecordingShellOpener *>(&GetShellOpener()), nullptr);
}
