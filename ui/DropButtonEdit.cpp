/*
 * A QLineEdit sits inside a control that paints its own frame and drop button. The mouse handlers
 * take presses on the button, while eventFilter watches the field and the popup for keys, focus
 * changes and presses that should close it. Opening goes through the derived class's DropDown,
 * which can show the window given to SetDropDown by calling ToggleDropDown. HasButton derives from
 * m_readOnly and the enabled state whether there is a button, so a change of either must be
 * followed by LayOut and update.
 */
#include "ui/DropButtonEdit.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPalette>
#include <QPolygon>
#include <QScreen>

#include "ui/ReadOnlyLook.h"

CDropButtonEdit::CDropButtonEdit(QWidget *parent, unsigned style)
    : QWidget(parent)
    , m_edit(new QLineEdit(this))
{
    m_edit->setProperty("id", EDIT_ID);
    m_edit->setFrame(false);
    // Only the field is closed to typing here: m_readOnly stays false, so the control keeps its
    // button and SetText still changes the text.
    m_edit->setReadOnly((style & 3) != 0);
    m_edit->installEventFilter(this);
    setFocusPolicy(m_edit->focusPolicy());
    setFocusProxy(m_edit);
    setAttribute(Qt::WA_InputMethodEnabled);
    // textChanged, unlike textEdited, also fires for SetText, so a change made by the program is
    // reported too.
    connect(m_edit, &QLineEdit::textChanged, this, [this] { Q_EMIT notify(NOTIFY_EDIT_CHANGE); });
    LayOut();
}

CDropButtonEdit::~CDropButtonEdit()
{
    // The drop-down closing here moves the focus, and the field's own handlers of it are gone already:
    // nothing it watches reaches it any more.
    m_edit->removeEventFilter(this);
    if (m_dropDown)
        m_dropDown->removeEventFilter(this);
    delete m_dropDown;
}

QString CDropButtonEdit::GetText() const
{
    return m_edit->text();
}

void CDropButtonEdit::SetText(const QString &text)
{
    m_edit->setText(text);
}

void CDropButtonEdit::LimitText(int limit)
{
    // Zero or a negative limit lifts the limit: 32767 is the length a QLineEdit starts with.
    m_edit->setMaxLength(limit > 0 ? limit : 32767);
}

bool CDropButtonEdit::GetModify() const
{
    return m_edit->isModified();
}

void CDropButtonEdit::SetModify(bool modified)
{
    m_edit->setModified(modified);
}

void CDropButtonEdit::SetReadOnly(bool readOnly)
{
    m_readOnly = readOnly;
    // Read-only, the control looks like any read-only field: the window colour behind its text too,
    // and no stop for Tab.
    if (readOnly) {
        SetReadOnlyLook(m_edit);
    } else {
        m_edit->setReadOnly(false);
        m_edit->setPalette(QPalette());
        m_edit->setFocusPolicy(Qt::StrongFocus);
    }
    // Copied only now that the branch above has settled the field's policy. LayOut follows because
    // the field takes over the button's place or gives it back.
    setFocusPolicy(m_edit->focusPolicy());
    LayOut();
    update();
}

bool CDropButtonEdit::IsDroppedDown() const
{
    return m_dropDown && m_dropDown->isVisible();
}

QRect CDropButtonEdit::GetButtonRect() const
{
    return {width() - BUTTON_WIDTH, 0, BUTTON_WIDTH, height()};
}

QSize CDropButtonEdit::sizeHint() const
{
    const QSize edit = m_edit->sizeHint();
    return {edit.width() + BUTTON_WIDTH + 2, edit.height() + 2};
}

QSize CDropButtonEdit::minimumSizeHint() const
{
    const QSize edit = m_edit->minimumSizeHint();
    return {edit.width() + BUTTON_WIDTH + 2, edit.height() + 2};
}

void CDropButtonEdit::OnCloseUp()
{
    Q_EMIT notify(NOTIFY_CLOSE_UP);
}

