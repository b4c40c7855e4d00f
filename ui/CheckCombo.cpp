/*
 * Keeps a list of check boxes and turns their state into the text of the field. Changes to the
 * checks, whether by click or by call, end in Compose, which rebuilds the text and emits
 * displayTextChanged; the combo passes that on to SetText. LayOut arranges the controls when the
 * list is shown and sizes the list around them. Keys pressed on the boxes and buttons go through
 * one event filter, which finds its way by the numeric "id" property given to each control.
 */
#include "ui/CheckCombo.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>

#include "ui/core/CheckComboRules.h"

using namespace Qt::Literals::StringLiterals;

namespace {

const QString SELECT_ALL_TEXT = u"Select All"_s;
const QString CLEAR_TEXT = u"Clear"_s;
const QString ALL_TEXT = u"All"_s;

} // namespace

CCheckComboList::CCheckComboList(QWidget *parent)
    : QWidget(parent)
    , m_selectAll(new QPushButton(SELECT_ALL_TEXT, this))
    , m_clear(new QPushButton(CLEAR_TEXT, this))
{
    m_selectAll->setProperty("id", SELECT_ALL_ID);
    m_clear->setProperty("id", CLEAR_ID);
    for (QPushButton *button : {m_selectAll, m_clear}) {
        // Stops the buttons from taking over as the default button of a dialog.
        button->setAutoDefault(false);
        button->installEventFilter(this);
    }
    connect(m_selectAll, &QPushButton::clicked, this, &CCheckComboList::SelectAll);
    // ClearAll acts on negative indices only. The lambda also drops the bool that clicked carries,
    // which would otherwise arrive as the index.
    connect(m_clear, &QPushButton::clicked, this, [this] { ClearAll(-1); });
    resize(150, 150);
    m_displayText = u'{' + ALL_TEXT + u'}';
}

// The id is derived from the position in m_items, and ControlById reverses this, so items must
// keep their order once added.
int CCheckComboList::AddItem(const QString &text)
{
    const int index = int(m_items.size());
    auto *box = new QCheckBox(text, this);
    box->setProperty("id", FIRST_ITEM_ID + index);
    box->installEventFilter(this);
    // clicked fires for the user's clicks but not for setChecked, so code that checks boxes itself
    // has to call Compose.
    connect(box, &QCheckBox::clicked, this, &CCheckComboList::Compose);
    m_items << box;
    // The box and its text, with room to spare before the next column.
    m_columnWidth = std::max(m_columnWidth, box->sizeHint().width() + 12);
    // Keep the tab order of the items, then the buttons.
    setTabOrder(box, m_clear);
    setTabOrder(m_clear, m_selectAll);
    // A hidden list needs no layout yet; showEvent does it.
    if (isVisible())
        LayOut();
    return index;
}

QString CCheckComboList::GetItemText(int index) const
{
    return index >= 0 && index < m_items.size() ? m_items.at(index)->text() : QString();
}

bool CCheckComboList::IsItemChecked(int index) const
{
    return index >= 0 && index < m_items.size() && m_items.at(index)->isChecked();
}

void CCheckComboList::SetItemChecked(int index, bool checked)
{
    if (index < 0 || index >= m_items.size())
        return;
    m_items.at(index)->setChecked(checked);
    Compose();
}

int CCheckComboList::GetCheckedCount() const
{
    return int(std::count_if(m_items.begin(), m_items.end(), [](const QCheckBox *box) { return box->isChecked(); }));
}

// With items 0, 2 and 5 checked and max 2, the result is 0 and 2. A max of zero or less gives an
// empty list.
QList<int> CCheckComboList::GetCheckedItems(int max) const
{
    QList<int> checked;
    for (int i = 0; i < m_items.size() && checked.size() < max; ++i)
        if (m_items.at(i)->isChecked())
            checked << i;
    return checked;
}

void CCheckComboList::ClearAll(int index)
{
    if (index >= 0)
        return;
    for (QCheckBox *box : std::as_const(m_items))
        box->setChecked(false);
    // Called once after the loop, so the field gets a single update however many boxes were
    // cleared.
    Compose();
}

void CCheckComboList::SelectAll()
{
    for (QCheckBox *box : std::as_const(m_items))
        box->setChecked(true);
    Compose();
}

// The two lists run in parallel, one entry per box in item order. The text is stored before the
// signal, so a receiver that calls GetDisplayText gets the new one.
void CCheckComboList::Compose()
{
    QStringList texts;
    QList<bool> checked;
    for (const QCheckBox *box : std::as_const(m_items)) {
        texts << box->text();
        checked << box->isChecked();
    }
    m_displayText = ComposeCheckText(texts, checked, ALL_TEXT);
    Q_EMIT displayTextChanged(m_displayText);
}

void CCheckComboList::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    LayOut();
}

