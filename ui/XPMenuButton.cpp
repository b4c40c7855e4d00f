#include "ui/XPMenuButton.h"

#include <QAction>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionFocusRect>
#include <QTimer>

#include "ui/MenuResources.h"
#include "ui/UiHelpers.h"
#include "ui/UxTheme.h"

using namespace Qt::Literals::StringLiterals;

CXPMenuButton::CXPMenuButton(QWidget *parent)
    : QPushButton(parent)
    , m_menu(std::make_unique<QMenu>())
{
    setAttribute(Qt::WA_Hover);
}

CXPMenuButton::~CXPMenuButton() = default;

bool CXPMenuButton::LoadMenu(int id)
{
    m_menu = LoadMenuResource(id, this);
    m_hasMenu = m_menu != nullptr;
    m_useFirstSubmenu = true;
    return m_hasMenu;
}

bool CXPMenuButton::IsOnArrow(const QPoint &point) const
{
    return (m_hasMenu || m_command != 0) && rect().contains(point) && point.x() >= width() - ARROW_WIDTH;
}

bool CXPMenuButton::DropMenu()
{
    if (m_hasMenu) {
        m_menuShown = true;
        repaint();
        QMenu *popup = m_useFirstSubmenu ? GetSubMenu(m_menu.get(), 0) : m_menu.get();
        const int command = TrackMenuReturnCommand(popup, mapToGlobal(QPoint(0, height())));
        m_menuShown = false;
        update();
        if (command != 0)
            Q_EMIT CommandChosen(command);
        return true;
    }
    if (m_command != 0) {
        const int command = m_command;
        QTimer::singleShot(0, this, [this, command] { Q_EMIT CommandChosen(command); });
        m_menuShown = true;
        update();
        return true;
    }
    return false;
}

void CXPMenuButton::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QPushButton::mousePressEvent(event);
        return;
    }
    setFocus(Qt::MouseFocusReason);
    if (m_menuShown) {
        m_menuShown = false;
        update();
        return;
    }
    const QPoint point = event->position().toPoint();
    if (m_splitArrow && !IsOnArrow(point)) {
        m_pressed = true;
        update();
        QPushButton::mousePressEvent(event);
        return;
    }
    DropMenu();
}

void CXPMenuButton::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_pressed || m_menuShown) {
        m_pressed = false;
        m_menuShown = false;
        update();
    }
    QPushButton::mouseReleaseEvent(event);
}

void CXPMenuButton::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Down && (event->modifiers() & Qt::AltModifier)) {
        DropMenu();
        event->accept();
        return;
    }
    QPushButton::keyPressEvent(event);
}

void CXPMenuButton::enterEvent(QEnterEvent *event)
{
    m_hot = true;
    update();
    QPushButton::enterEvent(event);
}

void CXPMenuButton::leaveEvent(QEvent *event)
{
    m_hot = false;
    if (m_pressed) {
        m_pressed = false;
    }
    update();
    QPushButton::leaveEvent(event);
}

void CXPMenuButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRect item = rect();
    const bool disabled = !isEnabled();
    const bool down = isDown() || m_pressed;
    QStyleOptionButton option;
    initStyleOption(&option);
    option.text.clear();
    option.icon = QIcon();
    option.state &= ~(QStyle::State_HasFocus | QStyle::State_Sunken);
    if (down && !m_menuShown)
        option.state |= QStyle::State_Sunken;
    if (m_hot)
        option.state |= QStyle::State_MouseOver;
    const bool themed = ThemesInUse();
    style()->drawControl(QStyle::CE_PushButtonBevel, &option, &painter, this);

    QRect content = item.adjusted(4, 4, -4, -4);
    if (!themed && down && !m_menuShown)
        content.translate(1, 1);
    if (m_splitArrow)
        content.setRight(content.right() - ARROW_WIDTH);
    if ((hasFocus() || down) && !m_menuShown) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = content;
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }

    QRect captionRect = content;
    captionRect.setLeft(content.left() + 2);
    if (!m_splitArrow)
        captionRect.setRight(captionRect.right() - ARROW_WIDTH);
    painter.setFont(GetDefaultGuiFont());
    if (disabled) {
        painter.setPen(palette().color(QPalette::Base));
        painter.drawText(captionRect.translated(1, 1), Qt::AlignCenter | Qt::TextShowMnemonic, text());
        painter.setPen(palette().color(QPalette::Disabled, QPalette::WindowText));
    } else {
        painter.setPen(palette().color(QPalette::WindowText));
    }
    painter.drawText(captionRect, Qt::AlignCenter | Qt::TextShowMnemonic, text());

    const QRect arrowArea = item.adjusted(2, 2, -2 - ARROW_WIDTH, -2);
    if (m_splitArrow) {
        painter.setPen(palette().color(QPalette::Dark));
        painter.drawLine(arrowArea.right() + 1, arrowArea.top(), arrowArea.right() + 1, arrowArea.bottom());
        painter.setPen(palette().color(QPalette::Light));
        painter.drawLine(arrowArea.right() + 2, arrowArea.top(), arrowArea.right() + 2, arrowArea.bottom());
    }
    const int x = arrowArea.right() + 1 + 8 - (themed ? 1 : 0);
    const int y = arrowArea.center().y() + 2 + ((down || m_menuShown) ? 1 : 0);
    painter.setPen(palette().color(disabled ? QPalette::Disabled : QPalette::Active, QPalette::WindowText));
    painter.drawPoint(x, y);
    for (int k = 0; k < 3; ++k)
        painter.drawLine(x - k - 1, y - k - 1, x + k + 1, y - k - 1);
    if (m_menuShown && !disabled) {
        const QRect column(item.right() - ARROW_WIDTH - 1, item.top() + 1, ARROW_WIDTH + 1, item.height() - 2);
        painter.setPen(palette().color(QPalette::Dark));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(column.adjusted(0, 0, -1, -1));
    }
}
