#include "reports/ui/ReportProgressDlg.h"

#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>

#include "ui/TextWidth.h"
#include "ui/UiHelpers.h"

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int TEXT_CHARS = 40;

} // namespace

CReportProgressDlg::CReportProgressDlg(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
    , m_text(new QLabel(u"Please wait..."_s, this))
{
    setObjectName(u"ReportProgressDlg"_s);
    SetControlId(m_text, IDC_STEP);
    m_text->setTextFormat(Qt::PlainText);
    m_text->setAlignment(Qt::AlignCenter);
    m_text->setMinimumWidth(CharsWidth(this, TEXT_CHARS));
    // Without a caption the window needs an edge of its own to stand out from the one it covers.
    auto *frame = new QFrame(this);
    frame->setFrameStyle(QFrame::Panel | QFrame::Raised);
    auto *inner = new QVBoxLayout(frame);
    inner->setContentsMargins(24, 18, 24, 18);
    inner->addWidget(m_text);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(frame);
    setWindowModality(Qt::WindowModal);
}

void CReportProgressDlg::ShowStep(const QString &text)
{
    // The window takes the keyboard, so that Escape reaches it.
    if (!isVisible()) {
        show();
        activateWindow();
    }
    m_text->setText(text);
    m_text->repaint();
}

void CReportProgressDlg::reject()
{
    if (m_cancel) {
        m_cancelled = true;
        m_cancel();
    }
    QDialog::reject();
}
