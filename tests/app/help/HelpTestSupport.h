#pragma once

#include <QDir>
#include <QFile>
#include <QList>
#include <QPair>
#include <QTemporaryDir>

#include "app/help/HtmlMgr.h"

// A help page viewer that records what it is asked to show.
class CRecordingPageViewer final : public IHelpPageViewer
{
public:
    CRecordingPageViewer()
        : m_previous(InstallHelpPageViewer(this))
    {
    }
    ~CRecordingPageViewer() override { InstallHelpPageViewer(m_previous); }
    CRecordingPageViewer(const CRecordingPageViewer &) = delete;
    CRecordingPageViewer &operator=(const CRecordingPageViewer &) = delete;

    bool ShowPage(const QString &path, const QString &fragment) override
    {
        shown.append({path, fragment});
        return true;
    }

    QList<QPair<QString, QString>> shown;

private:
    IHelpPageViewer *m_previous;
};

// Writes a file (and its folders) under root; returns its path.
inline QString WriteHelpFile(const QString &root, const QString &relative, const QByteArray &content = "<p>page</p>")
{
    const QString path = QDir(root).filePath(relative);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {};
    file.write(content);
    return path;
}
