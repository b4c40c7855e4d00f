/*
 * Shows non-modal progress windows and reports the user's wish to stop or pause through two bools
 * that belong to the caller. A derived constructor runs Build first, because the text setters use
 * the labels it creates; Start then passes the flag pointers to StartWith, which enables the
 * buttons and places the window. Cancel, Escape and the close box all end in OnCancel, which only
 * sets a flag, so the caller has to let events run and look at the flag between the steps of its
 * work.
 */
#include "ui/ProgressDlg.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>
#include <QWindow>

#include "core/services/StringTable.h"
#include "ui/TextDrawing.h"
#include "ui/UiHelpers.h"

using namespace Qt::Literals::StringLiterals;

namespace {
constexpr unsigned IDS_PRODUCT_NAME = 57344;
constexpr int IDD_PROGRESS_BAR = 613;
constexpr int IDD_PROGRESS_TEXT = 629;
constexpr int IDD_PROGRESS_ICON = 690;
constexpr int IDD_LIBRARY_PROGRESS = 655;
} // namespace

CProgressWindow::CProgressWindow(int templateId, QWidget *parent)
    : QDialog(parent)
    , m_templateId(templateId)
{
    setModal(false);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setProperty("id", templateId);
}

void CProgressWindow::Build(bool withBar, bool withIcon, bool cancelVisible)
{
    auto *outer = new QHBoxLayout(this);
    outer->setContentsMargins(16, 14, 16, 14);
    outer->setSpacing(14);
    if (withIcon) {
        m_iconLabel = new QLabel(this);
        SetControlId(m_iconLabel, IDC_ICON);
        m_iconLabel->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32));
        outer->addWidget(m_iconLabel, 0, Qt::AlignTop);
    }
    auto *column = new QVBoxLayout;
    column->setSpacing(8);
    outer->addLayout(column, 1);

    m_titleLine = new QLabel(u"Loading Active Dynamic Checklist"_s, this);
    m_titleLine->setTextFormat(Qt::PlainText);
    m_titleLine->setFont(CreateBoldFontForWindow(this));
    SetControlId(m_titleLine, IDC_TITLE);
    // The form with an icon keeps its caption, which carries the title, so the line is hidden
    // there; GetTitle still reads its text.
    m_titleLine->setVisible(!withIcon);
    column->addWidget(m_titleLine);
    m_messageLine = new QLabel(u"Please wait..."_s, this);
    m_messageLine->setTextFormat(Qt::PlainText);
    m_messageLine->setWordWrap(true);
    SetControlId(m_messageLine, IDC_MESSAGE);
    column->addWidget(m_messageLine);
    if (withBar) {
        m_progress = new QProgressBar(this);
        m_progress->setRange(0, 100);
        m_progress->setValue(0);
        m_progress->setTextVisible(false);
        SetControlId(m_progress, IDC_PROGRESS);
        column->addWidget(m_progress);
    }

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_pauseButton = new QPushButton(u"Pause"_s, this);
    SetControlId(m_pauseButton, IDC_PAUSE);
    // Buttons in a QDialog are auto-default unless told otherwise, and Enter could then press one
    // by accident.
    m_pauseButton->setAutoDefault(false);
    m_pauseButton->setEnabled(false);
    m_pauseButton->hide();
    m_cancelButton = new QPushButton(u"Cancel"_s, this);
    SetControlId(m_cancelButton, IDC_CANCEL);
    m_cancelButton->setAutoDefault(false);
    m_cancelButton->setEnabled(false);
    m_cancelButton->setVisible(cancelVisible);
    buttons->addWidget(m_pauseButton);
    buttons->addWidget(m_cancelButton);
    if (cancelVisible)
        column->addLayout(buttons);
    else
        delete buttons; // the hidden buttons stay children of the window, outside any layout
    connect(m_pauseButton, &QPushButton::clicked, this, &CProgressWindow::OnPause);
    connect(m_cancelButton, &QPushButton::clicked, this, &CProgressWindow::OnCancel);
    setMinimumWidth(340);
}

