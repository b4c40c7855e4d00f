/*
 * Checks links and clickable labels by sending them mouse and key events. A link that is followed
 * hands its target to the installed help service, through the help opener or the shell, and the
 * answer decides whether it counts as visited. A recording service stands in for the real one, so
 * the tests see each request and choose its outcome, while a scripted prompt collects any message.
 * Style bits govern the look, the sizing and the moment of following.
 */
#include "ui/HyperLink.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include "core/services/ScriptedPrompt.h"
#include "ui/CursorStatic.h"
#include "ui/HelpServices.h"
#include "ui/UiHelpers.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// Records what the links ask to open and answers as told.
class CRecordingHelp final : public IHelpServices
{
public:
    CRecordingHelp()
        : m_previous(InstallHelpServices(this))
    {
    }
    // Puts back the service that was installed before, so a later test does not call into a
    // destroyed recorder.
    ~CRecordingHelp() override { InstallHelpServices(m_previous); }

    bool OpenTopic(unsigned) override { return false; }
    bool ShowContextHelp(int, unsigned, bool) override { return false; }
    QString GetVideoTitle(unsigned) override { return {}; }
    bool PlayVideo(unsigned) override { return false; }
    bool OpenHtmlTarget(const QString &target) override
    {
        calls << u"html "_s + target;
        return answer;
    }
    bool OpenWithShell(const QString &target) override
    {
        calls << u"shell "_s + target;
        return answer;
    }

    QStringList calls;
    // Returned by both openers; false plays the part of a target that fails to open.
    bool answer = true;

private:
    IHelpServices *m_previous;
};

void Click(QWidget *widget)
{
    // A point near the top left corner lies on the link however narrow its text makes it.
    QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(2, 2));
}

} // namespace

TEST(HyperLink, TextAndTargetStandInForEachOther)
{
    CHyperLink noText(QString(), u"https://example.org/a"_s);
    EXPECT_EQ(noText.text(), u"https://example.org/a"_s);
    CHyperLink noTarget(u"More information"_s);
    EXPECT_EQ(noTarget.GetURL(), u"More information"_s);
    // The default style 0x15 is made of the bits 0x10, 0x04 and 0x01.
    EXPECT_EQ(noTarget.GetLinkStyle(), 0x15u);
    EXPECT_TRUE(noTarget.GetLinkFont().underline());
    EXPECT_EQ(noTarget.cursor().shape(), Qt::PointingHandCursor);
    // Sized to its text.
    EXPECT_EQ(
        noTarget.width(), QFontMetrics(noTarget.GetLinkFont()).size(Qt::TextSingleLine, u"More information"_s).width());
}

TEST(HyperLink, ModifyLinkStyleRefusesABitInBothSets)
{
    CHyperLink link(u"Guide"_s, u"guide.htm"_s);
    // Bit 0x01 is in the set to remove and, as part of 0x81, in the set to add. The call is
    // refused as a whole, so 0x80 is not added either.
    EXPECT_FALSE(link.ModifyLinkStyle(0x01, 0x81));
    EXPECT_EQ(link.GetLinkStyle(), 0x15u);
    EXPECT_TRUE(link.GetLinkFont().underline());

    // Removing 0x01 from 0x15 leaves 0x14, and adding 0x20 gives 0x34. The first takes the
    // underline away, the second the hand cursor.
    EXPECT_TRUE(link.ModifyLinkStyle(0x01, 0x20));
    EXPECT_EQ(link.GetLinkStyle(), 0x34u);
    EXPECT_FALSE(link.GetLinkFont().underline());
    EXPECT_NE(link.cursor().shape(), Qt::PointingHandCursor);
}