QPixmap CDropButtonEdit::GetButtonPixmap() const
{
    // A small black down arrow, drawn once for all controls.
    static const QPixmap arrow = [] {
        QPixmap pixmap(7, 4);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setPen(Qt::black);
        // Each row is two pixels shorter than the one above: x 0 to 6, 1 to 5, 2 to 4, then the
        // single pixel 3.
        for (int row = 0; row < 4; ++row)
            painter.drawLine(row, row, 6 - row, row);
        return pixmap;
    }();
    return arrow;
}

void CDropButtonEdit::SetDropDown(QWidget *dropDown)
{
    m_dropDown = dropDown;
    if (!dropDown)
        return;
    // Qt::Popup makes the child a window of its own, placed in screen coordinates, while the
    // control stays its parent and owner.
    dropDown->setParent(this, Qt::Popup);
    // A press on the drop button closes the popup; it must not open it again when replayed.
    dropDown->setAttribute(Qt::WA_NoMouseReplay);
    dropDown->installEventFilter(this);
    dropDown->hide();
}

void CDropButtonEdit::ToggleDropDown()
{
    if (!m_dropDown)
        return;
    if (m_dropDown->isVisible()) {
        m_dropDown->hide();
        OnCloseUp();
        return;
    }
    // Below the control, one pixel to the left and below, kept on the screen.
    QPoint at = mapToGlobal(QPoint(-1, height() + 1));
    if (const QScreen *screen = this->screen()) {
        const QRect available = screen->availableGeometry();
        // A drop-down that would pass the bottom goes above the control. With the control's top at
        // 1000, its height 22, a popup of 200 and a screen ending at 1079, 1023 + 200 is too low
        // and y becomes 799.
        if (at.y() + m_dropDown->height() > available.bottom())
            at.setY(mapToGlobal(QPoint(0, 0)).y() - m_dropDown->height() - 1);
        // std::clamp needs an upper bound not below the lower one. The inner max ensures it for a
        // drop-down wider than the screen, which then starts at the left edge.
        at.setX(
            std::clamp(at.x(), available.left(), std::max(available.left(), available.right() - m_dropDown->width())));
    }
    m_dropDown->move(at);
    m_dropDown->show();
    m_dropDown->raise();
}

void CDropButtonEdit::HideDropDown()
{
    if (m_dropDown)
        m_dropDown->hide();
}

bool CDropButtonEdit::HasButton() const
{
    return isEnabled() && !m_readOnly;
}

void CDropButtonEdit::LayOut()
{
    // In a control 100 wide the field spans x 1 to 98, or 1 to 82 beside a button that starts at
    // 84.
    QRect editRect = rect().adjusted(1, 1, -1, -1);
    if (HasButton())
        editRect.setRight(editRect.right() - BUTTON_WIDTH);
    m_edit->setGeometry(editRect);
}

void CDropButtonEdit::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    LayOut();
}

void CDropButtonEdit::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::EnabledChange) {
        if (!isEnabled())
            HideDropDown();
        LayOut();
        update();
    }
}

void CDropButtonEdit::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QPalette &pal = palette();
    // The frame of an edit field around the whole control.
    painter.fillRect(rect(), pal.color(isEnabled() && !m_readOnly ? QPalette::Base : QPalette::Window));
    painter.setPen(pal.color(QPalette::Dark));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    if (!HasButton())
        return;

    const QRect button = GetButtonRect().adjusted(0, 1, -1, -1);
    const int p = m_buttonDown ? 1 : 0;
    painter.fillRect(button, pal.color(QPalette::Button));
    painter.setPen(Qt::black);
    painter.drawLine(button.topRight(), button.bottomRight());
    painter.drawLine(button.bottomLeft(), button.bottomRight());
    // While pressed, the top edge and the arrow move by one pixel and dark replaces light at the
    // top and left, so the button looks sunken.
    const QRect inner = button.adjusted(0, p, -1, -1);
    painter.setPen(pal.color(m_buttonDown ? QPalette::Dark : QPalette::Light));
    painter.drawLine(inner.left(), inner.top(), inner.right(), inner.top());
    painter.drawLine(inner.left(), inner.top(), inner.left(), inner.bottom());
    if (!m_buttonDown) {
        painter.setPen(pal.color(QPalette::Dark));
        painter.drawLine(inner.left(), inner.bottom(), inner.right(), inner.bottom());
        painter.drawLine(inner.right(), inner.top(), inner.right(), inner.bottom());
    }
    const QPixmap pixmap = GetButtonPixmap();
    QRect image(QPoint(0, 0), pixmap.deviceIndependentSize().toSize());
    image.moveCenter(button.center() + QPoint(p, p));
    painter.drawPixmap(image, pixmap);
}