// Takes the current width as the space for columns and may then change it through the resize at
// the end. m_columnWidth only ever grows, so it fits the widest item added so far and the "Select
// All" text.
void CCheckComboList::LayOut()
{
    const QFontMetrics metrics = fontMetrics();
    m_charWidth = metrics.horizontalAdvance(u'0');
    // A check box needs the height of its indicator as well as of its text.
    m_lineHeight = std::max(metrics.height(), m_items.isEmpty() ? 0 : m_items.first()->sizeHint().height());
    const int selectAllWidth = m_selectAll->fontMetrics().horizontalAdvance(SELECT_ALL_TEXT);
    m_columnWidth = std::max(m_columnWidth, selectAllWidth + 2 * m_charWidth);

    const int count = int(m_items.size());
    m_columnX = CheckColumnEdges(width(), m_columnWidth, count);
    // The list holds edges, one more than there are columns: four edges bound three columns.
    const int columnCount = int(m_columnX.size()) - 1;
    const int rows = CheckRowsPerColumn(count, columnCount);
    for (int i = 0; i < count; ++i) {
        const SCheckCell cell = CheckItemCell(i, count, columnCount);
        // Rows are m_lineHeight + 2 apart. With a line height of 20 the boxes start at y = 10, 32
        // and 54.
        m_items.at(i)->setGeometry(m_columnX.at(cell.column),
            cell.row * (m_lineHeight + 2) + m_lineHeight / 2,
            m_columnWidth - m_charWidth / 2,
            m_lineHeight);
    }

    const int buttonWidth = m_charWidth + selectAllWidth + 2 * m_charWidth;
    const int buttonHeight = m_selectAll->sizeHint().height();
    // Continuing with height 20 and three rows, the buttons start at 20 + 3 * 22 = 86, below the
    // last box, which ends at 74.
    const int buttonsTop = m_lineHeight + rows * (m_lineHeight + 2);
    m_clear->setGeometry(5, buttonsTop, buttonWidth, buttonHeight);
    m_selectAll->setGeometry(m_charWidth / 2 + buttonWidth + 5, buttonsTop, buttonWidth, buttonHeight);
    // With a character width of 8 and a text width of 60, each button is 84 wide and the list at
    // least 4 + 168 + 10 = 182, even if the columns need less.
    resize(
        std::max(m_columnX.last(), m_charWidth / 2 + 2 * buttonWidth + 10), buttonsTop + buttonHeight + m_lineHeight);
}

void CCheckComboList::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QPalette &pal = palette();
    painter.fillRect(rect(), pal.color(QPalette::Button));
    const auto frame = [&](const QRect &box, QPalette::ColorRole topLeft, QPalette::ColorRole bottomRight) {
        painter.setPen(pal.color(topLeft));
        painter.drawLine(box.topLeft(), box.topRight());
        painter.drawLine(box.topLeft(), box.bottomLeft());
        painter.setPen(pal.color(bottomRight));
        painter.drawLine(box.bottomLeft(), box.bottomRight());
        painter.drawLine(box.topRight(), box.bottomRight());
    };
    frame(rect().adjusted(0, 0, -1, -1), QPalette::Light, QPalette::Dark);
    // The sunken band the two buttons sit in.
    const int bottom = height() - 3;
    const QRect band(QPoint(2, m_clear->y() - m_lineHeight / 4), QPoint(width() - 3, bottom));
    frame(band, QPalette::Dark, QPalette::Light);
}

// Gives null for an id that belongs to no control, which the arrow keys treat as nowhere to go.
QWidget *CCheckComboList::ControlById(int id) const
{
    if (id == SELECT_ALL_ID)
        return m_selectAll;
    if (id == CLEAR_ID)
        return m_clear;
    const int index = id - FIRST_ITEM_ID;
    return index >= 0 && index < m_items.size() ? m_items.at(index) : nullptr;
}

bool CCheckComboList::eventFilter(QObject *watched, QEvent *event)
{
    // Just key presses are handled here. Returning true keeps a key from the control itself; keys
    // not listed, such as Space, still reach the box and toggle it.
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    const int id = watched->property("id").toInt();
    switch (static_cast<QKeyEvent *>(event)->key()) {
    case Qt::Key_Escape:
        Q_EMIT escapePressed();
        return true;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        // The focus stays where it is: the list is left with Escape or a click outside.
        return true;
    case Qt::Key_Up:
    case Qt::Key_Down:
        if (QWidget *target = ControlById(
                CheckNavigationTarget(id, static_cast<QKeyEvent *>(event)->key() == Qt::Key_Down, int(m_items.size()))))
            target->setFocus(Qt::TabFocusReason);
        return true;
    default:
        return QWidget::eventFilter(watched, event);
    }
}

CCheckCombo::CCheckCombo(QWidget *parent, unsigned style)
    : CDropButtonEdit(parent, style)
    , m_list(new CCheckComboList)
{
    m_list->resize(std::max(width(), 150), 150);
    SetDropDown(m_list);
    connect(m_list, &CCheckComboList::displayTextChanged, this, [this](const QString &text) { SetText(text); });
    connect(m_list, &CCheckComboList::escapePressed, this, &CCheckCombo::CloseFromUser);
}

void CCheckCombo::DropDown()
{
    // LayOut may have widened the list the last time, so the width is set back to the field's, at
    // least 150, before the columns are computed again. The height is kept because LayOut sets it
    // anyway.
    if (!IsDroppedDown())
        m_list->resize(std::max(width(), 150), m_list->height());
    ToggleDropDown();
}

void CCheckCombo::OnEditKillFocus()
{
    HideDropDown();
}

// The picture is drawn on the first call and then reused. It can't be a namespace constant like
// the texts above, since a QPixmap needs the application object to exist.
QPixmap CCheckCombo::GetButtonPixmap() const
{
    // A small ticked box.
    static const QPixmap tick = [] {
        QPixmap pixmap(9, 9);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.fillRect(QRect(0, 0, 9, 9), Qt::white);
        painter.setPen(Qt::black);
        painter.drawRect(QRect(0, 0, 8, 8));
        painter.drawLine(2, 4, 3, 6);
        painter.drawLine(3, 6, 6, 2);
        return pixmap;
    }();
    return tick;
}
