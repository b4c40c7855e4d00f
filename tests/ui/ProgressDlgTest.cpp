#include "ui/ProgressDlg.h"

#include <QApplication>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

#include <type_traits>

#include <gtest/gtest.h>

#include "tests/support/FindControl.h"

using namespace Qt::Literals::StringLiterals;

// The title and the message cannot trade places.
static_assert(std::is_constructible_v<CProgressDlg, SProgressTitle, SProgressMessage>);
static_assert(!std::is_constructible_v<CProgressDlg, SProgressMessage, SProgressTitle>);
static_assert(!std::is_constructible_v<CProgressDlg, QString, QString>);
static_assert(std::is_constructible_v<CLibraryProgressDlg, SProgressMessageId, SProgressTitleId>);
static_assert(!std::is_constructible_v<CLibraryProgressDlg, SProgressTitleId, SProgressMessageId>);
static_assert(!std::is_constructible_v<CLibraryProgressDlg, unsigned, unsigned>);

TEST(ProgressDlg, TheTemplateFollowsBarAndIcon)
{
    const struct
    {
        bool bar, icon;
        int templateId;
        bool hasBar, hasIcon;
    } cases[] = {
        {true, false, 613, true, false},
        {true, true, 613, true, false},
        {false, true, 690, false, true},
        {false, false, 629, false, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.templateId);
        CProgressDlg dlg(SProgressTitle(u"Previewing Report"_s),
            SProgressMessage(u"Please wait. Preparing Preview..."_s),
            nullptr,
            c.bar,
            c.icon);
        EXPECT_EQ(dlg.GetTemplateId(), c.templateId);
        EXPECT_EQ(FindControl<QProgressBar>(&dlg, CProgressWindow::IDC_PROGRESS) != nullptr, c.hasBar);
        EXPECT_EQ(FindControl<QWidget>(&dlg, CProgressWindow::IDC_ICON) != nullptr, c.hasIcon);
        EXPECT_EQ(dlg.GetTitle(), u"Previewing Report"_s);
        EXPECT_EQ(dlg.GetText(), u"Please wait. Preparing Preview..."_s);
        EXPECT_EQ(dlg.windowTitle(), u"Previewing Report"_s);
    }
}

TEST(ProgressDlg, ButtonsOnlyFlipTheCallersFlags)
{
    QWidget owner;
    owner.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner));
    {
        // No flags: both buttons disabled, Escape does nothing.
        CProgressDlg dlg(SProgressTitle(u"T"_s), SProgressMessage(u"M"_s), &owner, true);
        dlg.Start();
        EXPECT_TRUE(dlg.isVisible());
        EXPECT_FALSE(FindControl<QPushButton>(&dlg, CProgressWindow::IDC_CANCEL)->isEnabled());
        EXPECT_FALSE(FindControl<QPushButton>(&dlg, CProgressWindow::IDC_PAUSE)->isEnabled());
        QTest::keyClick(&dlg, Qt::Key_Escape);
        EXPECT_TRUE(dlg.isVisible());
    }
    bool cancel = false;
    bool pause = false;
    CLibraryProgressDlg dlg(SProgressMessageId(1), SProgressTitleId(2), &owner);
    dlg.Start(&cancel, &pause);
    auto *cancelButton = FindControl<QPushButton>(&dlg, CProgressWindow::IDC_CANCEL);
    auto *pauseButton = FindControl<QPushButton>(&dlg, CProgressWindow::IDC_PAUSE);
    ASSERT_TRUE(cancelButton && pauseButton);
    EXPECT_TRUE(cancelButton->isVisible());
    EXPECT_FALSE(pauseButton->isVisible());
    EXPECT_NE(QApplication::activeWindow(), &dlg);

    pauseButton->click();
    EXPECT_TRUE(pause);
    pauseButton->click();
    EXPECT_FALSE(pause);

    cancelButton->click();
    EXPECT_TRUE(cancel);
    EXPECT_TRUE(dlg.isVisible());
    cancel = false;
    QTest::keyClick(&dlg, Qt::Key_Escape);
    EXPECT_TRUE(cancel);
    EXPECT_TRUE(dlg.isVisible());
    dlg.close();
    EXPECT_TRUE(dlg.isVisible());
}

TEST(LibraryProgressDlg, HiddenUntilShownAndTitledWithTheProduct)
{
    CLibraryProgressDlg dlg(SProgressMessageId(1), SProgressTitleId(2));
    dlg.Start(nullptr, nullptr, false);
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(dlg.GetTemplateId(), 655);
    EXPECT_EQ(dlg.windowTitle(), u"Library Management"_s);
    EXPECT_EQ(CLibraryProgressDlg::FormatTitle(u"Updating the %s library"_s), u"Updating the quillestra library"_s);
}