void CDropButtonEdit::SetButtonDown(bool down)
{
    if (m_buttonDown == down)
        return;
    m_buttonDown = down;
    // repaint draws at once where update would wait for the event loop, so the pressed look shows
    // before DropDown runs.
    repaint(GetButtonRect());
}

void CDropButtonEdit::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !HasButton() || !GetButtonRect().contains(event->position().toPoint())) {
        QWidget::mousePressEvent(event);
        return;
    }
    SetButtonDown(true);
    DropDown();
    m_edit->setFocus(Qt::MouseFocusReason);
}

void CDropButtonEdit::mouseDoubleClickEvent(QMouseEvent *event)
{
    // Qt delivers the second press of a quick pair as a double click; without this the button
    // would miss it.
    mousePressEvent(event);
}

void CDropButtonEdit::mouseReleaseEvent(QMouseEvent *event)
{
    // m_buttonDown tells that the press began on the button; the release then counts wherever the
    // pointer is.
    if (!m_buttonDown) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    SetButtonDown(false);
}

void CDropButtonEdit::DropFromKeyboard()
{
    DropDown();
    m_edit->setFocus(Qt::OtherFocusReason);
}

void CDropButtonEdit::CloseFromUser()
{
    // Hiding and focusing come before the report, so that whoever receives the close-up finds
    // IsDroppedDown false.
    HideDropDown();
    m_edit->setFocus(Qt::OtherFocusReason);
    OnCloseUp();
}

namespace {

bool HoldsFocus(const QWidget *window)
{
    const QWidget *focus = QApplication::focusWidget();
    return window && focus && (focus == window || window->isAncestorOf(focus));
}

} // namespace

bool CDropButtonEdit::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_edit) {
        switch (event->type()) {
        case QEvent::KeyPress: {
            const auto *key = static_cast<QKeyEvent *>(event);
            if (key->key() == Qt::Key_F4 && key->modifiers() == Qt::NoModifier && HasButton()) {
                DropFromKeyboard();
                return true;
            }
            // With nothing dropped, Escape goes on to the field as usual.
            if (key->key() == Qt::Key_Escape && IsDroppedDown()) {
                CloseFromUser();
                return true;
            }
            break;
        }
        case QEvent::FocusIn:
            // Focus coming back from a popup, such as a context menu, is no new entry: the
            // selection stays and nothing is reported.
            if (static_cast<QFocusEvent *>(event)->reason() != Qt::PopupFocusReason) {
                m_edit->selectAll();
                Q_EMIT notify(NOTIFY_SET_FOCUS);
            }
            break;
        case QEvent::FocusOut:
            // Focus moving into our own drop-down is no leaving.
            if (static_cast<QFocusEvent *>(event)->reason() != Qt::PopupFocusReason && !HoldsFocus(m_dropDown)) {
                OnEditKillFocus();
                Q_EMIT notify(NOTIFY_KILL_FOCUS);
            }
            break;
        default:
            break;
        }
    } else if (watched == m_dropDown) {
        if (event->type() == QEvent::KeyPress) {
            const auto *key = static_cast<QKeyEvent *>(event);
            if (key->key() == Qt::Key_Escape || (key->key() == Qt::Key_F4 && key->modifiers() == Qt::NoModifier)) {
                CloseFromUser();
                return true;
            }
        } else if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) {
            // The drop button pressed while the popup is open closes it.
            const auto *mouse = static_cast<QMouseEvent *>(event);
            const QPoint local = mapFromGlobal(mouse->globalPosition().toPoint());
            // An open popup also receives presses outside itself, so the position is tested twice:
            // outside the popup in its own coordinates, and on the button in the control's.
            if (!m_dropDown->rect().contains(mouse->position().toPoint()) && GetButtonRect().contains(local)) {
                CloseFromUser();
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}