// The pointers are kept, not the values: both bools must outlive the window or be replaced by
// another start.
void CProgressWindow::StartWith(bool *cancel, bool *pause, bool show)
{
    m_cancel = cancel;
    m_pause = pause;
    m_cancelButton->setEnabled(cancel != nullptr);
    m_pauseButton->setEnabled(pause != nullptr);
    // The size must be settled before the move, which subtracts half of it: an owner centred at
    // (500, 400) and a window of 340 by 100, whose own centre is (169, 49), give the corner (331,
    // 351).
    adjustSize();
    if (QWidget *owner = parentWidget())
        move(owner->window()->geometry().center() - rect().center());
    if (show)
        QDialog::show();
}

void CProgressWindow::SetText(const QString &message)
{
    m_messageLine->setText(message);
}

QString CProgressWindow::GetText() const
{
    return m_messageLine->text();
}

QString CProgressWindow::GetTitle() const
{
    return m_titleLine->text();
}

void CProgressWindow::SetTitleLine(const QString &title)
{
    m_titleLine->setText(title);
}

void CProgressWindow::OnPause()
{
    if (m_pause)
        *m_pause = !*m_pause;
}

// Escape and the close box arrive here even when the button is hidden or disabled, so a window
// started without a flag depends on the null test. Setting the flag back to false is left to the
// caller.
void CProgressWindow::OnCancel()
{
    if (m_cancel)
        *m_cancel = true;
}

void CProgressWindow::reject()
{
    // Escape asks the caller to stop; the caller closes the window when it has.
    OnCancel();
}

void CProgressWindow::closeEvent(QCloseEvent *event)
{
    OnCancel();
    // Ignoring the event keeps the window up, so close() called from code does not remove it
    // either.
    event->ignore();
}

void CProgressWindow::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && windowHandle())
        windowHandle()->startSystemMove();
    QDialog::mousePressEvent(event);
}

void CProgressWindow::paintEvent(QPaintEvent *event)
{
    QDialog::paintEvent(event);
    // A window without a caption still needs an edge to stand out from what lies beneath it.
    if (windowFlags() & Qt::FramelessWindowHint) {
        QPainter painter(this);
        painter.setPen(palette().color(QPalette::Dark));
        // With a one-pixel pen drawRect puts its right line at x + width, so in a window 340 wide
        // the full rectangle would draw it at 340, one past the last column.
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

CProgressDlg::CProgressDlg(const SProgressTitle &title,
    const SProgressMessage &message,
    QWidget *parent,
    bool withProgressBar,
    bool withIcon,
    bool withCancel)
    : CProgressWindow(withProgressBar ? IDD_PROGRESS_BAR
            : withIcon                ? IDD_PROGRESS_ICON
                                      : IDD_PROGRESS_TEXT,
        parent)
{
    // A bar wins over an icon: with both asked for, the window takes number 613, builds no icon
    // and loses its frame.
    Build(withProgressBar, !withProgressBar && withIcon, withCancel);
    SetTitleLine(title.text);
    SetText(message.text);
    setWindowTitle(title.text);
    if (!withIcon || withProgressBar)
        setWindowFlag(Qt::FramelessWindowHint);
}

// Without an icon label this does nothing, and a number that has no image leaves the standard
// information icon in place.
void CProgressDlg::SetIcon(int iconId)
{
    const QPixmap icon(QStringLiteral(":/images/%1.png").arg(iconId));
    if (m_iconLabel && !icon.isNull())
        m_iconLabel->setPixmap(icon);
}

void CProgressDlg::Start(bool *cancel, bool *pause)
{
    StartWith(cancel, pause, true);
}

CLibraryProgressDlg::CLibraryProgressDlg(SProgressMessageId message, SProgressTitleId title, QWidget *parent)
    : CProgressWindow(IDD_LIBRARY_PROGRESS, parent)
{
    Build(true, false, true);
    setWindowTitle(u"Library Management"_s);
    setWindowIcon(QIcon(u":/images/128.png"_s));
    SetTitleLine(FormatTitle(LoadResString(title.id)));
    SetText(LoadResString(message.id));
}

// SetTitle does not pass through here, so a caller with a format has to expand it first.
QString CLibraryProgressDlg::FormatTitle(const QString &format)
{
    return FillPrintfFields(format, {LoadResString(IDS_PRODUCT_NAME).toLower()});
}

void CLibraryProgressDlg::Start(bool *cancel, bool *pause, bool show)
{
    StartWith(cancel, pause, show);
}
