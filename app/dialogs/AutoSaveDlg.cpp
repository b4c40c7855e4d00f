/*
 * Asks whether to save now and withholds the keyboard for a short while after opening. The
 * constructor lays out the prompt, OnInitDialog fills in the seconds, starts watching the controls
 * and starts the guard timer, and OnKeyGuardElapsed opens the dialog to keys. Each button ends the
 * dialog with its own control id, which Run turns into a Choice. The seconds are read in
 * OnInitDialog, so SetWaitSeconds must come before that.
 */
#include "app/dialogs/AutoSaveDlg.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTimer>

#include "app/dialogs/DialogStringIds.h"
#include "core/services/StringTable.h"
#include "ui/TextWidth.h"
#include "ui/UiHelpers.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// Qt sends ShortcutOverride ahead of the key press to let a widget claim the key before shortcuts
// are tried, so both kinds have to be held back.
bool IsKeyEvent(const QEvent *event)
{
    return event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride;
}

} // namespace

CAutoSaveDlg::CAutoSaveDlg(QWidget *parent)
    : CHelpDialog(IDD, parent)
    , m_message(new QLabel(this))
    , m_wait(new QPushButton(this))
    , m_keyTimer(new QTimer(this))
{
    setWindowTitle(u"AutoSave"_s);
    auto *icon = new QLabel(this);
    const int iconSize = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion, nullptr, this).pixmap(iconSize));
    icon->setAlignment(Qt::AlignTop);
    SetControlId(m_message, IDC_MESSAGE);
    // Plain text keeps angle brackets and the like in the message literal, where Qt would
    // otherwise guess whether it is rich text.
    m_message->setTextFormat(Qt::PlainText);
    m_message->setWordWrap(true);
    SetLineLength(m_message, PARAGRAPH_CHARS);
    auto *note = new QLabel(u"Note: The AutoSave functionality can be configured via the Options dialog."_s, this);
    note->setWordWrap(true);

    auto *save = new QPushButton(u"&Save"_s, this);
    SetControlId(save, IDC_SAVE);
    save->setDefault(true);
    auto *skip = new QPushButton(u"S&kip"_s, this);
    SetControlId(skip, IDC_SKIP);
    SetControlId(m_wait, IDC_WAIT);
    m_wait->setText(u"&Wait 15 Seconds"_s);
    // The snooze is kept out of sight: the prompt offers only Save and Skip.
    m_wait->hide();
    connect(save, &QPushButton::clicked, this, [this] { done(IDC_SAVE); });
    connect(skip, &QPushButton::clicked, this, [this] { done(IDC_SKIP); });
    connect(m_wait, &QPushButton::clicked, this, [this] { done(IDC_WAIT); });

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(save);
    buttons->addWidget(skip);
    buttons->addWidget(m_wait);
    auto *layout = new QGridLayout(this);
    layout->addWidget(icon, 0, 0, 2, 1);
    layout->addWidget(m_message, 0, 1);
    layout->addWidget(note, 1, 1);
    layout->addLayout(buttons, 2, 0, 1, 2);
    layout->setColumnStretch(1, 1);
    layout->setHorizontalSpacing(16);

    m_keyTimer->setObjectName(u"keyGuardTimer"_s);
    m_keyTimer->setSingleShot(true);
    connect(m_keyTimer, &QTimer::timeout, this, &CAutoSaveDlg::OnKeyGuardElapsed);
}

void CAutoSaveDlg::SetMessage(const QString &text)
{
    m_message->setText(text);
}

void CAutoSaveDlg::OnInitDialog()
{
    CHelpDialog::OnInitDialog();
    m_wait->setText(LoadResString(IDS_WAIT_SECONDS).replace(u"%d"_s, QString::number(m_waitSeconds)));
    // Keys go to the focused button before the dialog sees them: every control is watched.
    installEventFilter(this);
    // The search is recursive but takes the children that exist now; a control added later would
    // not be guarded.
    const QList<QWidget *> controls = findChildren<QWidget *>();
    for (QWidget *control : controls)
        control->installEventFilter(this);
    m_keyTimer->start(CKeyGuard::GUARD_MILLISECONDS);
}

bool CAutoSaveDlg::eventFilter(QObject *watched, QEvent *event)
{
    // Mouse events are not held back, so a click on a button answers at once even while the guard
    // is on.
    if (!m_keyGuard.AcceptsKeys() && IsKeyEvent(event)) {
        // Accepting the override keeps mnemonics and the default button from acting on the key.
        event->accept();
        return true;
    }
    return CHelpDialog::eventFilter(watched, event);
}

void CAutoSaveDlg::keyPressEvent(QKeyEvent *event)
{
    if (!m_keyGuard.AcceptsKeys()) {
        event->accept();
        return;
    }
    CHelpDialog::keyPressEvent(event);
}

void CAutoSaveDlg::OnKeyGuardElapsed()
{
    m_keyTimer->stop();
    m_keyGuard.Elapse();
}

CAutoSaveDlg::Choice CAutoSaveDlg::Run()
{
    switch (exec()) {
    case IDC_SAVE:
        return Choice::Save;
    case IDC_SKIP:
        return Choice::Skip;
    case IDC_WAIT:
        return Choice::Wait;
    // Escape ends a QDialog with Rejected, which is 0 and none of the three ids, and so counts as
    // Cancel.
    default:
        return Choice::Cancel;
    }
}