TEST(HyperLink, SizingKeepsTheAnchoredEdge)
{
    const struct
    {
        Qt::Alignment align;
        int expectedLeft; // -1: right edge kept, -2: centred
    } cases[] = {{Qt::AlignLeft, 10}, {Qt::AlignRight, -1}, {Qt::AlignHCenter, -2}};
    for (const auto &c : cases) {
        CHyperLink link(u"x"_s);
        // Sizing is off while the box and text are set, so the link keeps the full 300 pixels.
        // Adding the bit back then shrinks it once, from a known rectangle.
        link.ModifyLinkStyle(CHyperLink::SIZE_TO_TEXT, 0);
        link.setAlignment(c.align);
        link.setGeometry(10, 20, 300, 40);
        link.SetLinkText(u"A longer link"_s);
        link.ModifyLinkStyle(0, CHyperLink::SIZE_TO_TEXT);
        const int textWidth = QFontMetrics(link.GetLinkFont()).size(Qt::TextSingleLine, u"A longer link"_s).width();
        EXPECT_EQ(link.width(), textWidth);
        EXPECT_EQ(link.y(), 20);
        // A QRect's right edge is left + width - 1, here 10 + 300 - 1 = 309. When centred, the
        // spare width is halved: a text 100 wide would start at 10 + 200 / 2 = 110.
        if (c.expectedLeft == -1)
            EXPECT_EQ(link.geometry().right(), 309);
        else if (c.expectedLeft == -2)
            EXPECT_EQ(link.x(), 10 + (300 - textWidth) / 2);
        else
            EXPECT_EQ(link.x(), c.expectedLeft);
    }
}

TEST(HyperLink, FollowingGoesOnlyThroughTheHelpServices)
{
    CRecordingHelp help;
    CScopedScriptedPrompt prompt;
    QWidget dialog;
    auto *link = new CHyperLink(u"Guide"_s, u"guide.htm"_s, &dialog);
    SetControlId(link, 1200);
    dialog.show();
    dialog.activateWindow();
    // A widget has the keyboard focus only in an active window, and the focus and Space checks
    // below rely on it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));

    // Release follows; visited afterwards.
    Click(link);
    EXPECT_EQ(help.calls, QStringList{u"html guide.htm"_s});
    EXPECT_TRUE(link->IsVisited());
    // The link is visited, yet shows the active colour, because the click gave it the focus and
    // that takes precedence.
    EXPECT_EQ(link->CurrentColour(), CHyperLink::ACTIVE_COLOUR);
    EXPECT_TRUE(link->hasFocus());

    // Space follows while focused.
    help.calls.clear();
    QTest::keyClick(link, Qt::Key_Space);
    EXPECT_EQ(help.calls, QStringList{u"html guide.htm"_s});

    // The shell route.
    help.calls.clear();
    link->openWithShell = true;
    Click(link);
    EXPECT_EQ(help.calls, QStringList{u"shell guide.htm"_s});
    EXPECT_TRUE(prompt->GetShown().isEmpty());

    // Notifying the owner opens nothing.
    help.calls.clear();
    // openWithShell is still true from the step before, and even so neither opener is called; the
    // signal replaces the opening.
    link->ModifyLinkStyle(0, CHyperLink::NOTIFY_PARENT);
    QSignalSpy clicked(link, &CHyperLink::linkClicked);
    Click(link);
    EXPECT_EQ(clicked.count(), 1);
    EXPECT_TRUE(help.calls.isEmpty());
}

TEST(HyperLink, AFailureShowsOneMessage)
{
    CRecordingHelp help;
    help.answer = false;
    CScopedScriptedPrompt prompt;

    // The help opener reports its own failure: the link adds nothing and stays unvisited.
    CHyperLink html(u"Guide"_s, u"guide.htm"_s);
    Click(&html);
    EXPECT_TRUE(prompt->GetShown().isEmpty());
    EXPECT_FALSE(html.IsVisited());

    // The shell route gives back just a failure, so here the link itself has to tell the user.
    CHyperLink shell(u"Drawing"_s, u"/data/drawing.pdf"_s);
    shell.openWithShell = true;
    Click(&shell);
    ASSERT_EQ(prompt->GetShown().size(), 1);
    // Only the start is compared, as the rest of the message may vary.
    EXPECT_TRUE(prompt->GetShown()[0].text.startsWith(
        u"An error occurred while attempting to launch the target document. \n\n"_s));
    EXPECT_EQ(prompt->GetShown()[0].type, PromptButtons::MB_OK | PromptButtons::MB_ICONWARNING);
    EXPECT_FALSE(shell.IsVisited());
}

