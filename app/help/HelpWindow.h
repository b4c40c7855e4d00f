#pragma once

#include <QStringList>
#include <QWidget>

class CHelpBrowser;
class QToolButton;

// The help window: the program's guide pages and tutorial in a browser with Back, Forward and Home.
class CHelpWindow : public QWidget
{
    Q_OBJECT

public:
    // home: the start page; ownPageFolders: the folders whose pages open in this window.
    CHelpWindow(const QString &home, const QStringList &ownPageFolders, QWidget *parent = nullptr);

    bool ShowPage(const QString &path, const QString &fragment = {});
    void GoHome();
    CHelpBrowser *GetBrowser() const { return m_browser; }

private:
    QString m_home;
    CHelpBrowser *m_browser;
};
