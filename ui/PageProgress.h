#pragma once

#include <QElapsedTimer>
#include <QPointer>
#include <QString>

#include <memory>

class CProgressDlg;
class QWidget;

// The progress of a print or an export, page by page (row by row for a text export), in a window with
// a bar and Cancel. While it shows, the program's other windows take no input but repaint between
// steps; Cancel, Escape and the window's close box all ask the output to stop. The window holds the
// keys while it shows; when it goes, the window the user worked in has them again.
class CPageProgress
{
public:
    static constexpr const char *OBJECT_NAME = "PageProgress";

    CPageProgress(const QString &title, QWidget *parent);
    ~CPageProgress();
    CPageProgress(const CPageProgress &) = delete;
    CPageProgress &operator=(const CPageProgress &) = delete;

    // The message, %1 the number being output and %2 the count; "Page %1 of %2" unless set.
    void SetMessageFormat(const QString &format) { m_format = format; }
    // Shows done of total, or with a total of 0 the pages laid out so far (the window opens at the
    // first call), and lets the windows repaint and the user cancel; false once the user cancelled.
    bool Step(int done, int total);
    bool WasCancelled() const { return m_cancelled; }

private:
    QString m_title;
    QPointer<QWidget> m_parent;
    // The window that had the keys when the progress window opened.
    QPointer<QWidget> m_previousActive;
    QString m_format;
    std::unique_ptr<CProgressDlg> m_window;
    QElapsedTimer m_sinceShown;
    bool m_cancelled = false;
};
