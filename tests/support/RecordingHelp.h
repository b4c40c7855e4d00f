#pragma once

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QStringList>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "tests/support/FindControl.h"
#include "ui/HelpServices.h"

// Help services that record what the windows ask for, in place while the object lives: "topic 40007",
// "play 7", "page Lifecycle Stages: LifecycleStages.html". Video titles are "Video <id>".
class CRecordingHelp final : public IHelpServices
{
public:
    CRecordingHelp() { m_previous = InstallHelpServices(this); }
    ~CRecordingHelp() override { InstallHelpServices(m_previous); }
    CRecordingHelp(const CRecordingHelp &) = delete;
    CRecordingHelp &operator=(const CRecordingHelp &) = delete;

    bool OpenTopic(unsigned topicId) override
    {
        calls << QStringLiteral("topic %1").arg(topicId);
        return true;
    }
    bool ShowContextHelp(int, unsigned, bool) override { return false; }
    QString GetVideoTitle(unsigned videoId) override { return QStringLiteral("Video %1").arg(videoId); }
    bool PlayVideo(unsigned videoId) override
    {
        calls << QStringLiteral("play %1").arg(videoId);
        return true;
    }
    bool OpenHtmlTarget(const QString &target) override
    {
        calls << QStringLiteral("html ") + target;
        return true;
    }
    bool OpenWithShell(const QString &) override { return false; }
    bool ShowGuidePage(const QString &caption, const QString &page, QWidget *) override
    {
        calls << QStringLiteral("page %1: %2").arg(caption, page);
        return true;
    }

    QStringList calls;

private:
    IHelpServices *m_previous;
};

// Clicks the Help button (1177) of window, as a user would, and chooses entry (from 1) of the menu of
// videos it drops; gives the menu's texts, empty when no button or no menu was there.
inline QStringList ChooseHelpVideo(QWidget *window, int entry)
{
    auto *button = FindControl<QAbstractButton>(window, 1177);
    if (!button || !button->isVisible()) {
        ADD_FAILURE() << "no Help button shown";
        return {};
    }
    QStringList texts;
    QTimer::singleShot(0, [&texts, entry] {
        QMenu *menu = nullptr;
        if (!QTest::qWaitFor([&] { return (menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())); }, 2000)) {
            ADD_FAILURE() << "no video menu";
            return;
        }
        for (const QAction *action : menu->actions())
            texts << action->text();
        for (int k = 0; k < entry; ++k)
            QTest::keyClick(menu, Qt::Key_Down);
        QTest::keyClick(menu, Qt::Key_Return);
    });
    QTest::mouseClick(button, Qt::LeftButton);
    return texts;
}
