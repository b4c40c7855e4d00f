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
    // Gives the window its normal size, as far as the available screen area of owner (the primary screen
    // without one) allows, and centres it over owner, wholly within that area. frame: what the window
    // manager draws around the window, when known; before the window is framed, owner's is taken.
    void PlaceOver(const QWidget *owner, QMargins frame = {});
    // Places the window beside dialog, which it must not cover (moving the dialog aside where the screen
    // has no room beside it), within the dialog's screen, as large as the room there allows up to its
    // normal size. frame: as for PlaceOver (the dialog's is taken: both are dialogs of the program).
    void PlaceBeside(QWidget *dialog, QMargins frame = {});
    // Gives the window its normal size again where frameGeometry (with frame around the window) was,
    // moved onto the screen's area where it would run off it.
    void RestoreNormalSize(const QRect &frameGeometry, const QMargins &frame);
    // What the window manager draws around window: none before the window is framed.
    static QMargins FrameMargins(const QWidget *window);
    void GoHome();
    CHelpBrowser *GetBrowser() const { return m_browser; }

protected:
    // Escape closes the window, as it does the program's dialogs.
    void keyPressEvent(QKeyEvent *event) override;

private:
    void UpdateTitle();
    // The window's size when the screen has room for it, within area with frame around it.
    static QSize NormalSize(const QRect &area, const QMargins &frame);

    QString m_home;
    CHelpBrowser *m_browser;
};
