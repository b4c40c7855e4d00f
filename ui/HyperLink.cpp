/*
 * Draws a text as a link and turns a left click or the Space key into a call of FollowLink(). The
 * mouse and focus handlers keep m_hover and m_active current and ask for a repaint, and
 * paintEvent() takes the colour for that state from CurrentColour(). The bits of m_linkStyle and
 * the openWithShell flag decide when the link is followed and where its target goes. Changes of
 * text, font or target pass through SizeToText(), which fits the widget to its text while
 * SIZE_TO_TEXT is set.
 */
#include "ui/HyperLink.h"

#include <QFocusEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>

#include "core/services/Prompt.h"
#include "ui/HelpServices.h"
#include "ui/UiHelpers.h"

namespace {
constexpr unsigned IDS_LINK_LAUNCH_FAILED = 61101;
} // namespace

const QColor CHyperLink::LINK_COLOUR(0, 0, 255);
const QColor CHyperLink::ACTIVE_COLOUR(0, 128, 128);
const QColor CHyperLink::VISITED_COLOUR(128, 0, 128);
const QColor CHyperLink::HOVER_COLOUR_VALUE(255, 0, 0);

CHyperLink::CHyperLink(const QString &text, const QString &url, QWidget *parent)
    : QLabel(parent)
    , m_url(url)
{
    // Left to itself, QLabel guesses the format and could take a text with tags for rich text.
    setTextFormat(Qt::PlainText);
    // Without tracking, moves arrive only while a button is held and plain hovering would go
    // unnoticed.
    setMouseTracking(true);
    // Reachable from the keyboard, so that Space can follow it.
    setFocusPolicy(Qt::TabFocus);
    // The label text has to be in place first, as an empty target is read back from it.
    QLabel::setText(text.isEmpty() ? url : text);
    if (m_url.isEmpty())
        m_url = this->text();
    m_linkFont = font();
    m_linkFont.setUnderline(m_linkStyle & UNDERLINE);
    setFont(m_linkFont);
    SizeToText();
    UpdateCursor();
    setToolTip(PlainToolTip(m_url));
}

// Bits in remove are cleared, then those in add are set: from the default 0x15, removing 0x01 and
// adding 0x08 gives 0x1C. With apply false the font and size stay as they are, but the cursor
// follows the new style at once.
bool CHyperLink::ModifyLinkStyle(unsigned remove, unsigned add, bool apply)
{
    if (remove & add)
        return false;
    const unsigned old = m_linkStyle;
    m_linkStyle = add | (old & ~remove);
    if (apply) {
        if ((remove | add) & UNDERLINE) {
            QFont rebuilt = font();
            rebuilt.setUnderline(m_linkStyle & UNDERLINE);
            SetLinkFont(rebuilt);
        }
        if (add & SIZE_TO_TEXT)
            SizeToText();
        if (remove & HOVER_COLOUR)
            update();
    }
    UpdateCursor();
    return true;
}

void CHyperLink::SetURL(const QString &url, bool alsoToolTip)
{
    m_url = url;
    SizeToText();
    if (alsoToolTip)
        setToolTip(PlainToolTip(m_url));
}

void CHyperLink::SetLinkText(const QString &text)
{
    QLabel::setText(text);
    SizeToText();
    update();
}

void CHyperLink::SetLinkFont(const QFont &font)
{
    m_linkFont = font;
    setFont(m_linkFont);
    SizeToText();
    update();
}

// The first match wins: disabled, hover, active, visited, plain. Hover needs HOVER_COLOUR, which
// the default style lacks, and a focused link counts as active, so its visited colour shows only
// once the focus is gone.
QColor CHyperLink::CurrentColour() const
{
    // A disabled link looks disabled, not like a link that could be followed.
    if (!isEnabled())
        return palette().color(QPalette::Disabled, QPalette::WindowText);
    if (m_hover && (m_linkStyle & HOVER_COLOUR))
        return HOVER_COLOUR_VALUE;
    if (m_active && !(m_linkStyle & NO_ACTIVE_COLOUR))
        return ACTIVE_COLOUR;
    return m_visited ? VISITED_COLOUR : LINK_COLOUR;
}

