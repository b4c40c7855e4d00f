#pragma once

#include <QStringList>
#include <QTextBrowser>

// A browser of the program's own help pages. A link to another page of those folders opens here (with
// back and forward); every other link (web addresses, documents) goes to the platform shell, which
// asks before opening anything unusual.
class CHelpBrowser : public QTextBrowser
{
    Q_OBJECT

public:
    CHelpBrowser(const QStringList &ownPageFolders, QWidget *parent = nullptr);

    // Shows the page at path, scrolled to fragment when it has that anchor. A page that is not there
    // shows a line that says so (and false).
    bool ShowPage(const QString &path, const QString &fragment = {});

private:
    void OnAnchorClicked(const QUrl &link);

    QStringList m_ownPageFolders;
};
