#include "ui/PageProgress.h"

#include <QApplication>
#include <QLocale>
#include <QProgressBar>

#include <algorithm>

#include "ui/ProgressDlg.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// Often enough for the bar to move smoothly, seldom enough for the window to cost nothing next to the
// pages.
constexpr qint64 UPDATE_MS = 40;

} // namespace

CPageProgress::CPageProgress(const QString &title, QWidget *parent)
    : m_title(title)
    , m_parent(parent)
    , m_format(u"Page %1 of %2"_s)
{
}

CPageProgress::~CPageProgress()
{
    if (!m_window)
        return;
    m_window.reset();
    // The window manager hands the focus back to the window beneath, but the program, whose window was
    // blocked by the progress window until now, takes no notice of it: without this no window of the
    // program is active, and Tab and every Alt+letter go nowhere.
    QWidget *previous = m_previousActive ? m_previousActive.data() : m_parent ? m_parent->window() : nullptr;
    if (previous && previous->isVisible())
        previous->activateWindow();
}

bool CPageProgress::Step(int done, int total)
{
    if (m_cancelled)
        return false;
    const bool opening = !m_window;
    if (opening) {
        m_previousActive = QApplication::activeWindow();
        m_window = std::make_unique<CProgressDlg>(
            SProgressTitle(m_title), SProgressMessage(u"Please wait..."_s), m_parent.data(), true, false, true);
        m_window->setObjectName(QString::fromLatin1(OBJECT_NAME));
        m_window->setWindowModality(Qt::ApplicationModal);
        m_window->Start(&m_cancelled);
        m_window->activateWindow();
    }
    if (opening || done == total || m_sinceShown.elapsed() >= UPDATE_MS) {
        const QLocale locale;
        if (total > 0) {
            m_window->SetText(m_format.arg(locale.toString(done), locale.toString(total)));
            m_window->m_progress->setRange(0, total);
            m_window->m_progress->setValue(std::clamp(done, 0, total));
        } else {
            // The count is not known until the last page is laid out: the bar only shows work goes on.
            m_window->SetText(u"Laying out page %1"_s.arg(locale.toString(done)));
            m_window->m_progress->setRange(0, 0);
        }
        m_sinceShown.restart();
    }
    // Every step (a page, or a row of a text export), so that a Cancel is seen at once.
    QApplication::processEvents();
    return !m_cancelled;
}