TEST(HyperLink, FollowOnPressOpensOnce)
{
    CRecordingHelp help;
    CHyperLink link(u"Guide"_s, u"guide.htm"_s);
    link.ModifyLinkStyle(0, CHyperLink::FOLLOW_ON_PRESS);
    QTest::mousePress(&link, Qt::LeftButton, {}, QPoint(2, 2));
    // The press has already opened the target; the count must still be 1 after the release, which
    // would open it in the default style.
    EXPECT_EQ(help.calls.size(), 1);
    QTest::mouseRelease(&link, Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_EQ(help.calls.size(), 1);
}

TEST(HyperLink, DraggingOffClearsTheHoverAtOnce)
{
    CHyperLink link(u"Guide"_s, u"guide.htm"_s);
    link.ModifyLinkStyle(0, CHyperLink::HOVER_COLOUR);
    link.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&link));
    QTest::mouseMove(&link, QPoint(2, 2));
    EXPECT_TRUE(link.IsHover());
    EXPECT_EQ(link.CurrentColour(), CHyperLink::HOVER_COLOUR_VALUE);
    // Lies 20 pixels past the right edge, so the pointer has left the link.
    QTest::mouseMove(&link, QPoint(link.width() + 20, 2));
    EXPECT_FALSE(link.IsHover());
    EXPECT_NE(link.CurrentColour(), CHyperLink::HOVER_COLOUR_VALUE);
}

// A press on the link released away from it opens nothing, as on any button; the press leaves the
// link no more active than its focus makes it.
TEST(HyperLink, AReleaseOffTheLinkCancels)
{
    CRecordingHelp help;
    QWidget dialog;
    auto *link = new CHyperLink(u"Guide"_s, u"guide.htm"_s, &dialog);
    // Without this the press would take the focus, and the link would stay active after the
    // release.
    link->ModifyLinkStyle(CHyperLink::FOCUS_ON_CLICK, 0);
    link->move(10, 10);
    // The focus is elsewhere: the link is active only while pressed.
    auto *field = new QLineEdit(&dialog);
    field->move(10, 50);
    dialog.resize(300, 100);
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    field->setFocus();
    ASSERT_FALSE(link->hasFocus());
    ASSERT_FALSE(link->IsActive());

    QTest::mousePress(link, Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_TRUE(link->IsActive());
    // Released 40 pixels beyond the right edge, while the press was on the link.
    QTest::mouseRelease(link, Qt::LeftButton, {}, QPoint(link->width() + 40, 2));
    EXPECT_TRUE(help.calls.isEmpty());
    EXPECT_FALSE(link->IsActive());
    EXPECT_NE(link->CurrentColour(), CHyperLink::ACTIVE_COLOUR);

    // Pressed and released over it, it opens.
    Click(link);
    EXPECT_EQ(help.calls, QStringList{u"html guide.htm"_s});
    // Opening the target does not make the link active either, since the focus has stayed in the
    // field.
    EXPECT_FALSE(link->IsActive());
}

// A label reports clicks only after a message number has been set, and stops when notifying is
// switched off.
TEST(CursorStatic, NotifiesOnlyWhenEnabled)
{
    CCursorStatic label;
    SetControlId(&label, 1300);
    QSignalSpy notified(&label, &CCursorStatic::notified);
    Click(&label);
    EXPECT_EQ(notified.count(), 0);
    label.SetNotifyMessage(0x0400 + 7);
    Click(&label);
    ASSERT_EQ(notified.count(), 1);
    // The signal carries the message number, 0x0400 + 7 = 0x0407, followed by the number of the
    // control.
    EXPECT_EQ(notified[0][0].toUInt(), 0x0407u);
    EXPECT_EQ(notified[0][1].toInt(), 1300);
    label.EnableNotify(false);
    Click(&label);
    EXPECT_EQ(notified.count(), 1);

    // No such cursor image: the default cursor stays.
    EXPECT_FALSE(label.SetCursor(1));
    EXPECT_EQ(label.cursor().shape(), Qt::ArrowCursor);
}
