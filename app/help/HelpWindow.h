#pragma once

#include <QMargins>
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
    // Sizes the window to fit the available screen area of owner (the primary screen without one) and
    // centres it over owner, wholly within that area.
    void PlaceOver(const QWidget *owner);
    // Places the window beside dialog, which it must not cover (moving the dialog aside where the screen
    // has no room beside it), within the dialog's screen. frame: what the window manager draws around
    // the window, when known (the dialog's is taken otherwise: both are dialogs of the program).
    void PlaceBeside(QWidget *dialog, QMargins frame = {});
    void GoHome();
    CHelpBrowser *GetBrowser() const { return m_browser; }

protected:
    // Escape closes the window, as it does the program's dialogs.
    void keyPressEvent(QKeyEvent *event) override;

private:
    void UpdateTitle();

    QString m_home;
    CHelpBrowser *m_browser;
};