void CHyperLink::SizeToText()
{
    if (!(m_linkStyle & SIZE_TO_TEXT))
        return;
    const QSize textSize = QFontMetrics(m_linkFont).size(Qt::TextSingleLine, text());
    // Converts the contents rectangle to margins. QRect::right() is the last pixel inside, hence
    // the -1: width 100 with contents up to pixel 97 leaves 100 - 97 - 1 = 2 on the right.
    const QMargins border(contentsRect().left(),
        contentsRect().top(),
        width() - contentsRect().right() - 1,
        height() - contentsRect().bottom() - 1);
    const int newWidth = textSize.width() + border.left() + border.right();
    const int newHeight = textSize.height() + border.top() + border.bottom();
    QRect area = geometry();
    // The spare space is split so the text stays where it was: height 40 shrinking to 16 moves the
    // top down by 12. This must precede setHeight(), because the old height is needed here.
    if (alignment() & Qt::AlignVCenter)
        area.setTop(area.top() + (area.height() - newHeight) / 2);
    area.setHeight(newHeight);
    if (alignment() & Qt::AlignHCenter)
        area.setLeft(area.left() + (area.width() - newWidth) / 2);
    else if (alignment() & Qt::AlignRight)
        area.setLeft(area.right() + 1 - newWidth);
    area.setWidth(newWidth);
    setGeometry(area);
}

void CHyperLink::UpdateCursor()
{
    if (m_linkStyle & NO_HAND_CURSOR)
        unsetCursor();
    else
        setCursor(Qt::PointingHandCursor);
}

void CHyperLink::SetHover(bool hover)
{
    if (m_hover == hover)
        return;
    m_hover = hover;
    update();
}

// NOTIFY_PARENT outranks openWithShell. Only a target opened through OpenHtmlTarget() marks the
// link visited; the other two routes return before that.
void CHyperLink::FollowLink()
{
    if (m_linkStyle & NOTIFY_PARENT) {
        Q_EMIT linkClicked();
        return;
    }
    if (openWithShell) {
        if (!GetHelpServices().OpenWithShell(m_url))
            PromptMessage(IDS_LINK_LAUNCH_FAILED, PromptButtons::MB_OK | PromptButtons::MB_ICONWARNING);
        return;
    }
    // The help opener tells the user itself why it could not open the target.
    if (!GetHelpServices().OpenHtmlTarget(m_url))
        return;
    m_visited = true;
    update();
}

void CHyperLink::mouseMoveEvent(QMouseEvent *event)
{
    // While a button is held the link keeps the mouse, so the pointer leaving is seen here at once.
    SetHover(rect().contains(event->position().toPoint()));
    QLabel::mouseMoveEvent(event);
}

void CHyperLink::leaveEvent(QEvent *event)
{
    SetHover(false);
    QLabel::leaveEvent(event);
}

void CHyperLink::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QLabel::mousePressEvent(event);
        return;
    }
    // The focus policy admits only the Tab key, so a click has to take the focus explicitly.
    if (m_linkStyle & FOCUS_ON_CLICK)
        setFocus(Qt::MouseFocusReason);
    if (m_linkStyle & FOLLOW_ON_PRESS)
        FollowLink();
    m_active = true;
    update();
}

void CHyperLink::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QLabel::mouseReleaseEvent(event);
        return;
    }
    // As on any button, a release away from the link cancels the press. The press's activity ends
    // with it; a link that holds the focus stays active for that.
    const bool over = rect().contains(event->position().toPoint());
    // Read before m_active is overwritten below. Losing the focus between press and release clears
    // m_active, so that also cancels the click.
    const bool follow = m_active && over && !(m_linkStyle & FOLLOW_ON_PRESS);
    m_active = hasFocus();
    update();
    if (follow)
        FollowLink();
    QLabel::mouseReleaseEvent(event);
}

void CHyperLink::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Space && event->modifiers() == Qt::NoModifier)
        FollowLink();
    else
        QLabel::keyPressEvent(event);
}

void CHyperLink::focusInEvent(QFocusEvent *event)
{
    m_active = true;
    update();
    QLabel::focusInEvent(event);
}

void CHyperLink::focusOutEvent(QFocusEvent *event)
{
    m_active = false;
    m_hover = false;
    update();
    QLabel::focusOutEvent(event);
}

// Replaces QLabel's painting entirely. The text goes into contentsRect(), the same area whose
// margins SizeToText() adds around the measured text.
void CHyperLink::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setFont(m_linkFont);
    painter.setPen(CurrentColour());
    painter.drawText(contentsRect(), int(alignment()) | (wordWrap() ? Qt::TextWordWrap : Qt::TextSingleLine), text());
    if (hasFocus()) {
        QStyleOptionFocusRect option;
        option.initFrom(this);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
    }
}
