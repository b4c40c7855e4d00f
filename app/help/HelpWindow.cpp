#include "app/help/HelpWindow.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QKeySequence>
#include <QScreen>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

#include "app/help/HelpBrowser.h"
#include "app/help/HelpPlacement.h"
#include "app/help/HelpStringIds.h"
#include "core/services/StringTable.h"
#include "ui/HelpSupport.h"
#include "ui/HelpTopics.h"

using namespace Qt::Literals::StringLiterals;

namespace {

const QSize DEFAULT_SIZE(760, 620);

QToolButton *NavigationButton(
    QWidget *parent, const QString &name, unsigned textId, QStyle::StandardPixmap icon, const QKeySequence &key)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(name);
    button->setText(LoadResString(textId));
    button->setIcon(parent->style()->standardIcon(icon));
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setAutoRaise(true);
    button->setShortcut(key);
    return button;
}

} // namespace

CHelpWindow::CHelpWindow(const QString &home, const QStringList &ownPageFolders, QWidget *parent)
    : QWidget(parent, Qt::Window)
    , m_home(home)
{
    setWindowTitle(LoadResString(IDS_HELP_WINDOW_CAPTION));
    // The help's own help is its start page.
    SetWindowHelpTopic(this, HelpTopic::HELP_INDEX);

    QToolButton *back = NavigationButton(this, u"helpBack"_s, IDS_HELP_BACK, QStyle::SP_ArrowBack, QKeySequence::Back);
    QToolButton *forward =
        NavigationButton(this, u"helpForward"_s, IDS_HELP_FORWARD, QStyle::SP_ArrowForward, QKeySequence::Forward);
    QToolButton *homeButton = NavigationButton(
        this, u"helpHome"_s, IDS_HELP_HOME, QStyle::SP_DirHomeIcon, QKeySequence(Qt::ALT | Qt::Key_Home));
    // Created after the buttons above it, so that Tab reaches the buttons first.
    m_browser = new CHelpBrowser(ownPageFolders, this);
    m_browser->setObjectName(u"helpBrowser"_s);
    back->setEnabled(false);
    forward->setEnabled(false);
    connect(back, &QToolButton::clicked, m_browser, &QTextBrowser::backward);
    connect(forward, &QToolButton::clicked, m_browser, &QTextBrowser::forward);
    connect(homeButton, &QToolButton::clicked, this, &CHelpWindow::GoHome);
    connect(m_browser, &QTextBrowser::backwardAvailable, back, &QToolButton::setEnabled);
    connect(m_browser, &QTextBrowser::forwardAvailable, forward, &QToolButton::setEnabled);
    connect(m_browser, &QTextBrowser::sourceChanged, this, &CHelpWindow::UpdateTitle);
    // Help never keeps the program running: File > Exit ends it with the main window.
    setAttribute(Qt::WA_QuitOnClose, false);

    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(4, 2, 4, 2);
    buttons->addWidget(back);
    buttons->addWidget(forward);
    buttons->addWidget(homeButton);
    buttons->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(buttons);
    layout->addWidget(m_browser);
    resize(DEFAULT_SIZE);
}

void CHelpWindow::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void CHelpWindow::UpdateTitle()
{
    // "page - Quillestra Help"; the start page is titled as the help itself, which is said once.
    const QString help = LoadResString(IDS_HELP_WINDOW_CAPTION);
    const QString page = m_browser->documentTitle().trimmed();
    setWindowTitle(page.isEmpty() || page.compare(help, Qt::CaseInsensitive) == 0 ? help : page + u" - "_s + help);
}

QMargins CHelpWindow::FrameMargins(const QWidget *window)
{
    const QRect client = window->geometry();
    const QRect frame = window->frameGeometry();
    return {client.left() - frame.left(),
        client.top() - frame.top(),
        frame.right() - client.right(),
        frame.bottom() - client.bottom()};
}

QSize CHelpWindow::NormalSize(const QRect &area, const QMargins &frame)
{
    return DEFAULT_SIZE.boundedTo(area.size().shrunkBy(frame));
}

void CHelpWindow::PlaceOver(const QWidget *owner, QMargins frame)
{
    const QScreen *screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // The frame that the window manager adds counts against the area too; a window not framed yet takes
    // its owner's, which the window manager draws alike.
    if (frame.isNull())
        frame = FrameMargins(this);
    if (frame.isNull() && owner)
        frame = FrameMargins(owner);
    const QRect area = screen->availableGeometry();
    QRect placed(QPoint(0, 0), NormalSize(area, frame).grownBy(frame));
    placed.moveCenter(owner && owner->isVisible() ? owner->frameGeometry().center() : area.center());
    // Placed by the client area, which is where the window goes whether it is framed yet or not.
    setGeometry(KeepWithin(placed, area).marginsRemoved(frame));
}

void CHelpWindow::RestoreNormalSize(const QRect &frameGeometry, const QMargins &frame)
{
    const QScreen *screen = this->screen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    const QRect normal(frameGeometry.topLeft(), NormalSize(area, frame).grownBy(frame));
    setGeometry(KeepWithin(normal, area).marginsRemoved(frame));
}

void CHelpWindow::PlaceBeside(QWidget *dialog, QMargins frame)
{
    const QScreen *screen = dialog->screen();
    if (!screen)
        return;
    // A window just shown may not be framed yet: each takes the other's frame then, both being dialogs.
    QMargins dialogMargins = FrameMargins(dialog);
    if (frame.isNull())
        frame = FrameMargins(this);
    if (frame.isNull())
        frame = dialogMargins;
    if (dialogMargins.isNull())
        dialogMargins = frame;
    const QRect dialogFrame = dialog->geometry().marginsAdded(dialogMargins);
    // Enough of a page to read: forty characters of the page's text by eight lines, below the buttons; a
    // screen without room for that beside the dialog gets the smallest window there can be.
    const QFontMetrics text = m_browser->fontMetrics();
    const QSize least = minimumSizeHint().grownBy(frame);
    const QSize readable =
        QSize(text.averageCharWidth() * 40, layout()->itemAt(0)->sizeHint().height() + text.lineSpacing() * 8)
            .grownBy(frame)
            .expandedTo(least);
    // The help takes the room there is beside the dialog, up to its normal size, whatever an earlier
    // dialog left it.
    const QRect area = screen->availableGeometry();
    const QRect help = QRect(geometry().topLeft(), NormalSize(area, frame)).marginsAdded(frame);
    SHelpPlacement placement = PlaceHelpBesideDialog(help, dialogFrame, readable, area);
    if (placement.help.intersects(placement.dialog))
        placement = PlaceHelpBesideDialog(help, dialogFrame, least, area);
    if (placement.dialog != dialogFrame)
        dialog->setGeometry(placement.dialog.marginsRemoved(dialogMargins));
    setGeometry(placement.help.marginsRemoved(frame));
}

bool CHelpWindow::ShowPage(const QString &path, const QString &fragment)
{
    return m_browser->ShowPage(path, fragment);
}

void CHelpWindow::GoHome()
{
    m_browser->ShowPage(m_home);
}
